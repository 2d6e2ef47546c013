// Tiled's JSON map format (.tmj, .json), read with QJsonDocument.
#include "patchfile/tiled_map.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>

namespace {

// An absent or null field reads as 0, so a caller cannot tell it from a written 0. Negative
// numbers pass; readTileLayer tests the sign itself.
int intField(const QJsonObject& o, const char* key, const QString& where) {
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isUndefined() || v.isNull()) return 0;
    const double d = v.toDouble(std::nan(""));
    // 16 and 16.0 both pass, while 16.5 and the string "16" throw. The 1e9 bound keeps the cast to
    // int below in range.
    if (!v.isDouble() || d != std::floor(d) || std::abs(d) > 1e9)
        throw TiledError(
            QString("%1: \"%2\" is not a whole number").arg(where, QLatin1String(key)));
    return int(d);
}

// Like intField, but fractions pass and there is no bound on the size, so code that turns the
// result into an int has to test its range first.
double numberField(const QJsonObject& o, const char* key, const QString& where) {
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isUndefined() || v.isNull()) return 0;
    if (!v.isDouble() || !std::isfinite(v.toDouble()))
        throw TiledError(QString("%1: \"%2\" is not a number").arg(where, QLatin1String(key)));
    return v.toDouble();
}

// Covers the whole unsigned 32-bit range because Tiled keeps flip flags in the top bits: tile 1
// flipped horizontally is 2147483649, which intField would refuse. A value that is not a number
// throws here rather than reading as 0.
uint32_t gidValue(const QJsonValue& v, const QString& where) {
    const double d = v.toDouble(-1);
    if (!v.isDouble() || d < 0 || d > 4294967295.0 || d != std::floor(d))
        throw TiledError(where + ": a gid is not a tile number");
    return uint32_t(d);
}

// Properties are kept as text whatever their JSON type. 17 significant digits let a double be read
// back exactly, and a whole number stays plain: 5 becomes "5". Null, arrays and objects become an
// empty string.
QString valueText(const QJsonValue& v) {
    if (v.isBool()) return v.toBool() ? "true" : "false";
    if (v.isDouble()) return QString::number(v.toDouble(), 'g', 17);
    return v.toString();
}

// A property's declared type is not looked at. When a name occurs twice the later value wins, and
// a missing list gives an empty result.
TiledProperties readProperties(const QJsonObject& o) {
    TiledProperties props;
    for (const QJsonValue& p : o.value("properties").toArray()) {
        const QJsonObject po = p.toObject();
        props[po.value("name").toString()] = valueText(po.value("value"));
    }
    return props;
}

// Fills what an embedded tileset and an external tileset file have in common. firstGid and source
// are left alone, since they belong to the map's reference and are set by readTileset.
void readTilesetBody(const QJsonObject& o, TiledTileset& t, const QString& where) {
    t.name = o.value("name").toString();
    t.tileWidth = intField(o, "tilewidth", where);
    t.tileHeight = intField(o, "tileheight", where);
    t.tileCount = intField(o, "tilecount", where);
    t.image = o.value("image").toString();
    // Brought to one form, so "#FF00FF" and "ff00ff" give the same text.
    t.transparent = o.value("transparentcolor").toString().toLower().remove('#');
    t.objectAlignment = o.value("objectalignment").toString();
    const QJsonObject offset = o.value("tileoffset").toObject();
    t.tileOffsetX = intField(offset, "x", where + ", tileoffset");
    t.tileOffsetY = intField(offset, "y", where + ", tileoffset");
}

TiledTileset readTileset(const QJsonObject& o, const TiledFileReader& readExternal) {
    TiledTileset t;
    t.firstGid = intField(o, "firstgid", "tileset");
    t.source = o.value("source").toString();
    if (t.source.isEmpty()) {
        readTilesetBody(o, t, "tileset \"" + o.value("name").toString() + "\"");
        return t;
    }
    if (!readExternal)
        throw TiledError("the external tileset " + t.source + " cannot be read here");
    // The assignment from readTilesetFile replaces the whole struct, so the two values that stand
    // in the map are saved first and put back afterwards. Without that the tileset would lose its
    // place in the gid numbering.
    const int first = t.firstGid;
    const QString source = t.source;
    t = readTilesetFile(readExternal(source), source);
    t.firstGid = first;
    t.source = source;
    return t;
}

