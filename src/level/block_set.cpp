// The block set: Blocks1 drawn from Block_Data and the tile sheet, the block
// bar Blocks2, hidden-block overlays and the two picker gestures.
#include "core/config.h"
#include "core/options.h"
#include "core/rom_read.h"
#include "doc/document.h"
#include "gfx/placeholders.h"
#include "gfx/raster.h"
#include "level/level_view.h"
#include "rom/shared_blocks.h"

#include <cmath>

namespace {

// Marker colours in the special-blocks picture, compared exactly, alpha included.
constexpr QRgb PureBlue = 0xFF0000FF, PureRed = 0xFFFF0000;
// One set is 128 blocks of 4 tile codes, one byte each.
constexpr int BlockDataSize = 512;

// Sheet position of a tile code: codes 128-255 come first on the sheet.
int sheetPosition(int code) {
    // Code 128 gives position 0 and 255 gives 127; code 0 gives -128, which the mask turns into
    // 128, so codes 0-127 fill the second half.
    return (code - 128) & 0xFF;
}
QRect sheetCell(int position) {
    return QRect(8 * (position % 16), 8 * (position / 16), 8, 8);
}

} // namespace

// Draws from the level's own Block_Data. p and q only locate the bytes in the ROM, at 256 * p + q,
// while that data is still empty: p = 2 and q = 0x1C000 read from 0x1C200. Once loaded, the
// level's copy is used, so edits survive a redraw.
void LevelView::Draw_Block_Set(int32_t p, int32_t q) {
    StatusLog& log = doc_.log;
    Game& game = doc_.game;
    log.Status("Displaying: Blocks", 1);
    if (!options_.useBlockData) {
        Draw_Placeholder_Blocks();
        return;
    }
    const QString pictureName = config_.getText("config", "blocks");
    const QString picturePath = config_.pathInConfig(pictureName);
    const QString what = "special-blocks picture";
    if (options_.typeGuess) {
        const QImage picture = gfx.pictures.load(picturePath, log, what, "drawing plain blocks");
        if (!picture.isNull()) {
            // Green first, so any part the picture does not cover reads as the transparent key.
            gfx.Blocks1.fill(KeyGreen);
            copyRect(gfx.Blocks1, QPoint(0, 0), picture, gfx.Blocks1.rect());
            emit blocksChanged();
            return;
        }
    }
    // A local copy: when the picture cannot be loaded, this drawing goes on without overlays and
    // the option itself stays as set.
    bool smart = options_.smartHidden;
    if (smart) {
        const QImage picture = gfx.pictures.load(picturePath, log, what, "drawing plain blocks");
        if (picture.isNull())
            smart = false;
        else
            gfx.special_blocks1 = picture;
    }
    Level_Info* level = game.current();
    if (!level) return;
    if (level->Block_Data.empty()) {
        const int64_t offset = 256 * int64_t(p) + q;
        if (!inRom(game.Rom_Image, offset, BlockDataSize)) {
            log.Status(QString("Block data of level %1 at %2 lies past the end of the ROM (%3 "
                               "bytes); drawing placeholder blocks")
                           .arg(game.CL)
                           .arg(hexOffset(offset))
                           .arg(game.Rom_Image.size()),
                       4);
            Draw_Placeholder_Blocks();
            return;
        }
        // Other levels may already hold edits of the same bytes.
        level->Block_Data = sharedBlockBytes(game, offset);
    }
    const Bytes& data = level->Block_Data;
    const QImage& special = gfx.special_blocks1;
    for (int b = 0; b < 128; ++b) {
        const int c = b % 16, r = b / 16;
        int solid = 0;
        for (int x = 0; x < 2; ++x)
            for (int y = 0; y < 2; ++y) {
                // Four codes to a block, left to right and then down: the lower left tile of block
                // 5 is byte 4 * 5 + 2 = 22. Data that ends early reads as code 0.
                const size_t i = size_t(4 * b + 2 * y + x);
                const int s = sheetPosition(i < data.size() ? data[i] : 0);
                if (gfx.Solid_Tile[size_t(s)]) ++solid;
                copyRect(gfx.Blocks1, QPoint(16 * c + 8 * x, 16 * r + 8 * y), gfx.Tiles1,
                         sheetCell(s));
            }
        if (!smart) continue;
        // Pixels the picture does not have read as pure green: "leave as drawn".
        const QRgb key = pixelOr(special, 256 + c, 16 * r + 4, KeyGreen);
        // Blue is tested before the solid count, so a block of four one-colour tiles can still be
        // recoloured instead of covered.
        if (key == PureBlue) {
            Colorize_Block(c, r);
        } else if (solid == 4 || key == PureRed) {
            // Green pixels of the overlay let the tiles drawn above show through, so the tiles
            // must be drawn first.
            keyCopy(gfx.Blocks1, QPoint(16 * c, 16 * r), special, QRect(16 * c, 16 * r, 16, 16),
                    KeyGreen);
        } else if (key != KeyGreen) {
            Colorize_Block(c, r);
        }
    }
    // Copied after the loop, so the bar gets the overlays as well.
    copyRect(gfx.Blocks2, QPoint(0, 0), gfx.Blocks1, gfx.Blocks1.rect());
    emit blocksChanged();
}

