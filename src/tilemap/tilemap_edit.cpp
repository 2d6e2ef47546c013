// Tile painting: the brush from the tile sheet, painted into the ROM image
// through the document.
#include "core/rom_read.h"
#include "doc/document.h"
#include "tilemap/tilemap_editor.h"

#include <QPainter>
#include <cmath>

namespace {

// Handles the mouse on the tile sheet and on the map. A drag on the sheet sets the brush, a
// rectangle in sheet pixels aligned to 8, and a drag on the map draws that brush and writes its
// codes through the document. A press opens the ROM paint and the release commits it, so the
// writes between them form one stroke. The setters at the end change how the map looks and redraw
// it whole.
bool inside(const QImage& image, QPointF pos) {
    return pos.x() >= 0 && pos.y() >= 0 && pos.x() <= image.width() - 1 &&
           pos.y() <= image.height() - 1;
}

// Rounds down to a multiple of 8: 21.5 gives 16. With floor, -3 gives -8 and not 0.
int cellOf(double v) {
    return 8 * int(std::floor(v / 8));
}

} // namespace

// Uses the mode and address of the map drawn last and checks nothing itself; canvasMouse and
// paintBrush test the result with inRom.
int64_t TileMapEditor::Tile_Map_Cell_Offset(int x, int y) const {
    return tileMapCellOffset(state.Tile_Map_Mode, state.Tile_Map_Address, x, y);
}

void TileMapEditor::sheetMouse(MousePhase phase, Qt::MouseButtons, QPointF pos) {
    QRect& b = state.brush;
    if (inside(state.tiles2, pos)) {
        if (phase == MousePhase::Press) {
            b = QRect(cellOf(pos.x()), cellOf(pos.y()), 8, 8);
            state.sheetPressed = true;
        } else if (state.sheetPressed) {
            // The brush grows right and down from the cell pressed first.
            const double x = std::max(pos.x(), double(b.left()));
            const double y = std::max(pos.y(), double(b.top()));
            // Adding 8 includes the cell under the pointer: pressed at 16 and dragged to 37, the
            // width is 32 - 16 + 8 = 24, three tiles.
            b.setWidth(cellOf(x) - b.left() + 8);
            b.setHeight(cellOf(y) - b.top() + 8);
        }
        emit changed();
    }
    // Outside the sheet test, so that letting go elsewhere also ends the drag.
    if (phase == MousePhase::Release) state.sheetPressed = false;
}

void TileMapEditor::canvasMouse(MousePhase phase, Qt::MouseButtons buttons, QPointF pos) {
    const int X = int(std::floor(pos.x() / 8)), Y = int(std::floor(pos.y() / 8));
    const Bytes& rom = doc_.game.Rom_Image;
    const bool in = inside(state.tilemap2, pos);
    if (buttons == Qt::RightButton && in && state.current > 0) {
        const int64_t offset = Tile_Map_Cell_Offset(X, Y);
        if (inRom(rom, offset)) {
            const int s = codeSheetCell(rom[size_t(offset)]);
            // Moves the brush to the picked tile but keeps its size.
            state.brush.moveTo(8 * (s % 16), 8 * (s / 16));
            emit changed();
        }
    }
    if (phase == MousePhase::Press) {
        state.canvasPressed = true;
        doc_.beginRomPaint();
        state.strokeWarned = false;
    }
    if (phase == MousePhase::Release) {
        state.canvasPressed = false;
        doc_.commitRomPaint();
    }
    // A release has cleared canvasPressed by now, so nothing is written after the commit. Leaving
    // the canvas only pauses the stroke.
    if (!state.canvasPressed || !in || state.current <= 0) return;
    paintBrush(X, Y);
}

// The brush with its top-left on cell (X, Y): each cell drawn and written at
// once; the document keeps the bytes it changed for the drag's undo step.
void TileMapEditor::paintBrush(int X, int Y) {
    const Bytes& rom = doc_.game.Rom_Image;
    const QRect b = state.brush;
    QPainter p(&state.tilemap2);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    bool wrote = false;
    for (int j = 0; j < b.height() / 8; ++j) {
        for (int i = 0; i < b.width() / 8; ++i) {
            const int tx = X + i, ty = Y + j;
            // A brush that hangs over the grid's edge is cut off there.
            if (!inTileMapGrid(state.Tile_Map_Mode, tx, ty)) continue;
            const int64_t offset = Tile_Map_Cell_Offset(tx, ty);
            if (!inRom(rom, offset)) {
                if (!state.strokeWarned)
                    doc_.log.Status(QString("Tile map %1: cell (%2, %3) at %4 lies past the end "
                                            "of the ROM and is not painted")
                                        .arg(state.current)
                                        .arg(tx)
                                        .arg(ty)
                                        .arg(hexOffset(offset)),
                                    3);
                // Keeps a drag from repeating the message for every such cell; the next press
                // clears it.
                state.strokeWarned = true;
                continue;
            }
            const int code = sheetCellCode(b.left() / 8 + i, b.top() / 8 + j);
            p.drawImage(8 * tx, 8 * ty, state.tiles2, b.left() + 8 * i, b.top() + 8 * j, 8, 8);
            doc_.paintRomByte(offset, uint8_t(code));
            wrote = true;
        }
    }
    if (wrote) emit changed();
}

void TileMapEditor::setShowPaths(bool on) {
    state.showPaths = on;
    drawMap(state.current);
}

// The colours are already drawn into the sheet and canvas pixels, so a change needs both rendered
// again.
void TileMapEditor::setPaletteColour(int index, QRgb colour) {
    if (index < 0 || index > 3) return;
    palette_[size_t(index)] = colour;
    shown_[size_t(index)] = colour;
    drawMap(state.current);
}
