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
        if (a.hasAttribute("value")) skip(x);
    }
    return props;
}

void readTilesetBody(QXmlStreamReader& x, TiledTileset& t) {
    const Attrs a = x.attributes();
    t.name = a.value("name").toString();
    t.tileWidth = intAttr(x, a, "tilewidth");
    t.tileHeight = intAttr(x, a, "tileheight");
    t.tileCount = intAttr(x, a, "tilecount");
    while (x.readNextStartElement()) {
        if (x.name() == QLatin1String("image")) {
            const Attrs i = x.attributes();
            t.image = i.value("source").toString();
            t.transparent = i.value("trans").toString().toLower();
        }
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
    const QByteArray tsx = readExternal(t.source);
    QXmlStreamReader inner(tsx);
    if (!inner.readNextStartElement() || inner.name() != QLatin1String("tileset"))
        throw TiledError("the tileset file " + t.source + " holds no <tileset>" +
                         (inner.hasError() ? ": " + inner.errorString() : QString()));
    try {
        readTilesetBody(inner, t);
    } catch (const TiledError& e) {
        throw TiledError(t.source + ": " + e.text());
    }
    return t;
}

void readData(QXmlStreamReader& x, TiledLayer& layer) {
    const Attrs a = x.attributes();
    const QString encoding = a.value("encoding").toString();
    const QString compression = a.value("compression").toString();
    const int64_t count = int64_t(layer.width) * layer.height;
    if (layer.width < 0 || layer.height < 0 || count > TiledMaxCells)
        fail(x, QString("layer \"%1\" is %2 x %3 cells, too large to read")
                    .arg(layer.name)
                    .arg(layer.width)
                    .arg(layer.height));
    if (!encoding.isEmpty()) {
        const QString text = x.readElementText(QXmlStreamReader::SkipChildElements);
        if (x.hasError()) fail(x, x.errorString());
        try {
            layer.cells = decodeTiledCells(text.toLatin1(), encoding, compression, count);
        } catch (const TiledError& e) {
            fail(x, QString("layer \"%1\": %2").arg(layer.name, e.text()));
        }
        return;
    }
    layer.cells.reserve(size_t(count));
    while (x.readNextStartElement()) {
        if (x.name() == QLatin1String("chunk")) fail(x, "infinite maps cannot be imported");
        if (x.name() == QLatin1String("tile")) {
            if (int64_t(layer.cells.size()) == count)
                fail(x, QString("layer \"%1\" holds more than its %2 cells")
                            .arg(layer.name)
                            .arg(count));
            layer.cells.push_back(gidAttr(x, x.attributes()));
        }
        skip(x);
    }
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

TiledObject readObject(QXmlStreamReader& x) {
    TiledObject o;
    const Attrs a = x.attributes();
    o.id = intAttr(x, a, "id");
    o.name = a.value("name").toString();
    o.gid = gidAttr(x, a);
    o.x = numberAttr(x, a, "x");
    o.y = numberAttr(x, a, "y");
    o.width = numberAttr(x, a, "width");
    o.height = numberAttr(x, a, "height");
    while (x.readNextStartElement()) {
        if (x.name() == QLatin1String("properties"))
            o.properties = readProperties(x);
        else
            skip(x);
    }
    return o;
}

TiledLayer readObjectGroup(QXmlStreamReader& x) {
    TiledLayer l;
    const Attrs a = x.attributes();
    l.kind = TiledLayer::Objects;
    l.id = intAttr(x, a, "id");
    l.name = a.value("name").toString();
    while (x.readNextStartElement()) {
        if (x.name() == QLatin1String("object")) {
            if (l.objects.size() >= size_t(TiledMaxCells)) fail(x, "too many objects");
            l.objects.push_back(readObject(x));
        } else {
            skip(x);
        }
    }
    return l;
}

// The layers of the map or of a group layer, groups flattened.
void readLayers(QXmlStreamReader& x, TiledMap& m, const TiledFileReader& readExternal, int depth) {
    while (x.readNextStartElement()) {
        const auto n = x.name();
        if (n == QLatin1String("properties") && depth == 0)
            m.properties = readProperties(x);
        else if (n == QLatin1String("tileset") && depth == 0)
            m.tilesets.push_back(readTileset(x, readExternal));
        else if (n == QLatin1String("layer"))
            m.layers.push_back(readTileLayer(x));
        else if (n == QLatin1String("objectgroup"))
            m.layers.push_back(readObjectGroup(x));
        else if (n == QLatin1String("group") && depth < 16)
            readLayers(x, m, readExternal, depth + 1);
        else
            skip(x);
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
    if (a.value("infinite") == QLatin1String("1"))
        fail(x, "infinite maps cannot be imported; untick \"Infinite\" in Tiled's map properties");
    readLayers(x, m, readExternal, 0);
    if (x.hasError()) fail(x, x.errorString());
    return m;
}
