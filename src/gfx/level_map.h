#pragma once
// Layer 1 of the map view: a level map drawn with the blocks of Blocks1.
#include "core/bytes.h"

#include <QImage>
#include <array>

struct LevelGraphics;

// The average colour of each block of the 256 x 128 RGB32 block picker: what
// a layer-1 cell showing the block averages to. Index 128 stands for every
// block number without a picture.
std::array<QRgb, 129> blockAverages(const QImage& blocks);

// Points the block layer at map (drawn when first read) and fills the
// minimap's cell colours from it; an empty map (one that cannot be read)
// gives a grey layer.
void drawLevelMap(LevelGraphics& gfx, const Bytes& map);
