#pragma once
// The level-map codec: items of one literal block (0x00-0x7F) or a run byte
// 0x80 + block followed by a count byte (count + 1 copies).
#include "core/bytes.h"

#include <QString>

#include <cstdint>

struct Game;
class StatusLog;

struct ParsedMap {
    Bytes data;       // expanded map, 0x3000 bytes or a little more
    int64_t consumed; // compressed bytes read
};

// Expands the map stored at parse_from. Throws RunError when the map runs past
// the end of the ROM (including a run byte without its count byte).
ParsedMap Parse_Map(const Bytes& rom, int64_t parse_from);
// Fills Map_Data, Map_Backup, Map_Compressed and Map_Stored of the level. The
// maps are exactly 0x3000 blocks; the stored bytes are what the map consumed.
void Parse_Map(Game& game, int64_t parse_from, int level);

// Fills Map_Stored, Map_Compressed and Map_Backup of a level whose Map_Data
// was set before its map was ever read (an import), leaving Map_Data alone: a
// map equal to the ROM's then keeps the bytes it is stored as.
void Read_Stored_Map(Game& game, int64_t parse_from, int level);

// Throws RunError naming the first byte that is not a block number 0-127:
// such a byte cannot be stored (as a literal it would read back as a run byte).
void checkBlockNumbers(const Bytes& map, const QString& what);

// Greedy encoder: runs of 3 or more, never across a row end, never taking the last byte.
Bytes Compress_map(const Bytes& map);
// Recompresses the level into Map_Compressed; an unchanged map keeps the bytes
// read from the ROM. Logs the new size at level 0.
void Compress_map(Game& game, StatusLog& log, int level);

// File offset of the sub-th compressed map of a bank.
int64_t Map_Address(const Game& game, int bank, int sub);
