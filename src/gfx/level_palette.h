#pragma once
// The window's way back to the level's colours on a tab change; the level
// view itself draws with its own palette (level/level_view.h).
#include "core/editor.h"

inline void restoreLevelPalette(Editor& editor) {
    editor.levelView.restoreLevelPalette();
}
