/*
 * Turns a TmxLevel into the XML of a Tiled map, and unpacks sprite records into the form that
 * level holds. makeTmx writes the map's attributes and properties, then both tilesets, the block
 * layer and up to three object layers, all through one stream writer passed to the helpers. Blocks
 * and sprites share one range of tile numbers, so cells and objects depend on the first gids given
 * to the tilesets. Object ids run on from layer to layer and must agree with the count announced
 * at the top.
 */
#include "patchfile/tmx_format.h"

#include "rom/level_info.h"

#include <QXmlStreamWriter>

namespace {

constexpr int BlockTiles = 128;
// Gid 0 means an empty cell, so blocks take 1 to 128 and sprite pictures 129 to 256. Both tilesets
// hold 128 tiles.
constexpr int SpriteFirstGid = BlockTiles + 1;

void property(QXmlStreamWriter& x, const QString& name, const QString& type, const QString& value,
              const QString& propertyType = {}) {
    x.writeEmptyElement("property");
    x.writeAttribute("name", name);
    // Tiled reads a property without a type as a string.
    if (!type.isEmpty()) x.writeAttribute("type", type);
    if (!propertyType.isEmpty()) x.writeAttribute("propertytype", propertyType);
    x.writeAttribute("value", value);
}

void intProperty(QXmlStreamWriter& x, const QString& name, int value,
                 const QString& propertyType = {}) {
    property(x, name, "int", QString::number(value), propertyType);
}

// An empty result makes property() leave out propertytype, so a map exported without a project
// names no type that is defined nowhere.
QString typeOf(const TmxLevel& level, const QString& propertyType) {
    return level.typedProperties ? propertyType : QString();
}

void tilesetFile(QXmlStreamWriter& x, int firstGid, const QString& source) {
    x.writeEmptyElement("tileset");
    x.writeAttribute("firstgid", QString::number(firstGid));
    x.writeAttribute("source", source);
}

void tileset(QXmlStreamWriter& x, int firstGid, const QString& name, int size, int columns,
             const QString& image, int width, int height, bool whiteIsClear) {
    x.writeStartElement("tileset");
    x.writeAttribute("firstgid", QString::number(firstGid));
    x.writeAttribute("name", name);
    x.writeAttribute("tilewidth", QString::number(size));
    x.writeAttribute("tileheight", QString::number(size));
    x.writeAttribute("tilecount", QString::number(BlockTiles));
    x.writeAttribute("columns", QString::number(columns));
    x.writeEmptyElement("image");
    x.writeAttribute("source", image);
    if (whiteIsClear) x.writeAttribute("trans", "ffffff");
    x.writeAttribute("width", QString::number(width));
    x.writeAttribute("height", QString::number(height));
    x.writeEndElement();
}

// A cell is its block number plus one: block 0 becomes 1 and block 127 becomes 128, while 128 and
// above become 0, an empty cell. Cells past the end of a short map count as block 0, so they come
// out as gid 1 and not as empty.
QString csvCells(const Bytes& map) {
    QString csv = "\n";
    for (int y = 0; y < Map_Height; ++y) {
        for (int x = 0; x < Map_Width; ++x) {
            const size_t i = size_t(y * Map_Width + x);
            const int block = i < map.size() ? map[i] : 0;
            csv += QString::number(block < BlockTiles ? block + 1 : 0);
            // Row ends need a comma too; just the last cell of the map goes without.
            if (x < Map_Width - 1 || y < Map_Height - 1) csv += ',';
        }
        csv += '\n';
    }
    return csv;
}

// Tile objects hang from their bottom-left corner.
void spriteObject(QXmlStreamWriter& x, int id, const QString& name, int gid, int left, int top,
                  int type, const QString& typeName = {}) {
    x.writeStartElement("object");
    x.writeAttribute("id", QString::number(id));
    x.writeAttribute("name", name);
    x.writeAttribute("gid", QString::number(gid));
    x.writeAttribute("x", QString::number(left));
    x.writeAttribute("y", QString::number(top + 32));
    x.writeAttribute("width", "32");
    x.writeAttribute("height", "32");
    // A negative type marks an object that is no sprite, such as the start, and gets no type
    // property.
    if (type >= 0) {
        x.writeStartElement("properties");
        intProperty(x, "type", type, typeName);
        x.writeEndElement();
    }
    x.writeEndElement();
}

// Objects are drawn in file order, as the editor draws its sprites.
void startObjectLayer(QXmlStreamWriter& x, int id, const QString& name, bool visible = true) {
    x.writeStartElement("objectgroup");
    x.writeAttribute("id", QString::number(id));
    x.writeAttribute("name", name);
    if (!visible) x.writeAttribute("visible", "0");
    x.writeAttribute("draworder", "index");
}

void mapProperties(QXmlStreamWriter& x, const TmxLevel& level) {
    if (level.game.isEmpty()) return;
    x.writeStartElement("properties");
    intProperty(x, "checksum", level.checksum);
    property(x, "game", {}, level.game);
    intProperty(x, "level", level.level);
    property(x, "title", {}, level.title);
    x.writeEndElement();
}

// Hidden at first: the map looks as the editor draws it with borders off.
void screensLayer(QXmlStreamWriter& x, const TmxLevel& level, int id) {
    startObjectLayer(x, 4, "screens", false);
    // Screens run in rows of 16, three rows in all: screen 17 is named "screen 1,1" and lies at
    // 256,256. The caller has checked that borders and warps hold 48 bytes each, as they are
    // indexed here unchecked.
    for (int s = 0; s < 48; ++s) {
        x.writeStartElement("object");
        x.writeAttribute("id", QString::number(id++));
        x.writeAttribute("name", QString("screen %1,%2").arg(s % 16).arg(s / 16));
        x.writeAttribute("x", QString::number(256 * (s % 16)));
        x.writeAttribute("y", QString::number(256 * (s / 16)));
        x.writeAttribute("width", "256");
        x.writeAttribute("height", "256");
        x.writeStartElement("properties");
        intProperty(x, "border", level.borders[size_t(s)], typeOf(level, TiledTypes::BorderBits));
        intProperty(x, "warp", level.warps[size_t(s)]);
        x.writeEndElement();
        x.writeEndElement();
    }
    x.writeEndElement();
}

} // namespace

