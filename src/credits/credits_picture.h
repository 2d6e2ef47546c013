#pragma once
// The credits pictures: the tile sheet of the credits font and the rows
// picture drawn from it.
#include "core/bytes.h"
#include "gfx/tile_draw.h"

#include <QImage>

// Draws the 256 credits tiles into the 128 x 128 sheet, tile 16r + c into
// cell (c, r); the cell of code 0x20, the blank, is always white. Returns the
// number of tiles that lie past the end of the ROM (left as they were).
int drawCreditsSheet(QImage& sheet, const Bytes& rom, const Palette4& palette);

// The rows picture: 160 pixels wide, 8 per row, each cell copied from the
// sheet cell of its code; with borderLines a red line on the last pixel row of
// every fourth row (the bottom of a credits screen). Empty rows give a
// 160 x 10 blank picture.
QImage drawCreditsRows(const Bytes& rows, const QImage& sheet, bool borderLines);

// Copies the 8 x 8 sheet cell of `code` to cell (column, row) of `picture`.
void copyCreditsCell(QImage& picture, const QImage& sheet, int code, int column, int row);

constexpr QRgb CreditsBackground = 0xFF808080;
constexpr QRgb CreditsLineRed = 0xFFFF0000;
