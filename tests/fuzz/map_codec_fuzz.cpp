// Fuzzes the map codec and Map_Address on arbitrary ROM bytes: every read must
// stay inside the image, every encoded map must expand back to itself, and
// map 1 of a bank must start where map 0 ends.
#include "core/run_error.h"
#include "rom/game.h"
#include "rom/map_storage.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// The input is the bank's map area; the maps of both games start at a fixed
// place in their bank, so the bytes go there. Map 1 starts where map 0 ends;
// later maps only need to lie inside the image (the walk counts a run that
// crosses a map's end wholly for that map, so it drifts from Parse_Map).
void walkBank(const uint8_t* data, size_t size, bool tumbo) {
    Game game;
    game.Game_Name = tumbo ? "Tumbo 2" : "Vargo";
    const int64_t start = tumbo ? 0x500 : 0x40;
    game.Rom_Image.assign(size_t(start), 0);
    game.Rom_Image.insert(game.Rom_Image.end(), data, data + size);
    if (Map_Address(game, 0, 0) != start) std::abort();
    for (int sub = 1; sub < 4; ++sub) {
        int64_t at = 0;
        try {
            at = Map_Address(game, 0, sub);
        } catch (const RunError&) {
            return;
        }
        if (at <= start || at > int64_t(game.Rom_Image.size())) std::abort();
        if (sub == 1 && at != start + Parse_Map(game.Rom_Image, start).consumed) std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Bytes rom(data, data + size);
    const int64_t offset = size ? data[0] % size : 0;
    try {
        const ParsedMap map = Parse_Map(rom, offset);
        if (map.data.size() < size_t(Map_Size) || map.data.size() > size_t(Map_Size) + 255)
            std::abort();
        if (map.consumed <= 0 || offset + map.consumed > int64_t(size)) std::abort();
    } catch (const RunError&) {
    }
    walkBank(data, size, size && (data[0] & 1));

    // The bytes, repeated into a map of blocks 0-127, must round-trip.
    if (!rom.empty()) {
        Bytes map(0x3000);
        for (size_t i = 0; i < map.size(); ++i)
            map[i] = data[i % size] & 0x7F;
        if (Parse_Map(Compress_map(map), 0).data != map) std::abort();
    }
    return 0;
}
