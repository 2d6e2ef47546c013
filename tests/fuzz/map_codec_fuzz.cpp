// Fuzzes the map codec and the sprite-table readers on arbitrary ROM bytes:
// every read must stay inside the image, and every encoded map must expand
// back to itself.
#include "codec/map_codec.h"
#include "core/run_error.h"
#include "objects/sprite_table.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Bytes rom(data, data + size);
    const int64_t offset = size ? data[0] : 0;
    try {
        (void)Parse_Map(rom, offset);
    } catch (const RunError&) {
    }
    // The bytes, repeated into a map of blocks 0-127, must round-trip.
    if (!rom.empty()) {
        Bytes map(0x3000);
        for (size_t i = 0; i < map.size(); ++i)
            map[i] = data[i % size] & 0x7F;
        if (Parse_Map(Compress_map(map), 0).data != map) std::abort();
    }
    // A sprite table placed at the table's offset.
    Bytes table(size_t(Sprite_Table), 0);
    table.insert(table.end(), rom.begin(), rom.end());
    for (int level = 0; level < 4; ++level) {
        try {
            (void)Read_Sprite_List(table, level);
        } catch (const RunError&) {
        }
    }
    return 0;
}
