/*
 * Fills the level list from the ROM's header records, or from the config when no header table is
 * set, and then loads each level's sprite, border and warp data. readLevelTable has to run first:
 * it sizes Levels, marks the table's end with bank -1 in header mode and notes the bank use that
 * readScreenTables looks up. The two later readers share forEachTableLevel, which decides where
 * the walk ends. readLevelTable logs its RunErrors, while the later readers let theirs reach the
 * caller.
 */
#include "rom/catalogue.h"

#include "core/config.h"
#include "core/number_text.h"
#include "core/status_log.h"
#include "core/rom_read.h"
#include "rom/level_table.h"
#include "rom/sprite_table.h"

#include <limits>

namespace {

constexpr int MaxLevelNumber = std::numeric_limits<int16_t>::max();
constexpr int ErrTypeMismatch = 13;

// One byte of level n's header record; unlike Game::Header_Field this is
// an error when the record lies outside the ROM.
int headerByte(const Game& game, int n, int f) {
    // Records are 20 bytes apart, counted from two bytes before Header_Table. With the default
    // 22028, field 11 of record 1 lies at 22028 - 2 + 20 + 11 = 22057.
    const int64_t off = int64_t(game.Header_Table) - 2 + 20 * int64_t(n) + f;
    if (!inRom(game.Rom_Image, off))
        throw RunError(QString("Level header table: record %1 (field %2 at %3) lies past the end "
                               "of the ROM (%4 bytes); the table has no end record")
                           .arg(n)
                           .arg(f)
                           .arg(hexOffset(off))
                           .arg(game.Rom_Image.size()),
                       ErrNum::OutOfRange);
    return game.Rom_Image[size_t(off)];
}

// A whole number of a "maps" value, as a 16-bit level-table field.
int16_t wholeNumber16(const QString& text, const QString& what) {
    const QString t = text.trimmed();
    bool ok = false;
    double v = t.toDouble(&ok);
    if (!ok &&
        (t.startsWith("&H", Qt::CaseInsensitive) || t.startsWith("&O", Qt::CaseInsensitive) ||
         t.startsWith("0x", Qt::CaseInsensitive)) &&
        t.size() > 2) {
        v = readNumber(t);
        ok = true;
    }
    if (!ok)
        throw RunError("Type mismatch: " + what + " '" + text + "' is not a number",
                       ErrTypeMismatch);
    // Tested before the cast, which would otherwise wrap: 40000 would become 40000 - 65536 =
    // -25536.
    const int r = roundToInt(v);
    if (r < std::numeric_limits<int16_t>::min() || r > MaxLevelNumber)
        throw RunError("Overflow: " + what + " " + t + " does not fit in 16 bits",
                       ErrNum::Overflow);
    return int16_t(r);
}

} // namespace

void readLevelTable(Game& game, Config& config, StatusLog& log) {
    game.Header_Table = config.getInt("config", "headers", 22028);
    game.Bank_Usage.assign(1, Bank_Record{});
    const bool headers = game.Header_Table > 0;
    game.advancedTabEnabled = headers;
    int n = 0;
    try {
        for (;; ++n) {
            if (n > MaxLevelNumber)
                throw RunError(QString("Overflow: level numbers stop at %1").arg(MaxLevelNumber),
                               ErrNum::Overflow);
            // The entry is made before its record is read, so a header table of three levels also
            // has Levels[3] as its end entry. The reference below must be taken after the resize,
            // which may move the entries.
            if (int(game.Levels.size()) < n + 1) game.Levels.resize(size_t(n) + 1);
            Level_Info& level = game.Levels[size_t(n)];
            if (!headers) {
                if (n >= config.getInt("config", "levels", 43)) break;
                const QString key = QString::number(n) + "bank";
                // A level without a key gets bank 0, sub bank 0. split() returns at least one
                // piece, so only the second needs a check.
                const QStringList parts = config.getText("maps", key, "0,0").split(',');
                level.Map_Bank = wholeNumber16(parts[0], "maps/" + key + " bank");
                if (parts.size() < 2)
                    throw RunError("Subscript out of range: maps/" + key +
                                       " has no sub bank "
                                       "(write it as bank,sub)",
                                   ErrNum::OutOfRange);
                level.Sub_Bank = wholeNumber16(parts[1], "maps/" + key + " sub bank");
            } else {
                const int endMark = headerByte(game, n, 12);
                const int number = headerByte(game, n, 11);
                // Either sign ends the table: a record at index 5 that is numbered 7 closes it
                // after level 4. The number is a single byte, so index 256 can never match and
                // ends the table at the latest.
                if (endMark > 0 || number != n) {
                    level.Map_Bank = -1;
                    break;
                }
                level.Block_Index = int16_t(headerByte(game, n, 13));
                level.Map_Bank = int16_t(headerByte(game, n, 14));
                level.Sub_Bank = int16_t(headerByte(game, n, 19));
            }
            Note_Bank_Use(game.Bank_Usage, level.Map_Bank, level.Sub_Bank, n);
        }
    } catch (const RunError& e) {
        // A half-read header record must not pass for a level in bank 0: it
        // becomes the table's end entry.
        if (headers && n < int(game.Levels.size())) {
            game.Levels[size_t(n)] = Level_Info{};
            game.Levels[size_t(n)].Map_Bank = -1;
        }
        log.Error_Handler("Load_Headers", e.desc(), e.number());
    }
}

