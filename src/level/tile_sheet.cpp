// The level tile sheet Tiles1 and its picker.
#include "core/options.h"
#include "core/rom_read.h"
#include "doc/document.h"
#include "gfx/placeholders.h"
#include "gfx/raster.h"
#include "level/level_view.h"

#include <cmath>

namespace {

// Common tile group of "Tumbo 2" from the level's palette byte.
int commonGroup(std::optional<int> paletteByte) {
    switch (paletteByte.value_or(-1)) {
    case 0xE4:
        return 0;
    case 0xE1:
        return 1;
    case 0x93:
        return 3;
    default:
        return 2;
    }
}

// Counts tiles that lie outside the ROM during one drawing, for one message.
struct MissingTiles {
    int count = 0;
    int64_t first = 0;
    void note(int64_t offset) {
        if (count++ == 0) first = offset;
    }
};

} // namespace

void LevelView::Draw_Tile_Set(int32_t levelTiles, int32_t commonTiles) {
    StatusLog& log = doc_.log;
    const Game& game = doc_.game;
    log.Status("Displaying: Tiles", 1);
    if (levelTiles == -1 || !options_.useTileSet) {
        Draw_Placeholder_Tiles();
        return;
    }
    const Bytes& rom = game.Rom_Image;
    const bool tumbo = game.Game_Name == "Tumbo 2";
    const bool vargo = game.Game_Name == "Vargo";
    const std::optional<int> paletteByte = game.Header_Field(game.CL, 16);
    MissingTiles missing;
    auto draw = [&](int64_t base, int tile, int p) {
        bool solid = false;
        if (Draw_Tile(gfx.Tiles1, rom, base, tile, p % 16, p / 16, palette_, &solid))
            gfx.Solid_Tile[size_t(p)] = solid;
        else
            missing.note(base + 16 * int64_t(tile));
    };
    const int64_t level = int64_t(levelTiles) - 1, common = int64_t(commonTiles) - 1;
    for (int p = 0; p < 256; ++p) {
        if (tumbo) {
            if (p < 48) {
                draw(0x6F000, p, p);
            } else if (p >= 104 && p < 160) {
                const int group = commonGroup(paletteByte);
                if (group == 2)
                    log.Status("weird palette header: '" +
                                   (paletteByte ? QString::number(*paletteByte) : QString()) + "'",
                               4);
                draw(common, (p - 104) + 56 * group, p);
            } else if (p >= 160) {
                draw(level, p - 160, p);
            }
        } else if (vargo) {
            if (p >= 128 && p < 160)
                draw(common, p - 127, p);
            else if (p >= 160 && game.CL == 0)
                draw(level, p - 160, p);
        }
    }
    if (missing.count)
        log.Status(QString("Tiles: %1 tiles from %2 on lie past the end of the ROM (%3 bytes); "
                           "check the tile addresses in the config file")
                       .arg(missing.count)
                       .arg(hexOffset(missing.first))
                       .arg(rom.size()),
                   4);
    emit tilesChanged();
}

void LevelView::Draw_Placeholder_Tiles() {
    gfx.Tiles1.fill(KeyGreen);
    for (int n = 0; n < 256; ++n)
        fillRect(gfx.Tiles1, QRect(8 * (n % 16), 8 * (n / 16), 8, 8), placeholderTileColour(n));
    emit tilesChanged();
}

void LevelView::tileSheetMouse(MousePhase phase, Qt::MouseButtons, QPointF pos) {
    if (phase == MousePhase::Press) gfx.tilePickerPressed = true;
    if (phase == MousePhase::Release) gfx.tilePickerPressed = false;
    const double x = pos.x(), y = pos.y();
    if (x < 0 || y < 0 || x > gfx.Tiles1.width() - 1 || y > gfx.Tiles1.height() - 1) return;
    if (!gfx.tilePickerPressed) return;
    gfx.tileSelection = QPoint(8 * int(std::floor(x / 8)), 8 * int(std::floor(y / 8)));
    emit tilesChanged();
}
