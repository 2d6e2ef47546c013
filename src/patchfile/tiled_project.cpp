// File > Export to Tiled: every level of the game into one folder.
#include "patchfile/tiled_project.h"

#include "core/input_file.h"
#include "core/run_error.h"
#include "core/status_log.h"
#include "doc/document.h"
#include "doc/sprite_state.h"
#include "gfx/level_graphics.h"
#include "level/level_chooser.h"
#include "patch/output_file.h"
#include "patchfile/picture_file.h"
#include "patchfile/tiled_import.h"
#include "patchfile/tiled_level.h"
#include "patchfile/tiled_map.h"
#include "patchfile/tiled_project_files.h"
#include "patchfile/tmx_format.h"
#include "patchfile/transfer.h"
#include "patchfile/transfer_host.h"
#include "rom/level_info.h"
#include "rom/rom_layout.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace {

// Writes the game's levels as Tiled maps with shared tilesets, a world and a project file, and
// turns chosen paths back into map data for import. Both exports draw through the one shared game
// state: they store the working sprites, load a level so that its pictures are current, write its
// tilesets and then its map, and afterwards reload the level that was shown, also after a
// RunError. Import resolves the paths to map files, then reads them, and hands them to Transfer
// only when no problem was collected.
constexpr int MapWidthPixels = 16 * Map_Width, MapHeightPixels = 16 * Map_Height;

// A tileset named by what it shows: levels with the same tiles, palette and
// block data draw the same picture, so they share the file, and an unchanged
// level keeps its name from one export to the next.
class TilesetWriter {
public:
    // keepExisting: a tileset already in the folder stays as it is (its name
    // is its picture's hash; the designer may have given it properties).
    TilesetWriter(const QDir& dir, TiledProject::Format format, const QString& romPath,
                  bool keepExisting = false)
        : dir_(dir), json_(format == TiledProject::Format::Json), romPath_(romPath),
          keepExisting_(keepExisting) {}

    // Returns the tileset's file name, which the map then refers to. The caller's shape supplies
    // the layout; name and image are filled in here.
    QString write(const QString& kind, const QImage& picture, TilesetFile shape) {
        const QByteArray png = encodePicture(picture, "x.png");
        if (png.isEmpty())
            throw RunError("The " + kind + " picture cannot be encoded", ErrNum::FileAccess);
        // The name carries ten hex digits, 40 bits, of the hash of the encoded PNG. The shape is
        // not part of it, so each kind must keep to one shape, or two different tilesets would
        // share a name.
        const QString hash =
            QCryptographicHash::hash(png, QCryptographicHash::Sha256).toHex().left(10);
        shape.name = kind + "-" + hash;
        shape.image = shape.name + ".png";
        const QString file = shape.name + (json_ ? ".tsj" : ".tsx");
        if (written_.contains(file)) return file;
        // Picture and tileset file are tested separately, so when only one of the pair is in the
        // folder, only the other is written.
        if (!keepExisting_ || !dir_.exists(shape.image))
            writeOutputFile(dir_.filePath(shape.image), png, romPath_);
        if (!keepExisting_ || !dir_.exists(file))
            writeOutputFile(dir_.filePath(file), json_ ? makeTsj(shape) : makeTsx(shape), romPath_);
        // Remembered only after both writes, so a write that throws does not leave the name marked
        // as done.
        written_.insert(file);
        return file;
    }

private:
    QDir dir_;
    bool json_;
    QString romPath_;
    bool keepExisting_;
    // File names this writer has dealt with. It lives for one export, so the next export starts
    // empty.
    QSet<QString> written_;
};

// Level n, drawn already, as its map holds it.
TmxLevel tiledLevel(Transfer& transfer, int n, TilesetWriter& tilesets) {
    // The two pictures come from whatever level was drawn last, not from n, so the caller must
    // have loaded n first or the map gets another level's graphics.
    const Game& game = transfer.game;
    TmxLevel t = tmxLevelOf(game, n);
    t.typedProperties = true;
    t.blocksTileset = tilesets.write("blocks", transfer.gfx.Blocks1, {});
    // A game without sprites never draws the sheet (see exportTmx).
    QImage sheet = transfer.sprites.sprites2;
    // Filling detaches this copy, so the transfer's own sheet stays untouched. A uniform sheet
    // also keeps leftover pixels out of the hash, and so out of the file name.
    if (!game.hasHeaders()) sheet.fill(Qt::black);
    t.spritesTileset = tilesets.write("sprites", sheet, {{}, {}, 32, 8, 256, 512, true});
    return t;
}

} // namespace

TiledProject::TiledProject(Transfer& transfer, LevelChooser& chooser)
    : transfer_(transfer), chooser_(chooser) {}

