#pragma once
// The sprite table: every level's list of 3-byte records, each list ended by 0xFF.
#include "core/bytes.h"

#include <QString>
#include <cstdint>

constexpr int64_t Sprite_Table = 0xE077;

// File offset of the level's first record. Throws RunError when the ROM ends
// before the level's list.
int64_t Find_Sprite_List(const Bytes& rom, int level);
// The level's records without the end byte: always at least one. Throws
// RunError when no end byte follows before the end of the ROM.
Bytes Read_Sprite_List(const Bytes& rom, int level);

// One list read from start: its records and where the next list begins. Lets a
// caller walk every list once instead of searching from the table's start.
struct SpriteListSpan {
    Bytes records;
    int64_t next;
};
SpriteListSpan readSpriteListAt(const Bytes& rom, int64_t start, int level);

// Why these records cannot be the level's stored list, or empty text when they
// can: a level keeps at least one sprite, because the table's lookup never
// tests a list's first record for the end byte (an empty list would read as
// the next level's records). `levelName` is how the caller names the level.
QString spriteListProblem(const Bytes& records, const QString& levelName);