QJsonObject parseObject(const QByteArray& data, const QString& source, const char* what) {
    QJsonParseError err{};
    const QJsonDocument doc = QJsonDocument::fromJson(data, &err);
    // One test covers two failures: text that does not parse leaves no object, and valid JSON may
    // hold an array instead. The parser's message is used for the first, `what` for the second.
    if (!doc.isObject())
        throw TiledError(source + ": " + (err.error ? err.errorString() : QString(what)));
    return doc.object();
}

TiledLayer readTileLayer(const QJsonObject& o, const QString& where) {
    TiledLayer l;
    l.kind = TiledLayer::Tiles;
    l.id = intField(o, "id", where);
    l.name = o.value("name").toString();
    l.width = intField(o, "width", where);
    l.height = intField(o, "height", where);
    if (o.contains("chunks")) throw TiledError("infinite maps cannot be imported");
    // Multiplied in 64 bits: both sides may be up to 1e9, and 1e18 fits there but not in an int.
    // The signs need their own test, as two negative sides give a positive count. This has to come
    // before the count is used to reserve memory.
    const int64_t count = int64_t(l.width) * l.height;
    if (l.width < 0 || l.height < 0 || count > TiledMaxCells)
        throw TiledError(where + ": too large to read");
    const QJsonValue data = o.value("data");
    // decodeTiledCells knows nothing of the layer, so its errors are caught here and thrown again
    // with the layer's name in front.
    try {
        if (data.isString()) {
            l.cells = decodeTiledCells(data.toString().toLatin1(), o.value("encoding").toString(),
                                       o.value("compression").toString(), count);
        } else {
            const QJsonArray cells = data.toArray();
            // Data that is missing or of another type turns into an empty array and fails here
            // too, unless the layer has no cells.
            if (cells.size() != count)
                throw TiledError(
                    QString("it holds %1 cells; it has %2").arg(cells.size()).arg(count));
            l.cells.reserve(size_t(count));
            for (const QJsonValue& v : cells)
                l.cells.push_back(gidValue(v, where));
        }
    } catch (const TiledError& e) {
        throw TiledError(where + ": " + e.text());
    }
    return l;
}

// The fields an object gives itself; a template instance keeps the
// template's value of any it leaves out.
TiledObject readObject(const QJsonObject& j, const QString& where, TiledObject o) {
    o.id = intField(j, "id", where);
    const QString at = QString("%1, object %2").arg(where).arg(o.id);
    if (j.contains("name")) o.name = j.value("name").toString();
    if (j.contains("gid")) o.gid = gidValue(j.value("gid"), at);
    // x and y are read without a contains test, unlike the fields around them: a missing one
    // becomes 0 even when `o` came from a template. The id is likewise taken from `j` alone.
    o.x = numberField(j, "x", at);
    o.y = numberField(j, "y", at);
    if (j.contains("width")) o.width = numberField(j, "width", at);
    if (j.contains("height")) o.height = numberField(j, "height", at);
    if (j.contains("rotation")) o.rotation = numberField(j, "rotation", at);
    // Merged key by key, so an instance that sets one property keeps the template's others.
    const TiledProperties own = readProperties(j);
    for (auto p = own.begin(); p != own.end(); ++p)
        o.properties[p.key()] = p.value();
    return o;
}

// Each object starts from a default one or from its template's, and readObject then lays the
// instance's fields over it. Without `templates` a group still reads, as long as no object names a
// template.
TiledLayer readObjectGroup(const QJsonObject& o, const QString& where, TiledTemplates* templates) {
    TiledLayer l;
    l.kind = TiledLayer::Objects;
    l.id = intField(o, "id", where);
    l.name = o.value("name").toString();
    for (const QJsonValue& v : o.value("objects").toArray()) {
        const QJsonObject j = v.toObject();
        TiledObject base;
        const QString tpl = j.value("template").toString();
        if (!tpl.isEmpty()) {
            if (!templates)
                throw TiledError(where + ": the object template " + tpl + " cannot be read here");
            base = templates->object(tpl);
            // Kept so that later messages about this object can name the template file, where the
            // cause may lie.
            base.templateFile = tpl;
        }
        l.objects.push_back(readObject(j, where, std::move(base)));
    }
    return l;
}

