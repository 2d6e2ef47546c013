// Opening a ROM for the command line, and the file checks of its commands.
#include "cli/cli_command.h"
#include "cli/cli_files.h"
#include "core/input_file.h"
#include "core/output_guard.h"
#include "rom/rom_layout.h"
#include "workspace/level_session.h"
#include "workspace/workspace.h"

#include <QCoreApplication>

// Without --config-dir the value is an empty string, which is handed on as it is.
std::unique_ptr<workspace::Workspace> cliMakeWorkspace(const CliArgs& args) {
    return std::make_unique<workspace::Workspace>(QString(), args.value("--config-dir"));
}

// The order matters: the ROM name is checked before anything is built, and beforeLoad runs before
// the load so that its options already apply there. On a failed load the unique_ptr destroys the
// half-set-up workspace.
std::unique_ptr<workspace::Workspace>
cliOpenWorkspace(const CliArgs& args, const QString& romPath,
                 const std::function<void(workspace::Workspace&)>& beforeLoad) {
    if (!cliRomGiven(romPath)) return nullptr;
    std::unique_ptr<workspace::Workspace> work = cliMakeWorkspace(args);
    if (beforeLoad) beforeLoad(*work);
    if (!cliLoadRom(work->romOpener, work->document.log, romPath)) return nullptr;
    return work;
}

std::unique_ptr<LevelSession> cliOpenSession(const CliArgs& args, const QString& romPath,
                                             const std::function<void(LevelSession&)>& beforeLoad) {
    if (!cliRomGiven(romPath)) return nullptr;
    auto session = std::make_unique<LevelSession>(args.value("--config-dir"));
    if (beforeLoad) beforeLoad(*session);
    if (!cliLoadRom(session->opener, session->log, romPath)) return nullptr;
    return session;
}

bool cliRomGiven(const QString& romPath) {
    if (!romPath.isEmpty()) return true;
    cliError("no ROM given");
    return false;
}

// writeAutoload stays off on the opener afterwards, so later loads through it do not write the
// path either.
bool cliLoadRom(RomOpener& opener, const StatusLog& log, const QString& romPath) {
    // The command line only reads: a failed load must not clear the window's autoload path.
    opener.writeAutoload = false;
    // Marks the end of the log before loading, so that older records are not printed as errors of
    // this load.
    const qsizetype before = log.records().size();
    const std::optional<GameReadError> failure = opener.load(romPath);
    if (!failure) return true;
    // Errors met on the way (a broken INI value, a header table cut short)
    // come before the one that stopped the load.
    cliPrintLog(log, before, 4, failure->logPosition);
    cliError(StatusLog::recordText(failure->logText(), 4));
    return false;
}

// Prints the records from `from` up to but not including `to`. With 10 records, from 7 and to -1,
// it looks at 7, 8 and 9. `from` is not checked and must not be negative. With minLevel 3 warnings
// are printed too, but only level 4 counts in the result.
int cliPrintLog(const StatusLog& log, qsizetype from, int minLevel, qsizetype to) {
    const QList<LogRecord> records = log.records();
    if (to < 0 || to > records.size()) to = records.size();
    int errors = 0;
    for (qsizetype i = from; i < to; ++i) {
        if (records[i].level < minLevel) continue;
        cliError(records[i].text);
        if (records[i].level == 4) ++errors;
    }
    return errors;
}

bool cliCheckLevel(const Game& game, int level) {
    const int count = tableLevelCount(game);
    if (level >= 0 && level < count && game.validLevel(level)) return true;
    // An empty table gets its own message, as count - 1 would otherwise give the range "0 to -1".
    cliError(count == 0 ? QString("level %1: the ROM's level table is empty (see info)").arg(level)
                        : QString("level %1 is not a level of the table (0 to %2; see info)")
                              .arg(level)
                              .arg(count - 1));
    return false;
}

// On failure `out` keeps its old content. The too-big message is printed as it stands; the others
// get "cannot read " in front.
bool cliReadFile(const QString& path, QByteArray& out, qint64 maxSize) {
    InputFile in = readInputFile(path, maxSize);
    if (!in.ok()) {
        cliError(in.error == InputFileError::TooBig ? in.message : "cannot read " + in.message);
        return false;
    }
    out = std::move(in.data);
    return true;
}

bool cliCheckOutput(const CliArgs& args, const QString& output, const QStringList& inputs) {
    // The folder the command's workspace or level session reads.
    QString configDir = args.value("--config-dir");
    // applicationDirPath needs the application object to exist, so this must run after main has
    // created it.
    if (configDir.isEmpty()) configDir = QCoreApplication::applicationDirPath() + "/config";
    // An empty answer means no conflict; otherwise it is the reason, which goes into the message.
    const QString why = outputConflict(output, inputs, {configDir, Config::userDir()});
    if (why.isEmpty()) return true;
    cliError("refusing to write " + output + ": " + why);
    return false;
}
