/*
 * Turns the plane bits of one 16-byte ROM tile into palette colours in a cell of the surface. The
 * solid answer is given before the cell is checked, so a caller gets it, and true, even when the
 * cell lies off the surface and nothing is drawn.
 */
#include "gfx/tile_draw.h"

namespace {

// Whether a tile is one solid colour: every row equal to row 0, and row 0
// made of plain planes (0x00 or 0xFF each).
bool isSolid(const uint8_t* t) {
    auto plain = [](uint8_t b) { return b == 0x00 || b == 0xFF; };
    if (!plain(t[0]) || !plain(t[1])) return false;
    for (int r = 1; r < 8; ++r)
        if (t[2 * r] != t[0] || t[2 * r + 1] != t[1]) return false;
    return true;
}

} // namespace

bool Draw_Tile(QImage& surface, const Bytes& rom, int64_t tileBase, int tile, int column, int row,
               const Palette4& palette, bool* solid) {
    const int64_t off = tileBase + 16 * int64_t(tile);
    if (off < 0 || off + 16 > int64_t(rom.size())) return false;
    const uint8_t* t = rom.data() + off;
    if (solid) *solid = isSolid(t);
    const int x0 = 8 * column, y0 = 8 * row;
    if (x0 < 0 || y0 < 0 || x0 + 8 > surface.width() || y0 + 8 > surface.height()) return true;
    for (int r = 0; r < 8; ++r) {
        const uint8_t low = t[2 * r], high = t[2 * r + 1];
        auto* line = reinterpret_cast<QRgb*>(surface.scanLine(y0 + r)) + x0;
        for (int x = 0; x < 8; ++x) {
            const int bit = 7 - x;
            // Set bits lower the index: both set give 0, low alone gives 2, both clear give 3.
            const int k = ((low >> bit) & 1 ? 0 : 1) + ((high >> bit) & 1 ? 0 : 2);
            line[x] = palette[size_t(k)];
        }
    }
    return true;
}
