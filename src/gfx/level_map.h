#pragma once
// Layer 1 of the map view: a level map drawn with the blocks of Blocks1.
#include "core/bytes.h"

struct LevelGraphics;

// Points the block layer at map (drawn when first read) and fills the
// minimap's cell colours from it; an empty map (one that cannot be read)
// gives a grey layer.
void drawLevelMap(LevelGraphics& gfx, const Bytes& map);
