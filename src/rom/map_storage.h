#pragma once
// A game's level maps as the ROM stores them: where the maps of a bank lie,
// and a level's map fields read from them and compressed for a build.
#include "codec/map_codec.h"

#include <cstdint>

struct Game;
class StatusLog;

// Fills Map_Data, Map_Backup, Map_Compressed and Map_Stored of the level. The
// maps are exactly 0x3000 blocks; the stored bytes are what the map consumed.
void Parse_Map(Game& game, int64_t parse_from, int level);

// Fills Map_Stored, Map_Compressed and Map_Backup of a level whose Map_Data
// was set before its map was ever read (an import), leaving Map_Data alone: a
// map equal to the ROM's then keeps the bytes it is stored as.
void Read_Stored_Map(Game& game, int64_t parse_from, int level);

// Recompresses the level into Map_Compressed; an unchanged map keeps the bytes
// read from the ROM. Logs the new size at level 0.
void Compress_map(Game& game, StatusLog& log, int level);

// File offset of the sub-th compressed map of a bank.
int64_t Map_Address(const Game& game, int bank, int sub);
