/*
 * Edits a map as plain text: an edit finds its element or tag by a literal search, replaces that
 * range in a copy and returns the copy. No XML parser is involved, so the searches depend on how
 * the file spells its tags, such as id being the first attribute of an object. cells() understands
 * CSV only and withEncoding() gets its numbers from it, so a re-encoding has to start from a CSV
 * map.
 */
#include "support/tiled_edit.h"

#include <QFile>
#include <QRegularExpression>
#include <zlib.h>

namespace tiled_edit {

namespace {

// [start, end) of the first <data ...>...</data> element.
std::pair<qsizetype, qsizetype> dataElement(const QByteArray& tmx) {
    const qsizetype start = tmx.indexOf("<data");
    // 7 is the length of "</data>", so the range includes the closing tag.
    const qsizetype end = tmx.indexOf("</data>", start) + 7;
    return {start, end};
}

// [start, end) of the opening tag of the object with this id (or of <map>).
std::pair<qsizetype, qsizetype> openingTag(const QByteArray& tmx, int id) {
    // The closing quote belongs to the search text; without it id 1 would also match id 12.
    const QByteArray head = id ? "<object id=\"" + QByteArray::number(id) + "\"" : "<map ";
    const qsizetype start = tmx.indexOf(head);
    return {start, start < 0 ? -1 : tmx.indexOf('>', start) + 1};
}

QByteArray deflated(const QByteArray& raw, bool gzip) {
    // Zeroed allocator fields make zlib use its own malloc and free.
    z_stream z{};
    // Adding 16 to the window bits asks zlib for a gzip header and trailer; plain MAX_WBITS gives
    // the zlib wrapper.
    deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, gzip ? 16 + MAX_WBITS : MAX_WBITS, 8,
                 Z_DEFAULT_STRATEGY);
    // deflateBound() is the worst case for this input, so the single Z_FINISH call below has room
    // to complete. The buffer is cut to total_out afterwards.
    QByteArray out(int(deflateBound(&z, uLong(raw.size())) + 32), 0);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(raw.constData()));
    z.avail_in = uInt(raw.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = uInt(out.size());
    deflate(&z, Z_FINISH);
    out.truncate(qsizetype(z.total_out));
    deflateEnd(&z);
    return out;
}

} // namespace

QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeFile(const QString& path, const QByteArray& data) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(data) == data.size();
}

std::vector<uint32_t> cells(const QByteArray& tmx) {
    const auto [start, end] = dataElement(tmx);
    // The body runs from after the opening tag's '>' to the start of "</data>", hence the 7 taken
    // off end.
    const QByteArray body =
        tmx.mid(tmx.indexOf('>', start) + 1, end - 7 - tmx.indexOf('>', start) - 1);
    std::vector<uint32_t> out;
    // Row breaks and spaces go first, so "1,2,\n3" splits into 1, 2 and 3. Empty pieces are
    // skipped, so an empty element gives no cells.
    for (const QByteArray& v : body.simplified().replace(" ", "").split(','))
        if (!v.isEmpty()) out.push_back(v.toUInt());
    return out;
}

QByteArray withCells(const QByteArray& tmx, const std::vector<uint32_t>& cells) {
    QByteArray csv = "\n";
    for (size_t i = 0; i < cells.size(); ++i) {
        csv += QByteArray::number(cells[i]);
        // The last cell gets no comma. Line breaks come after cells 255, 511 and so on, whatever
        // the layer's width; cells() ignores them.
        if (i + 1 < cells.size()) csv += ',';
        if (i % 256 == 255) csv += '\n';
    }
    const auto [start, end] = dataElement(tmx);
    QByteArray out = tmx;
    out.replace(start, end - start, "<data encoding=\"csv\">" + csv + "</data>");
    return out;
}

QByteArray withEncoding(const QByteArray& tmx, const QString& encoding,
                        const QString& compression) {
    // Read before anything is replaced, while the element is still CSV.
    const std::vector<uint32_t> c = cells(tmx);
    QByteArray element;
    if (encoding == "xml") {
        element = "<data>\n";
        for (uint32_t g : c)
            element += g ? "<tile gid=\"" + QByteArray::number(g) + "\"/>\n" : "<tile/>\n";
        element += "</data>";
    } else {
        QByteArray raw;
        // Each cell becomes four bytes, lowest first: 0x80000001 is stored as 01 00 00 80.
        for (uint32_t g : c)
            for (int k = 0; k < 4; ++k)
                raw += char((g >> (8 * k)) & 0xFF);
        // Any other compression word is still written into the tag, but the bytes stay
        // uncompressed.
        if (compression == "zlib" || compression == "gzip")
            raw = deflated(raw, compression == "gzip");
        element = "<data encoding=\"" + encoding.toLatin1() + "\"" +
                  (compression.isEmpty() ? QByteArray()
                                         : " compression=\"" + compression.toLatin1() + "\"") +
                  ">\n" + raw.toBase64() + "\n</data>";
    }
    const auto [start, end] = dataElement(tmx);
    QByteArray out = tmx;
    out.replace(start, end - start, element);
    return out;
}

