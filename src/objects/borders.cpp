// Drawing the borders and warp outlines into layer 3, and the border press
// (the editing is objects/border_editor.h).
#include "objects/borders.h"

#include "core/editor.h"

BorderPress borderPress(int px, int py) {
    BorderPress press;
    if (px < 0 || py < 0 || px >= 4096 || py >= 768) return press;
    const int column = px / 256, row = py / 256;
    const int dx = px - 256 * column, dy = py - 256 * row;
    press.screen = 16 * row + column;
    if (dy > 192) press.mask += 8;
    if (dy < 64) press.mask += 4;
    if (dx < 64) press.mask += 2;
    if (dx > 192) press.mask += 1;
    return press;
}

QStringList borderValueProblems(const Bytes& borders, const Bytes& current) {
    QStringList problems;
    for (size_t s = 0; s < borders.size(); ++s) {
        const int was = s < current.size() ? current[s] : -1;
        if (borders[s] > 15 && borders[s] != was)
            problems << QString("screen (%1, %2): border %3 is out of range 0 to 15")
                            .arg(s % 16)
                            .arg(s / 16)
                            .arg(borders[s]);
    }
    return problems;
}

namespace {

// Byte s of a screen table; a short table counts its missing bytes as 0.
int screenByte(const Bytes& table, int s) {
    return size_t(s) < table.size() ? table[size_t(s)] : 0;
}

} // namespace

void Editor::Draw_Borders(int level) {
    constexpr int L = LevelGraphics::BorderLayer;
    gfx.Clear_Layer(L, LevelGraphics::LayerWidth, LevelGraphics::LayerHeight, KeyWhite);
    if (!game.validLevel(level)) return;
    const Level_Info& info = game.Levels[size_t(level)];
    auto icon = [&](int j, int x, int y) {
        gfx.copyToLayer(L, QPoint(x, y), gfx.special_blocks1, QRect(272, 16 * j, 16, 16));
    };
    for (int column = 0; column < 16; ++column)
        for (int row = 0; row < 3; ++row) {
            int v = screenByte(info.Border_Data, 16 * row + column);
            const int X = 256 * column, Y = 256 * row;
            if (v >= 8) {
                icon(0, X + 128, Y + 240);
                gfx.Layer_Line(L, X, Y + 256, X + 256, Y + 256);
                v -= 8;
            }
            if (v >= 4) {
                icon(1, X + 128, Y);
                gfx.Layer_Line(L, X, Y, X + 256, Y);
                v -= 4;
            }
            if (v >= 2) {
                icon(2, X, Y + 128);
                gfx.Layer_Line(L, X, Y, X, Y + 256);
                v -= 2;
            }
            if (v >= 1) {
                icon(3, X + 240, Y + 128);
                gfx.Layer_Line(L, X + 256, Y, X + 256, Y + 256);
                v -= 1;
            }
            if (v > 0) log.Status("Weird border data", 3);
        }
    for (int column = 0; column < 16; ++column)
        for (int row = 0; row < 3; ++row) {
            if (screenByte(info.Warp_Data, 16 * row + column) <= 0) continue;
            const int X = 256 * column, Y = 256 * row;
            gfx.layerPen[L] = Warp_Pen;
            gfx.Layer_Line(L, X, Y + 256, X + 256, Y + 256);
            gfx.Layer_Line(L, X, Y, X + 256, Y);
            gfx.Layer_Line(L, X, Y, X, Y + 256);
            gfx.Layer_Line(L, X + 256, Y, X + 256, Y + 256);
            gfx.layerPen[L] = Border_Pen;
        }
    emit bordersChanged();
}
