#include "patch/patch_builder.h"

#include "core/config.h"
#include "core/number_text.h"
#include "core/rom_read.h"
#include "core/run_error.h"
#include "core/status_log.h"
#include "patch/cart_checksums.h"
#include "patch/write_regions.h"
#include "rom/game.h"
#include "rom/map_storage.h"
#include "rom/sprite_table.h"

#include <map>
#include <set>

using namespace PatchPlaces;

namespace {

// "2, 5 and 7"
QString levelNames(const std::vector<int>& levels) {
    QStringList names;
    for (int n : levels)
        names << QString::number(n);
    const QString last = names.takeLast();
    return names.isEmpty() ? last : names.join(", ") + " and " + last;
}

} // namespace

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
    std::set<int> mapBanks;
    for (const Bank_Record& rec : game_.Bank_Usage)
        if (!rec.Level_List.isEmpty()) mapBanks.insert(rec.Bank);
    WriteRegions regions(mapBanks);
    if (!packBanks(image, regions)) return std::nullopt;
    writeTitleAndVersion(image, regions);

    Bytes spriteTable;
    std::vector<Bytes> lists;
    const int count = tableLevelCount(game_);
    for (int n = 0; n < count; ++n) {
        writeBlockData(image, n, regions);
        if (!game_.hasHeaders()) continue; // sprites belong to games with a level-header table
        status(QString("Compiling: Sprites (level %1)").arg(n), 1);
        const Bytes& s = game_.Levels[size_t(n)].Sprite_Data;
        lists.emplace_back(s.begin(), s.end() - s.size() % 3);
        spriteTable.insert(spriteTable.end(), lists.back().begin(), lists.back().end());
        spriteTable.push_back(0xFF);
    }
    if (game_.hasHeaders()) {
        status("Patching: Sprites", 1);
        if (!spriteListsStorable(lists) || !writeSpriteTable(image, spriteTable, regions) ||
            !spritesReadBack(image, lists))
            return std::nullopt;
    }

    status("Patching: Borders", 1);
    if (!writeBorders(image, regions)) return std::nullopt;

    if (game_.isTumbo() && !creditsText.empty()) {
        status("Patching: Credits", 1);
        const size_t n = std::min<size_t>(creditsText.size(), CreditsBlockSize);
        const Bytes block(creditsText.begin(), creditsText.begin() + n);
        writeInto(image, CreditsBlock, block, "Credits block");
        regions.add(WriteRegions::Kind::Credits, CreditsBlock, block, "the credits block",
                    CreditsBlock, CreditsBlock + CreditsBlockSize);
    }

    status("Patching: Checksums", 1);
    fixChecksums(image);
    regions.add(WriteRegions::Kind::Header, 0x14D,
                Bytes(image.begin() + 0x14D, image.begin() + 0x150), "the checksums", HeaderArea,
                HeaderAreaEnd);
    if (const QString why = regions.problem(); !why.isEmpty()) {
        status(why + "; nothing was written", 4);
        return std::nullopt;
    }
    return image;
}

// The level whose map a bank's map slot is built from. Levels naming the same
// slot share one map: an edit through any of them is built (and logged), and
// two different edits stop the build. -1 (logged) when the build stops.
int PatchBuilder::slotMapLevel(int bank, int sub) {
    const std::vector<int> levels = levelsOnSlot(game_, bank, sub);
    std::vector<int> edited;
    for (int n : levels) {
        const Level_Info& l = game_.Levels[size_t(n)];
        if (!l.Map_Data.empty() && l.Map_Data != l.Map_Backup) edited.push_back(n);
    }
    if (edited.empty()) return levels.front();
    for (int n : edited)
        if (game_.Levels[size_t(n)].Map_Data != game_.Levels[size_t(edited.front())].Map_Data) {
            status(QString("Levels %1 and %2 share map %3 of bank %4 and hold different edits of "
                           "it; nothing was written")
                       .arg(edited.front())
                       .arg(n)
                       .arg(sub)
                       .arg(bank),
                   4);
            return -1;
        }
    if (levels.size() > 1)
        status(QString("Levels %1 share map %2 of bank %3: the map as edited through level %4 is "
                       "built for all of them")
                   .arg(levelNames(levels))
                   .arg(sub)
                   .arg(bank)
                   .arg(edited.front()),
               3);
    return edited.front();
}

