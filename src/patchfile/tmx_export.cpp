// A level for Tiled: the map, its block tileset and its sprites.
#include "patchfile/transfer.h"

#include "core/run_error.h"
#include "doc/document.h"
#include "doc/sprite_state.h"
#include "gfx/level_graphics.h"
#include "patch/output_file.h"
#include "patchfile/picture_file.h"
#include "patchfile/tiled_import.h"
#include "patchfile/tmx_format.h"
#include "patchfile/transfer_host.h"
#include "rom/rom_layout.h"

#include <QDir>

bool Transfer::exportTmx(int level, const QString& dir) {
    try {
        if (level < 0 || level >= tableLevelCount(game))
            throw RunError(QString("There is no level %1 to export").arg(level),
                           ErrNum::OutOfRange);
        host.loadLevel(level); // draws the level's blocks and sprite pictures
        if (game.CL != level)
            throw RunError(QString("Level %1 could not be loaded").arg(level), ErrNum::InvalidCall);
        host.storeSprites();
        const QString base = QString("level-%1").arg(level);
        TmxLevel t = tmxLevelOf(game, level);
        t.blocksImage = base + "-blocks.png";
        t.spritesImage = base + "-sprites.png";

        if (!QDir().mkpath(dir))
            throw RunError("Cannot create the folder " + dir, ErrNum::FileAccess);
        const QDir d(dir);
        writeOutputFile(d.filePath(t.blocksImage), encodePicture(gfx.Blocks1, t.blocksImage),
                        game.romPath);
        // A game without sprites never draws the sheet: whatever it holds (the sheet of
        // a ROM open before, or nothing ever drawn) is no picture of this level.
        QImage sheet = sprites.sprites2;
        if (!game.hasHeaders()) sheet.fill(Qt::black);
        writeOutputFile(d.filePath(t.spritesImage), encodePicture(sheet, t.spritesImage),
                        game.romPath);
        writeOutputFile(d.filePath(base + ".tmx"), makeTmx(t), game.romPath);
        return true;
    } catch (const RunError& e) {
        log.Error_Handler("Export_Tmx", e.desc(), e.number());
        return false;
    }
}