// The first byte's high four bits and the second's top three make the type; the remaining nine
// bits of the two make h. Bytes 0x21 0x43 0x85 give type 2 * 8 + 2 = 18, h 1 * 32 + 3 = 35 and v
// 5, the top bit of the third being dropped. An incomplete record at the end is ignored.
std::vector<TmxSprite> decodeSpriteRecords(const Bytes& s) {
    std::vector<TmxSprite> out;
    for (size_t k = 0; k + 2 < s.size(); k += 3)
        out.push_back({(s[k] >> 4) * 8 + (s[k + 1] >> 5), (s[k] & 0x0F) * 32 + (s[k + 1] & 0x1F),
                       s[k + 2] & 0x7F});
    return out;
}

QByteArray makeTmx(const TmxLevel& level) {
    const bool screens = level.borders.size() == 48 && level.warps.size() == 48;
    // This must count under the same conditions as the layers below are written. A start, 3
    // sprites and the screens make 52 objects with ids 1 to 52, so the next free id is 53.
    const int objects = (level.start.x() >= 0 ? 1 : 0) +
                        (level.hasSprites ? int(level.sprites.size()) : 0) + (screens ? 48 : 0);
    QByteArray out;
    QXmlStreamWriter x(&out);
    x.setAutoFormatting(true);
    x.writeStartDocument();
    x.writeStartElement("map");
    x.writeAttribute("version", "1.10");
    x.writeAttribute("orientation", "orthogonal");
    x.writeAttribute("renderorder", "right-down");
    x.writeAttribute("width", QString::number(Map_Width));
    x.writeAttribute("height", QString::number(Map_Height));
    x.writeAttribute("tilewidth", "16");
    x.writeAttribute("tileheight", "16");
    x.writeAttribute("infinite", "0");
    // Layer ids are fixed at 1 to 4 by role and keep their numbers when a layer is left out, so 5
    // is free in any case.
    x.writeAttribute("nextlayerid", "5");
    x.writeAttribute("nextobjectid", QString::number(objects + 1));
    mapProperties(x, level);
    if (level.blocksTileset.isEmpty())
        tileset(x, 1, "blocks", 16, 16, level.blocksImage, 256, 128, false);
    else
        tilesetFile(x, 1, level.blocksTileset);
    if (level.spritesTileset.isEmpty())
        tileset(x, SpriteFirstGid, "sprites", 32, 8, level.spritesImage, 256, 512, true);
    else
        tilesetFile(x, SpriteFirstGid, level.spritesTileset);

    x.writeStartElement("layer");
    x.writeAttribute("id", "1");
    x.writeAttribute("name", "blocks");
    x.writeAttribute("width", QString::number(Map_Width));
    x.writeAttribute("height", QString::number(Map_Height));
    x.writeStartElement("data");
    x.writeAttribute("encoding", "csv");
    x.writeCharacters(csvCells(level.map));
    x.writeEndElement();
    x.writeEndElement();

    // Where the editor draws them: the start picture at the start position,
    // a sprite's picture 16 pixels left of and 32 above its position; the
    // start first, so that sprites cover it.
    int id = 1;
    if (level.start.x() >= 0) {
        startObjectLayer(x, 2, "start");
        spriteObject(x, id++, "start", SpriteFirstGid, level.start.x(), level.start.y(), -1);
        x.writeEndElement();
    }
    if (level.hasSprites) {
        startObjectLayer(x, 3, "sprites");
        // With type 18, h 35 and v 5 the gid is 129 + 18 = 147, left is 8 * 36 - 16 = 272 and top
        // is 40 - 32 = 8, which spriteObject writes as y 40. Sprites near the edge may get a
        // negative x.
        for (const TmxSprite& s : level.sprites)
            spriteObject(x, id++, "sprite " + QString::number(s.type), SpriteFirstGid + s.type,
                         8 * (s.h + 1) - 16, 8 * s.v - 32, s.type,
                         typeOf(level, TiledTypes::SpriteType));
        x.writeEndElement();
    }
    // Screens come last and take their ids from where the sprites stopped.
    if (screens) screensLayer(x, level, id);

    x.writeEndElement();
    x.writeEndDocument();
    return out;
}
