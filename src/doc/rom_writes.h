#pragma once
// Bytes written straight into the ROM image (tile maps), as edits record them.
#include <cstdint>
#include <map>

using RomBytes = std::map<int64_t, uint8_t>; // file offset -> byte

// One byte of the ROM changed by tile painting.
struct TileMapWrite {
    int64_t offset;
    uint8_t before, after;
};
