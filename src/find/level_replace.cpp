// The replacements of LevelSearch: checked on a copy of the game first, then
// written through the document's writers as one undo step.
#include "core/config.h"
#include "core/prompts.h"
#include "core/run_error.h"
#include "doc/edit_commands.h"
#include "doc/sprite_block_commands.h"
#include "find/level_reads.h"
#include "find/level_search.h"
#include "rom/bank_meter.h"
#include "rom/map_storage.h"
#include "rom/rom_layout.h"

#include <algorithm>
#include <set>

namespace {

using Cells = std::vector<MapCellsCommand::Cell>;

// Reads the level's map into the game the way the level view does on first
// display, so that its cells can be written.
void readMap(Game& game, int level) {
    Level_Info& info = game.Levels[size_t(level)];
    // A map already held is kept, since parsing again would put the ROM's cells over unsaved
    // edits.
    if (info.Map_Data.empty())
        Parse_Map(game, Map_Address(game, info.Map_Bank, info.Sub_Bank), level);
}

QString plural(int n, const QString& one) {
    return QString("%1 %2%3").arg(n).arg(one, n == 1 ? "" : "s");
}

// Why a sprite of this place and type could not be stored, or empty text.
QString listEndProblem(int level, int entry, Sprite_Entry e) {
    // The high nibble of the first byte is type / 8, so only types from 15 * 8 = 120 up can make
    // it 0xFF. Deleted entries (X above 512) are passed over.
    if (e.X > 512 || encodeSprite(e)[0] != 0xFF) return QString();
    return QString("Level %1, sprite %2: a sprite of type %3 cannot stand at H %4: its record "
                   "would read as the end of the level's sprite list. Types 120-127 stay left "
                   "of H 480.")
        .arg(level)
        .arg(entry)
        .arg(e.type())
        .arg(e.X - 1);
}

} // namespace

// An empty list means every level of the table. A list holding only invalid numbers ends up empty
// instead and so chooses nothing.
std::vector<int> LevelSearch::chosenLevels(std::vector<int> levels) const {
    if (levels.empty())
        for (int n = 0; n < tableLevelCount(doc_.game); ++n)
            levels.push_back(n);
    std::sort(levels.begin(), levels.end());
    // unique only drops equal neighbours, so the sort must come first. A level named twice would
    // otherwise be changed and counted twice.
    levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
    std::erase_if(levels, [this](int n) { return !doc_.game.validLevel(n); });
    return levels;
}

// Reports a refusal in the log, by prompt if there is one, and by signal. The replacements call it
// only before their undo macro opens, so no step is left half built.
ReplaceOutcome LevelSearch::refuse(const QString& text) {
    doc_.log.Status("Replace: " + text, 3);
    if (prompts_) prompts_->tell(QStringLiteral("Replace"), text);
    ReplaceOutcome out;
    out.message = text;
    emit replaced(out);
    return out;
}

// The count alone decides the outcome: above 0 it is a replacement, otherwise `none` becomes the
// message.
ReplaceOutcome LevelSearch::finish(ReplaceOutcome out, const QString& what, const QString& none) {
    out.replaced = out.count > 0;
    out.message =
        out.replaced
            ? QString("Replaced %1 in %2").arg(plural(out.count, what), plural(out.levels, "level"))
            : none;
    doc_.log.Status(out.message, 2);
    emit replaced(out);
    return out;
}

