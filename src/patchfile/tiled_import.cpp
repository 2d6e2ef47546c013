/*
 * Brings Tiled maps into the levels of the loaded game and gathers a level's data for the way out.
 * An import has two phases: check() reads a map, picks its level and logs every problem, and only
 * then does store() write the changed parts through an ImportRecorder, which makes them one undo
 * step. A single map may ask for its level; several maps must each name one and are stored only
 * when all of them pass, also together against the sprite table's room. Problems of the map itself
 * are logged and end in false, while RunErrors are caught in the two Transfer methods.
 */
#include "patchfile/tiled_import.h"

#include "codec/map_codec.h"
#include "core/config.h"
#include "core/input_file.h"
#include "core/number_text.h"
#include "core/prompts.h"
#include "core/rom_read.h"
#include "core/run_error.h"
#include "doc/document.h"
#include "doc/import_command.h"
#include "objects/borders.h"
#include "patch/build_service.h"
#include "patch/sprite_room.h"
#include "patchfile/tiled_level.h"
#include "patchfile/transfer.h"
#include "patchfile/transfer_host.h"
#include "rom/map_storage.h"
#include "rom/rom_layout.h"
#include "rom/sprite_table.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <array>
#include <map>

namespace {

constexpr qint64 MaxTilesetFile = 1 << 20;

// The places the sprite tool puts sprites at (entry X is H + 1): half-block
// columns 1 to 511, rows 2 to 97.
constexpr int FirstSpriteX = 2, LastSpriteX = 512;
// With 48 block rows this is 2 * 48 + 1 = 97: 96 half-block rows, counted from 2.
constexpr int FirstSpriteV = 2, LastSpriteV = 2 * Map_Height + 1;

const QString QuestionTitle = QStringLiteral("Which level?");

// External tilesets are read beside the map, as Tiled resolves them.
TiledFileReader tilesetReader(const QString& fileName) {
    // The directory is captured by value, as the reader is called after this function has
    // returned. A relative source is resolved against it and an absolute one is used as it is. A
    // failed read becomes a TiledError, which check() catches and logs like any other fault of the
    // map.
    const QDir dir = QFileInfo(fileName).absoluteDir();
    return [dir](const QString& source) {
        const InputFile in = readInputFile(dir.filePath(source), MaxTilesetFile);
        if (!in.ok()) throw TiledError("the file " + source + " cannot be read: " + in.message);
        return in.data;
    };
}

// How many bytes the sprite table would lack, and its room, with these
// levels' records (bytes, without the end byte) in place of theirs: the
// build's own figure. Nothing when it fits or the room is not known.
std::optional<std::pair<int64_t, int64_t>>
spriteTableShortfall(Transfer& t, const std::map<int, int64_t>& records) {
    const SpriteRoom room = t.build.spriteRoom();
    if (!room.valid) return std::nullopt;
    int64_t need = room.used;
    try {
        // Only the difference per level is added, so the end bytes already in room.used stay
        // counted once. With 900 bytes used, a level going from 30 to 45 bytes needs 915; a table
        // of 910 gives {5, 910}.
        for (const auto& [level, bytes] : records)
            need += bytes - storedSpriteListBytes(t.document, level);
    } catch (const RunError&) {
        return std::nullopt;
    }
    if (need <= room.total) return std::nullopt;
    return std::pair{need - room.total, room.total};
}

// Sprite records as Store_Sprites leaves them: sorted by position.
Bytes storedForm(std::vector<Sprite_Entry> entries) {
    // A blank entry takes index 0, so the sprites are handed to encodeSpriteList from index 1 on.
    // The list is a by-value copy, so the caller's own keeps its indices.
    entries.insert(entries.begin(), Sprite_Entry{});
    return encodeSpriteList(entries);
}

// Brings bytes a level already holds into the same form, so that two lists differing only in order
// compare equal in store(). Bytes after the last whole record are dropped: 7 bytes give 2 records.
Bytes storedForm(const Bytes& records) {
    std::vector<Sprite_Entry> entries;
    for (size_t k = 0; k + 2 < records.size(); k += 3)
        entries.push_back(decodeSprite(records[k], records[k + 1], records[k + 2]));
    return storedForm(std::move(entries));
}

class TiledImport {
public:
    TiledImport(Transfer& t, const QString& fileName, const QString& stepText = QString())
        : t_(t), file_(fileName), stepText_(stepText) {}

