// Tiled's XML map format, read with QXmlStreamReader: the elements a level
// uses, every attribute order and any unknown element skipped.
#include "patchfile/tiled_map.h"

#include <QXmlStreamReader>
#include <cmath>

namespace {

using Attrs = QXmlStreamAttributes;

// A damaged file is reported as such, not as whatever its damage made look wrong.
[[noreturn]] void fail(const QXmlStreamReader& x, const QString& what) {
    throw TiledError(
        QString("line %1: %2").arg(x.lineNumber()).arg(x.hasError() ? x.errorString() : what));
}

// A missing or empty attribute gives def. A fraction, or a number outside the range of int, stops
// the read. A negative number passes, so a caller that needs a range has to check it.
int intAttr(const QXmlStreamReader& x, const Attrs& a, const char* name, int def = 0) {
    const auto v = a.value(QLatin1String(name));
    if (v.isEmpty()) return def;
    bool ok = false;
    const int n = v.toInt(&ok);
    if (!ok)
        fail(x, QString("attribute %1=\"%2\" is not a whole number").arg(QLatin1String(name), v));
    return n;
}

double numberAttr(const QXmlStreamReader& x, const Attrs& a, const char* name) {
    const auto v = a.value(QLatin1String(name));
    if (v.isEmpty()) return 0;
    bool ok = false;
    const double n = v.toDouble(&ok);
    if (!ok || !std::isfinite(n))
        fail(x, QString("attribute %1=\"%2\" is not a number").arg(QLatin1String(name), v));
    return n;
}

// Parsed as 64 bits and then limited to 32, because the flip flags sit in the top bits: 2147483649
// is 0x80000001, tile 1 with a flag set, and would not fit intAttr's int.
uint32_t gidAttr(const QXmlStreamReader& x, const Attrs& a) {
    const auto v = a.value(QLatin1String("gid"));
    if (v.isEmpty()) return 0;
    bool ok = false;
    const qulonglong n = v.toULongLong(&ok);
    if (!ok || n > 0xFFFFFFFFu) fail(x, QString("gid \"%1\" is not a tile number").arg(v));
    return uint32_t(n);
}

// Reads up to the end of the current element, failing on a damaged file.
void skip(QXmlStreamReader& x) {
    x.skipCurrentElement();
    if (x.hasError()) fail(x, x.errorString());
}

// Expects the reader on <properties> and leaves it on the closing tag. When a name occurs twice,
// the later value wins.
TiledProperties readProperties(QXmlStreamReader& x) {
    TiledProperties props;
    while (x.readNextStartElement()) {
        if (x.name() != QLatin1String("property")) {
            skip(x);
            continue;
        }
        const Attrs a = x.attributes();
        const QString name = a.value("name").toString();
        // Multi-line strings are written as the element's text instead of "value".
        props[name] = a.hasAttribute("value")
                          ? a.value("value").toString()
                          : x.readElementText(QXmlStreamReader::IncludeChildElements);
        // readElementText has already moved to the end of the property. A second skip there would
        // swallow the properties that follow, so only the "value" form is skipped.
        if (a.hasAttribute("value")) skip(x);
    }
    return props;
}

// Shared by tilesets embedded in a map and by .tsx files, with the reader on <tileset> in both
// cases.
void readTilesetBody(QXmlStreamReader& x, TiledTileset& t) {
    const Attrs a = x.attributes();
    t.name = a.value("name").toString();
    t.tileWidth = intAttr(x, a, "tilewidth");
    t.tileHeight = intAttr(x, a, "tileheight");
    t.tileCount = intAttr(x, a, "tilecount");
    t.objectAlignment = a.value("objectalignment").toString();
    while (x.readNextStartElement()) {
        if (x.name() == QLatin1String("image")) {
            const Attrs i = x.attributes();
            t.image = i.value("source").toString();
            t.transparent = i.value("trans").toString().toLower();
        } else if (x.name() == QLatin1String("tileoffset")) {
            const Attrs o = x.attributes();
            t.tileOffsetX = intAttr(x, o, "x");
            t.tileOffsetY = intAttr(x, o, "y");
        }
        // Reading attributes does not move the reader, so <image> and <tileoffset> need this skip
        // to reach their end just as unknown children do.
        skip(x);
    }
}

TiledTileset readTileset(QXmlStreamReader& x, const TiledFileReader& readExternal) {
    TiledTileset t;
    const Attrs a = x.attributes();
    t.firstGid = intAttr(x, a, "firstgid");
    t.source = a.value("source").toString();
    if (t.source.isEmpty()) {
        readTilesetBody(x, t);
        return t;
    }
    skip(x);
    if (!readExternal) fail(x, "the external tileset " + t.source + " cannot be read here");
    // The assignment below replaces the whole struct with what the file holds, so the two values
    // that only the map knows are kept aside and put back.
    const int first = t.firstGid;
    const QString source = t.source;
    t = readTilesetFile(readExternal(source), source);
    t.firstGid = first;
    t.source = source;
    return t;
}

// The layer's width and height must be set before this call: they decide how many cells the data
// has to hold.
void readData(QXmlStreamReader& x, TiledLayer& layer) {
    const Attrs a = x.attributes();
    const QString encoding = a.value("encoding").toString();
    const QString compression = a.value("compression").toString();
    // Multiplied as 64 bits, since 70000 x 70000 is already too much for an int.
    const int64_t count = int64_t(layer.width) * layer.height;
    // Negative sizes need their own test, because two of them multiply to a plausible count: -2 x
    // -3 gives 6.
    if (layer.width < 0 || layer.height < 0 || count > TiledMaxCells)
        fail(x, QString("layer \"%1\" is %2 x %3 cells, too large to read")
                    .arg(layer.name)
                    .arg(layer.width)
                    .arg(layer.height));
    if (!encoding.isEmpty()) {
        const QString text = x.readElementText(QXmlStreamReader::SkipChildElements);
        if (x.hasError()) fail(x, x.errorString());
        try {
            // The decoder knows neither the layer nor the place in the file, so its error is
            // thrown again with both.
            layer.cells = decodeTiledCells(text.toLatin1(), encoding, compression, count);
        } catch (const TiledError& e) {
            fail(x, QString("layer \"%1\": %2").arg(layer.name, e.text()));
        }
        return;
    }
    // Without an encoding each cell is a <tile> element. The count was checked above, so this
    // reserves 4 MiB at most.
    layer.cells.reserve(size_t(count));
    while (x.readNextStartElement()) {
        if (x.name() == QLatin1String("chunk")) fail(x, "infinite maps cannot be imported");
        if (x.name() == QLatin1String("tile")) {
            // Tested before the push, so the cells never grow past the count. A <tile> without a
            // gid still counts, as an empty cell 0.
            if (int64_t(layer.cells.size()) == count)
                fail(x, QString("layer \"%1\" holds more than its %2 cells")
                            .arg(layer.name)
                            .arg(count));
            layer.cells.push_back(gidAttr(x, x.attributes()));
        }
        skip(x);
    }
    // A file cut off inside the layer also ends the loop early and lands here, where fail reports
    // the XML error instead of the cell count.
    if (int64_t(layer.cells.size()) != count)
        fail(x, QString("layer \"%1\" holds %2 cells; it has %3")
                    .arg(layer.name)
                    .arg(layer.cells.size())
                    .arg(count));
}

TiledLayer readTileLayer(QXmlStreamReader& x) {
    TiledLayer l;
    const Attrs a = x.attributes();
    l.kind = TiledLayer::Tiles;
    l.id = intAttr(x, a, "id");
    l.name = a.value("name").toString();
    l.width = intAttr(x, a, "width");
    l.height = intAttr(x, a, "height");
    bool data = false;
    while (x.readNextStartElement()) {
        if (x.name() == QLatin1String("data")) {
            readData(x, l);
            data = true;
        } else {
            skip(x);
        }
    }
    if (!data) fail(x, QString("layer \"%1\" has no data").arg(l.name));
    return l;
}

// The attributes an object gives itself; a template instance keeps the
// template's value of any it leaves out.
void readObjectAttributes(const QXmlStreamReader& x, const Attrs& a, TiledObject& o) {
    // id, x and y are set even when the attribute is absent, so an instance does not inherit its
    // template's position. The others are guarded: an instance without a width keeps the
    // template's, say 16.
    o.id = intAttr(x, a, "id");
    if (a.hasAttribute("name")) o.name = a.value("name").toString();
    if (a.hasAttribute("gid")) o.gid = gidAttr(x, a);
    o.x = numberAttr(x, a, "x");
    o.y = numberAttr(x, a, "y");
    if (a.hasAttribute("width")) o.width = numberAttr(x, a, "width");
    if (a.hasAttribute("height")) o.height = numberAttr(x, a, "height");
    if (a.hasAttribute("rotation")) o.rotation = numberAttr(x, a, "rotation");
}

// Works in layers: first the template's object, then the instance's attributes, then its
// properties. Another order would let the template overwrite what the instance sets. With
// templates null, an object that names one is refused.
TiledObject readObject(QXmlStreamReader& x, TiledTemplates* templates) {
    TiledObject o;
    const Attrs a = x.attributes();
    const QString tpl = a.value("template").toString();
    if (!tpl.isEmpty()) {
        if (!templates) fail(x, "the object template " + tpl + " cannot be read here");
        // Copied out of the template cache, so the changes below stay with this instance.
        o = templates->object(tpl);
        o.templateFile = tpl;
    }
    readObjectAttributes(x, a, o);
    while (x.readNextStartElement()) {
        if (x.name() == QLatin1String("properties")) {
            // Merged name by name: a template with a=1, b=2 and an instance with b=3 give a=1,
            // b=3.
            const TiledProperties own = readProperties(x);
            for (auto p = own.begin(); p != own.end(); ++p)
                o.properties[p.key()] = p.value();
        } else {
            skip(x);
        }
    }
    return o;
}

TiledLayer readObjectGroup(QXmlStreamReader& x, TiledTemplates* templates) {
    TiledLayer l;
    const Attrs a = x.attributes();
    l.kind = TiledLayer::Objects;
    l.id = intAttr(x, a, "id");
    l.name = a.value("name").toString();
    while (x.readNextStartElement()) {
        if (x.name() == QLatin1String("object")) {
            // The limit holds for each object layer by itself.
            if (l.objects.size() >= size_t(TiledMaxCells)) fail(x, "too many objects");
            l.objects.push_back(readObject(x, templates));
        } else {
            skip(x);
        }
    }
    return l;
}

// What stays the same at every depth of readLayers. It only refers to its parts, so they must
// outlive it; templates is null when no external file can be read.
struct LayerContext {
    TiledMap& map;
    const TiledFileReader& readExternal;
    TiledTemplates* templates;
};

// The layers of the map or of a group layer, groups flattened; a layer's
// offset is added to those of the groups around it, as Tiled draws it.
void readLayers(QXmlStreamReader& x, LayerContext& c, int depth, double dx, double dy) {
    while (x.readNextStartElement()) {
        // A view into the reader's own data, so it is compared only before a branch moves the
        // reader on.
        const auto n = x.name();
        const Attrs a = x.attributes();
        // Offsets add up on the way down: a layer at 4 inside a group at 8 ends at 12. A missing
        // offset counts as 0.
        const double ox = dx + numberAttr(x, a, "offsetx");
        const double oy = dy + numberAttr(x, a, "offsety");
        // Only the map's own properties are kept. A group's would otherwise replace them, so below
        // depth 0 they are skipped.
        if (n == QLatin1String("properties") && depth == 0) {
            c.map.properties = readProperties(x);
        } else if (n == QLatin1String("tileset") && depth == 0) {
            // TiledTemplates numbers an added tileset after those in the map so far, so tilesets
            // have to be stored before the objects that use templates are read.
            c.map.tilesets.push_back(readTileset(x, c.readExternal));
        } else if (n == QLatin1String("layer") || n == QLatin1String("objectgroup")) {
            TiledLayer l =
                n == QLatin1String("layer") ? readTileLayer(x) : readObjectGroup(x, c.templates);
            l.offsetX = ox;
            l.offsetY = oy;
            c.map.layers.push_back(std::move(l));
        } else if (n == QLatin1String("group") && depth < 16) {
            // The depth limit bounds the recursion: sixteen nested groups are entered, and a group
            // inside the sixteenth is skipped with its contents.
            readLayers(x, c, depth + 1, ox, oy);
        } else {
            skip(x);
        }
    }
}

} // namespace

