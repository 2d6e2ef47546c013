// credits and tilemap: the credits as text or picture, a tile map as a picture.
#include "cli/cli_command.h"
#include "cli/cli_files.h"
#include "workspace/editor.h"
#include "core/rom_read.h"
#include "gfx/png_export.h"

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
bool offersGlobals(const Editor& e) {
    if (e.game.isTumbo()) return true;
    cliError("credits and tile maps are not offered for " +
             (e.game.Game_Name.isEmpty() ? QString("this ROM") : e.game.Game_Name));
    return false;
}

// Warnings the drawing left in the log, on stderr.
void printWarnings(const Editor& e, int from) {
    cliPrintLog(e, from, 3);
}

int runCredits(const CliArgs& a) {
    if (a.positional.size() != 1) return cliUsage("credits");
    if (a.values.contains("-o") && !cliCheckOutput(a, a.value("-o"), {a.positional[0]}))
        return CliError;
    std::unique_ptr<Editor> e = cliOpenEditor(a, a.positional[0]);
    if (!e) return CliError;
    if (!offersGlobals(*e)) return CliError;
    if (e->Credits_Text.empty()) {
        try {
            e->Credits_Text = readCreditsBlock(e->game.Rom_Image);
        } catch (const RunError& err) {
            cliError(err.desc());
            return CliError;
        }
    }
    const int logStart = int(e->log.records().size());
    if (a.values.contains("-o")) {
        e->Show_Credits_Graphics_Tab();
        printWarnings(*e, logStart);
        return writePicture(e->credits.credits1, a.value("-o")) ? CliOk : CliError;
    }
    e->Show_Credits_Text_Tab();
    QString text = e->credits.credits_Text1;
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
    if (!offersGlobals(*e)) return CliError;
    const int total = e->config.getInt("overworld", "total", -1);
    if (n < 1 || n > total) {
        cliError(QString("no tile map %1: the catalogue lists %2").arg(n).arg(std::max(total, 0)));
        return CliError;
    }
    const int logStart = int(e->log.records().size());
    e->tileMaps.selectMap(n - 1);
    printWarnings(*e, logStart);
    return writePicture(e->tilemap.tilemap2, a.value("-o")) ? CliOk : CliError;
}

} // namespace

QUORVEL_CLI_COMMAND("credits", "credits ROM [-o FILE.png] [--config-dir DIR]", {"-o"}, runCredits);
QUORVEL_CLI_COMMAND("tilemap", "tilemap ROM --map N -o FILE.png [--config-dir DIR]",
                    {"-o", "--map"}, runTileMap);
