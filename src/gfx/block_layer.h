#pragma once
// Block layer cells: the picture of one map cell's block.
#include <QImage>

// Copies the picture of block b (the unknown-block square for 128-255) from
// the 256 x 128 block picker to the 16 x 16 square at (16 * x, top) of
// `layer`, which must hold it.
void drawMapBlock(QImage& layer, const QImage& blocks, int x, int top, int b);
