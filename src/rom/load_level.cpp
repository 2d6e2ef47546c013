#include "core/editor.h"

// The level pipeline: switch the current level, then draw tiles, blocks, map,
// sprites and borders, and compose the view.
void Editor::Load_Level(int cl, int mode) {
    Q_UNUSED(mode);
    if (!game.validLevel(cl)) return;
    if (cl != game.CL) {
        game.CL = int16_t(cl);
        emit levelChanged(cl);
    }
}