bool PatchBuilder::packBanks(Bytes& image, WriteRegions& regions) {
    for (const Bank_Record& rec : game_.Bank_Usage) {
        if (rec.Level_List.isEmpty()) continue; // the free entry of a table without levels
        const int bank = rec.Bank;
        status(QString("Compiling: Bank %1 Maps: (levels %2)").arg(bank).arg(rec.Level_List), 2);
        Bytes maps;
        for (int sub = 0; sub <= rec.Max_Sub; ++sub) {
            if (findBankLevel(game_, bank, sub) < 0)
                throw RunError(QString("Bank %1 has no level for map %2 of its maps 0-%3")
                                   .arg(bank)
                                   .arg(sub)
                                   .arg(rec.Max_Sub),
                               ErrNum::OutOfRange);
            const int level = slotMapLevel(bank, sub);
            if (level < 0) return false;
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
        regions.add(WriteRegions::Kind::Maps, start, maps, QString("the maps of bank %1").arg(bank),
                    start, end);
    }
    return true;
}

void PatchBuilder::writeTitleAndVersion(Bytes& image, WriteRegions& regions) {
    // A new title would make another game's ROM read as the first game.
    if (game_.isTumbo()) {
        status("Patching: Rom Name", 1);
        Bytes title(TitleField, 0);
        const QByteArray name("Tumbo 2 Mod");
        std::copy(name.begin(), name.end(), title.begin());
        writeInto(image, Title, title, "Title");
        regions.add(WriteRegions::Kind::Header, Title, title, "the title", HeaderArea,
                    HeaderAreaEnd);
    }
    status("Patching: Rom Version", 1);
    if (game_.versionByte < 0 || game_.versionByte > 255)
        throw RunError(QString("Overflow: the version number %1 does not fit in a byte")
                           .arg(game_.versionByte),
                       ErrNum::Overflow);
    const Bytes version{uint8_t(game_.versionByte)};
    writeInto(image, Version, version, "Version");
    regions.add(WriteRegions::Kind::Header, Version, version, "the version", HeaderArea,
                HeaderAreaEnd);
}

void PatchBuilder::writeBlockData(Bytes& image, int n, WriteRegions& regions) {
    const Level_Info& l = game_.Levels[size_t(n)];
    if (l.Block_Data.empty()) return;
    status(QString("Patching: Block-Data (level %1)").arg(n), 1);
    const int64_t at = game_.hasHeaders() ? BlockBase + int64_t(l.Block_Index) * 0x100
                                          : BlockBaseNoHeaders + int64_t(n) * 0x100;
    const size_t len = std::min<size_t>(l.Block_Data.size(), BlockDataMax);
    const Bytes data(l.Block_Data.begin(), l.Block_Data.begin() + len);
    writeInto(image, at, data, QString("Block data of level %1").arg(n));
    const int64_t base = game_.hasHeaders() ? BlockBase : BlockBaseNoHeaders;
    regions.add(WriteRegions::Kind::BlockData, at, data,
                QString("the block data of level %1").arg(n), base, int64_t(image.size()));
}

// The room is key Sprites of section [Max], else the table as loaded with the
// 0xFF padding after it. Room the new table leaves unused is padded with 0xFF
// again (only where the loaded table or its padding was), so the next load
// measures the same room.
bool PatchBuilder::writeSpriteTable(Bytes& image, const Bytes& table, WriteRegions& regions) {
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
    Bytes written = table;
    const int64_t padEnd = std::min(limit, spriteTableLength_);
    if (padEnd > int64_t(table.size())) written.resize(size_t(padEnd), 0xFF);
    writeInto(image, Sprite_Table, written, "Sprite table");
    // The game reads the table from its own bank.
    regions.add(WriteRegions::Kind::Sprites, Sprite_Table, written, "the sprite table",
                Sprite_Table, (Sprite_Table / Bank_Size + 1) * Bank_Size);
    return true;
}

// What the game's lookup cannot read back: an empty list (it would read the
// next level's records), and a record starting with 0xFF anywhere but first
// in its list (it would end the list early). The table's very first byte is
// tested by the walk to the later levels, so level 0's first record counts.
bool PatchBuilder::spriteListsStorable(const std::vector<Bytes>& lists) {
    for (int n = 0; n < int(lists.size()); ++n) {
        const Bytes& s = lists[size_t(n)];
        if (const QString why = spriteListProblem(s, QString("Level %1").arg(n)); !why.isEmpty()) {
            status(why + "; nothing was written", 4);
            return false;
        }
        for (size_t k = n == 0 ? 0 : 3; k + 2 < s.size(); k += 3) {
            if (s[k] != 0xFF) continue;
            status(QString("Level %1: sprite %2 (type %3 at %4, %5) cannot be stored: its record "
                           "would read as the end of the list; nothing was written")
                       .arg(n)
                       .arg(k / 3 + 1)
                       .arg((s[k] >> 4) * 8 + (s[k + 1] >> 5))
                       .arg((s[k] & 0x0F) * 32 + (s[k + 1] & 0x1F))
                       .arg(s[k + 2] & 0x7F),
                   4);
            return false;
        }
    }
    return true;
}

// Every list must read back as it was written, or the levels after it would
// take each other's sprites.
bool PatchBuilder::spritesReadBack(const Bytes& image, const std::vector<Bytes>& lists) {
    int64_t p = Sprite_Table;
    for (int n = 0; n < int(lists.size()); ++n) {
        const SpriteListSpan back = readSpriteListAt(image, p, n);
        p = back.next;
        const Bytes& s = lists[size_t(n)];
        if (back.records == s) continue;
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

// Border tables, one per map slot. Levels naming the same slot share one
// table: an edit through any of them is built (and logged), two different
// edits stop the build. The reader takes the tables from bank offset 4, so
// they go back there.
bool PatchBuilder::writeBorders(Bytes& image, WriteRegions& regions) {
    if (!game_.hasHeaders()) return true;
    const int count = tableLevelCount(game_);
    std::set<std::pair<int, int>> done;
    for (int n = 0; n < count; ++n) {
        const Level_Info& first = game_.Levels[size_t(n)];
        if (!done.insert({first.Map_Bank, first.Sub_Bank}).second) continue;
        const int64_t at = int64_t(first.Map_Bank) * Bank_Size + BorderTables +
                           int64_t(first.Sub_Bank) * BorderTableSize;
        const std::vector<int> levels = levelsOnSlot(game_, first.Map_Bank, first.Sub_Bank);
        const Bytes stored = inRom(game_.Rom_Image, at, BorderTableSize)
                                 ? romSlice(game_.Rom_Image, at, BorderTableSize, "Border table")
                                 : Bytes();
        std::optional<Bytes> table;
        int from = -1;
        for (int k : levels) {
            const Bytes& b = game_.Levels[size_t(k)].Border_Data;
            if (b.empty()) continue;
            const Bytes t(b.begin(), b.begin() + std::min<size_t>(b.size(), BorderTableSize));
            if (!table || (t != stored && *table == stored)) {
                table = t;
                from = k;
            } else if (t != stored && t != *table) {
                status(QString("Levels %1 and %2 share the border table of map %3 of bank %4 and "
                               "hold different edits of it; nothing was written")
                           .arg(from)
                           .arg(k)
                           .arg(first.Sub_Bank)
                           .arg(first.Map_Bank),
                       4);
                return false;
            }
        }
        // A table as stored is left as it is: maps packed before it may have
        // moved over a place the table never belonged.
        if (!table || *table == stored) continue;
        if (levels.size() > 1)
            status(QString("Levels %1 share the border table of map %2 of bank %3: the borders "
                           "as edited through level %4 are built for all of them")
                       .arg(levelNames(levels))
                       .arg(first.Sub_Bank)
                       .arg(first.Map_Bank)
                       .arg(from),
                   3);
        writeInto(image, at, *table, QString("Border table of level %1").arg(from));
        // One table: every level on the slot holds it from now on, so the next
        // build, which reads what this one wrote as stored, sees no other edit.
        for (int k : levels)
            if (!game_.Levels[size_t(k)].Border_Data.empty())
                game_.Levels[size_t(k)].Border_Data = *table;
        const int64_t bankStart = int64_t(first.Map_Bank) * Bank_Size;
        regions.add(WriteRegions::Kind::Borders, at, *table,
                    QString("the border table of level %1").arg(from), bankStart + BorderTables,
                    Map_Address(game_, first.Map_Bank, 0));
    }
    return true;
}
