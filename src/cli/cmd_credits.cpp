// credits and tilemap: the credits as text or picture, a tile map as a picture.
#include "cli/cli_command.h"
#include "cli/cli_files.h"
#include "core/rom_read.h"
#include "credits/credits_codec.h"
#include "credits/credits_editor.h"
#include "credits/credits_host.h"
#include "gfx/png_export.h"
#include "tilemap/tilemap_editor.h"
#include "workspace/batch_prompts.h"
#include "workspace/level_session.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageWriter>
#include <QTextStream>

namespace {

// The credits and the tile maps draw with the palettes of the level view, as
// in the window: a level session with the credits and tile-map editors on it.
class GlobalsSession : private CreditsHost {
public:
    explicit GlobalsSession(const QString& configDir) : session(configDir) {
        // The window shows a newly opened ROM's credits; so does this.
        QObject::connect(&session.opener, &RomOpener::creditsReplaced, &credits,
                         &CreditsEditor::showNewBlock);
    }

    LevelSession session;
    LevelGraphics& gfx = session.levelView.gfx;
    CreditsEditor credits{session.document, *this, gfx.palette3, gfx.Tile_Palette};
    TileMapEditor tileMaps{session.document,    session.config, gfx.pictures,
                           gfx.special_blocks1, gfx.palette2,   gfx.Tile_Palette};

private:
    Prompts& prompts() override { return prompts_; }

    BatchPrompts prompts_{session.log, &session};
};

// Opens the ROM; nullptr (message printed) when it failed.
std::unique_ptr<GlobalsSession> openGlobals(const CliArgs& a) {
    if (!cliRomGiven(a.positional[0])) return nullptr;
    auto globals = std::make_unique<GlobalsSession>(a.value("--config-dir"));
    LevelSession& s = globals->session;
    if (!cliLoadRom(s.opener, s.log, a.positional[0])) return nullptr;
    return globals;
}

// The picture in the format its file name asks for (PNG when it names none).
bool writePicture(const QImage& image, const QString& path) {
    // The suffix is lowercased to match Qt's format names: "a.PNG" gives png, and a name without a
    // suffix falls back to png as well.
    QByteArray format = QFileInfo(path).suffix().toLower().toLatin1();
    if (format.isEmpty()) format = "png";
    if (!QImageWriter::supportedImageFormats().contains(format)) {
        cliError("cannot write pictures of type '" + QString::fromLatin1(format) + "'");
        return false;
    }
    // The picture is encoded in memory first, so a failed encoding is noticed as empty data before
    // the output file is touched.
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    if (format == "png")
        data = encodePng(image);
    else
        image.save(&buffer, format.constData());
    if (data.isEmpty()) {
        cliError("cannot encode the picture as " + QString::fromLatin1(format));
        return false;
    }
    return cliWriteFile(path, data);
}

// Credits and tile maps exist only for the game with level headers.
bool offersGlobals(const Game& game) {
    if (game.isTumbo()) return true;
    cliError("credits and tile maps are not offered for " +
             (game.Game_Name.isEmpty() ? QString("this ROM") : game.Game_Name));
    return false;
}

// Warnings the drawing left in the log, on stderr.
void printWarnings(const StatusLog& log, int from) {
    cliPrintLog(log, from, 3);
}

int runCredits(const CliArgs& a) {
    if (a.positional.size() != 1) return cliUsage("credits");
    if (a.values.contains("-o") && !cliCheckOutput(a, a.value("-o"), {a.positional[0]}))
        return CliError;
    std::unique_ptr<GlobalsSession> g = openGlobals(a);
    if (!g) return CliError;
    Document& doc = g->session.document;
    if (!offersGlobals(doc.game)) return CliError;
    if (doc.Credits_Text.empty()) {
        try {
            doc.Credits_Text = readCreditsBlock(doc.game.Rom_Image);
        } catch (const RunError& err) {
            cliError(err.desc());
            return CliError;
        }
    }
    const int logStart = int(doc.log.records().size());
    CreditsEditor& credits = g->credits;
    if (a.values.contains("-o")) {
        credits.graphicsTabShown();
        printWarnings(doc.log, logStart);
        return writePicture(credits.state.credits1, a.value("-o")) ? CliOk : CliError;
    }
    credits.textTabShown();
    QString text = credits.state.credits_Text1;
    QTextStream(stdout) << text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return CliOk;
}

int runTileMap(const CliArgs& a) {
    if (a.positional.size() != 1 || !a.values.contains("-o")) return cliUsage("tilemap");
    int n = 0;
    if (!a.intValue("--map", n)) return CliUsage;
    if (!cliCheckOutput(a, a.value("-o"), {a.positional[0]})) return CliError;
    std::unique_ptr<GlobalsSession> g = openGlobals(a);
    if (!g) return CliError;
    LevelSession& s = g->session;
    if (!offersGlobals(s.game)) return CliError;
    const int total = s.config.getInt("overworld", "total", -1);
    if (n < 1 || n > total) {
        cliError(QString("no tile map %1: the catalogue lists %2").arg(n).arg(std::max(total, 0)));
        return CliError;
    }
    const int logStart = int(s.log.records().size());
    g->tileMaps.selectMap(n - 1);
    printWarnings(s.log, logStart);
    return writePicture(g->tileMaps.state.tilemap2, a.value("-o")) ? CliOk : CliError;
}

} // namespace

QUORVEL_CLI_COMMAND("credits", "credits ROM [-o FILE.png] [--config-dir DIR]", {"-o"}, runCredits);
QUORVEL_CLI_COMMAND("tilemap", "tilemap ROM --map N -o FILE.png [--config-dir DIR]",
                    {"-o", "--map"}, runTileMap);