    bool run(const QByteArray& content, std::optional<int> level, int* into) {
        // Everything that can refuse the map happens before the recorder exists, so a refused map
        // leaves no undo step. It also means that the working sprite list, which check() stores
        // first, belongs to the state before the step.
        std::optional<Checked> c = check(content, level, true);
        if (!c) return false;
        ImportRecorder record(t_.document);
        const QStringList parts = store(c->map, c->level, record);
        // False here means that no part differed, which is still a successful import: the caller
        // gets true and the level number. A step text given by the caller replaces the one made
        // from the file name.
        if (!(stepText_.isEmpty() ? record.finish(file_) : record.finishAs(stepText_))) {
            t_.log.Status(QString("Importing %1: level %2 is unchanged").arg(name()).arg(c->level),
                          2);
        } else {
            logStored(c->level, parts);
            if (c->level == t_.game.CL)
                t_.host.loadLevel(c->level); // another level is drawn when it is shown
        }
        if (into) *into = c->level;
        return true;
    }

    // A map that passed every check, with the level it goes to. store() relies on both: it indexes
    // the level and overwrites its parts without testing them again.
    struct Checked {
        TiledLevel map;
        int level = -1;
    };

    // The map read and checked against its level; every problem is logged.
    // `ask`: a map naming no level may go into the level shown.
    std::optional<Checked> check(const QByteArray& content, std::optional<int> level, bool ask) {
        TiledLevel t;
        try {
            t = readTiledLevel(readTiledMap(content, tilesetReader(file_)),
                               tiledSpriteTypeNames(t_.game.spriteNames));
        } catch (const TiledError& err) {
            fail({err.text()});
            return std::nullopt;
        }
        if (!t.errors.isEmpty()) {
            fail(t.errors);
            return std::nullopt;
        }
        // Stands before chooseLevel, so importing several maps never stops for a question and no
        // unnamed map falls into the level shown.
        if (!ask && !t.level) {
            fail({"the map names no level (map property \"level\"); each map of several must "
                  "name its own"});
            return std::nullopt;
        }
        // The level in the map wins over the one given by the caller: a map naming level 4,
        // imported with level 7 given, goes into level 4 with a warning.
        if (level && t.level && *level != *t.level)
            t_.log.Status(name() + QString(": the map names level %1; it goes there, not into "
                                           "level %2, which is for maps that name none")
                                       .arg(*t.level)
                                       .arg(*level),
                          3);
        // Nothing to log when this is empty: chooseLevel has either reported the error or the user
        // has said no.
        const std::optional<int> target = chooseLevel(t.level ? t.level : level);
        if (!target) return std::nullopt;
        t_.host.storeSprites(); // the working list of the shown level is what the file is compared
                                // with
        Level_Info& lv = t_.game.Levels[size_t(*target)];
        // A level's map is read from the ROM on demand, and an empty Map_Data means that this has
        // not happened yet. store() compares the new map with it, so it has to be there first.
        if (lv.Map_Data.empty())
            Parse_Map(t_.game, Map_Address(t_.game, lv.Map_Bank, lv.Sub_Bank), *target);
        // A shorter map is filled up with zeros, because store() reads and overwrites Map_Data
        // over the whole length of the imported map without a bounds check.
        if (lv.Map_Data.size() < size_t(Map_Size)) lv.Map_Data.resize(Map_Size, 0);
        const QStringList problems = checkAgainst(t, *target);
        if (!problems.isEmpty()) {
            fail(problems);
            return std::nullopt;
        }
        // Warnings wait until the map is accepted, so a refused map logs its errors without them.
        // They have to come before the return below, which moves the map out of t.
        for (const QString& w : t.warnings + romWarnings(t))
            t_.log.Status(name() + ": " + w, 3);
        return Checked{std::move(t), *target};
    }