TiledMap readTmxMap(const QByteArray& data, const TiledFileReader& readExternal) {
    QXmlStreamReader x(data);
    if (!x.readNextStartElement() || x.name() != QLatin1String("map"))
        fail(x, x.hasError() ? x.errorString() : QString("the file holds no <map>"));
    TiledMap m;
    const Attrs a = x.attributes();
    m.orientation = a.value("orientation").toString();
    m.width = intAttr(x, a, "width");
    m.height = intAttr(x, a, "height");
    m.tileWidth = intAttr(x, a, "tilewidth");
    m.tileHeight = intAttr(x, a, "tileheight");
    // Refused before any layer is read, for a message that tells the user what to change. readData
    // still stops at a <chunk> if this attribute is not set.
    if (a.value("infinite") == QLatin1String("1"))
        fail(x, "infinite maps cannot be imported; untick \"Infinite\" in Tiled's map properties");
    // Holds a reference to m and may append tilesets to it while the layers are being read.
    TiledTemplates templates(m, readExternal);
    LayerContext c{m, readExternal, readExternal ? &templates : nullptr};
    readLayers(x, c, 0, 0, 0);
    // readNextStartElement returns false both at the end of an element and on damage, so the loops
    // end quietly in either case. Without this test a truncated file could pass as a shorter map.
    if (x.hasError()) fail(x, x.errorString());
    return m;
}

