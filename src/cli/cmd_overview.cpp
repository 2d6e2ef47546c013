// overview: every level of the ROM as a thumbnail with its label, grouped by
// zone, in one PNG picture.
#include "cli/cli_command.h"
#include "cli/cli_files.h"
#include "gfx/png_export.h"
#include "level/level_overview.h"
#include "workspace/level_session.h"

namespace {

constexpr int MaxZoom = 4; // at 4 a thumbnail is already 1024 pixels wide

int runOverview(const CliArgs& a) {
    if (a.positional.size() != 1 || !a.values.contains("-o")) return cliUsage("overview");
    int zoom = 1;
    if (!a.intValue("--zoom", zoom, false)) return CliUsage;
    if (zoom < 1 || zoom > MaxZoom) {
        cliError(QString("--zoom must lie between 1 and %1").arg(MaxZoom));
        return CliUsage;
    }
    const QString out = a.value("-o");
    // Checked before the ROM is opened, so a refused output path costs no loading or drawing.
    if (!cliCheckOutput(a, out, {a.positional[0]})) return CliError;
    auto session = cliOpenSession(a, a.positional[0]);
    if (!session) return CliError;
    LevelOverview overview(session->document, session->config, session->options,
                           session->levelChooser, session->levelView);
    // The zoom is set before anything is drawn; the thumbnails and the sheet are read only after
    // ensureDrawn.
    overview.setZoom(zoom);
    overview.ensureDrawn();
    QStringList missing;
    // A null thumbnail marks a level that failed to draw. Several tiles may show the same level,
    // so each number is listed once: failures at 3, 7 and 3 give "level 3, 7". One failure is
    // enough to stop the whole picture.
    for (const OverviewTile& t : overview.tiles())
        if (overview.thumbnail(t.level).isNull() && !missing.contains(QString::number(t.level)))
            missing << QString::number(t.level);
    if (!missing.isEmpty()) {
        cliError("level " + missing.join(", ") + " could not be drawn; nothing written");
        return CliError;
    }
    // The PNG is encoded in memory first, so a failed encoding returns before the output file is
    // touched.
    const QByteArray png = encodePng(overview.sheet());
    if (png.isEmpty()) {
        cliError("could not encode the picture");
        return CliError;
    }
    return cliWriteFile(out, png) ? CliOk : CliError;
}

} // namespace

QUORVEL_CLI_COMMAND("overview", "overview ROM [--zoom Z] -o FILE.png", {"--zoom", "-o"},
                    runOverview);
