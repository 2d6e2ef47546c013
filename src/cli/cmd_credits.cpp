// credits and tilemap: the credits as text or picture, a tile map as a picture.
#include "cli/cli_command.h"
#include "cli/cli_files.h"
#include "core/rom_read.h"
#include "gfx/png_export.h"
#include "workspace/editor.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageWriter>
#include <QTextStream>

namespace {

// The picture in the format its file name asks for (PNG when it names none).
bool writePicture(const QImage& image, const QString& path) {
    QByteArray format = QFileInfo(path).suffix().toLower().toLatin1();
    if (format.isEmpty()) format = "png";
    if (!QImageWriter::supportedImageFormats().contains(format)) {
        cliError("cannot write pictures of type '" + QString::fromLatin1(format) + "'");
        return false;
    }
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
    std::unique_ptr<Editor> e = cliOpenEditor(a, a.positional[0]);
    if (!e) return CliError;
    Document& doc = e->document;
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
    CreditsEditor& credits = e->creditsEditor;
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
    std::unique_ptr<Editor> e = cliOpenEditor(a, a.positional[0]);
    if (!e) return CliError;
    if (!offersGlobals(e->document.game)) return CliError;
    const int total = e->config.getInt("overworld", "total", -1);
    if (n < 1 || n > total) {
        cliError(QString("no tile map %1: the catalogue lists %2").arg(n).arg(std::max(total, 0)));
        return CliError;
    }
    const StatusLog& log = e->document.log;
    const int logStart = int(log.records().size());
    e->tileMaps.selectMap(n - 1);
    printWarnings(log, logStart);
    return writePicture(e->tileMaps.state.tilemap2, a.value("-o")) ? CliOk : CliError;
}

} // namespace

QUORVEL_CLI_COMMAND("credits", "credits ROM [-o FILE.png] [--config-dir DIR]", {"-o"}, runCredits);
QUORVEL_CLI_COMMAND("tilemap", "tilemap ROM --map N -o FILE.png [--config-dir DIR]",
                    {"-o", "--map"}, runTileMap);
