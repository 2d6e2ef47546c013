#pragma once
// The sprite table: every level's list of 3-byte records, each list ended by 0xFF.
#include "core/bytes.h"

#include <cstdint>

constexpr int64_t Sprite_Table = 0xE077;

// File offset of the level's first record. Throws RunError when the table
// ends (the ROM ends) before the level's list.
int64_t Find_Sprite_List(const Bytes& rom, int level);
// The level's records without the end byte. Throws RunError when no end byte
// follows before the end of the ROM.
Bytes Read_Sprite_List(const Bytes& rom, int level);