// Groups flattened; a layer's offset is added to those of the groups around it.
void readLayers(const QJsonArray& layers, TiledMap& m, TiledTemplates* templates, int depth,
                double dx, double dy) {
    // Layers land in m.layers in file order, nested ones at the place of their group. A group at
    // offset 16 holding a layer at -16 gives that layer 0. Other layer types, such as images, add
    // nothing, and the depth limit bounds the recursion.
    for (const QJsonValue& v : layers) {
        const QJsonObject o = v.toObject();
        const QString type = o.value("type").toString();
        const QString where = "layer \"" + o.value("name").toString() + "\"";
        const double ox = dx + numberField(o, "offsetx", where);
        const double oy = dy + numberField(o, "offsety", where);
        if (type == "tilelayer" || type == "objectgroup") {
            TiledLayer l = type == "tilelayer" ? readTileLayer(o, where)
                                               : readObjectGroup(o, where, templates);
            l.offsetX = ox;
            l.offsetY = oy;
            m.layers.push_back(std::move(l));
        } else if (type == "group" && depth < 16) {
            readLayers(o.value("layers").toArray(), m, templates, depth + 1, ox, oy);
        }
    }
}

} // namespace

TiledMap readJsonMap(const QByteArray& data, const TiledFileReader& readExternal) {
    QJsonParseError err{};
    const QJsonDocument doc = QJsonDocument::fromJson(data, &err);
    // Tested apart from isObject so that a syntax error is reported with its byte position.
    if (err.error != QJsonParseError::NoError)
        throw TiledError(
            QString("not valid JSON at byte %1: %2").arg(err.offset).arg(err.errorString()));
    if (!doc.isObject()) throw TiledError("the file holds no map object");
    const QJsonObject o = doc.object();
    TiledMap m;
    m.orientation = o.value("orientation").toString();
    // Sizes are stored as they stand; whether they fit a level is decided later, in
    // LevelReader::checkShape.
    m.width = intField(o, "width", "map");
    m.height = intField(o, "height", "map");
    m.tileWidth = intField(o, "tilewidth", "map");
    m.tileHeight = intField(o, "tileheight", "map");
    if (o.value("infinite").toBool())
        throw TiledError(
            "infinite maps cannot be imported; untick \"Infinite\" in Tiled's map properties");
    m.properties = readProperties(o);
    for (const QJsonValue& t : o.value("tilesets").toArray())
        m.tilesets.push_back(readTileset(t.toObject(), readExternal));
    // Built once the map's tilesets have been read, and shared by all layers. Without a reader for
    // other files a null pointer goes down instead, which makes readObjectGroup refuse template
    // instances.
    TiledTemplates templates(m, readExternal);
    readLayers(o.value("layers").toArray(), m, readExternal ? &templates : nullptr, 0, 0, 0);
    return m;
}

// `source` serves error messages here. firstGid and source of the result keep their defaults until
// readTileset sets them.
TiledTileset readTsjTileset(const QByteArray& data, const QString& source) {
    TiledTileset t;
    readTilesetBody(parseObject(data, source, "not a tileset"), t, source);
    return t;
}

// The gid of a template's object counts from the template's own tileset reference, not from the
// map's tilesets, so that reference is returned with the object. For an object without a tile it
// is simply 0 and empty.
TiledTemplateFile readTjTemplate(const QByteArray& data, const QString& source) {
    const QJsonObject o = parseObject(data, source, "not a template");
    if (!o.value("object").isObject())
        throw TiledError("the template file " + source + " holds no object");
    TiledTemplateFile t;
    const QJsonObject tileset = o.value("tileset").toObject();
    t.tilesetFirstGid = intField(tileset, "firstgid", source);
    t.tilesetSource = tileset.value("source").toString();
    t.object = readObject(o.value("object").toObject(), source, {});
    return t;
}
