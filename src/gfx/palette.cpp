// The display colours: Tile_Palette and the swatch rows.
#include "core/editor.h"
#include "gfx/level_palette.h"

void Editor::set_palette(QRgb c0, QRgb c1, QRgb c2, QRgb c3) {
    gfx.Tile_Palette = {c0, c1, c2, c3};
}

void Editor::Apply_Level_Palette() {
    // Shade n (bits 2n..2n+1, 0 lightest) of Game Boy colour n picks swatch 3 - shade.
    const int byte = game.headerFieldOr0(game.CL, 16);
    auto swatch = [&](int colour) {
        return gfx.palette1[size_t(3 - ((byte >> (2 * colour)) & 3))];
    };
    set_palette(swatch(3), swatch(2), swatch(1), swatch(0));
}

void restoreLevelPalette(Editor& editor) {
    if (editor.game.hasHeaders() && editor.game.current()) {
        editor.Apply_Level_Palette();
        return;
    }
    const auto& p = editor.gfx.palette1;
    editor.set_palette(p[0], p[1], p[2], p[3]);
}

void Editor::setSwatch(int row, int index, QRgb colour) {
    if (index < 0 || index > 3) return;
    switch (row) {
    case 1:
        // The chosen colour goes straight into the palette; the level's own
        // mapping applies again when another level is chosen.
        gfx.palette1[size_t(index)] = colour;
        gfx.Tile_Palette[size_t(index)] = colour;
        if (game.loaded() && game.CL >= 0) Load_Level(game.CL, 1);
        break;
    case 2:
        Set_Tile_Map_Palette(index, colour); // redraws the tile map
        break;
    case 3:
        Set_Credits_Palette(index, colour); // redraws the credits sheet and rows
        break;
    default:
        break;
    }
}
