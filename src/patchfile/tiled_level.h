#pragma once
// A Tiled map read back as one level: the parts the export wrote (map cells,
// sprites, start position, screen borders and warp codes) checked against
// what a level can hold. Every problem is collected, so the user sees them all
// at once; a level with any error is not imported at all.
#include "core/bytes.h"
#include "patchfile/tiled_map.h"
#include "rom/sprite_record.h"

#include <QPoint>
#include <QStringList>
#include <optional>

// The names the export gives the layers and tilesets, and reads back.
namespace TiledNames {
inline const QString Blocks = QStringLiteral("blocks");
inline const QString Sprites = QStringLiteral("sprites");
inline const QString Start = QStringLiteral("start");
inline const QString Screens = QStringLiteral("screens");
} // namespace TiledNames

struct TiledLevel {
    // Map properties; empty when the map has none.
    std::optional<int> level;
    QString game, title;
    std::optional<int64_t> checksum;

    Bytes map; // 0x3000 block numbers 0..127
    // Parts whose layer is absent stay as the level has them.
    std::optional<std::vector<Sprite_Entry>> sprites; // entries 1.. in file order
    QStringList spriteObjects;           // the object each sprite came from, for messages
    std::optional<QPoint> start;         // map pixels
    std::optional<Bytes> borders, warps; // 48 bytes each

    QStringList errors;   // each one names the layer or object and what is wrong
    QStringList warnings; // imported all the same (a sprite snapped to the grid)
};

struct SpriteNames;

// The names a Tiled project gives the sprite types 0..127: the game's name
// for each, a name given to two types told apart by the type's number, as
// the names of an enum must differ.
QStringList tiledSpriteTypeNames(const SpriteNames& names);

// typeNames: the names a sprite's "type" property may hold instead of its
// number (a project can store its enum values as names).
TiledLevel readTiledLevel(const TiledMap& map, const QStringList& typeNames = {});
