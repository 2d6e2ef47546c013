// Tile painting: the brush from the tile sheet, painted straight into the ROM image.
#include "core/editor.h"
#include "core/rom_read.h"
#include "doc/tilemap_paint_command.h"

#include <QPainter>
#include <cmath>

namespace {

// Keeps the position at or before the last pixel's coordinate, so a fractional position beyond it
// counts as outside.
bool inside(const QImage& image, double x, double y) {
    return x >= 0 && y >= 0 && x <= image.width() - 1 && y <= image.height() - 1;
}

// Pixel position of the cell's left or top edge: 21.5 gives 16.
int cellOf(double v) {
    return 8 * int(std::floor(v / 8));
}

} // namespace

int64_t Editor::Tile_Map_Cell_Offset(int x, int y) const {
    return tileMapCellOffset(tilemap.Tile_Map_Mode, tilemap.Tile_Map_Address, x, y);
}

// Phase 0 starts a selection, later phases extend it, and phase 2 ends it. The release is handled
// even outside the sheet, so a drag cannot stay active after the button is up.
void Editor::Tile_Brush_Mouse(double x, double y, int phase) {
    QRect& b = tilemap.brush;
    if (inside(tilemap.tiles2, x, y)) {
        if (phase == 0) {
            b = QRect(cellOf(x), cellOf(y), 8, 8);
            tilemap.sheetPressed = true;
        } else if (tilemap.sheetPressed) {
            // The brush grows right and down from the cell pressed first.
            x = std::max(x, double(b.left()));
            y = std::max(y, double(b.top()));
            // A press at x = 10 dragged to 30 gives left 8 and width 24 - 8 + 8 = 24, three whole
            // cells.
            b.setWidth(cellOf(x) - b.left() + 8);
            b.setHeight(cellOf(y) - b.top() + 8);
        }
        emit tileMapChanged();
    }
    if (phase == 2) tilemap.sheetPressed = false;
}

// A press opens a stroke, moves paint into the ROM image directly, and the release hands the
// collected changes over as one edit. Button 2 also picks the tile under the pointer.
void Editor::Tile_Map_Mouse(int phase, int button, double x, double y) {
    const int X = int(std::floor(x / 8)), Y = int(std::floor(y / 8));
    const Bytes& rom = game.Rom_Image;
    const bool in = inside(tilemap.tilemap2, x, y);
    if (button == 2 && in && tilemap.current > 0) {
        const int64_t offset = Tile_Map_Cell_Offset(X, Y);
        if (inRom(rom, offset)) {
            const int s = codeSheetCell(rom[size_t(offset)]);
            // Only the corner moves; the brush keeps its size.
            tilemap.brush.moveTo(8 * (s % 16), 8 * (s / 16));
            emit tileMapChanged();
        }
    }
    if (phase == 0) {
        tilemap.canvasPressed = true;
        tilemap.stroke.clear();
        tilemap.strokeWarned = false;
    }
    if (phase == 2) {
        // Clearing the flag makes the test below return, so the release itself paints nothing.
        tilemap.canvasPressed = false;
        if (!tilemap.stroke.empty())
            pushEdit(new TileMapPaintCommand(document, std::move(tilemap.stroke)));
        // The vector may have been moved from, so it is cleared to a known empty state.
        tilemap.stroke.clear();
    }
    if (!tilemap.canvasPressed || !in || tilemap.current <= 0) return;

    const QRect b = tilemap.brush;
    QPainter p(&tilemap.tilemap2);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    bool wrote = false;
    for (int j = 0; j < b.height() / 8; ++j) {
        for (int i = 0; i < b.width() / 8; ++i) {
            const int tx = X + i, ty = Y + j;
            // The brush may hang over the right or bottom edge, and the canvas is one pixel larger
            // than the grid: x = 160 on a 20-column map gives column 20.
            if (!inTileMapGrid(tilemap.Tile_Map_Mode, tx, ty)) continue;
            const int64_t offset = Tile_Map_Cell_Offset(tx, ty);
            if (!inRom(game.Rom_Image, offset)) {
                // One warning per stroke is enough, since a drag can meet many such cells.
                if (!tilemap.strokeWarned)
                    log.Status(QString("Tile map %1: cell (%2, %3) at %4 lies past the end of the "
                                       "ROM and is not painted")
                                   .arg(tilemap.current)
                                   .arg(tx)
                                   .arg(ty)
                                   .arg(hexOffset(offset)),
                               3);
                tilemap.strokeWarned = true;
                continue;
            }
            const int code = sheetCellCode(b.left() / 8 + i, b.top() / 8 + j);
            p.drawImage(8 * tx, 8 * ty, tilemap.tiles2, b.left() + 8 * i, b.top() + 8 * j, 8, 8);
            uint8_t& cell = game.Rom_Image[size_t(offset)];
            // Only real changes are recorded, with the old value taken before the write. Dragging
            // over a cell that already has the code adds nothing to the stroke.
            if (cell != code) {
                tilemap.stroke.push_back({offset, cell, uint8_t(code)});
                cell = uint8_t(code);
            }
            wrote = true;
        }
    }
    if (wrote) emit tileMapChanged();
}

// Paths are drawn into the same picture as the cells, so hiding them takes a full redraw.
void Editor::Set_Tile_Map_Paths(bool on) {
    tilemap.showPaths = on;
    Draw_Tile_Map(tilemap.current);
}

void Editor::Set_Tile_Map_Palette(int index, QRgb colour) {
    if (index < 0 || index > 3) return;
    // Select_Tile_Map applies palette2 and the tile sheet is drawn with Tile_Palette, so both get
    // the colour.
    gfx.palette2[size_t(index)] = colour;
    gfx.Tile_Palette[size_t(index)] = colour;
    Draw_Tile_Map(tilemap.current);
}
