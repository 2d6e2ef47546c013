#pragma once
// The demo's level maps: 256 x 48 blocks drawn like platformer stages, with
// the enemies, start position, scroll borders and warp codes that go with them.
#include "core/bytes.h"

#include <cstdint>
#include <vector>

namespace demo {

enum class Theme {
    Meadow,      // rolling ground, pipes, brick rows, clouds, a flag at the end
    CloudMeadow, // a meadow with a cloud walk above it, reached by a vine
    Cave,        // rock roof, lava pits, ledges, a pool
    Castle,      // halls over lava, bridges, spikes
    Tower,       // a climb up two screens of the left edge
    NightGarden, // a short starlit garden
    CoinRoom     // one closed screen full of coins
};

struct LevelRecipe {
    Theme theme = Theme::Meadow;
    int screens = 12; // screens across that the stage uses (1..16)
    uint64_t seed = 0;
    bool plainTiles = false; // only blocks every game's tile sets can draw
};

struct SpriteSpot {
    int h = 0;    // half blocks across, 0..511
    int v = 0;    // half blocks down, 0..127
    int type = 0; // 0..127
};

struct GeneratedLevel {
    Bytes map;                       // 0x3000 bytes, row by row
    std::vector<SpriteSpot> sprites; // sorted by h
    Bytes borders;                   // 48 bytes, one per screen
    Bytes warps;                     // 48 bytes, one per screen
    int startX = 0, startY = 0;      // map pixels
};

GeneratedLevel generateLevel(const LevelRecipe& recipe);

// The 3-byte sprite records of a list, in the order given.
Bytes encodeSprites(const std::vector<SpriteSpot>& sprites);

} // namespace demo
