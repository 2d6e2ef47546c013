// Fuzzes the sprite-list lookups on an arbitrary table: every level's list is
// found where the previous one ends (level 1 also right after a first byte
// 0xFF of the table), holds at least one whole 3-byte record, none of which but
// the first starts with the end byte, and no lookup reads past the image.
#include "core/run_error.h"
#include "rom/sprite_table.h"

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
        if (records.empty() || records.size() % 3 != 0 ||
            start + int64_t(records.size()) >= int64_t(rom.size()))
            std::abort();
        // The first record is never tested for the end byte; every later one is.
        for (size_t r = 3; r < records.size(); r += 3)
            if (records[r] == 0xFF) std::abort();
        if (rom[size_t(start + int64_t(records.size()))] != 0xFF) std::abort();
        const SpriteListSpan span = readSpriteListAt(rom, start, level);
        if (span.records != records || rom[size_t(span.next - 1)] != 0xFF) std::abort();
        // The walk to the later levels tests the table's first byte too.
        const bool firstByteEnds = level == 0 && rom[size_t(start)] == 0xFF;
        if (span.next != (firstByteEnds ? start + 1 : start + int64_t(records.size()) + 1))
            std::abort();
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