// Works in three passes: collect the matching cells and apply them to the probe, measure the banks
// there, then write to the document. A level that cannot be read or a bank that is too full
// therefore stops the replacement before any map cell is written.
ReplaceOutcome LevelSearch::replaceBlock(int from, int to, std::vector<int> levels) {
    const int top = maxValue(FindKind::Block);
    if (from < 0 || from > top || to < 0 || to > top)
        return refuse(QString("blocks are 0 to %1; nothing was replaced").arg(top));
    ReplaceOutcome out;
    // Without this, each matching cell would be recorded as a change and counted although nothing
    // differs.
    if (from == to)
        return finish(out, "cell",
                      QString("Block %1 replaced by itself changes nothing").arg(from));
    std::vector<std::pair<int, Cells>> changes;
    Game probe = doc_.game; // the maps as they would be, measured before anything is written
    for (int level : chosenLevels(std::move(levels))) {
        Bytes map;
        try {
            map = levelMap(doc_.game, level);
            // levelMap only returns a copy to scan; the probe needs its own Map_Data before cells
            // can be written into it below.
            readMap(probe, level);
        } catch (const RunError& e) {
            return refuse(QString("level %1: %2; nothing was replaced").arg(level).arg(e.desc()));
        }
        Cells cells;
        for (int off = 0; off < Map_Size; ++off)
            if (map[size_t(off)] == from)
                cells.push_back({uint16_t(off), uint8_t(from), uint8_t(to)});
        if (cells.empty()) continue;
        for (const auto& c : cells)
            probe.Levels[size_t(level)].Map_Data[c.offset] = c.after;
        changes.emplace_back(level, std::move(cells));
    }
    // Measuring waits until the probe holds the new cells of every level, because levels can share
    // a bank. Each bank is then measured once, through the first changed level that lies in it.
    std::set<int> measured;
    for (const auto& [level, cells] : changes) {
        if (!measured.insert(probe.Levels[size_t(level)].Map_Bank).second) continue;
        const BankMeter m = measureBank(probe, config_, level);
        if (m.valid && m.state() == BankMeter::OverBank)
            return refuse(QString("bank %1 would need %2 bytes for its maps but has room for %3; "
                                  "nothing was replaced")
                              .arg(m.bank)
                              .arg(m.used)
                              .arg(m.room));
    }
    const QString text = QStringLiteral("Replace Blocks");
    const QString none = QString("No cell of the chosen levels holds block %1").arg(from);
    // Returning before the macro opens keeps an empty step off the undo stack.
    if (changes.empty()) return finish(out, "cell", none);
    doc_.undo.beginMacro(text);
    for (auto& [level, cells] : changes) {
        readMap(doc_.game, level); // read for the probe already: cannot fail now
        // The cells are written and counted before the command takes them, as the move leaves the
        // vector without them.
        doc_.setMapCells(level, valuesOf(cells, true));
        out.count += int(cells.size());
        ++out.levels;
        doc_.pushEdit(new MapCellsCommand(doc_, level, std::move(cells), 0, text));
    }
    doc_.undo.endMacro();
    return finish(out, "cell", none);
}

// Builds a before and an after snapshot for each level and writes only when no level was refused.
// Loading sprite data into the document happens along the way and is not an undo step.
ReplaceOutcome LevelSearch::replaceSpriteType(int from, int to, std::vector<int> levels) {
    const int top = maxValue(FindKind::Sprite);
    if (from < 0 || from > top || to < 0 || to > top)
        return refuse(QString("sprite types are 0 to %1; nothing was replaced").arg(top));
    if (!doc_.game.hasHeaders()) return refuse("this game keeps no sprites; nothing was replaced");
    ReplaceOutcome out;
    if (from == to)
        return finish(out, "sprite",
                      QString("Sprite type %1 replaced by itself changes nothing").arg(from));
    struct Change {
        int level;
        SpriteSnapshot before, after;
        int count = 0;
    };
    std::vector<Change> changes;
    for (int level : chosenLevels(std::move(levels))) {
        if (!doc_.loadSpriteData(level))
            return refuse(
                QString("the sprites of level %1 cannot be read; nothing was replaced").arg(level));
        Change c{level, SpriteSnapshot::take(doc_, level), {}};
        c.after = c.before;
        // The current level has a working list beside its stored records. Both are retyped, but
        // the count comes from the list, because that is what the search shows for this level.
        const bool working = level == doc_.game.CL && c.before.loaded;
        int stored = 0;
        c.after.data = retypedRecords(c.before.data, from, to, &stored);
        for (size_t k = 0; k + 3 <= c.after.data.size(); k += 3) {
            const Bytes& d = c.after.data;
            const QString why =
                listEndProblem(level, int(k / 3 + 1), decodeSprite(d[k], d[k + 1], d[k + 2]));
            // Only a first byte changed by the retyping can refuse; a record left as it was is not
            // held against the replacement.
            if (!why.isEmpty() && d[k] != c.before.data[k]) return refuse(why);
        }
        if (working) {
            for (size_t k = 1; k < c.after.list.size(); ++k) {
                Sprite_Entry& e = c.after.list[k];
                if (e.X > 512 || e.type() != from) continue;
                // The list keeps the type in two parts: type 77 is row 9, column 5.
                e.Type_Row = uint8_t(to / 8);
                e.Type_Column = uint8_t(to % 8);
                if (const QString why = listEndProblem(level, int(k), e); !why.isEmpty())
                    return refuse(why);
                ++c.count;
            }
        } else {
            c.count = stored;
        }
        if (c.count > 0) changes.push_back(std::move(c));
    }
    const QString text = QStringLiteral("Replace Sprites");
    const QString none = QString("No sprite of the chosen levels has type %1").arg(from);
    if (changes.empty()) return finish(out, "sprite", none);
    doc_.undo.beginMacro(text);
    for (Change& c : changes) {
        // The new state goes into the document first; the step is then handed only the earlier
        // one. Moving c.before leaves c.count usable.
        doc_.setSprites(c.level, c.after);
        pushSpriteStep(doc_, c.level, std::move(c.before), text);
        out.count += c.count;
        ++out.levels;
    }
    doc_.undo.endMacro();
    return finish(out, "sprite", none);
}
