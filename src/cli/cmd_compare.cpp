// compare: what differs between two ROMs, or what a patch changes in a ROM.
// Answers as diff and cmp do: 0 the same, 1 they differ, 2 an error.
#include "cli/cli_command.h"
#include "cli/cli_files.h"
#include "cli/compare_report.h"
#include "compare/compare_json.h"
#include "compare/rom_compare.h"
#include "core/run_error.h"
#include "patch/bps_patch.h"
#include "patch/ips_patch.h"
#include "patch/output_file.h"
#include "patch/patch_state.h"
#include "patchfile/tiled_level.h"
#include "patchfile/tiled_map.h"
#include "recovery/journal.h"
#include "rom/read_game.h"
#include "workspace/level_session.h"
#include "workspace/workspace.h"

#include <QCryptographicHash>
#include <QDir>
#include <QTextStream>
#include <optional>

namespace {

constexpr int Same = 0, Differ = 1, Failed = 2;
constexpr qint64 MaxInput = 64 << 20;

struct Side {
    GameRead read;
    QString name;
};

std::optional<Side> readSide(Result<GameRead, GameReadError> result, const QString& name) {
    if (!result) {
        cliError(StatusLog::recordText(result.error().logText(), 4));
        return std::nullopt;
    }
    return Side{std::move(result.value()), name};
}

std::optional<Side> readRom(workspace::Workspace& work, const QString& path) {
    return readSide(readGame(path, work.config, work.document.log), path);
}

// A Tiled map names the ROM it was exported from; one for another ROM would
// compare two different games' levels.
bool tiledMapForRom(const QByteArray& content, const QString& file, const Game& rom) {
    QString title;
    try {
        title = readTiledLevel(readTiledMap(content)).title;
    } catch (const RunError&) {
        return true; // the import says what is wrong with it
    }
    if (title.isEmpty() || title == rom.title) return true;
    cliError(QString("%1 was exported from a ROM titled \"%2\", not from %3 (\"%4\"); nothing "
                     "compared")
                 .arg(file, title, rom.romPath, rom.title));
    return false;
}

// A recovery journal names its ROM by the SHA-256 of the image.
bool journalForRom(const QByteArray& content, const QString& file, const Game& rom) {
    const JournalHeader header = checkJournal(content, file);
    if (header.romHash ==
        QCryptographicHash::hash(toQByteArray(rom.Rom_Image), QCryptographicHash::Sha256))
        return true;
    cliError(QString("%1 was made for %2, not for %3 (their contents differ); nothing compared")
                 .arg(file, header.romPath, rom.romPath));
    return false;
}

// The ROM with a .tpf patch file or a Tiled map imported and built in memory.
std::optional<Side> importedSide(const CliArgs& a, const Game& rom, const QString& patchPath,
                                 const QByteArray& content) {
    const bool journal = content.startsWith("<Type=Journal");
    if (looksLikeTiledMap(content)) {
        if (!tiledMapForRom(content, patchPath, rom)) return std::nullopt;
    } else if (journal) {
        if (!journalForRom(content, patchPath, rom)) return std::nullopt;
    } else {
        cliError("warning: a patch file does not say which ROM it was made for; comparing with " +
                 rom.romPath + " all the same");
    }
    std::unique_ptr<workspace::Workspace> work = cliOpenWorkspace(a, rom.romPath);
    if (!work) return std::nullopt;
    qsizetype from = work->document.log.records().size();
    if (journal ? !restoreJournal(*work, patchPath) : !cliImportFiles(*work, {patchPath}, a)) {
        if (journal) cliPrintLog(work->document.log, from, 4);
        return std::nullopt;
    }
    from = work->document.log.records().size();
    if (!work->build.build(PatchOutputs{QString(), false, QString(), QString()})) {
        cliPrintLog(work->document.log, from, 4);
        return std::nullopt;
    }
    return readSide(
        readGameImage(work->document.game.Rom_Image, patchPath, work->config, work->document.log),
        rom.romPath + " + " + patchPath);
}

// The ROM with the patch applied, in memory: an IPS or BPS patch byte for
// byte, a patch file or a Tiled map through the import and a build.
std::optional<Side> patchedSide(const CliArgs& a, workspace::Workspace& work, const Game& rom,
                                const QString& patchPath) {
    const QByteArray content = readWholeFile(patchPath, MaxInput);
    const Bytes patch = toBytes(content);
    if (looksLikeIps(patch) || looksLikeBps(patch)) {
        if (looksLikeIps(patch))
            cliError("warning: an IPS patch does not say which ROM it was made for; applying " +
                     patchPath + " to " + rom.romPath + " all the same");
        // A BPS patch made for another ROM is refused by its source CRC.
        Bytes image = looksLikeIps(patch) ? applyIpsPatch(rom.Rom_Image, patch)
                                          : applyBpsPatch(rom.Rom_Image, patch);
        return readSide(readGameImage(std::move(image), patchPath, work.config, work.document.log),
                        rom.romPath + " + " + patchPath);
    }
    if (content.isEmpty() || (content[0] != '<' && !looksLikeTiledMap(content))) {
        cliError(patchPath + " is neither an IPS, a BPS, a patch file (.tpf) nor a Tiled map");
        return std::nullopt;
    }
    return importedSide(a, rom, patchPath, content);
}

// A level session on the side's image, to draw its levels as render does.
std::unique_ptr<LevelSession> sessionOn(const CliArgs& a, const Side& side) {
    auto session = std::make_unique<LevelSession>(a.value("--config-dir"));
    session->opener.writeAutoload = false;
    const qsizetype from = session->log.records().size();
    if (const auto failure = session->opener.loadImage(side.read.game.Rom_Image, side.name)) {
        cliPrintLog(session->log, from, 4, failure->logPosition);
        cliError(StatusLog::recordText(failure->logText(), 4));
        return nullptr;
    }
    return session;
}

// The report goes into dir, made when missing: every file of it or none.
bool writeReport(const CliArgs& a, const QString& dir, const RomComparison& c, const Side& before,
                 const Side& after, const QStringList& inputs) {
    std::unique_ptr<LevelSession> was = sessionOn(a, before), now = sessionOn(a, after);
    if (!was || !now) return false;
    const QList<QPair<QString, QByteArray>> files =
        compareReportFiles(c, {*was, before.name}, {*now, after.name});
    if (files.isEmpty()) return false;
    QList<QPair<QString, QByteArray>> placed;
    for (const auto& f : files) {
        placed.append({QDir(dir).filePath(f.first), f.second});
        if (!cliCheckOutput(a, placed.back().first, inputs)) return false;
    }
    const bool made = !QDir(dir).exists();
    if (made && !QDir().mkpath(dir)) {
        cliError("cannot make the folder " + dir);
        return false;
    }
    try {
        writeOutputFiles(placed, before.read.game.romPath);
    } catch (const RunError& e) {
        if (made) QDir().rmdir(dir); // only when nothing is left in it
        cliError(e.desc());
        return false;
    }
    return true;
}

int compare(const CliArgs& a) {
    const bool patched = a.values.contains("--patch");
    if (a.positional.size() != (patched ? 1 : 2)) {
        cliUsage("compare");
        return Failed;
    }
    std::unique_ptr<workspace::Workspace> work = cliMakeWorkspace(a);
    std::optional<Side> before = readRom(*work, a.positional[0]);
    if (!before) return Failed;
    std::optional<Side> after = patched
                                    ? patchedSide(a, *work, before->read.game, a.value("--patch"))
                                    : readRom(*work, a.positional[1]);
    if (!after) return Failed;
    const RomComparison c = compareGames(before->read.game, before->read.creditsBlock,
                                         after->read.game, after->read.creditsBlock, work->config);
    if (a.values.contains("--html")) {
        QStringList inputs = a.positional;
        if (patched) inputs << a.value("--patch");
        if (!writeReport(a, a.value("--html"), c, *before, *after, inputs)) return Failed;
    }
    QTextStream(stdout) << comparisonJson(c, before->name, after->name);
    return c.equal() ? Same : Differ;
}

int runCompare(const CliArgs& a) {
    cliNoUsageLine(); // 2 is this command's error status, not only a usage error
    try {
        return compare(a);
    } catch (const RunError& e) {
        cliError(e.desc());
        return Failed;
    } catch (const std::exception& e) {
        cliError(QString::fromUtf8(e.what()));
        return Failed;
    }
}

} // namespace

QUORVEL_CLI_COMMAND("compare",
                    "compare ROM OTHER.gb | ROM --patch FILE.ips|FILE.bps|FILE.tpf|FILE.tmx "
                    "[--html DIR] [--config-dir DIR]",
                    {"--patch", "--html"}, runCompare);
