#pragma once
// Block data that several levels share. Each level keeps its own 512-byte
// Block_Data, but levels may name the same bytes of the ROM ("Tumbo 2" levels
// with one block index; "Vargo" levels 256 bytes apart, so neighbours overlap
// by half). The copies are kept equal: whatever writes a level's block bytes
// passes them on here to every other loaded copy of the same ROM bytes, and a
// copy loaded later starts from what the others hold. So an edit through any
// level is seen by all of them, and the builder writes the same bytes whatever
// order it writes the levels in.
#include "core/bytes.h"

#include <cstdint>
#include <vector>

struct Game;

constexpr int BlockDataBytes = 512;

// File offset of a level's block data: by its block index with a level-header
// table, else one 256-byte step per level.
int64_t blockDataOffset(const Game& game, int level);

// The block data at `offset` as the loaded levels hold it: the ROM's bytes
// with the bytes of every loaded level that covers them laid over. The caller
// checks that the range lies in the ROM.
Bytes sharedBlockBytes(const Game& game, int64_t offset);

// Copies bytes [from, from + count) of the level's Block_Data into every other
// loaded level whose block data covers the same ROM bytes. Returns the levels
// whose bytes changed.
std::vector<int> shareBlockBytes(Game& game, int level, int from = 0, int count = BlockDataBytes);

// The other levels whose block data overlaps the level's, loaded or not.
std::vector<int> levelsSharingBlocks(const Game& game, int level);
