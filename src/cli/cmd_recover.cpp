// recover: the ROM built from a recovery journal, as restoring it in the
// window and building would make it.
#include "cli/cli_command.h"
#include "cli/cli_files.h"
#include "core/rom_read.h"
#include "core/run_error.h"
#include "recovery/journal.h"
#include "rom/rom_layout.h"
#include "workspace/workspace.h"

namespace {

// Prints the records of level 4 from index from onwards, so errors logged before that point are
// not told again.
void reportErrors(const StatusLog& log, qsizetype from) {
    const QList<LogRecord> records = log.records();
    for (qsizetype i = from; i < records.size(); ++i)
        if (records[i].level == 4) cliError(records[i].text);
}

int runRecover(const CliArgs& a) {
    if (a.positional.size() != 1 || a.value("-o").isEmpty()) return cliUsage("recover");
    const QString journal = a.positional[0];
    JournalHeader header;
    try {
        header = readJournal(journal);
    } catch (const RunError& e) {
        cliError(e.desc());
        return CliError;
    }
    // An empty text lets the recovery go on. This is settled before a workspace is opened, so a
    // journal whose ROM does not fit costs no loading.
    const QString problem = journalRomProblem(header);
    if (!problem.isEmpty()) {
        cliError("cannot recover " + journal + ": " + problem);
        return CliError;
    }
    // The ROM path is known only from the journal's header, so this check has to come after
    // readJournal.
    if (!cliCheckOutput(a, a.value("-o"), {header.romPath, journal})) return CliError;
    std::unique_ptr<workspace::Workspace> e = cliOpenWorkspace(a, header.romPath);
    if (!e) return CliError;
    // The window takes the credits block when it opens a ROM; so does this command.
    Document& doc = e->document;
    if (doc.Credits_Text.empty() &&
        inRom(doc.game.Rom_Image, PatchPlaces::CreditsBlock, PatchPlaces::CreditsBlockSize))
        doc.Credits_Text = romSlice(doc.game.Rom_Image, PatchPlaces::CreditsBlock,
                                    PatchPlaces::CreditsBlockSize, "Credits");
    // Counted after the opening, so that a failure below reports what the restoring and building
    // logged and nothing earlier.
    const qsizetype from = doc.log.records().size();
    PatchOutputs out;
    out.rom = a.value("-o");
    // The build runs only if the restore succeeded; otherwise a ROM without the journal's edits
    // could be written. Either failure is told through the log.
    if (!restoreJournal(e->transfer, journal) || !e->build.build(out)) {
        reportErrors(doc.log, from);
        return CliError;
    }
    return CliOk;
}

} // namespace

QUORVEL_CLI_COMMAND("recover", "recover JOURNAL -o OUT.gb [--config-dir DIR]", {"-o"}, runRecover);
