/*
 * Builds the files that sit beside exported maps, as bytes in memory: a shared tileset as XML or
 * JSON, a world and a project. The two tileset writers take the same TilesetFile and give the same
 * tileset in either format. makeWorld and readWorldMaps are the two directions of the world
 * format, though reading brings back just the file names. The project gives names to numbers the
 * maps store, so its type names must be the ones the maps write. Reading throws TiledError on bad
 * input.
 */
#include "patchfile/tiled_project_files.h"

#include "patchfile/tiled_map.h"
#include "patchfile/tmx_format.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QXmlStreamWriter>

// The tile count is fixed at 128, so the caller's sizes must agree with it: the defaults give 256
// / 16 = 16 columns and 128 / 16 = 8 rows.
QByteArray makeTsx(const TilesetFile& t) {
    QByteArray out;
    QXmlStreamWriter x(&out);
    x.setAutoFormatting(true);
    x.writeStartDocument();
    x.writeStartElement("tileset");
    x.writeAttribute("version", "1.8");
    x.writeAttribute("name", t.name);
    x.writeAttribute("tilewidth", QString::number(t.tileSize));
    x.writeAttribute("tileheight", QString::number(t.tileSize));
    x.writeAttribute("tilecount", "128");
    x.writeAttribute("columns", QString::number(t.columns));
    // Attributes written from here on belong to the image. An empty element needs no end, so the
    // writeEndElement below closes the tileset.
    x.writeEmptyElement("image");
    x.writeAttribute("source", t.image);
    if (t.whiteIsClear) x.writeAttribute("trans", "ffffff");
    x.writeAttribute("width", QString::number(t.imageWidth));
    x.writeAttribute("height", QString::number(t.imageHeight));
    x.writeEndElement();
    x.writeEndDocument();
    return out;
}

QByteArray makeTsj(const TilesetFile& t) {
    QJsonObject o{{"type", "tileset"},
                  {"version", "1.8"},
                  {"name", t.name},
                  {"tilewidth", t.tileSize},
                  {"tileheight", t.tileSize},
                  {"tilecount", 128},
                  {"columns", t.columns},
                  {"image", t.image},
                  {"imagewidth", t.imageWidth},
                  {"imageheight", t.imageHeight},
                  {"margin", 0},
                  {"spacing", 0}};
    // JSON wants the colour with its "#", unlike the XML attribute.
    if (t.whiteIsClear) o["transparentcolor"] = "#ffffff";
    return QJsonDocument(o).toJson(QJsonDocument::Indented);
}

QByteArray makeWorld(const std::vector<WorldMap>& maps) {
    QJsonArray list;
    for (const WorldMap& m : maps)
        list.append(QJsonObject{{"fileName", m.fileName},
                                {"x", m.x},
                                {"y", m.y},
                                {"width", m.width},
                                {"height", m.height}});
    return QJsonDocument(
               QJsonObject{{"type", "world"}, {"maps", list}, {"onlyShowAdjacentMaps", false}})
        .toJson(QJsonDocument::Indented);
}

std::vector<QString> readWorldMaps(const QByteArray& data, const QString& file) {
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(data, &error);
    if (error.error != QJsonParseError::NoError)
        throw TiledError(
            QString("%1: at byte %2: %3").arg(file).arg(error.offset).arg(error.errorString()));
    // A document that is no object yields an empty one here, so maps is then undefined and the
    // check below refuses both cases.
    const QJsonValue maps = doc.object().value("maps");
    if (!doc.isObject() || !maps.isArray())
        throw TiledError(file + ": a world lists its maps in \"maps\"; this file has none");
    std::vector<QString> out;
    for (qsizetype i = 0; i < maps.toArray().size(); ++i) {
        // An entry that is no object, or a fileName that is no string, also turns into an empty
        // name and is refused. One bad entry rejects the whole world. Messages count maps from 1.
        const QString name = maps.toArray()[i].toObject().value("fileName").toString();
        if (name.isEmpty())
            throw TiledError(QString("%1: map %2 names no \"fileName\"").arg(file).arg(i + 1));
        out.push_back(name);
    }
    if (out.empty()) throw TiledError(file + ": the world lists no maps");
    return out;
}

// The position is the bit: right is 1, left 2, top 4, bottom 8, so a border value of 5 shows as
// right and top. Reordering the list changes what stored numbers mean.
QStringList tiledBorderBits() {
    return {"right", "left", "top", "bottom"};
}

// Stored as numbers, so that a map reads back the same with or without the
// project open, and values the names do not cover stay as they are.
QByteArray makeTiledProject(const QStringList& spriteTypes) {
    // Without flags a value stands for its index in the list; with flags, index i stands for bit
    // i.
    auto enumType = [](int id, const QString& name, const QStringList& values, bool flags) {
        return QJsonObject{{"id", id},
                           {"name", name},
                           {"type", "enum"},
                           {"storageType", "int"},
                           {"values", QJsonArray::fromStringList(values)},
                           {"valuesAsFlags", flags}};
    };
    const QJsonObject project{
        {"automappingRulesFile", ""},
        {"commands", QJsonArray()},
        {"extensionsPath", "extensions"},
        {"folders", QJsonArray{"."}},
        {"propertyTypes",
         QJsonArray{enumType(1, TiledTypes::SpriteType, spriteTypes, false),
                    enumType(2, TiledTypes::BorderBits, tiledBorderBits(), true)}}};
    return QJsonDocument(project).toJson(QJsonDocument::Indented);
}
