// The level tile sheet Tiles1 and its picker.
#include "core/options.h"
#include "core/rom_read.h"
#include "doc/document.h"
#include "gfx/placeholders.h"
#include "gfx/raster.h"
#include "level/level_view.h"
#include "rom/rom_layout.h"
#include "rom/zone_lists.h"

#include <cmath>

namespace {

// Common tile group of "Tumbo 2" from the level's palette byte.
int commonGroup(std::optional<int> paletteByte) {
    // A missing palette byte becomes -1 and so falls into the default group 2, like an unlisted
    // value.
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
        // Keeps the offset of the first failure in drawing order, which need not be the lowest
        // offset.
        if (count++ == 0) first = offset;
    }
};

} // namespace

// Fills Tiles1 from the ROM, or with placeholders when there is no level tile address or the tile
// set is switched off. Both ways end in tilesChanged.
void LevelView::Draw_Tile_Set(int32_t levelTiles, int32_t commonTiles) {
    StatusLog& log = doc_.log;
    const Game& game = doc_.game;
    log.Status("Displaying: Tiles", 1);
    if (levelTiles == -1 || !options_.useTileSet) {
        Draw_Placeholder_Tiles();
        return;
    }
    const Bytes& rom = game.Rom_Image;
    const std::optional<int> paletteByte = game.Header_Field(game.CL, 16);
    MissingTiles missing;
    // Group 2 comes from the default case alone, so it marks a palette byte that is missing or not
    // one of the three known values.
    const bool weirdPalette = game.Game_Name == "Tumbo 2" && commonGroup(paletteByte) == 2;
    for (int p = 0; p < 256; ++p) {
        const int64_t at = tileSheetSource(levelTiles, commonTiles, p);
        // A position without a ROM source keeps the pixels that Tiles1 already has there.
        if (at < 0) continue;
        if (weirdPalette && p >= 104 && p < 160)
            log.Status("weird palette header: '" +
                           (paletteByte ? QString::number(*paletteByte) : QString()) + "'",
                       4);
        bool solid = false;
        // Solid_Tile is updated just for tiles that could be drawn; for the others the old flag
        // stays and the offset is counted for the message below.
        if (Draw_Tile(gfx.Tiles1, rom, at, 0, p % 16, p / 16, palette_, &solid))
            gfx.Solid_Tile[size_t(p)] = solid;
        else
            missing.note(at);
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

// Where Draw_Tile_Set reads each sheet position from: "Tumbo 2" has its own
// tiles first, a common group chosen by the palette byte in the middle and the
// level's tiles last; "Vargo" the common tiles and level 0's own.
int64_t LevelView::tileSheetSource(int32_t levelTiles, int32_t commonTiles, int p) const {
    const Game& game = doc_.game;
    // The addresses count from 1, so 1 is taken off for a ROM offset, after widening to 64 bits so
    // that the subtraction cannot overflow.
    const int64_t level = int64_t(levelTiles) - 1, common = int64_t(commonTiles) - 1;
    if (p < 0 || p > 255) return -1;
    if (game.Game_Name == "Tumbo 2") {
        if (p < 48) return 0x6F000 + 16 * int64_t(p);
        // A common group is 56 tiles of 16 bytes, 896 in all: with palette byte 0xE1 (group 1),
        // position 104 reads from common + 896.
        if (p >= 104 && p < 160)
            return common +
                   16 * int64_t((p - 104) + 56 * commonGroup(game.Header_Field(game.CL, 16)));
        if (p >= 160) return level + 16 * int64_t(p - 160);
    } else if (game.Game_Name == "Vargo") {
        // Position 128 reads common + 16, so the first common tile is skipped; isTileByte uses the
        // same start.
        if (p >= 128 && p < 160) return common + 16 * int64_t(p - 127);
        if (p >= 160 && game.CL == 0) return level + 16 * int64_t(p - 160);
    }
    return -1;
}

// Gives the same source that redrawTiles draws from, and -1 where placeholders stand, so the tile
// editor cannot change bytes that the sheet does not show.
int64_t LevelView::tileSource(int p) {
    if (!doc_.game.loaded() || doc_.game.CL < 0 || !options_.useTileSet) return -1;
    const int32_t own = Level_Tile_Address(doc_.game.CL);
    if (own == -1) return -1;
    return tileSheetSource(own, Common_Tiles(), p);
}

void LevelView::Draw_Placeholder_Tiles() {
    gfx.Tiles1.fill(KeyGreen);
    for (int n = 0; n < 256; ++n)
        fillRect(gfx.Tiles1, QRect(8 * (n % 16), 8 * (n / 16), 8, 8), placeholderTileColour(n));
    emit tilesChanged();
}

void LevelView::tileSheetMouse(MousePhase phase, Qt::MouseButtons, QPointF pos) {
    // The flag changes before the bounds check, so a release outside the sheet still ends the
    // drag.
    if (phase == MousePhase::Press) gfx.tilePickerPressed = true;
    if (phase == MousePhase::Release) gfx.tilePickerPressed = false;
    const double x = pos.x(), y = pos.y();
    if (x < 0 || y < 0 || x > gfx.Tiles1.width() - 1 || y > gfx.Tiles1.height() - 1) return;
    if (!gfx.tilePickerPressed) return;
    // Snaps to the tile's top left corner: x = 29.5 gives 24. TileEditor::tile() divides this by 8
    // again.
    gfx.tileSelection = QPoint(8 * int(std::floor(x / 8)), 8 * int(std::floor(y / 8)));
    emit tilesChanged();
}

// Asks about the tiles of the whole game, not just the current level. The ranges here must stay in
// step with tileSheetSource, or bytes the sheet draws would not be recognised.
bool LevelView::isTileByte(int64_t offset) {
    const Game& game = doc_.game;
    const auto in = [offset](int64_t from, int64_t tiles) {
        return offset >= from && offset < from + 16 * tiles;
    };
    const int64_t common = int64_t(Common_Tiles()) - 1;
    const bool tumbo = game.Game_Name == "Tumbo 2";
    if (tumbo) {
        if (in(0x6F000, 48) || in(common, 56 * 4)) return true; // every common group
    } else if (game.Game_Name == "Vargo") {
        if (in(common + 16, 32)) return true;
    } else {
        return false;
    }
    const int levels = tumbo ? tableLevelCount(game) : 1; // "Vargo" draws level 0's own only
    for (int n = 0; n < levels; ++n) {
        const int32_t own = Level_Tile_Address(n);
        // 96 tiles are sheet positions 160 to 255; a level without a tile address is passed over.
        if (own != -1 && in(int64_t(own) - 1, 96)) return true;
    }
    return false;
}

// Draws again in order of dependence: sheet, blocks, then map, minimap and composed view. With
// sheetOnly it stops before the map, which keeps each painted pixel of a drag cheap; a full call
// has to follow to bring the map up to date.
void LevelView::redrawTiles(bool sheetOnly) {
    const Game& game = doc_.game;
    if (!game.loaded() || game.CL < 0 || zones_.zoneIndex < 0) return;
    Draw_Tile_Set(Level_Tile_Address(game.CL), Common_Tiles());
    redrawBlockSet();
    if (sheetOnly) return;
    Draw_Level_Map(game.CL);
    Draw_Minimap();
    Compose_Map_View();
}
