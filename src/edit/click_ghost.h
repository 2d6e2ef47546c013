#pragma once
// What a left click at a point of the map would put down, for the ghost the
// canvas shows under the cursor: the current block on the cell the pen or a
// fill would paint (the whole row for the line fill), the pattern's block for
// that cell, the block the history brush would bring back, or a sprite of the
// current type where the sprite tool would add it.
#include "gfx/map_ghost.h"

#include <QPointF>

class LevelEditor;

// pos: view pixels. spritesShown: the sprites are displayed, so the sprite
// tool's ghost means something. Nothing while a drag is under way, off the
// map, or where the click would pick rather than add a sprite.
MapGhost clickGhost(const LevelEditor& ed, QPointF pos, bool spritesShown);
