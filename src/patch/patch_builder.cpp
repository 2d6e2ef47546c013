#include "patch/patch_builder.h"

#include "codec/map_codec.h"
#include "core/config.h"
#include "core/number_text.h"
#include "core/run_error.h"
#include "core/status_log.h"
#include "objects/sprite_table.h"
#include "patch/cart_checksums.h"
#include "rom/game.h"
#include "rom/rom_read.h"

#include <map>

using namespace PatchPlaces;

int tableLevelCount(const Game& game) {
    const int size = int(game.Levels.size());
    if (!game.hasHeaders()) return std::max(0, size - 1);
    for (int n = 0; n < size; ++n)
        if (game.Levels[size_t(n)].Map_Bank < 0) return n;
    return size;
}

int findBankLevel(const Game& game, int bank, int sub) {
    const int count = tableLevelCount(game);
    for (int n = 0; n < count; ++n) {
        const Level_Info& l = game.Levels[size_t(n)];
        if (l.Map_Bank == bank && l.Sub_Bank == sub) return n;
    }
    return -1;
}

void writeInto(Bytes& image, int64_t offset, const Bytes& bytes, const QString& what) {
    if (!inRom(image, offset, int64_t(bytes.size())))
        throw RunError(QString("%1 at %2 (%3 bytes) would run past the end of the ROM (%4 bytes)")
                           .arg(what, hexOffset(offset))
                           .arg(bytes.size())
                           .arg(image.size()),
                       ErrNum::OutOfRange);
    std::copy(bytes.begin(), bytes.end(), image.begin() + offset);
}

// The reader takes the border tables from bank offset 4, so they go back there:
// writing at the place the bank's first byte names would put the tables
// somewhere they are never read from whenever that byte is not 4.
void patchBorders(const Game& game, Bytes& image) {
    if (!game.hasHeaders()) return;
    const int count = tableLevelCount(game);
    for (int n = 0; n < count; ++n) {
        const Level_Info& l = game.Levels[size_t(n)];
        if (l.Border_Data.empty()) continue;
        const Bytes table(l.Border_Data.begin(),
                          l.Border_Data.begin() +
                              std::min<size_t>(l.Border_Data.size(), BorderTableSize));
        const int64_t at =
            int64_t(l.Map_Bank) * Bank_Size + BorderTables + int64_t(l.Sub_Bank) * BorderTableSize;
        writeInto(image, at, table, QString("Border table of level %1").arg(n));
    }
}

PatchBuilder::PatchBuilder(Game& game, StatusLog& log, Config& config, int64_t spriteTableLength)
    : game_(game), log_(log), config_(config), spriteTableLength_(spriteTableLength) {}

void PatchBuilder::status(const QString& text, int level) {
    log_.Status(text, level, false, true);
}

std::optional<Bytes> PatchBuilder::build(const Bytes& creditsText) {
    Bytes image = game_.Rom_Image;
    if (!packBanks(image)) return std::nullopt;
    writeTitleAndVersion(image);

    Bytes spriteTable;
    std::vector<Bytes> lists;
    const int count = tableLevelCount(game_);
    for (int n = 0; n < count; ++n) {
        writeBlockData(image, n);
        if (!game_.hasHeaders()) continue; // sprites belong to games with a level-header table
        status(QString("Compiling: Sprites (level %1)").arg(n), 1);
        const Bytes& s = game_.Levels[size_t(n)].Sprite_Data;
        lists.emplace_back(s.begin(), s.end() - s.size() % 3);
        spriteTable.insert(spriteTable.end(), lists.back().begin(), lists.back().end());
        spriteTable.push_back(0xFF);
    }
    if (game_.hasHeaders()) {
        status("Patching: Sprites", 1);
        if (!writeSpriteTable(image, spriteTable) || !spritesReadBack(image, lists))
            return std::nullopt;
    }

    status("Patching: Borders", 1);
    patchBorders(game_, image);

    if (game_.isTumbo() && !creditsText.empty()) {
        status("Patching: Credits", 1);
        const size_t n = std::min<size_t>(creditsText.size(), CreditsBlockSize);
        writeInto(image, CreditsBlock, Bytes(creditsText.begin(), creditsText.begin() + n),
                  "Credits block");
    }

    status("Patching: Checksums", 1);
    fixChecksums(image);
    return image;
}

bool PatchBuilder::packBanks(Bytes& image) {
    for (const Bank_Record& rec : game_.Bank_Usage) {
        if (rec.Level_List.isEmpty()) continue; // the free entry of a table without levels
        const int bank = rec.Bank;
        status(QString("Compiling: Bank %1 Maps: (levels %2)").arg(bank).arg(rec.Level_List), 2);
        Bytes maps;
        for (int sub = 0; sub <= rec.Max_Sub; ++sub) {
            const int level = findBankLevel(game_, bank, sub);
            if (level < 0)
                throw RunError(QString("Bank %1 has no level for map %2 of its maps 0-%3")
                                   .arg(bank)
                                   .arg(sub)
                                   .arg(rec.Max_Sub),
                               ErrNum::OutOfRange);
            Compress_map(game_, log_, level);
            const Bytes& c = game_.Levels[size_t(level)].Map_Compressed;
            maps.insert(maps.end(), c.begin(), c.end());
        }
        status(QString("Compiled: Bank %1 Maps. size: %2").arg(bank).arg(maps.size()), 2);

        const double capacity = readNumber(config_.getText("Max", "Bank" + QString::number(bank)));
        if (capacity >= double(maps.size()))
            status("Compiling: Fits (Max=" + QString::number(capacity) + ")", 1);
        else
            status("Block-map to large. Increase of overall horizontal detail. will probably "
                   "generate corrupted ROM.",
                   3);

        // Maps past the end of their bank would overwrite the next bank's code or data.
        const int64_t start = Map_Address(game_, bank, 0);
        const int64_t end =
            std::min<int64_t>(int64_t(bank) * Bank_Size + Bank_Size, int64_t(image.size()));
        const int64_t room = std::max<int64_t>(0, end - start);
        if (int64_t(maps.size()) > room) {
            status(QString("Bank %1: the maps need %2 bytes but only %3 are available "
                           "(%4-%5); nothing was written")
                       .arg(bank)
                       .arg(maps.size())
                       .arg(room)
                       .arg(hexOffset(start), hexOffset(end - 1)),
                   4);
            return false;
        }
        std::copy(maps.begin(), maps.end(), image.begin() + start);
    }
    return true;
}