TiledTileset readTsxTileset(const QByteArray& data, const QString& source) {
    QXmlStreamReader x(data);
    if (!x.readNextStartElement() || x.name() != QLatin1String("tileset"))
        throw TiledError("the tileset file " + source + " holds no <tileset>" +
                         (x.hasError() ? ": " + x.errorString() : QString()));
    TiledTileset t;
    try {
        readTilesetBody(x, t);
    } catch (const TiledError& e) {
        // The line number in the text counts within the tileset file, so the file's name goes in
        // front to keep it from being taken for a line of the map.
        throw TiledError(source + ": " + e.text());
    }
    return t;
}

// The tileset and the object may come in either order, as they are only combined later, in
// TiledTemplates::mapGid.
TiledTemplateFile readTxTemplate(const QByteArray& data, const QString& source) {
    QXmlStreamReader x(data);
    if (!x.readNextStartElement() || x.name() != QLatin1String("template"))
        throw TiledError("the template file " + source + " holds no <template>" +
                         (x.hasError() ? ": " + x.errorString() : QString()));
    TiledTemplateFile t;
    bool object = false;
    try {
        while (x.readNextStartElement()) {
            if (x.name() == QLatin1String("tileset")) {
                const Attrs a = x.attributes();
                t.tilesetFirstGid = intAttr(x, a, "firstgid");
                t.tilesetSource = a.value("source").toString();
                skip(x);
            } else if (x.name() == QLatin1String("object") && !object) {
                // The null means a template cannot itself be an instance of another template,
                // which also rules out endless chains. Only the first object counts.
                t.object = readObject(x, nullptr);
                object = true;
            } else {
                skip(x);
            }
        }
        // Comes before the test for a missing object, so a truncated file is reported as damaged
        // and not as one without an <object>.
        if (x.hasError()) fail(x, x.errorString());
    } catch (const TiledError& e) {
        throw TiledError(source + ": " + e.text());
    }
    if (!object) throw TiledError("the template file " + source + " holds no <object>");
    return t;
}
