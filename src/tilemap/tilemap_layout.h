#pragma once
// Where the cells of a tile map lie in the ROM, by layout mode, and the
// sizes of its grid and canvas.
#include <QSize>
#include <QString>
#include <cstdint>

namespace TileMapMode {
inline const QString Line = QStringLiteral("line");     // 20 x 1
inline const QString Screen = QStringLiteral("screen"); // 20 x 18, rows 32 bytes apart
inline const QString Title = QStringLiteral("title");   // 20 x 18, 7 bytes in
inline const QString Full = QStringLiteral("full");     // 32 x 32
inline const QString Four = QStringLiteral("4");        // 64 x 64: four 32 x 32 maps
} // namespace TileMapMode

// A catalogue mode text in its normal form: "line", "title", "full", "4"
// (any case), anything else "screen".
QString normalTileMapMode(const QString& mode);

// Columns x rows of the mode's grid, and its canvas in pixels (8 per cell + 1).
QSize tileMapGrid(const QString& mode);
QSize tileMapCanvasSize(const QString& mode);

// File offset of cell (x, y) of a map at M. In mode "4" the quadrant is
// q = (x >= 32) + 2 (y >= 32) and the cell lies at M + 1024q + 32 (y mod 32) + (x mod 32).
int64_t tileMapCellOffset(const QString& mode, int64_t M, int x, int y);

// Whether the cell belongs to the mode's grid.
bool inTileMapGrid(const QString& mode, int x, int y);

// Tile code of a tile-sheet cell, and the sheet cell of a code (codes
// 128-255 fill the top half, 0-127 the bottom half).
inline int sheetCellCode(int column, int row) {
    return (16 * row + column + 128) % 256;
}
inline int codeSheetCell(int code) {
    return (code + 128) % 256;
}

// A scroll bar for the part of the canvas the viewport cannot show.
struct ScrollBarRange {
    bool visible = false;
    int maximum = 0;
    int largeStep = 8;
    int smallStep = 1;
};
struct TileMapScroll {
    ScrollBarRange horizontal, vertical;
};
// The ranges for a canvas inside a viewport of the given inner size.
TileMapScroll tileMapScrollRanges(QSize canvas, QSize viewportInner);
// The canvas edge (left or top) within the viewport for scroll value v.
inline int tileMapScrollEdge(int v) {
    return -1 - v;
}
