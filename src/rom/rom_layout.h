#pragma once
// Where things lie in the ROM image: the fixed places the reader and the
// patch builder share, and which levels of the table count.
#include <cstdint>
#include <vector>

struct Game;

// Fixed places of the first game; block data of a game without level headers
// lies at its own base, one 256-byte slot per level.
namespace PatchPlaces {
constexpr int64_t Title = 0x134;
constexpr int TitleField = 19;
constexpr int64_t Version = 0x14C;
constexpr int64_t BlockBase = 0x1C000;
constexpr int64_t BlockBaseNoHeaders = 0x2C60A;
constexpr int BlockDataMax = 512;
constexpr int64_t CreditsBlock = 0x696CE;
constexpr int CreditsBlockSize = 1797;
constexpr int BorderTableSize = 48;
constexpr int64_t BorderTables = 4;   // from the start of the map bank
constexpr int64_t HeaderArea = 0x100; // the cartridge header
constexpr int64_t HeaderAreaEnd = 0x150;
} // namespace PatchPlaces

// Levels of the table: with headers up to the end entry, without them every
// configured level (the table's last entry is an empty one).
int tableLevelCount(const Game& game);

// First level of the table with this bank and sub bank; -1 when none.
int findBankLevel(const Game& game, int bank, int sub);
// Every level of the table with this bank and sub bank: they share one map and
// one border table.
std::vector<int> levelsOnSlot(const Game& game, int bank, int sub);
