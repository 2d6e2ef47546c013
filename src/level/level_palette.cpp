// The level's drawing colours and the level swatches.
#include "doc/document.h"
#include "level/level_view.h"

void LevelView::setPalette(const Palette4& colours) {
    palette_ = colours;
    gfx.Tile_Palette = colours;
}

void LevelView::Apply_Level_Palette() {
    // Shade n (bits 2n..2n+1, 0 lightest) of Game Boy colour n picks swatch 3 - shade.
    const int byte = doc_.game.headerFieldOr0(doc_.game.CL, 16);
    auto swatch = [&](int colour) {
        return gfx.palette1[size_t(3 - ((byte >> (2 * colour)) & 3))];
    };
    setPalette({swatch(3), swatch(2), swatch(1), swatch(0)});
}

void LevelView::restoreLevelPalette() {
    if (doc_.game.hasHeaders() && doc_.game.current()) {
        Apply_Level_Palette();
        return;
    }
    setPalette(gfx.palette1);
}

void LevelView::setLevelSwatch(int index, QRgb colour) {
    if (index < 0 || index > 3) return;
    // The chosen colour goes straight into the palette; the level's own
    // mapping applies again when another level is chosen.
    gfx.palette1[size_t(index)] = colour;
    palette_[size_t(index)] = colour;
    gfx.Tile_Palette[size_t(index)] = colour;
    if (doc_.game.loaded() && doc_.game.CL >= 0) Load_Level(doc_.game.CL, 1);
}
