// File > Import: the sections of a patch file into the loaded game.
#include "patchfile/patch_import.h"

#include "core/config.h"
#include "core/prompts.h"
#include "core/rom_read.h"
#include "core/run_error.h"
#include "credits/credits_state.h"
#include "doc/document.h"
#include "doc/import_command.h"
#include "doc/sprite_state.h"
#include "objects/borders.h"
#include "patch/output_file.h"
#include "patchfile/rom_bytes_section.h"
#include "patchfile/tiled_import.h"
#include "patchfile/tiled_map.h"
#include "patchfile/tpf_format.h"
#include "patchfile/transfer.h"
#include "patchfile/transfer_host.h"
#include "rom/rom_layout.h"
#include "rom/shared_blocks.h"
#include "rom/sprite_table.h"
#include "tilemap/tilemap_catalogue.h"
#include "tilemap/tilemap_state.h"

#include <QRegularExpression>

namespace {

constexpr qint64 MaxPatchFile = 64 << 20;

const QString QuestionTitle = QStringLiteral("Which level?");
const QString QuestionText =
    QStringLiteral("Each part of this import has an assosiated level.\n"
                   "Would you like to import them there? (Y) or this level? (N)");

bool isLevelPart(const QString& type) {
    return type == "map" || type == "sprites" || type == "block" || type == "blocks" ||
           type == "borders";
}

// The sizes each level part can take: anything else would be read past its
// end when drawn, or break the table it is written into. An empty border table
// is what a game without border tables exports; where the game has them it
// would leave the drawing, the border tool and the builder disagreeing.
QString sizeProblem(const QString& type, int64_t size, bool borderTables) {
    if (type == "map" && size != Map_Size)
        return QString("it holds %1 bytes; a map needs exactly %2").arg(size).arg(Map_Size);
    if ((type == "block" || type == "blocks") && size != 0 && size != 512)
        return QString("it holds %1 bytes; block data is 512").arg(size);
    if (type == "borders" && size != 48 && (size != 0 || borderTables))
        return QString("it holds %1 bytes; a border table is 48").arg(size);
    if (type == "sprites" && size % 3 != 0)
        return QString("it holds %1 bytes, not whole 3-byte sprite records").arg(size);
    return {};
}

// A part the loaded game has no place for: the builder writes sprites and
// borders only with a level-header table and credits only for the first
// game, so such a section would vanish without a word. The empty sections a
// level export of such a game writes are fine.
QString missingPart(const Game& game, const QString& type, const TpfSection& s) {
    const QString name = game.Game_Name.isEmpty() ? QString("this ROM") : game.Game_Name;
    if (type == "credits" && !game.isTumbo()) return name + " has no credits";
    if (game.hasHeaders() || s.data.isEmpty()) return {};
    if (type == "sprites") return name + " has no sprite table";
    if (type == "borders") return name + " has no border tables";
    return {};
}

// Levels whose copy of shared block bytes an import overwrote: the import
// wins, and the log says where else it shows.
void reportSharedBlocks(StatusLog& log, int target, const std::vector<int>& changed) {
    if (changed.empty()) return;
    QStringList names;
    for (int n : changed)
        names << QString::number(n);
    log.Status(QString("Block data of level %1 shares bytes with level(s) %2; they now hold the "
                       "imported bytes")
                   .arg(target)
                   .arg(names.join(", ")),
               3);
}

// The warnings and errors logged since it started or was restarted; a "Log"
// section replaces the log, so they are gathered before that happens.
class LogWatch {
public:
    explicit LogWatch(const StatusLog& log) : log_(log) { restart(); }
    void restart() { from_ = log_.records().size(); }
    void collect(QList<LogRecord>& into, int minLevel = 3) {
        const QList<LogRecord> records = log_.records();
        for (qsizetype i = from_; i < records.size(); ++i)
            if (records[i].level >= minLevel) into << records[i];
        from_ = records.size();
    }

private:
    const StatusLog& log_;
    qsizetype from_ = 0;
};

// A logged error in words: without the "*ERROR* - " prefix and the error
// handler's number and location.
QString reasonOf(const LogRecord& r) {
    static const QRegularExpression handler(R"( \[-?\d+\] Caught in: '.*$)");
    QString text = r.text;
    if (text.startsWith("*ERROR* - ")) text.remove(0, 10);
    return text.remove(handler);
}

class TpfImport {
public:
    TpfImport(Transfer& t, const QString& fileName, const ImportOptions& options,
              ImportReport& report)
        : t_(t), file_(fileName), options_(options), report_(report) {}

