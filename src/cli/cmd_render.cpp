// Pictures and level objects of one level, as the editor draws them, on a
// level session (no editing state):
// render, tiles, blocks, sprites, borders.
#include "cli/cli_command.h"
#include "cli/cli_files.h"
#include "gfx/png_export.h"
#include "workspace/level_session.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>
#include <algorithm>

namespace {

// Opens the ROM and checks --level; nullptr (message printed) on failure.
// These commands only draw: a level session is all they need.
std::unique_ptr<LevelSession>
openForLevel(const CliArgs& a, const QString& command, int& level,
             const std::function<void(LevelSession&)>& beforeLoad = {}) {
    if (a.positional.size() != 1) {
        cliUsage(command);
        return nullptr;
    }
    if (!a.intValue("--level", level)) return nullptr;
    auto session = cliOpenSession(a, a.positional[0], beforeLoad);
    if (!session || !cliCheckLevel(session->game, level)) return nullptr;
    return session;
}

// An unusual palette byte is logged as an error, yet the game (and the
// picture) then uses its fallback tile group: nothing is missing from the
// picture, so it does not stop one.
int countPaletteNotes(const StatusLog& log, qsizetype from) {
    const QList<LogRecord> records = log.records();
    int notes = 0;
    for (qsizetype i = from; i < records.size(); ++i)
        if (records[i].level == 4 && records[i].text.contains("weird palette header: ")) ++notes;
    return notes;
}

// Loads the level as choosing it in the level list does. The window shows an
// empty map when the map cannot be read; a picture of the level needs the map.
// With pictures, what the load warned of goes to stderr, and an error (tiles
// or blocks past the end of the ROM) means the picture is not the level's:
// nothing is written then.
bool loadLevel(LevelSession& session, int level, bool needMap = false, bool picture = false) {
    const StatusLog& log = session.log;
    const qsizetype before = log.records().size();
    session.levelView.Load_Level(level, 1);
    const bool mapRead = !session.game.Levels[size_t(level)].Map_Data.empty();
    const bool loaded = session.game.CL == level && (mapRead || !needMap);
    if (loaded) {
        const int errors = cliPrintLog(log, before, 3);
        return !picture || errors == countPaletteNotes(log, before);
    }
    if (cliPrintLog(log, before, 4) == 0)
        cliError(QString("level %1 could not be loaded").arg(level));
    return false;
}

// Band by band: at zoom 32 the whole view would be 50 MB of 32-bit colour.
QByteArray levelViewPng(LevelSession& session, int zoom) {
    LevelView& levelView = session.levelView;
    const QSize view = levelView.mapViewSize(zoom);
    return encodePng(view, [&](QImage& band, int top) {
        levelView.renderMapViewOnce(band, QPoint(0, 0), QRect(0, top, view.width(), band.height()),
                                    zoom);
    });
}

bool writePng(const CliArgs& a, const QByteArray& png) {
    const QString out = a.value("-o");
    if (!cliCheckOutput(a, out, {a.positional[0]})) return false;
    if (png.isEmpty()) {
        cliError("could not encode the picture");
        return false;
    }
    return cliWriteFile(out, png);
}

// A picture that fits into size x size pixels (its longer side is size): the
// smallest zoom at which the view is at least that big, then shrunk smoothly.
// For thumbnails, so the level is drawn no bigger than it has to be.
QImage fittedPicture(LevelSession& session, int size) {
    LevelView& view = session.levelView;
    const QSize full = view.mapViewSize(session.zoom);
    const int longer = std::max(full.width(), full.height()) / std::max(1, session.zoom);
    session.zoom = std::clamp((size + longer - 1) / std::max(1, longer), 1, 32);
    QImage picture(view.mapViewSize(session.zoom), QImage::Format_RGB32);
    view.renderMapViewOnce(picture, QPoint(0, 0), picture.rect(), session.zoom);
    if (picture.width() <= size && picture.height() <= size) return picture;
    return picture.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

int runRender(const CliArgs& a) {
    if (!a.values.contains("-o")) return cliUsage("render");
    int zoom = 16;
    if (!a.intValue("--zoom", zoom, false)) return CliUsage;
    if (zoom < 1 || zoom > 32) {
        cliError("--zoom must lie between 1 and 32");
        return CliUsage;
    }
    int size = 0;
    if (!a.intValue("--size", size, false)) return CliUsage;
    if (a.values.contains("--size")) {
        if (a.values.contains("--zoom")) {
            cliError("--size and --zoom exclude each other");
            return CliUsage;
        }
        if (size < 1 || size > 8192) {
            cliError("--size must lie between 1 and 8192");
            return CliUsage;
        }
    }
    int level = 0;
    // Set before the ROM's first level is drawn, and again after the load
    // (a second-game ROM turns borders off for good).
    auto setOptions = [&](LevelSession& s) {
        s.options.displaySprites = !a.has("--no-sprites");
        s.options.borders = !a.has("--no-borders") && s.options.bordersEnabled;
        s.options.smoothShrink = a.has("--smooth");
        s.zoom = zoom;
    };
    auto session = openForLevel(a, "render", level, setOptions);
    if (!session) return CliError;
    setOptions(*session);
    if (!loadLevel(*session, level, true, true)) return CliError;
    if (size > 0) return writePng(a, encodePng(fittedPicture(*session, size))) ? CliOk : CliError;
    return writePng(a, levelViewPng(*session, zoom)) ? CliOk : CliError;
}

int runSheet(const CliArgs& a, const QString& command, bool blocks) {
    if (!a.values.contains("-o")) return cliUsage(command);
    int level = 0;
    auto session = openForLevel(a, command, level);
    if (!session || !loadLevel(*session, level, false, true)) return CliError;
    const LevelGraphics& gfx = session->levelView.gfx;
    return writePng(a, encodePng(blocks ? gfx.Blocks1 : gfx.Tiles1)) ? CliOk : CliError;
}

void printJson(const QJsonDocument& doc) {
    QTextStream(stdout) << doc.toJson(QJsonDocument::Indented);
}

int runSprites(const CliArgs& a) {
    int level = 0;
    auto session = openForLevel(a, "sprites", level);
    if (!session) return CliError;
    if (!session->game.hasHeaders()) {
        cliError(session->game.Game_Name + " has no sprites: its ROM has no level-header table");
        return CliError;
    }
    session->options.displaySprites = true;
    if (!loadLevel(*session, level)) return CliError;
    QJsonArray list;
    for (const Sprite_Entry& e : session->document.sprites.Sprite_List)
        list.append(QJsonObject{{"x", e.X}, {"y", e.Y}, {"type", e.type()}});
    printJson(QJsonDocument(list));
    return CliOk;
}

int runBorders(const CliArgs& a) {
    int level = 0;
    auto session = openForLevel(a, "borders", level);
    if (!session) return CliError;
    const Level_Info& info = session->game.Levels[size_t(level)];
    auto table = [](const Bytes& bytes) {
        QJsonArray out;
        for (size_t s = 0; s < 48; ++s)
            out.append(s < bytes.size() ? int(bytes[s]) : 0);
        return out;
    };
    printJson(QJsonDocument(
        QJsonObject{{"border", table(info.Border_Data)}, {"warp", table(info.Warp_Data)}}));
    return CliOk;
}

} // namespace

QByteArray cliRenderLevel(LevelSession& session, int level) {
    session.options.displaySprites = true;
    session.options.borders = session.options.bordersEnabled;
    session.options.smoothShrink = false;
    if (!loadLevel(session, level, true, true)) return {};
    return levelViewPng(session, session.zoom);
}

QUORVEL_CLI_COMMAND("render",
                    "render ROM --level N [--zoom Z | --size N] [--smooth] [--no-sprites] "
                    "[--no-borders] -o FILE.png",
                    {"--level", "--zoom", "--size", "-o"}, runRender);
QUORVEL_CLI_COMMAND("tiles", "tiles ROM --level N -o FILE.png", {"--level", "-o"},
                    [](const CliArgs& a) { return runSheet(a, "tiles", false); });
QUORVEL_CLI_COMMAND("blocks", "blocks ROM --level N -o FILE.png", {"--level", "-o"},
                    [](const CliArgs& a) { return runSheet(a, "blocks", true); });
QUORVEL_CLI_COMMAND("sprites", "sprites ROM --level N", {"--level"}, runSprites);
QUORVEL_CLI_COMMAND("borders", "borders ROM --level N", {"--level"}, runBorders);
