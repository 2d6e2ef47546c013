/*
 * Keeps a small grid of blocks painted with the mouse, with a picture of it, and tells which block
 * the repeated pattern puts on a map cell. Cells hold block + 1, with 0 for empty. Mouse events
 * change cells through applyButton and then call Refresh_Pattern, which measures the pattern anew.
 * blockFor repeats by those measurements, so code that calls Set_Pattern_Cell directly must call
 * Refresh_Pattern afterwards.
 */
#include "edit/pattern_brush.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

PatternBrush::PatternBrush()
    : picture_(UsedColumns * CellPixels, UsedRows * CellPixels, QImage::Format_RGB32) {
    picture_.fill(Background);
}

int PatternBrush::cell(int column, int row) const {
    if (column < 0 || column >= Columns || row < 0 || row >= Rows) return 0;
    return cells_[size_t(column)][size_t(row)];
}

void PatternBrush::Set_Pattern_Cell(int block, int column, int row, const QImage& blocks1) {
    // A block of -1 empties the cell by storing 0; its picture changes only at the next
    // Refresh_Pattern.
    if (block >= 0) {
        QPainter p(&picture_);
        // The sheet has 16 blocks a row: block 35 is at column 3, row 2.
        const QRect source(CellPixels * (block % 16), CellPixels * (block / 16), CellPixels,
                           CellPixels);
        p.drawImage(QPoint(CellPixels * column, CellPixels * row), blocks1, source);
    }
    if (column >= 0 && column < Columns && row >= 0 && row < Rows)
        cells_[size_t(column)][size_t(row)] = int16_t(block + 1);
}

void PatternBrush::Refresh_Pattern() {
    Pattern_Width = Pattern_Height = 0;
    QPainter p(&picture_);
    for (int column = 0; column < UsedColumns; ++column) {
        for (int row = 0; row < UsedRows; ++row) {
            if (cells_[size_t(column)][size_t(row)] < 1) {
                p.fillRect(CellPixels * column, CellPixels * row, CellPixels, CellPixels,
                           QColor::fromRgb(EmptyMark));
            } else {
                // The size reaches from the top-left cell to the furthest filled ones: cells (0,
                // 0) and (2, 1) give 3 x 2.
                Pattern_Width = std::max(Pattern_Width, column + 1);
                Pattern_Height = std::max(Pattern_Height, row + 1);
            }
        }
    }
    const int w = picture_.width(), h = picture_.height();
    const QColor back = QColor::fromRgb(Background);
    // Paints over the empty marks right of and below the pattern, leaving only those in its gaps.
    // At full width the rectangle is empty and nothing is drawn.
    p.fillRect(QRect(QPoint(CellPixels * Pattern_Width, 0), QPoint(w - 1, h - 1)), back);
    p.fillRect(QRect(QPoint(0, CellPixels * Pattern_Height), QPoint(w - 1, h - 1)), back);
}

void PatternBrush::clear() {
    for (auto& column : cells_)
        column.fill(0);
    picture_.fill(Background);
}

int PatternBrush::blockFor(int x, int y) const {
    // Guards the remainders below against division by zero. Refresh_Pattern raises both sizes for
    // any filled cell, so they are zero together.
    if (x < 0 || y < 0 || (Pattern_Width == 0 && Pattern_Height == 0)) return -1;
    // The origin may lie right of or below the cell: take the remainder into 0..size-1.
    int px = (x - Pattern_Origin_X) % Pattern_Width;
    // The remainder takes the sign of x - origin: with x 3, origin 5 and width 3 it is -2, which
    // becomes 1.
    if (px < 0) px += Pattern_Width;
    int py = (y - Pattern_Origin_Y) % Pattern_Height;
    if (py < 0) py += Pattern_Height;
    const int v = cells_[size_t(px)][size_t(py)];
    return v == 0 ? -1 : v - 1;
}

void PatternBrush::applyButton(Qt::MouseButtons button, QPointF pos, int selectedBlock,
                               const QImage& blocks1) {
    // floor sends -0.5 to column -1, which is not stored; plain truncation would change column 0.
    const int column = int(std::floor(pos.x() / CellPixels));
    const int row = int(std::floor(pos.y() / CellPixels));
    if (button == Qt::LeftButton)
        Set_Pattern_Cell(selectedBlock, column, row, blocks1);
    else if (button == Qt::RightButton)
        Set_Pattern_Cell(-1, column, row, blocks1);
}

void PatternBrush::press(Qt::MouseButtons button, QPointF pos, int selectedBlock,
                         const QImage& blocks1) {
    pressed_ = true;
    applyButton(button, pos, selectedBlock, blocks1);
    Refresh_Pattern();
}

void PatternBrush::move(Qt::MouseButtons held, QPointF pos, int selectedBlock,
                        const QImage& blocks1) {
    // Without a press that began here, moving paints nothing.
    if (pressed_ && pos.x() >= 0 && pos.y() >= 0) applyButton(held, pos, selectedBlock, blocks1);
    Refresh_Pattern();
}

void PatternBrush::release(Qt::MouseButtons button, QPointF pos, int selectedBlock,
                           const QImage& blocks1) {
    pressed_ = false;
    applyButton(button, pos, selectedBlock, blocks1);
    Refresh_Pattern();
}