namespace {

// Walks levels 0, 1, ... for the per-level tables. The walk ends after the
// level whose successor's header has an end mark, or, with header support,
// at the table's end entry, which has no tables (a table can also end on a
// level number that does not match, or be empty). Without an end it runs
// into the end of Levels, which is an error.
template <typename Fn> void forEachTableLevel(Game& game, const char* what, Fn fn) {
    for (int n = 0;; ++n) {
        if (n >= int(game.Levels.size()))
            throwOutOfRange(QString("%1: the walk ran past the last level table entry (%2)")
                                .arg(what)
                                .arg(int(game.Levels.size()) - 1));
        if (game.hasHeaders() && game.Levels[size_t(n)].Map_Bank == -1) return;
        fn(n, game.Levels[size_t(n)]);
        if (game.headerFieldOr0(n + 1, 12) > 0) return;
    }
}

} // namespace

void readSpriteLists(Game& game) {
    if (game.Header_Table == 0) return;
    // The sprite lists are found only by following one another: p takes the end of one level's
    // list as the start of the next, so the walk must not skip a level.
    int64_t p = Sprite_Table;
    forEachTableLevel(game, "Sprite lists", [&](int n, Level_Info& level) {
        SpriteListSpan list = readSpriteListAt(game.Rom_Image, p, n);
        level.Sprite_Data = std::move(list.records);
        p = list.next;
    });
}

void readScreenTables(Game& game) {
    if (game.Header_Table == 0) return;
    forEachTableLevel(game, "Screen tables", [&](int n, Level_Info& level) {
        const int64_t bankStart = int64_t(level.Map_Bank) * Bank_Size;
        const int c = level.Sub_Bank;
        level.Border_Data = romSlice(game.Rom_Image, bankStart + 4 + 48 * c, 48,
                                     qPrintable(QString("Border table of level %1").arg(n)));
        // Stays -1 when no record names the bank. Used as it is, that would put the warp address
        // on the border table, hence the error below.
        int m = -1;
        for (const Bank_Record& r : game.Bank_Usage)
            if (r.Bank == level.Map_Bank) {
                m = r.Max_Sub;
                break;
            }
        if (m < 0)
            throw RunError(QString("Level %1: bank %2 is not among the banks that hold maps")
                               .arg(n)
                               .arg(level.Map_Bank),
                           ErrNum::OutOfRange);
        // The warp tables follow the border tables of sub banks 0 to m. With m = 2 and c = 1 the
        // border table lies at 4 + 48 = 52 from the bank's start and the warp table at 4 + 144 +
        // 48 = 196.
        level.Warp_Data = romSlice(game.Rom_Image, bankStart + 4 + 48 * (m + 1) + 48 * c, 48,
                                   qPrintable(QString("Warp table of level %1").arg(n)));
    });
}
