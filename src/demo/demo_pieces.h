#pragma once
// The pieces the two demo builders put together; not for use outside src/demo.
#include "core/bytes.h"

#include <QString>
#include <vector>

namespace demo {

// Copies bytes into the image at a file offset.
void putBytes(Bytes& rom, int64_t offset, const Bytes& data);

// The credits block (1797 bytes) and the 256 credits tiles (4096 bytes).
Bytes creditsBlock();
Bytes creditsTiles();

// One entry of the [overworld] catalogue, written into the ini file as given.
struct TileMapEntry {
    QString name;
    QString mode;      // "" leaves the mode key out
    int64_t map = 0;   // file offset of the cells
    int64_t tiles = 0; // file offset of the tile of code 128
    int path = 0;      // start node, 0 for none
    struct Version {
        int version;
        QString mode;
        int64_t map, tiles;
    };
    std::vector<Version> versions; // for mode "version"
};

std::vector<TileMapEntry> tileMapCatalogue();
// Writes the tile maps, their tile sheets and the overworld path tables.
void writeTileMaps(Bytes& rom);

} // namespace demo
