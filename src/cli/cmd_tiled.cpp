// export-tiled: the whole game as a Tiled project folder.
#include "cli/cli_command.h"
#include "cli/cli_files.h"
#include "core/status_log.h"
#include "patchfile/tiled_project.h"
#include "workspace/workspace.h"

namespace {

int runExportTiled(const CliArgs& a) {
    if (a.positional.size() != 1 || !a.values.contains("-o")) return cliUsage("export-tiled");
    // Without --format the export is tmx. The spelling is compared exactly, so TMX is refused.
    const QString format = a.value("--format", "tmx");
    if (format != "tmx" && format != "json") {
        cliError("--format is tmx or json, not " + format);
        // cliUsage notes that the usage was shown, so main does not print it a second time for
        // this status.
        return cliUsage("export-tiled");
    }
    const QString dir = a.value("-o");
    if (!cliCheckOutput(a, dir, {a.positional[0]})) return CliError;
    std::unique_ptr<workspace::Workspace> e = cliOpenWorkspace(a, a.positional[0]);
    if (!e) return CliError;
    // Taken after the workspace is open, so that a failed export prints its own log records and
    // not those of the opening.
    const qsizetype from = e->document.log.records().size();
    // The test above left just two values, so whatever is not json here is tmx.
    const bool ok = e->tiledProject.exportGame(dir, format == "json" ? TiledProject::Format::Json
                                                                     : TiledProject::Format::Tmx);
    if (!ok) {
        cliPrintLog(e->document.log, from, 4);
        return CliError;
    }
    return CliOk;
}

} // namespace

QUORVEL_CLI_COMMAND("export-tiled",
                    "export-tiled ROM -o DIR [--format tmx|json] [--config-dir DIR]",
                    {"-o", "--format"}, runExportTiled);
