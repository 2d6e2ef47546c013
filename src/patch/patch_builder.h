#pragma once
// The patch builder's work on one image: maps packed bank by bank, title,
// version, block data, sprite table, borders, credits and the header
// checksums. Everything goes into a copy of Rom_Image, so a build that stops
// leaves the loaded image as it was.
#include "core/bytes.h"
#include "rom/rom_layout.h"

#include <QString>
#include <optional>
#include <vector>

struct Game;
class StatusLog;
class Config;
class WriteRegions;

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