// Level 5 gives "level-5.tmj" for Json and "level-5.tmx" for Tmx.
QString TiledProject::mapFileName(int level, Format format) {
    return QString("level-%1.%2").arg(level).arg(format == Format::Json ? "tmj" : "tmx");
}

// A level listed by several zones stays in the first. With valid levels 0, 3, 4 and 7 and zones
// listing 3, 4 and 4, 7, the rows are 3, 4 then 7 then 0.
QList<QList<int>> TiledProject::levelRows() {
    const Game& game = transfer_.game;
    QList<QList<int>> rows;
    QSet<int> placed;
    for (int zone = 0; zone < chooser_.lists.zoneNames.size(); ++zone) {
        QList<int> row;
        try {
            for (const ZoneEntry& e : chooser_.zoneEntries(zone))
                if (e.level >= 0 && game.validLevel(e.level) && !placed.contains(e.level)) {
                    row << e.level;
                    placed.insert(e.level);
                }
        } catch (const RunError&) { // a zone the configuration cannot list: its levels go last
        }
        // A zone that adds no level gets no row, so the world has no empty band for it.
        if (!row.isEmpty()) rows << row;
    }
    QList<int> rest;
    for (int n = 0; n < tableLevelCount(game); ++n)
        if (game.validLevel(n) && !placed.contains(n)) rest << n;
    if (!rest.isEmpty()) rows << rest;
    return rows;
}

bool TiledProject::exportGame(const QString& dir, Format format) {
    Game& game = transfer_.game;
    TransferHost& host = transfer_.host;
    if (!game.loaded()) {
        transfer_.log.Status("Export to Tiled: no ROM is open", 4);
        return false;
    }
    const int shown = game.CL;
    try {
        if (!QDir().mkpath(dir))
            throw RunError("Cannot create the folder " + dir, ErrNum::FileAccess);
        const QDir d(dir);
        // Must come before the loop, because loadLevel changes which level is current.
        host.storeSprites(); // the working list of the level shown belongs in its map
        TilesetWriter tilesets(d, format, game.romPath);
        std::vector<WorldMap> world;
        QList<int> levels;
        const QList<QList<int>> rows = levelRows();
        for (qsizetype row = 0; row < rows.size(); ++row)
            for (qsizetype column = 0; column < rows[row].size(); ++column) {
                const int n = rows[row][column];
                host.loadLevel(n); // draws the level's blocks and sprite pictures
                // The current level is compared because a load that did not take would put another
                // level's pictures and data under n's name.
                if (game.CL != n)
                    throw RunError(QString("Level %1 could not be loaded").arg(n),
                                   ErrNum::InvalidCall);
                const TmxLevel t = tiledLevel(transfer_, n, tilesets);
                const QString file = mapFileName(n, format);
                writeOutputFile(d.filePath(file),
                                format == Format::Json ? makeTiledJson(t) : makeTmx(t),
                                game.romPath);
                // A map's place is its row and column times the map size: column 2 of row 1 sits
                // two map widths right and one map height down.
                world.push_back({file, int(column) * MapWidthPixels, int(row) * MapHeightPixels,
                                 MapWidthPixels, MapHeightPixels});
                levels << n;
            }
        // Written after the maps, so the world names files that already exist. A failure in the
        // loop leaves the maps written so far but does not touch the world file.
        writeOutputFile(d.filePath(WorldFile), makeWorld(world), game.romPath);
        writeOutputFile(d.filePath(ProjectFile),
                        makeTiledProject(tiledSpriteTypeNames(game.spriteNames)), game.romPath);
        if (game.validLevel(shown)) host.loadLevel(shown);
        transfer_.log.Status(
            QString("Exported %1 levels to Tiled in %2").arg(world.size()).arg(dir), 2);
        // Called inside the try and after the shown level is back: a RunError thrown by the
        // callback is logged and makes the export return false.
        if (format == Format::Tmx && tmxExported_) tmxExported_(dir, levels);
        return true;
    } catch (const RunError& e) {
        if (game.validLevel(shown)) host.loadLevel(shown);
        transfer_.log.Error_Handler("Export_Tiled", e.desc(), e.number());
        return false;
    }
}

