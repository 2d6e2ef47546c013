// Fuzzes the sprite-list lookups on an arbitrary table: every level's list is
// found where the previous one ends, holds whole 3-byte records none of which
// starts with the end byte (but the lone record of a list), and no lookup reads
// past the image.
#include "core/run_error.h"
#include "objects/sprite_table.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The buffer is kept between runs: clearing 57 kB each time would halve the rate.
    static Bytes rom;
    rom.assign(size_t(Sprite_Table), 0);
    rom.insert(rom.end(), data, data + size);
    int64_t next = Sprite_Table;
    for (int level = 0; level < 64; ++level) {
        int64_t start = 0;
        Bytes records;
        try {
            start = Find_Sprite_List(rom, level);
            records = Read_Sprite_List(rom, level);
        } catch (const RunError&) {
            break;
        }
        if (start != next) std::abort();
        if (records.size() % 3 != 0 || start + int64_t(records.size()) >= int64_t(rom.size())) std::abort();
        // A record may start with the end byte only as the lone record of its
        // list, and then none of its other bytes is the end byte.
        for (size_t r = 0; r < records.size(); r += 3)
            if (records[r] == 0xFF &&
                (r != 0 || records.size() != 3 || records[1] == 0xFF || records[2] == 0xFF))
                std::abort();
        const SpriteListSpan span = readSpriteListAt(rom, start, level);
        if (span.records != records || rom[size_t(span.next - 1)] != 0xFF) std::abort();
        next = span.next;
    }
    // Lookups of levels far down the table and of impossible levels end in an error or a list.
    for (int level : {-1, 1000, 32767}) {
        try {
            (void)Read_Sprite_List(rom, level);
        } catch (const RunError&) {
        }
    }
    return 0;
}
