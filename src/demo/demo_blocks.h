#pragma once
// Block numbers of the demo levels and the block data that builds them from
// tiles. Both games number their blocks alike, so one map generator serves both.
#include "core/bytes.h"
#include "demo/demo_tiles.h"

#include <cstdint>

namespace demo {

namespace Block {
enum : uint8_t {
    Sky = 0,
    GroundTop,
    Ground,
    EdgeL,
    EdgeR,
    SideL,
    SideR,
    Brick,
    Question,
    Used,
    Hard,
    PipeTopL,
    PipeTopR,
    PipeL,
    PipeR,
    Coin,
    HiddenCoin,   // four sky tiles: looks like sky, holds a coin
    HiddenLife,   // four sky tiles: holds an extra life
    HiddenDark,   // four darkest tiles, set into cave rock
    HiddenSwitch, // four single-colour tiles of two shades
    WaterTop,
    Water,
    Spikes,
    Bridge,
    Ladder,
    CloudL,
    CloudR,
    CloudPlatform,
    Pole,
    PoleTop,
    Flag,
    DoorTop,
    DoorBottom,
    LifeBlock,
    Spring,
    KeyBlock,
    DecoA,
    DecoB,
    HillTL,
    HillTR,
    HillBL,
    HillBR,
    TreeTop,
    TreeMid,
    TreeTrunk,
    Fence,
    BgWall,
    BgWindow,
    LavaTop,
    Lava,
    StarSky,
    MountainL,
    MountainR,
    Sign,
    LedgeL,
    LedgeM,
    LedgeR,
    LedgeStem,
    ThemeBlock,
    Flower,
    GrassTuft,
    Torch,
    FirstSpare // 62..127: mixtures of the level's own tiles
};
} // namespace Block

constexpr int BlockCount = 128;
constexpr int BlockDataSize = 512;

enum class DemoGame { Tumbo, Vargo };

// The tile-code quarters of a block (top-left, top-right, bottom-left, bottom-right).
std::array<uint8_t, 4> blockQuarters(DemoGame game, int block, int level);
// The 512 bytes of block data of a level.
Bytes blockData(DemoGame game, int level);
// True for the blocks built only of single-colour tiles (sky, water and the
// hidden blocks), which the editor marks with the special-blocks picture.
bool allTilesSolid(int block);

} // namespace demo
