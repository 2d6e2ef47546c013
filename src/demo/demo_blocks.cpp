/*
 * Builds the block data of a demo level by turning each block number into four tile codes. A block
 * is looked up as an art item in the tile sets of the game, and its quarters are taken whole or
 * mixed from several items. Numbers past the named blocks get computed tile codes that depend on
 * the level, which is the only place where the level matters.
 */
#include "demo/demo_blocks.h"

namespace demo {

namespace {

// Searches the sets in order and returns the first that has the item, so an item present in
// several sets comes from the earliest. The result is null when the game lacks it.
const TileSet* findSet(DemoGame game, Art a) {
    using namespace tilesets;
    const TileSet* sets[3] = {&tumboCommon(), &tumboObjects(), &tumboLevel()};
    if (game == DemoGame::Vargo) {
        sets[0] = &vargoCommon();
        sets[1] = &vargoLevel();
        // Vargo has two sets; the null entry is skipped by the loop below.
        sets[2] = nullptr;
    }
    for (const TileSet* s : sets)
        if (s && s->has(a)) return s;
    return nullptr;
}

// The whole item as one block, or sky where the game has no such item.
std::array<uint8_t, 4> item(DemoGame game, Art a) {
    if (const TileSet* s = findSet(game, a)) return s->quarters(a);
    // One of the game's sets must hold Sky, because this result is used without a null check.
    return findSet(game, Art::Sky)->quarters(Art::Sky);
}

uint8_t tile(DemoGame game, Art a, int quarter) {
    return item(game, a)[size_t(quarter)];
}

} // namespace

bool allTilesSolid(int block) {
    // The range covers blocks 16 to 19. WaterTop, number 20, is left out because its upper half is
    // drawn with the wave art rather than a single-colour tile.
    return block == Block::Sky || (block >= Block::HiddenCoin && block <= Block::HiddenSwitch) ||
           block == Block::Water;
}

std::array<uint8_t, 4> blockQuarters(DemoGame game, int block, int level) {
    auto one = [&](Art a) { return item(game, a); };
    auto mix = [&](Art tl, Art tr, Art bl, Art br) {
        // Each item gives the quarter for the corner it fills, so Bridge over Sky takes Bridge's
        // quarters 0 and 1 and Sky's quarters 2 and 3.
        return std::array<uint8_t, 4>{tile(game, tl, 0), tile(game, tr, 1), tile(game, bl, 2),
                                      tile(game, br, 3)};
    };
    switch (block) {
    case Block::Sky:
        return one(Art::Sky);
    case Block::GroundTop:
        return one(Art::GroundTop);
    case Block::Ground:
        return one(Art::Dirt);
    case Block::EdgeL:
        return one(Art::EdgeL);
    case Block::EdgeR:
        return one(Art::EdgeR);
    case Block::SideL:
        return one(Art::SideL);
    case Block::SideR:
        return one(Art::SideR);
    case Block::Brick:
        return one(Art::Brick);
    case Block::Question:
        return one(Art::Question);
    case Block::Used:
        return one(Art::Used);
    case Block::Hard:
        return one(Art::Hard);
    case Block::PipeTopL:
        return one(Art::PipeTopL);
    case Block::PipeTopR:
        return one(Art::PipeTopR);
    case Block::PipeL:
        return one(Art::PipeBodyL);
    case Block::PipeR:
        return one(Art::PipeBodyR);
    case Block::Coin:
        return one(Art::Coin);
    case Block::HiddenCoin:
    case Block::HiddenLife:
        return one(Art::Sky);
    case Block::HiddenDark:
        return one(Art::Solid3);
    case Block::HiddenSwitch:
        // The two shades sit diagonally, which tells this block from the other hidden ones, each
        // of which uses one item throughout.
        return mix(Art::Solid1, Art::Solid2, Art::Solid2, Art::Solid1);
    case Block::WaterTop:
        return mix(Art::WaterTop, Art::WaterTop, Art::Solid1, Art::Solid1);
    case Block::Water:
        return one(Art::Solid1);
    case Block::Spikes:
        return one(Art::Spike);
    case Block::Bridge:
        return mix(Art::Bridge, Art::Bridge, Art::Sky, Art::Sky);
    case Block::Ladder:
        return one(Art::Ladder);
    case Block::CloudL:
        return one(Art::CloudL);
    case Block::CloudR:
        return one(Art::CloudR);
    case Block::CloudPlatform:
        return mix(Art::CloudPlatform, Art::CloudPlatform, Art::Sky, Art::Sky);
    case Block::Pole:
        return one(Art::Pole);
    case Block::PoleTop:
        return one(Art::PoleTop);
    case Block::Flag:
        return one(Art::Flag);
    case Block::DoorTop:
        return one(Art::DoorTop);
    case Block::DoorBottom:
        return one(Art::DoorBottom);
    case Block::LifeBlock:
        return one(Art::Mushroom);
    case Block::Spring:
        return one(Art::Spring);
    case Block::KeyBlock:
        return one(Art::Key);
    default:
        break;
    }
    // The table is indexed by distance from DecoA, so its order must match the enum from DecoA to
    // Torch. Both have 26 entries: block 38, HillTL, reads index 2. A block added to the enum
    // there needs an entry at the same place here.
    if (block >= Block::DecoA && block < Block::FirstSpare) {
        static const Art scenery[] = {
            Art::DecoA,     Art::DecoB,     Art::HillTL,     Art::HillTR,    Art::HillBL,
            Art::HillBR,    Art::TreeTop,   Art::TreeMid,    Art::TreeTrunk, Art::Fence,
            Art::BgWall,    Art::BgWindow,  Art::LavaTop,    Art::Lava,      Art::StarSky,
            Art::MountainL, Art::MountainR, Art::Sign,       Art::LedgeL,    Art::LedgeM,
            Art::LedgeR,    Art::LedgeStem, Art::ThemeBlock, Art::Flower,    Art::GrassTuft,
            Art::Torch};
        return one(scenery[block - Block::DecoA]);
    }
    // Spare blocks show the level's own tiles four at a time, starting at a
    // different tile for each level so that no two levels' block data agree.
    std::array<uint8_t, 4> q{};
    // The codes stay within 32 to 127. Block 62 gives 32 to 35 on level 0 and 39 to 42 on level 1;
    // block 86 repeats block 62, since 24 blocks use up all 96 tiles. As 7 and 96 share no factor,
    // the starting tile recurs only after 96 levels.
    for (int k = 0; k < 4; ++k)
        q[size_t(k)] = uint8_t(32 + ((block - Block::FirstSpare) * 4 + k + 7 * level) % 96);
    return q;
}

Bytes blockData(DemoGame game, int level) {
    Bytes out(BlockDataSize, 0);
    for (int b = 0; b < BlockCount; ++b) {
        const auto q = blockQuarters(game, b, level);
        for (int k = 0; k < 4; ++k)
            out[size_t(4 * b + k)] = q[size_t(k)];
    }
    return out;
}

} // namespace demo
