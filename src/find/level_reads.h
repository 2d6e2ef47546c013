#pragma once
// A level's map, blocks and sprites as the search reads them: what the
// document holds, and for what is not read yet, a copy read from the ROM the
// way the level view would.
#include "core/bytes.h"
#include "rom/sprite_record.h"

#include <utility>
#include <vector>

class Document;
struct Game;

// The level's map, Map_Size cells. Throws RunError when it cannot be read.
Bytes levelMap(const Game& game, int level);
// The level's 512 bytes of block data (four tiles a block). Throws RunError
// when they lie past the end of the ROM.
Bytes levelBlocks(const Game& game, int level);
// The level's sprites with their places in its list (from 1), deleted
// entries left out: the working list of the current level while it is
// loaded, else the stored records. Throws RunError when they cannot be read.
std::vector<std::pair<int, Sprite_Entry>> levelSprites(const Document& doc, int level);
// The stored records of the level with type `from` made `to`, bytes of other
// records kept; `changed` counts the records retyped.
Bytes retypedRecords(const Bytes& records, int from, int to, int* changed);