QByteArray withObjectAttribute(const QByteArray& tmx, int id, const QString& name,
                               const QString& value) {
    const auto [start, end] = openingTag(tmx, id);
    QByteArray tag = tmx.mid(start, end - start);
    // The leading space keeps "id" from matching inside "gid". The name goes into the pattern
    // unescaped, so it must hold no regex characters.
    const QRegularExpression re(" " + name + "=\"[^\"]*\"");
    const QString attr = " " + name + "=\"" + value + "\"";
    QString t = QString::fromUtf8(tag);
    // A missing attribute goes in just before the tag's end, which is two characters for "/>" and
    // one for ">".
    if (t.contains(re))
        t.replace(re, attr);
    else
        t.insert(t.endsWith("/>") ? t.size() - 2 : t.size() - 1, attr);
    QByteArray out = tmx;
    out.replace(start, end - start, t.toUtf8());
    return out;
}

QByteArray withMapAttribute(const QByteArray& tmx, const QString& name, const QString& value) {
    // Id 0 makes openingTag() look for <map> instead of an object.
    return withObjectAttribute(tmx, 0, name, value);
}

QByteArray withProperty(const QByteArray& tmx, int id, const QString& name, const QString& value) {
    // The search starts at the object's tag, or at the top of the file for id 0, and takes the
    // first property of that name from there on.
    const qsizetype from = id ? openingTag(tmx, id).first : 0;
    const QByteArray head = "<property name=\"" + name.toUtf8() + "\"";
    const qsizetype at = tmx.indexOf(head, from);
    // 7 is the length of value=", so valueAt is the first character of the old value. The new one
    // is inserted as given, so XML special characters must already be escaped.
    const qsizetype valueAt = tmx.indexOf("value=\"", at) + 7;
    QByteArray out = tmx;
    out.replace(valueAt, tmx.indexOf('"', valueAt) - valueAt, value.toUtf8());
    return out;
}

QByteArray withoutProperty(const QByteArray& tmx, const QString& name) {
    QString t = QString::fromUtf8(tmx);
    // Removes every property of this name in the whole file, together with the line break and
    // indentation before it.
    t.remove(QRegularExpression("\\s*<property name=\"" + name + "\"[^>]*/>"));
    return t.toUtf8();
}

QByteArray withCopiedObject(const QByteArray& tmx, int id, int newId, int copies) {
    const qsizetype start = openingTag(tmx, id).first;
    // The object must have its own "</object>" (9 characters), since the copy runs up to the first
    // one found.
    const qsizetype end = tmx.indexOf("</object>", start) + 9;
    const QByteArray object = tmx.mid(start, end - start);
    QByteArray added;
    for (int k = 0; k < copies; ++k) {
        QByteArray copy = object;
        // Copies are numbered upwards: newId 50 with 3 copies gives 50, 51 and 52. Only the id
        // differs, so they lie on top of the original.
        copy.replace("<object id=\"" + QByteArray::number(id) + "\"",
                     "<object id=\"" + QByteArray::number(newId + k) + "\"");
        added += "\n" + copy;
    }
    QByteArray out = tmx;
    out.insert(end, added);
    return out;
}

QByteArray withExternalTileset(const QByteArray& tmx, const QString& name, QByteArray& tsx,
                               const QString& file) {
    const qsizetype start = tmx.indexOf("<tileset firstgid=");
    qsizetype at = start;
    // The name is looked for in the opening tag only, so a match deeper inside a tileset does not
    // count. Searching from at + 1 moves on to the next tileset.
    while (at >= 0 &&
           !tmx.mid(at, tmx.indexOf('>', at) - at).contains("name=\"" + name.toUtf8() + "\""))
        at = tmx.indexOf("<tileset firstgid=", at + 1);
    const qsizetype end = tmx.indexOf("</tileset>", at) + 10;
    QByteArray element = tmx.mid(at, end - at);
    const QRegularExpression firstGid(" firstgid=\"(\\d+)\"");
    const auto m = firstGid.match(QString::fromUtf8(element));
    // firstgid belongs to the map, so it stays there in the new reference. The .tsx takes the
    // element from its name attribute on, behind a new opening.
    tsx = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tileset version=\"1.8\"" +
          element.mid(element.indexOf(" name=")) + "\n";
    QByteArray out = tmx;
    out.replace(at, end - at,
                "<tileset firstgid=\"" + m.captured(1).toUtf8() + "\" source=\"" + file.toUtf8() +
                    "\"/>");
    return out;
}

} // namespace tiled_edit