// Recolours a block already drawn in Blocks1, using the four pixels at the top of its column in
// the special picture, one per shade. Each pixel is read before it is written and visited once, so
// a new colour is not taken for a shade again.
void LevelView::Colorize_Block(int column, int row) {
    const QImage& special = gfx.special_blocks1;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const int px = 16 * column + x, py = 16 * row + y;
            const QRgb pixel = pixelOr(gfx.Blocks1, px, py, KeyGreen);
            // palette1[3] is shade 0 and palette1[1] is shade 2. Shade 3 covers palette1[0] and
            // any colour that matches nothing; when entries share a colour, the lowest shade wins.
            int shade = 3;
            for (int k = 0; k < 3; ++k)
                if (pixel == gfx.palette1[size_t(3 - k)]) {
                    shade = k;
                    break;
                }
            const QRgb colour = pixelOr(special, 256 + column, 16 * row + shade, KeyGreen);
            if (colour != KeyGreen) fillRect(gfx.Blocks1, QRect(px, py, 1, 1), colour);
        }
}

void LevelView::Draw_Placeholder_Blocks() {
    for (int n = 0; n < 128; ++n)
        fillRect(gfx.Blocks1, QRect(16 * (n % 16), 16 * (n / 16), 16, 16),
                 placeholderBlockColour(n));
    copyRect(gfx.Blocks2, QPoint(0, 0), gfx.Blocks1, gfx.Blocks1.rect());
    emit blocksChanged();
}

// Games with headers find the set by the level's Block_Index, the others by the level number:
// level 3 reads at 0x2C60A + 0x300 = 0x2C90A. blockPickerMouse passes the same pairs, so change
// both together.
void LevelView::redrawBlockSet() {
    const Level_Info* lv = doc_.levelAt(doc_.game.CL);
    if (!lv) return;
    if (doc_.game.hasHeaders())
        Draw_Block_Set(lv->Block_Index, 0x1C000);
    else
        Draw_Block_Set(doc_.game.CL, 0x2C60A);
}

// The pressed flag makes a drag act on each event until the release. It is updated before the
// bounds check, so a release outside the picture still ends the gesture, and the release itself
// picks or paints nothing.
void LevelView::blockPickerMouse(BlockPicker picker, MousePhase phase, Qt::MouseButtons,
                                 QPointF pos) {
    Game& game = doc_.game;
    if (phase == MousePhase::Press) gfx.blockPickerPressed = true;
    if (phase == MousePhase::Release) {
        gfx.blockPickerPressed = false;
        gfx.blockSelectionVisible = true;
        // Redraw so edited blocks get their overlays and the bar follows.
        // The block data comes from the same place Load_Level reads it.
        if (Level_Info* level = game.current()) {
            if (game.hasHeaders())
                Draw_Block_Set(level->Block_Index, 0x1C000);
            else
                Draw_Block_Set(game.CL, 0x2C60A);
        }
    }
    const QImage& image = picker == BlockPicker::Bar ? gfx.Blocks2 : gfx.Blocks1;
    const double x = pos.x(), y = pos.y();
    if (x < 0 || y < 0 || x > image.width() - 1 || y > image.height() - 1) return;
    if (!gfx.blockPickerPressed) return;
    const int bx = int(std::floor(x / 16)), by = int(std::floor(y / 16));
    if (picker == BlockPicker::Bar) {
        emit blockPicked(16 * by + bx);
        emit blocksChanged();
        return;
    }
    if (picker != BlockPicker::Painter) return;
    const Level_Info* level = game.current();
    if (!level || level->Block_Data.empty()) return;
    const int tx = int(std::floor(x / 8)), ty = int(std::floor(y / 8));
    const QPoint t = gfx.tileSelection;
    // The reverse of sheetPosition, from the selection's pixel position: (8, 16) is position 33,
    // so code 161, while (0, 64) is position 128, giving 256 and so code 0.
    int code = 16 * (t.y() / 8) + t.x() / 8 + 128;
    if (code > 255) code -= 256;
    // The same byte order as in Draw_Block_Set: the point (24, 8) lies in block 1, lower right
    // tile, so byte 4 + 2 + 1 = 7.
    const int byteIndex = 4 * (16 * by + bx) + 2 * (ty % 2) + (tx % 2);
    emit blockTilePainted(byteIndex, uint8_t(code));
}

// Returns the code that was there before. When there is no such byte it returns `code` itself, so
// to the caller nothing appears to have changed.
uint8_t LevelView::Set_Block_Tile(int byteIndex, uint8_t code) {
    const Level_Info* level = doc_.game.current();
    if (!level || byteIndex < 0 || size_t(byteIndex) >= level->Block_Data.size()) return code;
    const uint8_t old = doc_.setBlockTile(doc_.game.CL, byteIndex, code);
    showBlockTile(byteIndex);
    return old;
}

// Redraws one 8 x 8 tile of Blocks1 without overlays; the bar and the overlays follow when
// Draw_Block_Set runs on release. Byte 22 is block 5, quarter 2, drawn at (80, 8).
void LevelView::showBlockTile(int byteIndex) {
    const Level_Info* level = doc_.game.current();
    if (!level || byteIndex < 0 || size_t(byteIndex) >= level->Block_Data.size()) return;
    const int code = level->Block_Data[size_t(byteIndex)];
    const int block = byteIndex / 4, quarter = byteIndex % 4;
    const QPoint at(16 * (block % 16) + 8 * (quarter % 2), 16 * (block / 16) + 8 * (quarter / 2));
    copyRect(gfx.Blocks1, at, gfx.Tiles1, sheetCell(sheetPosition(code)));
    emit blocksChanged();
}
