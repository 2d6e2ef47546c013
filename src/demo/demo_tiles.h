#pragma once
// The demo's tile art and the tile sets built from it. Every picture is drawn
// by code: a block-sized item takes four tiles, a column item two (its top and
// bottom halves alike), a tile item one (all four quarters alike).
#include "core/bytes.h"
#include "demo/pixel_art.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace demo {

enum class Art : uint8_t {
    // terrain shared by every level
    Sky,
    Solid1,
    Solid2,
    Solid3,
    Dirt,
    Rock,
    GroundTop,
    EdgeL,
    EdgeR,
    SideL,
    SideR,
    Brick,
    Hard,
    PipeTopL,
    PipeTopR,
    PipeBodyL,
    PipeBodyR,
    WaterTop,
    Spike,
    Bridge,
    Ladder,
    CloudL,
    CloudR,
    CloudPlatform,
    // objects
    Question,
    Used,
    Coin,
    PoleTop,
    Pole,
    Flag,
    DoorTop,
    DoorBottom,
    Mushroom,
    Spring,
    Key,
    Heart,
    // scenery of one level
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
    Pattern0,
    Pattern1,
    Pattern2,
    Pattern3,
    Pattern4,
    Count
};

enum class ArtKind : uint8_t { Tile, Column, Block };

// How an item looks: `variant` picks the ground style of the common tiles
// (0 grass, 1 stone, 2 night, 3 cave) or the scenery theme of a level set
// (0 meadow, 1 cave, 2 castle, 3 night garden); `level` is written on signs.
struct ArtStyle {
    int variant = 0;
    int level = 0;
};

ArtKind artKind(Art a);
// The item drawn into a 16 x 16 canvas (a tile item fills its top-left 8 x 8,
// a column item its top 16 x 8).
Canvas drawArt(Art a, const ArtStyle& style);

// A run of tile slots whose codes start at firstCode (wrapping at 256).
class TileSet {
public:
    TileSet(int firstCode, int capacity, std::vector<Art> items);

    int capacity() const { return capacity_; }
    bool has(Art a) const { return slot_[size_t(a)] >= 0; }
    // Tile codes of the item's quarters: top-left, top-right, bottom-left, bottom-right.
    std::array<uint8_t, 4> quarters(Art a) const;
    // The tile data of the whole set under one style, capacity x 16 bytes;
    // slots no item uses stay zero.
    Bytes render(const ArtStyle& style) const;

private:
    int firstCode_, capacity_;
    std::vector<Art> items_;
    std::array<int, size_t(Art::Count)> slot_;
};

// The tile sets of the two games, in the layouts the editor's tile sheets use.
namespace tilesets {
const TileSet& tumboCommon();  // 56 tiles, codes 232..255 and 0..31
const TileSet& tumboObjects(); // 48 tiles, codes 128..175
const TileSet& tumboLevel();   // 96 tiles, codes 32..127
const TileSet& vargoCommon();  // 32 tiles, codes 0..31
const TileSet& vargoLevel();   // 96 tiles, codes 32..127
} // namespace tilesets

} // namespace demo
