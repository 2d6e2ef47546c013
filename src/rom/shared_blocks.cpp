/*
 * Keeps overlapping copies of block data equal by comparing where they lie in the ROM. Each
 * level's 512 bytes get a file offset, and two copies share the bytes where their ranges meet. One
 * function builds a fresh copy from the ROM and the loaded levels, another pushes a changed range
 * out to the other copies, and a third lists the overlapping levels.
 */
#include "rom/shared_blocks.h"

#include "rom/game.h"
#include "rom/rom_layout.h"

#include <algorithm>

namespace {

// Levels that can hold block data: the whole table.
int levelCount(const Game& game) {
    return tableLevelCount(game);
}

} // namespace

int64_t blockDataOffset(const Game& game, int level) {
    if (game.hasHeaders())
        return PatchPlaces::BlockBase + 256 * int64_t(game.Levels[size_t(level)].Block_Index);
    // Level 3 starts at 0x2C90A and level 4 at 0x2CA0A, so the second half of level 3 is the first
    // half of level 4.
    return PatchPlaces::BlockBaseNoHeaders + 256 * int64_t(level);
}

Bytes sharedBlockBytes(const Game& game, int64_t offset) {
    Bytes out(game.Rom_Image.begin() + offset, game.Rom_Image.begin() + offset + BlockDataBytes);
    const int count = levelCount(game);
    for (int n = 0; n < count; ++n) {
        const Bytes& data = game.Levels[size_t(n)].Block_Data;
        // Empty means not loaded yet, so there is nothing to lay over the ROM's bytes.
        if (data.empty()) continue;
        const int64_t at = blockDataOffset(game, n);
        const int64_t lo = std::max(at, offset);
        // Without overlap hi is not above lo and the loop does not run.
        const int64_t hi = std::min(at + int64_t(data.size()), offset + BlockDataBytes);
        for (int64_t p = lo; p < hi; ++p)
            out[size_t(p - offset)] = data[size_t(p - at)];
    }
    return out;
}

std::vector<int> shareBlockBytes(Game& game, int level, int from, int count) {
    std::vector<int> changed;
    const Bytes& source = game.Levels[size_t(level)].Block_Data;
    const int64_t base = blockDataOffset(game, level);
    const int64_t lo0 = base + std::max(from, 0);
    // The range is cut to the source's size; an empty source leaves nothing to copy. The end is
    // taken from the unclamped from, so from -10 with count 20 copies bytes 0 to 9.
    const int64_t hi0 = base + std::min<int64_t>(int64_t(from) + count, int64_t(source.size()));
    const int levels = levelCount(game);
    for (int n = 0; n < levels; ++n) {
        if (n == level) continue;
        Bytes& data = game.Levels[size_t(n)].Block_Data;
        if (data.empty()) continue;
        const int64_t at = blockDataOffset(game, n);
        const int64_t lo = std::max(lo0, at), hi = std::min(hi0, at + int64_t(data.size()));
        bool differs = false;
        for (int64_t p = lo; p < hi; ++p) {
            uint8_t& b = data[size_t(p - at)];
            // p is a file offset, so subtracting each level's own base finds the same ROM byte in
            // both copies.
            const uint8_t v = source[size_t(p - base)];
            differs = differs || b != v;
            b = v;
        }
        // A level that overlaps but already held the same bytes is not reported.
        if (differs) changed.push_back(n);
    }
    return changed;
}

std::vector<int> levelsSharingBlocks(const Game& game, int level) {
    std::vector<int> out;
    const int64_t base = blockDataOffset(game, level);
    const int count = levelCount(game);
    for (int n = 0; n < count; ++n) {
        if (n == level) continue;
        const int64_t at = blockDataOffset(game, n);
        // Ranges that only touch do not overlap: without headers, levels 3 and 4 share bytes, but
        // 3 and 5 lie exactly 512 apart.
        if (at < base + BlockDataBytes && base < at + BlockDataBytes) out.push_back(n);
    }
    return out;
}
