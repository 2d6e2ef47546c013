#pragma once
// The catalogue of tile maps (section [overworld] of the game's
// configuration): where each map and its tiles lie, and which ROM bytes are
// cells of some map, the only bytes tile painting writes.
#include "core/offset_ranges.h"

#include <QString>
#include <cstdint>

class Config;

struct TileMapPlace {
    QString mode;     // in its normal form (normalTileMapMode)
    int64_t map = -1; // file offset of the cells; -1 when the number cannot be one
    int64_t tiles = -1;
};

// The number of maps in the catalogue (key "total"), at most 32767.
int tileMapCount(Config& config);

// Entry n (from 1). A "version" entry takes its keys for the ROM's version.
TileMapPlace tileMapPlace(Config& config, int romVersion, int n);

// The ROM bytes that are cells of a map of the catalogue, in the grid its
// mode paints.
class TileMapCells {
public:
    TileMapCells(Config& config, int romVersion);
    bool contains(int64_t offset) const { return ranges_.contains(offset); }

private:
    OffsetRanges ranges_;
};
