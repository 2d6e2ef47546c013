#pragma once
// The sprite table: every level's list of 3-byte records, each list ended by 0xFF.
#include "core/bytes.h"

#include <cstdint>

constexpr int64_t Sprite_Table = 0xE077;

// File offset of the level's first record (or of its end byte when the list is
// empty). Throws RunError when the ROM ends before the level's list.
int64_t Find_Sprite_List(const Bytes& rom, int level);
// The level's records without the end byte. Throws RunError when no end byte
// follows before the end of the ROM.
Bytes Read_Sprite_List(const Bytes& rom, int level);

// One list read from start: its records and where the next list begins. Lets a
// caller walk every list once instead of searching from the table's start.
struct SpriteListSpan {
    Bytes records;
    int64_t next;
};
SpriteListSpan readSpriteListAt(const Bytes& rom, int64_t start, int level);
