#pragma once

class Editor;

// Makes the current level's colours the drawing palette again: the level
// header's mapping of the level swatches, or the swatches as they are for a
// game without headers. The credits and tile-map pages draw with their own
// palettes, so whatever draws the level afterwards needs this first.
void restoreLevelPalette(Editor& editor);
