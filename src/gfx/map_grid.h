#pragma once
// Block and screen lines over the map view. They are drawn into the picture
// the canvas is about to paint, never into the level's layers, so the grid
// costs only the pixels on screen.
#include <QImage>
#include <QRect>

namespace map_grid {
// Below this zoom (view pixels per block) block lines would cover the map;
// only the screen lines are drawn there.
constexpr int MinBlockLineZoom = 4;
constexpr int ScreenBlocks = 16; // a screen is 16 x 16 blocks
constexpr QRgb Ink = 0xFF2040E0;
constexpr int BlockAlpha = 72;   // of 256
constexpr int ScreenAlpha = 176; // the screen lines stand out over the block lines
} // namespace map_grid

// Draws the lines of view region `region` (view pixels at `zoom` per block)
// into `out`, whose pixel `at` shows the region's top-left. `out` is a 32-bit
// picture; the part of the region outside it is left out.
void drawMapGrid(QImage& out, QPoint at, const QRect& region, int zoom);
