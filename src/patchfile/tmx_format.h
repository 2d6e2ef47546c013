#pragma once
// A level as a Tiled map: 256 x 48 cells of 16-pixel blocks from a tileset of
// the level's 128 blocks, the start position and the sprites as tile objects
// from a tileset of the level's 128 sprite pictures (white is transparent),
// and the 48 screens as rectangles carrying their border bits and warp code.
// Map properties name the game, the level and the ROM, so that the map can
// come back (tiled_import.h).
#include "core/bytes.h"

#include <QByteArray>
#include <QPoint>
#include <QString>
#include <vector>

struct TmxSprite {
    int type = 0; // 0..127
    int h = 0;    // half blocks, 0..511
    int v = 0;    // half blocks, 0..127
};

struct TmxLevel {
    Bytes map;           // at least 0x3000 block numbers; 128 and above stay empty
    QString blocksImage; // file names relative to the .tmx
    QString spritesImage;
    QPoint start{-1, -1};   // map pixels; (-1, -1): none
    bool hasSprites = true; // false: a game without sprites gets no sprite layer
    std::vector<TmxSprite> sprites;
    Bytes borders, warps; // 48 bytes each, or empty: no screen layer
    // Map properties; an empty game writes none.
    QString game, title;
    int level = -1;
    int checksum = 0;
    // A whole-game export: the tilesets are files of their own shared between
    // levels (these names, relative to the map), and the sprite type and the
    // border bits name the project's property types.
    QString blocksTileset, spritesTileset;
    bool typedProperties = false;
};

// The property types a whole-game export's maps name (tiled_project_files.h).
namespace TiledTypes {
inline const QString SpriteType = QStringLiteral("SpriteType");
inline const QString BorderBits = QStringLiteral("BorderBits");
} // namespace TiledTypes

// Whole 3-byte records of a Sprite_Data string.
std::vector<TmxSprite> decodeSpriteRecords(const Bytes& spriteData);

QByteArray makeTmx(const TmxLevel& level);
// The same map in Tiled's JSON format.
QByteArray makeTiledJson(const TmxLevel& level);
