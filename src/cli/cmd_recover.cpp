// recover: the ROM built from a recovery journal, as restoring it in the
// window and building would make it.
#include "cli/cli_command.h"
#include "cli/cli_files.h"
#include "workspace/editor.h"
#include "core/rom_read.h"
#include "core/run_error.h"
#include "recovery/journal.h"
#include "rom/rom_layout.h"

namespace {

void reportErrors(const Editor& e, qsizetype from) {
    const QList<LogRecord> records = e.log.records();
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
    const QString problem = journalRomProblem(header);
    if (!problem.isEmpty()) {
        cliError("cannot recover " + journal + ": " + problem);
        return CliError;
    }
    if (!cliCheckOutput(a, a.value("-o"), {header.romPath, journal})) return CliError;
    std::unique_ptr<Editor> e = cliOpenEditor(a, header.romPath);
    if (!e) return CliError;
    // The window takes the credits block when it opens a ROM; so does this command.
    if (e->Credits_Text.empty() &&
        inRom(e->game.Rom_Image, PatchPlaces::CreditsBlock, PatchPlaces::CreditsBlockSize))
        e->Credits_Text = romSlice(e->game.Rom_Image, PatchPlaces::CreditsBlock,
                                   PatchPlaces::CreditsBlockSize, "Credits");
    const qsizetype from = e->log.records().size();
    PatchOutputs out;
    out.rom = a.value("-o");
    if (!restoreJournal(e->transfer, journal) || !e->build.build(out)) {
        reportErrors(*e, from);
        return CliError;
    }
    return CliOk;
}

} // namespace

QUORVEL_CLI_COMMAND("recover", "recover JOURNAL -o OUT.gb [--config-dir DIR]", {"-o"}, runRecover);
