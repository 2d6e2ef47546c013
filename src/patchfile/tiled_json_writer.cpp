// A level as a Tiled JSON map: the same layers, objects and properties as
// makeTmx writes, so that either format reads back to the same level.
#include "patchfile/tmx_format.h"

#include "rom/level_info.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Both tilesets hold this many tiles, so block gids run from 1 to 128 and sprite gids start at
// 129. The tile counts, the first sprite gid and the cut-off in cells() all follow from it and
// have to change together.
constexpr int BlockTiles = 128;
constexpr int SpriteFirstGid = BlockTiles + 1;

QJsonObject property(const QString& name, int value, const QString& propertyType = {}) {
    QJsonObject p{{"name", name}, {"type", "int"}, {"value", value}};
    if (!propertyType.isEmpty()) p["propertytype"] = propertyType;
    return p;
}

// The tile count is fixed, so size, columns and image size must agree with it: 256 x 128 pixels in
// 16 x 16 tiles gives 16 columns by 8 rows, and 256 x 512 in 32 x 32 tiles gives 8 by 16, both 128
// tiles.
QJsonObject embeddedTileset(int firstGid, const QString& name, int size, int columns,
                            const QString& image, int width, int height, bool whiteIsClear) {
    QJsonObject t{
        {"firstgid", firstGid},    {"name", name},       {"tilewidth", size}, {"tileheight", size},
        {"tilecount", BlockTiles}, {"columns", columns}, {"image", image},    {"imagewidth", width},
        {"imageheight", height},   {"margin", 0},        {"spacing", 0}};
    if (whiteIsClear) t["transparentcolor"] = "#ffffff";
    return t;
}

// A tileset file wins over the embedded description, which the caller builds either way. The
// reference keeps only the first gid, because Tiled takes everything else from the named file.
QJsonObject tileset(int firstGid, const QString& file, const QJsonObject& embedded) {
    if (file.isEmpty()) return embedded;
    return {{"firstgid", firstGid}, {"source", file}};
}

QJsonObject objectLayer(int id, const QString& name, const QJsonArray& objects,
                        bool visible = true) {
    return {{"id", id},
            {"name", name},
            {"type", "objectgroup"},
            {"draworder", "index"},
            {"objects", objects},
            {"opacity", 1},
            {"visible", visible},
            {"x", 0},
            {"y", 0}};
}

// Tile objects hang from their bottom-left corner.
QJsonObject spriteObject(int id, const QString& name, int gid, int left, int top) {
    return {{"id", id},    {"name", name}, {"gid", gid},    {"x", left},  {"y", top + 32},
            {"width", 32}, {"height", 32}, {"rotation", 0}, {"type", ""}, {"visible", true}};
}

// Gid 0 means an empty cell in Tiled, so block n is written as n + 1: block 0 becomes 1 and block
// 127 becomes 128. Block 128 would become 129, the first sprite tile, so blocks from 128 up are
// written as empty. A map that is too short is filled up with block 0.
QJsonArray cells(const Bytes& map) {
    QJsonArray out;
    for (int i = 0; i < Map_Size; ++i) {
        const int block = size_t(i) < map.size() ? map[size_t(i)] : 0;
        out.append(block < BlockTiles ? block + 1 : 0);
    }
    return out;
}

// Writes the 48 screens as 16 columns by 3 rows of 256-pixel squares; screen 17 is column 1, row
// 1, at (256, 256). Both arrays are indexed without a check, so the caller makes sure of their 48
// entries. The id is a reference so that numbering goes on from the objects before.
QJsonArray screens(const TmxLevel& level, int& id) {
    const QString borderType = level.typedProperties ? TiledTypes::BorderBits : QString();
    QJsonArray out;
    for (int s = 0; s < 48; ++s) {
        QJsonObject o{
            {"id", id++},          {"name", QString("screen %1,%2").arg(s % 16).arg(s / 16)},
            {"x", 256 * (s % 16)}, {"y", 256 * (s / 16)},
            {"width", 256},        {"height", 256},
            {"rotation", 0},       {"type", ""},
            {"visible", true}};
        o["properties"] = QJsonArray{property("border", level.borders[size_t(s)], borderType),
                                     property("warp", level.warps[size_t(s)])};
        out.append(o);
    }
    return out;
}

} // namespace

QByteArray makeTiledJson(const TmxLevel& level) {
    const QString typeName = level.typedProperties ? TiledTypes::SpriteType : QString();
    QJsonArray layers{QJsonObject{{"id", 1},
                                  {"name", "blocks"},
                                  {"type", "tilelayer"},
                                  {"width", Map_Width},
                                  {"height", Map_Height},
                                  {"data", cells(level.map)},
                                  {"opacity", 1},
                                  {"visible", true},
                                  {"x", 0},
                                  {"y", 0}}};
    // One counter runs through all object layers, since object ids must be unique in the whole
    // map. It ends as the map's nextobjectid.
    int id = 1;
    // A negative x stands for a level without a start, and the layer is then left out. The start
    // borrows the first sprite tile as its picture.
    if (level.start.x() >= 0)
        layers.append(objectLayer(
            2, "start",
            {spriteObject(id++, "start", SpriteFirstGid, level.start.x(), level.start.y())}));
    if (level.hasSprites) {
        QJsonArray objects;
        for (const TmxSprite& s : level.sprites) {
            // The picture sits 16 pixels left of and 32 above the sprite's position, counted in
            // 8-pixel steps with H one step further right. For h 9 and v 10 the left edge is 64
            // and the top 48, and spriteObject writes y as 80.
            QJsonObject o = spriteObject(id++, "sprite " + QString::number(s.type),
                                         SpriteFirstGid + s.type, 8 * (s.h + 1) - 16, 8 * s.v - 32);
            o["properties"] = QJsonArray{property("type", s.type, typeName)};
            objects.append(o);
        }
        layers.append(objectLayer(3, "sprites", objects));
    }
    // Written only when both lists are complete, and hidden at first so that the rectangles do not
    // cover the level in the editor.
    if (level.borders.size() == 48 && level.warps.size() == 48)
        layers.append(objectLayer(4, "screens", screens(level, id), false));

    // The layer ids 1 to 4 are fixed even when a layer is left out, so 5 is free in each case.
    QJsonObject map{{"type", "map"},
                    {"version", "1.8"},
                    {"orientation", "orthogonal"},
                    {"renderorder", "right-down"},
                    {"width", Map_Width},
                    {"height", Map_Height},
                    {"tilewidth", 16},
                    {"tileheight", 16},
                    {"infinite", false},
                    {"compressionlevel", -1},
                    {"nextlayerid", 5},
                    {"nextobjectid", id},
                    {"layers", layers}};
    map["tilesets"] = QJsonArray{
        tileset(1, level.blocksTileset,
                embeddedTileset(1, "blocks", 16, 16, level.blocksImage, 256, 128, false)),
        tileset(
            SpriteFirstGid, level.spritesTileset,
            embeddedTileset(SpriteFirstGid, "sprites", 32, 8, level.spritesImage, 256, 512, true))};
    if (!level.game.isEmpty()) {
        QJsonObject game{{"name", "game"}, {"type", "string"}, {"value", level.game}};
        QJsonObject title{{"name", "title"}, {"type", "string"}, {"value", level.title}};
        map["properties"] = QJsonArray{property("checksum", level.checksum), game,
                                       property("level", level.level), title};
    }
    return QJsonDocument(map).toJson(QJsonDocument::Indented);
}
