#pragma once
// The ROM bytes that belong to a part the comparison reads (maps, border and
// warp tables, block data, the sprite table, credits, tile-map cells), found
// where the reader and the builder find them. A changed byte outside all of
// them is reported as a byte range of its own.
#include "core/offset_ranges.h"

#include <cstdint>

class Config;
struct Game;

class KnownParts {
public:
    // The parts of `game`; config names its tile maps.
    KnownParts(const Game& game, Config& config);
    void addParts(const Game& game, Config& config); // a second layout (the other side)
    bool contains(int64_t offset) const { return ranges_.contains(offset); }

private:
    void add(int64_t from, int64_t to) { ranges_.add(from, to); }
    OffsetRanges ranges_;
};
