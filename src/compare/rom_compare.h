#pragma once
// What differs between two reads of a game, a before and an after (a ROM and
// a patched copy of it): per level the map cells, block tiles, sprites,
// screen borders and warps; the credits rows; the tile-map cells; and the
// changed bytes that lie in none of these parts (the cartridge header, code).
#include "core/bytes.h"

#include <QString>
#include <cstdint>
#include <set>
#include <vector>

class Config;
struct Game;

struct CellChange {
    int x = 0, y = 0; // map block (0..255, 0..47)
    int before = 0, after = 0;
    bool operator==(const CellChange&) const = default;
};

// A byte of a level's table: a block tile (index = 4 * block + quarter), a
// screen's border or warp (index = screen 0..47).
struct ByteChange {
    int index = 0;
    int before = 0, after = 0;
    bool operator==(const ByteChange&) const = default;
};

// A stored sprite: type, H and V (half blocks, 8 map pixels each).
struct SpriteAt {
    int type = 0, h = 0, v = 0;
    auto operator<=>(const SpriteAt&) const = default;
};

struct SpriteChange {
    enum class Kind { Added, Removed, Moved, Retyped };
    Kind kind = Kind::Added;
    SpriteAt before, after; // Added: only after; Removed: only before
    bool operator==(const SpriteChange&) const = default;
};

struct LevelChanges {
    int level = 0;
    std::vector<CellChange> cells;
    std::vector<ByteChange> blockTiles, borders, warps;
    std::vector<SpriteChange> sprites;
    bool empty() const {
        return cells.empty() && blockTiles.empty() && borders.empty() && warps.empty() &&
               sprites.empty();
    }
};

struct CreditsRowChange {
    int row = 0;
    Bytes before, after; // 20 tile codes each; empty where a side has no such row
};

struct TileMapCellChange {
    int map = 0; // number in the tile-map catalogue, from 1
    int x = 0, y = 0;
    int before = 0, after = 0;
    bool operator==(const TileMapCellChange&) const = default;
};

// Changed bytes [from, to) outside every known part.
struct ByteRange {
    int64_t from = 0, to = 0;
    bool header = false; // inside the cartridge header, else code or other data
    bool operator==(const ByteRange&) const = default;
};

struct RomComparison {
    QString gameBefore, gameAfter;
    int levelsBefore = 0, levelsAfter = 0;
    int64_t sizeBefore = 0, sizeAfter = 0;
    std::vector<LevelChanges> levels; // the changed levels only, in order
    std::vector<CreditsRowChange> credits;
    std::vector<TileMapCellChange> tileMaps;
    std::vector<ByteRange> otherBytes;

    bool equal() const;
    // The levels with any change, for views that mark them.
    std::set<int> changedLevels() const;
    const LevelChanges* level(int n) const;
};

// Compares the levels both games have, their credits blocks (the stored
// blocks as read; empty for a game without credits) and the tile maps of the
// before game's catalogue in config. Throws RunError when a part of either
// game cannot be read (a map that runs past the end of its ROM).
RomComparison compareGames(const Game& before, const Bytes& creditsBefore, const Game& after,
                           const Bytes& creditsAfter, Config& config);

// Pairs the records that differ: one at the same place with another type is
// retyped, one of the same type elsewhere moved (in the order they are
// stored), the rest removed or added.
std::vector<SpriteChange> compareSprites(std::vector<SpriteAt> before, std::vector<SpriteAt> after);