    void logStored(int n, const QStringList& parts) {
        t_.log.Status(
            QString("Importing %1 into level %2: %3").arg(name()).arg(n).arg(parts.join(", ")), 2);
    }

    // Into the recorder's step; the parts that changed.
    QStringList store(const TiledLevel& t, int n, ImportRecorder& record) {
        // The recorder must take the level's old state before the first storeLevelPart; later it
        // would record the new parts as the old ones, and undo would change nothing.
        record.level(n);
        const Level_Info& lv = t_.game.Levels[size_t(n)];
        // Stored quietly: the level is loaded again when it is shown.
        using Part = Document::LevelPart;
        QStringList parts;
        // Only as many bytes as the imported map has are compared and replaced. Working on a copy
        // of Map_Data keeps whatever the level holds behind them.
        if (!std::equal(t.map.begin(), t.map.end(), lv.Map_Data.begin())) {
            Bytes map = lv.Map_Data;
            std::copy(t.map.begin(), t.map.end(), map.begin());
            t_.document.storeLevelPart(n, Part::Map, std::move(map));
            parts << "map";
        }
        // An absent sprite list leaves the level's sprites alone, while a list that is present but
        // empty replaces them with none.
        if (t.sprites) {
            Bytes data = storedForm(*t.sprites);
            // Both sides are in stored form, so a map that merely lists the same sprites in
            // another order does not count as a change.
            if (data != storedForm(lv.Sprite_Data)) {
                t_.document.storeLevelPart(n, Part::Sprites, std::move(data));
                parts << "sprites";
            }
        }
        if (t.borders && *t.borders != lv.Border_Data) {
            t_.document.storeLevelPart(n, Part::Borders, *t.borders);
            parts << "borders";
        }
        return parts;
    }

private:
    // Logs at level 4, the level from which ImportReport counts a record as an error and
    // importPatchFile turns it into a reason for the user. The result is always false.
    bool fail(const QStringList& problems) {
        for (const QString& p : problems)
            t_.log.Status(name() + ": " + p, 4);
        t_.log.Status(name() + ": nothing was imported", 4);
        return false;
    }

    std::optional<int> chooseLevel(std::optional<int> level) {
        const int count = tableLevelCount(t_.game);
        if (!level) {
            // The shown level is tested before the question, so the user is never offered a level
            // that cannot take the map.
            if (!t_.game.validLevel(t_.game.CL)) {
                fail({"the map names no level and no level is open to import into"});
                return std::nullopt;
            }
            // A "no" returns without a log entry: the user's choice is not an error.
            if (!t_.host.prompts().askYesNo(
                    QuestionTitle,
                    QString("This map names no level.\nImport it into the level shown "
                            "now (level %1)?")
                        .arg(t_.game.CL)))
                return std::nullopt;
            level = t_.game.CL;
        }
        // Levels count from 0 here, so a table of 32 levels accepts 0 to 31. Both a number from
        // the map and one from the caller pass through this test, which protects the indexing of
        // Levels in check() and store().
        if (*level < 0 || *level >= count || !t_.game.validLevel(*level)) {
            fail({QString("level %1 does not exist (this ROM has levels 0 to %2)")
                      .arg(*level)
                      .arg(count - 1)});
            return std::nullopt;
        }
        return level;
    }

