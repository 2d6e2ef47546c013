#pragma once
// The pattern brush: up to 10 x 8 blocks repeated over the map from an origin
// cell, and its picture Pattern1 (16 x 16 pixels per cell). Empty cells leave
// the map as it is when painted.
#include <QImage>
#include <QPointF>
#include <array>
#include <cstdint>

class PatternBrush {
public:
    // The grid holds an extra column and row that take values but are never
    // painted or shown.
    static constexpr int Columns = 11, Rows = 9;
    static constexpr int UsedColumns = 10, UsedRows = 8;
    static constexpr int CellPixels = 16;
    static constexpr QRgb Background = 0xFF808080; // grey behind the unused part
    static constexpr QRgb EmptyMark = 0xFFFFFFFF;  // marks an empty cell of the used part

    PatternBrush();

    // Pattern (column, row): block + 1, 0 for an empty cell; 0 outside the grid.
    int cell(int column, int row) const;
    int Pattern_Width = 0, Pattern_Height = 0;
    int Pattern_Origin_X = 0, Pattern_Origin_Y = 0;
    const QImage& picture() const { return picture_; }

    // Stores block (-1 empties the cell) and draws its picture from blocks1.
    // The picture is drawn even where the cell lies outside the grid.
    void Set_Pattern_Cell(int block, int column, int row, const QImage& blocks1);
    // Recomputes the used size and paints the empty marks and the unused part.
    void Refresh_Pattern();
    // Empties every cell and clears the picture (a copy starts from this).
    void clear();

    // The block that painting map cell (x, y) puts down, or -1 to leave it:
    // off the map's low edges, with an empty pattern or on an empty cell.
    int blockFor(int x, int y) const;

    // Pattern1 mouse: left button draws selectedBlock, right button empties,
    // a drag keeps doing so while the button that went down is held.
    void press(Qt::MouseButtons button, QPointF pos, int selectedBlock, const QImage& blocks1);
    void move(Qt::MouseButtons held, QPointF pos, int selectedBlock, const QImage& blocks1);
    void release(Qt::MouseButtons button, QPointF pos, int selectedBlock, const QImage& blocks1);
    bool pressed() const { return pressed_; }

private:
    void applyButton(Qt::MouseButtons button, QPointF pos, int selectedBlock,
                     const QImage& blocks1);

    std::array<std::array<int16_t, Rows>, Columns> cells_{};
    QImage picture_;
    bool pressed_ = false;
};