// Leaves the world and project files alone and does not call the export callback.
bool TiledProject::writeLevel(const QString& dir, int level) {
    Game& game = transfer_.game;
    TransferHost& host = transfer_.host;
    const int shown = game.CL;
    try {
        if (!game.loaded() || !game.validLevel(level))
            throw RunError(QString("Level %1 is not in the game").arg(level), ErrNum::InvalidCall);
        const QDir d(dir);
        host.storeSprites(); // as exportGame: the level drawn afresh, as the whole export draws it
        host.loadLevel(level);
        if (game.CL != level)
            throw RunError(QString("Level %1 could not be loaded").arg(level), ErrNum::InvalidCall);
        // Existing tilesets are kept here, unlike in exportGame, which rewrites them.
        TilesetWriter tilesets(d, Format::Tmx, game.romPath, true);
        const TmxLevel t = tiledLevel(transfer_, level, tilesets);
        writeOutputFile(d.filePath(mapFileName(level, Format::Tmx)), makeTmx(t), game.romPath);
        if (game.validLevel(shown)) host.loadLevel(shown);
        return true;
    } catch (const RunError& e) {
        if (game.validLevel(shown)) host.loadLevel(shown);
        transfer_.log.Error_Handler("Export_Tiled", e.desc(), e.number());
        return false;
    }
}

// File > Import from Tiled: maps, worlds and exported folders.
namespace {

// 16,777,216 bytes, the limit passed for each world and each map file.
constexpr qint64 MaxTiledFile = 16 << 20;

bool isWorld(const QString& path) {
    return path.endsWith(".world", Qt::CaseInsensitive);
}

} // namespace

// Turns one chosen path into map files. A path that is neither a folder nor a world comes back
// unexamined; a missing file shows up when importFiles reads it.
QStringList TiledProject::mapsOf(const QString& path, QStringList& problems) {
    QString file = path;
    const QFileInfo info(path);
    if (info.isDir()) {
        const QStringList worlds = QDir(path).entryList({"*.world"}, QDir::Files, QDir::Name);
        if (worlds.size() != 1) {
            problems << QString("%1: the folder holds %2 .world files; name the one to import")
                            .arg(path)
                            .arg(worlds.size());
            return {};
        }
        file = QDir(path).filePath(worlds.front());
    }
    if (!isWorld(file)) return {file};
    // Noted for the name of the undo step, so choosing a folder names the step after the world
    // inside it.
    worlds_ << QFileInfo(file).fileName();
    const InputFile in = readInputFile(file, MaxTiledFile);
    if (!in.ok()) {
        problems << file + ": " + in.message;
        return {};
    }
    QStringList maps;
    try {
        // Map names in a world are relative to the world's own folder, not to the working
        // directory.
        const QDir dir = QFileInfo(file).absoluteDir();
        for (const QString& m : readWorldMaps(in.data, QFileInfo(file).fileName()))
            maps << QDir::cleanPath(dir.filePath(m));
    } catch (const TiledError& e) {
        problems << e.text();
    }
    return maps;
}

bool TiledProject::importFiles(const QStringList& paths) {
    StatusLog& log = transfer_.log;
    if (paths.isEmpty()) return false;
    QStringList problems, files;
    // The list is a member and would otherwise still hold the worlds of the previous import.
    worlds_.clear();
    for (const QString& p : paths)
        files << mapsOf(p, problems);
    // Each level takes one map: more maps than levels cannot all go in, and
    // are not read.
    // A file named twice is told as such by the import.
    QSet<QString> distinct;
    // Only the count uses absolute paths without repeats: with 10 levels, 11 paths of which two
    // name the same file count as 10 and pass.
    for (const QString& f : files)
        distinct.insert(QFileInfo(f).absoluteFilePath());
    const int levels = tableLevelCount(transfer_.game);
    // Without a loaded game there is no level count to hold the maps against, so this test is
    // skipped.
    if (transfer_.game.loaded() && distinct.size() > levels)
        problems << QString("%1 maps for the %2 levels of the game; each level takes one map")
                        .arg(distinct.size())
                        .arg(levels);
    QList<std::pair<QString, QByteArray>> maps;
    // The choice of list is made once, before the loop: earlier problems mean no map is read,
    // while a file that fails here does not stop the rest from being tried.
    for (const QString& f : problems.isEmpty() ? files : QStringList()) {
        const InputFile in = readInputFile(f, MaxTiledFile);
        if (!in.ok())
            problems << f + ": " + in.message;
        else
            maps.append({f, in.data});
    }
    if (!problems.isEmpty()) {
        for (const QString& p : problems)
            log.Status(p, 4);
        log.Status("Import from Tiled: nothing was imported", 4);
        return false;
    }
    // The undo step is named for what was chosen: one world, one map, or how many maps.
    const QString step = worlds_.size() == 1 && paths.size() == 1 ? worlds_.front()
                         : maps.size() == 1 ? QFileInfo(maps.front().first).fileName()
                                            : QString("%1 Tiled maps").arg(maps.size());
    // One world chosen together with a single map of two gives a counted step name, since the
    // world's name is used only when it was the sole path.
    return transfer_.importTiledMaps(maps, step);
}
