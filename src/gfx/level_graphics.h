#pragma once

// The level's pictures: tile sheet, block pickers, palette, map layers.
struct LevelGraphics {
};