void PatchBuilder::writeTitleAndVersion(Bytes& image) {
    // A new title would make another game's ROM read as the first game.
    if (game_.isTumbo()) {
        status("Patching: Rom Name", 1);
        Bytes title(TitleField, 0);
        const QByteArray name("Tumbo 2 Mod");
        std::copy(name.begin(), name.end(), title.begin());
        writeInto(image, Title, title, "Title");
    }
    status("Patching: Rom Version", 1);
    if (game_.versionByte < 0 || game_.versionByte > 255)
        throw RunError(QString("Overflow: the version number %1 does not fit in a byte")
                           .arg(game_.versionByte),
                       ErrNum::Overflow);
    writeInto(image, Version, Bytes{uint8_t(game_.versionByte)}, "Version");
}

void PatchBuilder::writeBlockData(Bytes& image, int n) {
    const Level_Info& l = game_.Levels[size_t(n)];
    if (l.Block_Data.empty()) return;
    status(QString("Patching: Block-Data (level %1)").arg(n), 1);
    const int64_t at = game_.hasHeaders() ? BlockBase + int64_t(l.Block_Index) * 0x100
                                          : BlockBaseNoHeaders + int64_t(n) * 0x100;
    const size_t len = std::min<size_t>(l.Block_Data.size(), BlockDataMax);
    writeInto(image, at, Bytes(l.Block_Data.begin(), l.Block_Data.begin() + len),
              QString("Block data of level %1").arg(n));
}

// The room is key Sprites of section [Max], else the table as loaded with the
// 0xFF padding after it. Room the new table leaves unused is padded with 0xFF
// again (only where the loaded table or its padding was), so the next load
// measures the same room.
bool PatchBuilder::writeSpriteTable(Bytes& image, const Bytes& table) {
    const QString maxText = config_.getText("Max", "Sprites");
    const bool configured = !maxText.isEmpty();
    const int64_t limit = configured ? int64_t(readNumber(maxText)) : spriteTableLength_;
    if (limit < 0)
        throw RunError("The sprite table as loaded could not be measured; give its size as key "
                       "Sprites of section [Max]",
                       ErrNum::OutOfRange);
    if (int64_t(table.size()) > limit) {
        status(QString("Sprites: the table needs %1 bytes but only %2 are available from %3 (%4); "
                       "nothing was written")
                   .arg(table.size())
                   .arg(limit)
                   .arg(hexOffset(Sprite_Table))
                   .arg(configured ? QString("key Sprites of section [Max]")
                                   : QString("the table as loaded; key Sprites of section [Max] "
                                             "gives the real room")),
               4);
        return false;
    }
    writeInto(image, Sprite_Table, table, "Sprite table");
    const int64_t padEnd = std::min(limit, spriteTableLength_);
    if (padEnd > int64_t(table.size()))
        writeInto(image, Sprite_Table + int64_t(table.size()),
                  Bytes(size_t(padEnd - int64_t(table.size())), 0xFF), "Sprite table padding");
    return true;
}

// Every list must read back as it was written: a record whose first byte is
// 0xFF would end its list early and shift every later level's sprites.
bool PatchBuilder::spritesReadBack(const Bytes& image, const std::vector<Bytes>& lists) {
    int64_t p = Sprite_Table;
    for (int n = 0; n < int(lists.size()); ++n) {
        const SpriteListSpan back = readSpriteListAt(image, p, n);
        p = back.next;
        const Bytes& s = lists[size_t(n)];
        if (back.records == s) continue;
        size_t k = 0;
        while (k + 2 < s.size() && s[k] != 0xFF)
            k += 3;
        if (k + 2 < s.size())
            status(QString("Level %1: sprite %2 (type %3 at %4, %5) cannot be stored: its record "
                           "would read as the end of the list; nothing was written")
                       .arg(n)
                       .arg(k / 3 + 1)
                       .arg((s[k] >> 4) * 8 + (s[k + 1] >> 5))
                       .arg((s[k] & 0x0F) * 32 + (s[k + 1] & 0x1F))
                       .arg(s[k + 2] & 0x7F),
                   4);
        else
            status(QString("Level %1: its sprite list would not read back as written (it would "
                           "hold %2 sprites, not %3); nothing was written")
                       .arg(n)
                       .arg(back.records.size() / 3)
                       .arg(s.size() / 3),
                   4);
        return false;
    }
    return true;
}