    // What the map may not change of the level as it stands, and what the
    // game cannot store.
    QStringList checkAgainst(const TiledLevel& t, int n) {
        // Problems are collected instead of stopping at the first, so the user can correct the map
        // in one go. An empty list means that the map may be stored.
        QStringList p;
        const Level_Info& lv = t_.game.Levels[size_t(n)];
        // A map without a game name is let through.
        if (!t.game.isEmpty() && t.game != t_.game.Game_Name)
            p << "the map is a level of \"" + t.game + "\"; the ROM is \"" + t_.game.Game_Name +
                     "\"";
        // Without a level-header table there are no sprites, borders or start position to compare,
        // so the tests below are left out. An empty sprite layer is harmless and passes.
        if (!t_.game.hasHeaders()) {
            if (t.sprites && !t.sprites->empty())
                p << "layer \"sprites\": this game has no sprites";
            if (t.borders) p << "layer \"screens\": this game has no screen borders";
            return p;
        }
        if (t.start && *t.start != tiledLevelStart(t_.game, n))
            p << QString("layer \"start\": the start position moved to (%1, %2); it is kept at "
                         "(%3, %4), as this program does not change it")
                     .arg(t.start->x())
                     .arg(t.start->y())
                     .arg(tiledLevelStart(t_.game, n).x())
                     .arg(tiledLevelStart(t_.game, n).y());
        // The screens layer carries borders and warps together: warps must be set whenever borders
        // are, as they are read here without a test of their own.
        if (t.borders) p << screenProblems(*t.borders, *t.warps, lv);
        if (t.sprites) p << spritePlaces(t, lv) << sprites(*t.sprites, n);
        return p;
    }

    // Where the sprite tool can place a sprite. Each one the level already
    // has elsewhere (same type and place) may stay where it is.
    static QStringList spritePlaces(const TiledLevel& t, const Level_Info& lv) {
        QStringList p;
        std::vector<std::array<uint8_t, 3>> had;
        // Bit 7 of the third byte is masked off, so a stored 0x85 is matched as 0x05 and the
        // position and type alone decide.
        for (size_t i = 0; i + 2 < lv.Sprite_Data.size(); i += 3)
            had.push_back(
                {lv.Sprite_Data[i], lv.Sprite_Data[i + 1], uint8_t(lv.Sprite_Data[i + 2] & 0x7F)});
        // The index k also picks the object's description in spriteObjects, so the two lists must
        // run in the same order.
        for (size_t k = 0; k < t.sprites->size(); ++k) {
            const Sprite_Entry& s = (*t.sprites)[k];
            if (s.X >= FirstSpriteX && s.X <= LastSpriteX && s.Y >= FirstSpriteV &&
                s.Y <= LastSpriteV)
                continue;
            const auto kept = std::find(had.begin(), had.end(), encodeSprite(s));
            // Each sprite the level has excuses only one in the map. If the level holds one such
            // sprite and the map two copies of it, the first passes and the second is reported.
            if (kept != had.end())
                had.erase(kept);
            else
                p << t.spriteObjects[qsizetype(k)] +
                         QString(": at H %1, V %2 it lies outside the map; sprites stand at H "
                                 "%3 to %4 and V %5 to %6")
                             .arg(s.X - 1)
                             .arg(s.Y)
                             .arg(FirstSpriteX - 1)
                             .arg(LastSpriteX - 1)
                             .arg(FirstSpriteV)
                             .arg(LastSpriteV);
        }
        return p;
    }

    // Border values are judged by borderValueProblems, which also gets the level's present table.
    // Warps are only compared, since the import never stores them; a changed code would otherwise
    // be lost without a word.
    QStringList screenProblems(const Bytes& borders, const Bytes& warps, const Level_Info& lv) {
        QStringList p;
        for (const QString& problem : borderValueProblems(borders, lv.Border_Data))
            p << "layer \"screens\": " + problem;
        for (size_t s = 0; s < borders.size(); ++s) {
            // Screens lie in rows of 16: index 18 is screen (2, 1).
            const QString screen =
                QString("layer \"screens\": screen (%1, %2)").arg(s % 16).arg(s / 16);
            // A level whose warp table is shorter counts as having warp 0 on the remaining
            // screens.
            const int warp = s < lv.Warp_Data.size() ? lv.Warp_Data[s] : 0;
            if (warps[s] != warp)
                p << screen + QString(": warp %1 differs from the level's %2; warp codes are not "
                                      "changed by this program")
                                  .arg(warps[s])
                                  .arg(warp);
        }
        return p;
    }

