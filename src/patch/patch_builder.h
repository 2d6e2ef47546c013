#pragma once
// The patch builder's work on one image: maps packed bank by bank, title,
// version, block data, sprite table, borders, credits and the header
// checksums. Everything goes into a copy of Rom_Image, so a build that stops
// leaves the loaded image as it was.
#include "core/bytes.h"

#include <QString>
#include <optional>
#include <vector>

struct Game;
class StatusLog;
class Config;
class WriteRegions;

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

// Writes every level's Border_Data into its bank's border table, at the place
// the tables are read from. Nothing without a header table.
void patchBorders(const Game& game, Bytes& image);

class PatchBuilder {
public:
    // spriteTableLength: room for the rebuilt sprite table, -1 when unknown.
    PatchBuilder(Game& game, StatusLog& log, Config& config, int64_t spriteTableLength);

    // Runs the steps after the levels were decompressed and the sprites stored.
    // nullopt when a size check stopped the build (the reason is logged at level
    // 4); throws RunError on other errors.
    std::optional<Bytes> build(const Bytes& creditsText);

private:
    bool packBanks(Bytes& image, WriteRegions& regions);
    int slotMapLevel(int bank, int sub);
    void writeTitleAndVersion(Bytes& image, WriteRegions& regions);
    void writeBlockData(Bytes& image, int level, WriteRegions& regions);
    bool spriteListsStorable(const std::vector<Bytes>& lists);
    bool writeSpriteTable(Bytes& image, const Bytes& table, WriteRegions& regions);
    bool spritesReadBack(const Bytes& image, const std::vector<Bytes>& lists);
    bool writeBorders(Bytes& image, WriteRegions& regions);
    void status(const QString& text, int level);

    Game& game_;
    StatusLog& log_;
    Config& config_;
    int64_t spriteTableLength_;
};

// Copies bytes into the image; throws RunError naming `what` when they would
// run past its end (a write never extends the image).
void writeInto(Bytes& image, int64_t offset, const Bytes& bytes, const QString& what);