    bool run(const QByteArray& buffer);

private:
    RunError refusal(const TpfSection& s, const QString& why) const {
        return tpfSectionError(file_, s.number, s.typeWord, why);
    }
    void importSection(ImportRecorder& record, LogWatch& watch, const TpfSection& s,
                       bool useFileLevels);
    void checkAll(const QByteArray& buffer) const;
    int target(const TpfSection& s, bool useFileLevels) const;
    void check(const QString& type, const TpfSection& s, int n) const;
    RomBytes tileMapBytes(const TpfSection& s) const;
    void store(ImportRecorder& record, const QString& type, const TpfSection& s, int n);

    Transfer& t_;
    QString file_;
    const ImportOptions& options_;
    ImportReport& report_;
    QStringList skipped_; // warnings about bytes passed over, logged at the end
};

bool TpfImport::run(const QByteArray& buffer) {
    ImportRecorder record(t_.document);
    LogWatch watch(t_.log);
    bool ok = true;
    try {
        // The working sprite list goes into Sprite_Data first, so that a
        // sprites section replaces it and nothing of it is lost otherwise.
        t_.host.storeSprites();
        // Nobody is asked: a file that cannot go in whole changes nothing.
        if (!options_.ask) checkAll(buffer);
        t_.log.Status("Importing: Started", 2);
        TpfReader reader(buffer, file_);
        bool useFileLevels = !options_.ask;
        TpfSection s;
        while (reader.next(s)) {
            if (s.hasLevelKey && !useFileLevels)
                useFileLevels = t_.host.prompts().askYesNo(QuestionTitle, QuestionText);
            t_.log.Status(", " + s.typeWord, 2, true);
            importSection(record, watch, s, useFileLevels);
        }
    } catch (const RunError& err) {
        t_.log.Error_Handler("Display_export", err.desc(), err.number());
        report_.reasons << err.desc();
        ok = false;
    }
    for (const QString& w : skipped_)
        t_.log.Status(w, 3);
    // Sections stored before an error stay stored; all of them are one undo step.
    // The screen shows what was stored, also when a later section failed.
    report_.stored = record.finish(file_);
    watch.collect(report_.problems);
    // Redrawing the level shown repeats its own warnings; only its errors count here.
    if ((ok || report_.stored) && t_.game.validLevel(t_.game.CL)) t_.host.loadLevel(t_.game.CL);
    watch.collect(report_.problems, 4);
    return ok;
}

void TpfImport::importSection(ImportRecorder& record, LogWatch& watch, const TpfSection& s,
                              bool useFileLevels) {
    if (s.skipped > 0)
        skipped_ << refusal(s, QString("%1 bytes after its data, from offset %2 of the file, "
                                       "are no section and were skipped")
                                   .arg(s.skipped)
                                   .arg(s.skippedAt))
                        .desc();
    const QString type = s.typeWord.toLower();
    if (type.isEmpty()) {
        t_.log.Status("Invalid Import File", 4);
        report_.reasons << refusal(s, "Invalid Import File: its header names no type").desc();
        return;
    }
    if (type == "log") {
        watch.collect(report_.problems);
        t_.log.setText(QString::fromUtf8(s.data));
        watch.restart();
        return;
    }
    if (!tpfKnownType(type)) return; // a part this program does not know
    const int n = isLevelPart(type) ? target(s, useFileLevels) : -1;
    check(type, s, n);
    store(record, type, s, n);
}

void TpfImport::checkAll(const QByteArray& buffer) const {
    TpfReader reader(buffer, file_);
    TpfSection s;
    while (reader.next(s)) {
        const QString type = s.typeWord.toLower();
        if (type.isEmpty() || type == "log" || !tpfKnownType(type)) continue;
        check(type, s, isLevelPart(type) ? target(s, true) : -1);
    }
}

// The level a level section goes to. A header without a Level key keeps the
// level of the header before it.
int TpfImport::target(const TpfSection& s, bool useFileLevels) const {
    const int count = tableLevelCount(t_.game);
    int n = t_.game.CL;
    QString missing = "no level is open to import into";
    if (useFileLevels && s.level == 0 && !s.hasLevelKey) {
        if (!options_.unnamedLevel) throw refusal(s, "it names no level (give one with --level N)");
        n = *options_.unnamedLevel;
        missing = QString("level %1, given for the sections that name none, does not exist "
                          "(this ROM has levels 0 to %2)")
                      .arg(n)
                      .arg(count - 1);
    } else if (useFileLevels) {
        n = s.level - 1;
        missing =
            QString("level %1 does not exist (this ROM has levels 1-%2)").arg(s.level).arg(count);
    }
    if (n < 0 || n >= count) throw refusal(s, missing);
    return n;
}

void TpfImport::check(const QString& type, const TpfSection& s, int n) const {
    const QString missing = missingPart(t_.game, type, s);
    if (!missing.isEmpty()) throw refusal(s, missing);
    if (type == "tilemaps") tileMapBytes(s);
    if (n < 0) return;
    const QString problem = sizeProblem(type, s.size, t_.game.hasHeaders());
    if (!problem.isEmpty()) throw refusal(s, problem);
    if (type == "borders") {
        QStringList bad =
            borderValueProblems(toBytes(s.data), t_.game.Levels[size_t(n)].Border_Data);
        if (bad.size() > 3) bad = bad.mid(0, 3) << QString("%1 more").arg(bad.size() - 3);
        if (!bad.isEmpty()) throw refusal(s, bad.join("; "));
    }
    if (type == "sprites" && t_.game.hasHeaders())
        if (const QString why = spriteListProblem(toBytes(s.data), QString("level %1").arg(n + 1));
            !why.isEmpty())
            throw refusal(s, why);
}

// The bytes of a TileMaps section: each must be a cell of a tile map of the
// catalogue or a byte of a tile a level's sheet draws, as painting writes
// them; anything else would change ROM bytes nobody can see or edit.
RomBytes TpfImport::tileMapBytes(const TpfSection& s) const {
    RomBytes bytes;
    QString why;
    if (!decodeRomBytes(s.data, int64_t(t_.game.Rom_Image.size()), bytes, &why))
        throw refusal(s, why);
    const TileMapCells cells(t_.config, t_.game.Rom_Version);
    int64_t outside = 0, first = -1;
    for (const auto& [offset, byte] : bytes)
        if (!cells.contains(offset) && !t_.host.isTileByte(offset)) {
            if (first < 0) first = offset;
            ++outside;
        }
    if (outside > 0)
        throw refusal(s, QString("%1 of its bytes, the first at %2, are no cell of a tile map "
                                 "of the catalogue (section [overworld])")
                             .arg(outside)
                             .arg(hexOffset(first)));
    return bytes;
}

void TpfImport::store(ImportRecorder& record, const QString& type, const TpfSection& s, int n) {
    if (type == "credits") {
        record.credits();
        t_.document.setCreditsRows(toBytes(s.data), t_.document.credits.credits_Text1);
        return;
    }
    if (type == "tilemaps") {
        // Bytes painted into the image go back where they were painted.
        const RomBytes bytes = tileMapBytes(s);
        record.romBytes(bytes);
        // The tile-map editor draws the map shown again on the document's signal.
        t_.document.writeRomBytes({bytes.begin(), bytes.end()});
        return;
    }
    record.level(n);
    if (type == "block" || type == "blocks")
        for (int k : levelsSharingBlocks(t_.game, n))
            record.level(k); // their copies of the shared bytes change too
    // Stored quietly: the level shown is loaded again once, at the end.
    using Part = Document::LevelPart;
    Bytes data = toBytes(s.data);
    if (type == "map") {
        t_.document.storeLevelPart(n, Part::Map, std::move(data));
    } else if (type == "sprites") {
        t_.document.storeLevelPart(n, Part::Sprites, std::move(data));
    } else if (type == "borders") {
        t_.document.storeLevelPart(n, Part::Borders, std::move(data));
    } else {
        reportSharedBlocks(t_.log, n, t_.document.storeLevelPart(n, Part::Blocks, std::move(data)));
        if (n == t_.game.CL) {
            const Level_Info& lv = t_.game.Levels[size_t(n)];
            if (t_.game.hasHeaders())
                t_.host.drawBlockSet(lv.Block_Index, 0x1C000);
            else
                t_.host.drawBlockSet(t_.game.CL, 0x2C60A);
        }
    }
}

} // namespace

int ImportReport::errorCount() const {
    int n = 0;
    for (const LogRecord& r : problems)
        if (r.level >= 4) ++n;
    return n;
}

ImportReport Transfer::importPatchFile(QString fileName, const ImportOptions& options) {
    ImportReport report;
    if (fileName.isEmpty()) fileName = host.prompts().chooseImportFile();
    if (fileName.isEmpty()) return report;

    LogWatch watch(log);
    QByteArray buffer;
    try {
        buffer = readWholeFile(fileName, MaxPatchFile);
    } catch (const RunError& err) {
        log.Error_Handler("Display_export", err.desc(), err.number());
        report.reasons << err.desc();
        watch.collect(report.problems);
        return report;
    }
    if (looksLikeTiledMap(buffer)) {
        report.ok = report.stored = importTiledMap(fileName, buffer);
        watch.collect(report.problems);
        for (const LogRecord& r : report.problems)
            if (r.level >= 4) report.reasons << reasonOf(r);
        return report;
    }
    report.ok = TpfImport(*this, fileName, options, report).run(buffer);
    return report;
}
