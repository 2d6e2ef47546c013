#pragma once
// The level-map codec: items of one literal block (0x00-0x7F) or a run byte
// 0x80 + block followed by a count byte (count + 1 copies).
#include "codec/map_shape.h"
#include "core/bytes.h"

#include <QString>

#include <cstdint>

struct ParsedMap {
    Bytes data;       // expanded map, 0x3000 bytes or a little more
    int64_t consumed; // compressed bytes read
};

// Expands the map stored at parse_from. Throws RunError when the map runs past
// the end of the ROM (including a run byte without its count byte).
ParsedMap Parse_Map(const Bytes& rom, int64_t parse_from);

// Throws the RunError of a map starting at `start` whose run byte at `at` is
// the last byte of the ROM.
[[noreturn]] void throwRunWithoutCount(int64_t start, int64_t at);

// Throws RunError naming the first byte that is not a block number 0-127:
// such a byte cannot be stored (as a literal it would read back as a run byte).
void checkBlockNumbers(const Bytes& map, const QString& what);

// Greedy encoder: runs of 3 or more, never across a row end, never taking the last byte.
Bytes Compress_map(const Bytes& map);