    QStringList sprites(const std::vector<Sprite_Entry>& list, int n) {
        // The list is tested in the form store() would write, not in the order of the map's
        // objects.
        if (const QString why = spriteListProblem(storedForm(list), QString("level %1").arg(n));
            !why.isEmpty())
            return {"layer \"sprites\": " + why};
        // A list that does not grow never needs more room than the table has now.
        if (3 * list.size() <= t_.game.Levels[size_t(n)].Sprite_Data.size()) return {};
        // Three bytes per sprite: 12 sprites make 36 bytes of records. This looks at one level
        // alone; importTiledMaps repeats the sum for all its maps together.
        const auto over = spriteTableShortfall(t_, {{n, 3 * int64_t(list.size())}});
        if (!over) return {};
        return {QString("layer \"sprites\": %1 sprites need %2 more bytes than the sprite table "
                        "holds (%3 bytes; key Sprites of section [Max])")
                    .arg(list.size())
                    .arg(over->first)
                    .arg(over->second)};
    }

    QStringList romWarnings(const TiledLevel& t) const {
        QStringList w;
        // These only warn and never stop the import. The checksum is compared only when the title
        // gives no cause for a warning, so one foreign ROM does not produce two messages.
        if (!t.title.isEmpty() && t.title != t_.game.title)
            w << "the map was exported from a ROM titled \"" + t.title + "\"";
        else if (t.checksum && *t.checksum != tiledRomChecksum(t_.game))
            w << "the map was exported from another version of this ROM (checksum differs)";
        return w;
    }

public:
    QString name() const { return QFileInfo(file_).fileName(); }

private:
    Transfer& t_;
    QString file_;
    QString stepText_;
};

} // namespace

// Each coordinate is a low byte and a high byte in the level header: x from fields 3 and 4, y from
// fields 1 and 2. Fields of 80 and 1 give 80 + 256 * 1 = 336. A field that cannot be had counts as
// 0.
QPoint tiledLevelStart(const Game& game, int level) {
    return QPoint(game.headerFieldOr0(level, 3) + 256 * game.headerFieldOr0(level, 4),
                  game.headerFieldOr0(level, 1) + 256 * game.headerFieldOr0(level, 2));
}

// Copies the level as it stands in memory. The caller must pass a valid index and have the level's
// map read, as nothing is loaded here. Without a header table the start, sprites, borders and
// warps stay unset.
TmxLevel tmxLevelOf(const Game& game, int n) {
    const Level_Info& lv = game.Levels[size_t(n)];
    TmxLevel t;
    t.map = lv.Map_Data;
    t.hasSprites = game.hasHeaders();
    if (game.hasHeaders()) {
        t.start = tiledLevelStart(game, n);
        t.sprites = decodeSpriteRecords(lv.Sprite_Data);
        t.borders = lv.Border_Data;
        t.warps = lv.Warp_Data;
    }
    t.game = game.Game_Name;
    t.title = game.title;
    t.level = n;
    t.checksum = tiledRomChecksum(game);
    return t;
}

int tiledRomChecksum(const Game& game) {
    // The global checksum of a Game Boy cartridge header, high byte first: 0x12 and 0x34 give
    // 0x1234 = 4660. An image too short to hold it gives 0.
    return inRom(game.Rom_Image, 0x14E, 2) ? 256 * game.Rom_Image[0x14E] + game.Rom_Image[0x14F]
                                           : 0;
}

