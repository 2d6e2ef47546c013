// Tiled's JSON map format (.tmj, .json), read with QJsonDocument.
#include "patchfile/tiled_map.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>

namespace {

int intField(const QJsonObject& o, const char* key, const QString& where) {
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isUndefined() || v.isNull()) return 0;
    const double d = v.toDouble(std::nan(""));
    if (!v.isDouble() || d != std::floor(d) || std::abs(d) > 1e9)
        throw TiledError(
            QString("%1: \"%2\" is not a whole number").arg(where, QLatin1String(key)));
    return int(d);
}

double numberField(const QJsonObject& o, const char* key, const QString& where) {
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isUndefined() || v.isNull()) return 0;
    if (!v.isDouble() || !std::isfinite(v.toDouble()))
        throw TiledError(QString("%1: \"%2\" is not a number").arg(where, QLatin1String(key)));
    return v.toDouble();
}

uint32_t gidValue(const QJsonValue& v, const QString& where) {
    const double d = v.toDouble(-1);
    if (!v.isDouble() || d < 0 || d > 4294967295.0 || d != std::floor(d))
        throw TiledError(where + ": a gid is not a tile number");
    return uint32_t(d);
}

QString valueText(const QJsonValue& v) {
    if (v.isBool()) return v.toBool() ? "true" : "false";
    if (v.isDouble()) return QString::number(v.toDouble(), 'g', 17);
    return v.toString();
}

TiledProperties readProperties(const QJsonObject& o) {
    TiledProperties props;
    for (const QJsonValue& p : o.value("properties").toArray()) {
        const QJsonObject po = p.toObject();
        props[po.value("name").toString()] = valueText(po.value("value"));
    }
    return props;
}

void readTilesetBody(const QJsonObject& o, TiledTileset& t, const QString& where) {
    t.name = o.value("name").toString();
    t.tileWidth = intField(o, "tilewidth", where);
    t.tileHeight = intField(o, "tileheight", where);
    t.tileCount = intField(o, "tilecount", where);
    t.image = o.value("image").toString();
    t.transparent = o.value("transparentcolor").toString().toLower().remove('#');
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
    const QByteArray file = readExternal(t.source);
    if (!looksLikeTiledJson(file)) {
        // A .tsx named from a JSON map: read through the XML reader's tileset code.
        const QByteArray wrapped = "<map>" + file.mid(file.indexOf("<tileset")) + "</map>";
        TiledMap m;
        try {
            m = readTmxMap(wrapped);
        } catch (const TiledError& e) {
            throw TiledError(t.source + ": " + e.text());
        }
        if (m.tilesets.empty())
            throw TiledError("the tileset file " + t.source + " holds no tileset");
        const int first = t.firstGid;
        const QString source = t.source;
        t = m.tilesets.front();
        t.firstGid = first;
        t.source = source;
        return t;
    }
    QJsonParseError err{};
    const QJsonDocument doc = QJsonDocument::fromJson(file, &err);
    if (!doc.isObject())
        throw TiledError(t.source + ": " + (err.error ? err.errorString() : "not a tileset"));
    readTilesetBody(doc.object(), t, t.source);
    return t;
}

TiledLayer readTileLayer(const QJsonObject& o, const QString& where) {
    TiledLayer l;
    l.kind = TiledLayer::Tiles;
    l.id = intField(o, "id", where);
    l.name = o.value("name").toString();
    l.width = intField(o, "width", where);
    l.height = intField(o, "height", where);
    if (o.contains("chunks")) throw TiledError("infinite maps cannot be imported");
    const int64_t count = int64_t(l.width) * l.height;
    if (l.width < 0 || l.height < 0 || count > TiledMaxCells)
        throw TiledError(where + ": too large to read");
    const QJsonValue data = o.value("data");
    try {
        if (data.isString()) {
            l.cells = decodeTiledCells(data.toString().toLatin1(), o.value("encoding").toString(),
                                       o.value("compression").toString(), count);
        } else {
            const QJsonArray cells = data.toArray();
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

TiledLayer readObjectGroup(const QJsonObject& o, const QString& where) {
    TiledLayer l;
    l.kind = TiledLayer::Objects;
    l.id = intField(o, "id", where);
    l.name = o.value("name").toString();
    for (const QJsonValue& v : o.value("objects").toArray()) {
        const QJsonObject j = v.toObject();
        TiledObject ob;
        ob.id = intField(j, "id", where);
        const QString at = QString("%1, object %2").arg(where).arg(ob.id);
        ob.name = j.value("name").toString();
        if (j.contains("gid")) ob.gid = gidValue(j.value("gid"), at);
        ob.x = numberField(j, "x", at);
        ob.y = numberField(j, "y", at);
        ob.width = numberField(j, "width", at);
        ob.height = numberField(j, "height", at);
        ob.properties = readProperties(j);
        l.objects.push_back(std::move(ob));
    }
    return l;
}

void readLayers(const QJsonArray& layers, TiledMap& m, int depth) {
    for (const QJsonValue& v : layers) {
        const QJsonObject o = v.toObject();
        const QString type = o.value("type").toString();
        const QString where = "layer \"" + o.value("name").toString() + "\"";
        if (type == "tilelayer")
            m.layers.push_back(readTileLayer(o, where));
        else if (type == "objectgroup")
            m.layers.push_back(readObjectGroup(o, where));
        else if (type == "group" && depth < 16)
            readLayers(o.value("layers").toArray(), m, depth + 1);
    }
}

} // namespace

TiledMap readJsonMap(const QByteArray& data, const TiledFileReader& readExternal) {
    QJsonParseError err{};
    const QJsonDocument doc = QJsonDocument::fromJson(data, &err);
    if (err.error != QJsonParseError::NoError)
        throw TiledError(
            QString("not valid JSON at byte %1: %2").arg(err.offset).arg(err.errorString()));
    if (!doc.isObject()) throw TiledError("the file holds no map object");
    const QJsonObject o = doc.object();
    TiledMap m;
    m.orientation = o.value("orientation").toString();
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
    readLayers(o.value("layers").toArray(), m, 0);
    return m;
}