bool Transfer::importTiledMap(const QString& fileName, const QByteArray& content,
                              std::optional<int> level, int* into, const QString& stepText) {
    if (!game.loaded()) {
        log.Status("Importing " + QFileInfo(fileName).fileName() + ": no ROM is open", 4);
        return false;
    }
    try {
        return TiledImport(*this, fileName, stepText).run(content, level, into);
    } catch (const RunError& e) {
        log.Error_Handler("Import_File", e.desc(), e.number());
        return false;
    }
}

bool Transfer::importTiledMaps(const QList<std::pair<QString, QByteArray>>& maps,
                               const QString& stepName) {
    if (!game.loaded()) {
        log.Status("Importing " + stepName + ": no ROM is open", 4);
        return false;
    }
    try {
        std::vector<TiledImport> imports;
        // One entry per map in step with imports, also for a refused one, so the same index fits
        // both lists later.
        std::vector<std::optional<TiledImport::Checked>> checked;
        QHash<int, QString> taken; // level: the file of the map that goes there
        bool ok = true;
        for (const auto& [file, content] : maps) {
            imports.emplace_back(*this, file);
            checked.push_back(imports.back().check(content, std::nullopt, false));
            if (!checked.back()) {
                // The loop goes on after a refusal, so that one attempt reports the problems of
                // all the maps.
                ok = false;
                continue;
            }
            const int n = checked.back()->level;
            if (taken.contains(n)) {
                // Canonical paths show when one file was reached by two different spellings, which
                // deserves another message than two maps claiming one level.
                const bool same =
                    QFileInfo(taken[n]).canonicalFilePath() == QFileInfo(file).canonicalFilePath();
                log.Status(same ? QString("%1 is given twice (on its own and by a world, or by two "
                                          "worlds); level %2 takes one map")
                                      .arg(file)
                                      .arg(n)
                                : QString("%1 and %2 both name level %3; give each map its own "
                                          "level")
                                      .arg(QFileInfo(taken[n]).fileName(), imports.back().name())
                                      .arg(n),
                           4);
                ok = false;
            }
            taken[n] = file;
        }
        // Each map fits on its own; together they must fit too.
        std::map<int, int64_t> records;
        for (const auto& c : checked)
            if (c && c->map.sprites) records[c->level] = 3 * int64_t(c->map.sprites->size());
        // A single map was already measured in check(). With 9 bytes free, two maps that add 6
        // each pass alone but need 12 together and fall short by 3.
        if (const auto over =
                ok && records.size() > 1 ? spriteTableShortfall(*this, records) : std::nullopt) {
            log.Status(QString("Importing %1: the maps' sprites need %2 more bytes than the sprite "
                               "table holds (%3 bytes; key Sprites of section [Max])")
                           .arg(stepName)
                           .arg(over->first)
                           .arg(over->second),
                       4);
            ok = false;
        }
        if (!ok) {
            log.Status("Importing " + stepName + ": nothing was imported, as a map was refused", 4);
            return false;
        }
        // One recorder for all maps makes the whole import a single undo step.
        ImportRecorder record(document);
        std::vector<std::pair<int, QStringList>> stored;
        // Every entry of checked holds a value here, since one refused map would have cleared ok
        // and returned above.
        for (size_t i = 0; i < imports.size(); ++i)
            stored.emplace_back(checked[i]->level,
                                imports[i].store(checked[i]->map, checked[i]->level, record));
        if (!record.finish(stepName)) {
            log.Status("Importing " + stepName + ": every level is unchanged", 2);
            return true;
        }
        // Logged only now that the step exists, and only for maps that changed something.
        for (size_t i = 0; i < imports.size(); ++i)
            if (!stored[i].second.isEmpty())
                imports[i].logStored(stored[i].first, stored[i].second);
        // The level shown is redrawn once, after all the maps are stored, and only when one of
        // them went there.
        if (taken.contains(game.CL)) host.loadLevel(game.CL);
        return true;
    } catch (const RunError& e) {
        log.Error_Handler("Import_File", e.desc(), e.number());
        return false;
    }
}
