/*
 * Blends a picture, repeated cell by cell, over the pixels the canvas is about to paint. Each view
 * pixel is traced back to a picture pixel by its remainder within the cell, counted from the
 * ghost's own corner, so the pattern stays in step whichever region is repainted.
 */
#include "gfx/map_ghost.h"

#include "gfx/tile_draw.h"

namespace {
inline QRgb blendHalf(QRgb c, QRgb s) {
    const uint32_t a = GhostAlpha, b = 256 - a;
    // Each product fits in 16 bits, so blue cannot run into red; 0x00 under 0xFF at weight 128
    // gives 0x7F.
    const uint32_t rb = ((c & 0xFF00FF) * b + (s & 0xFF00FF) * a) >> 8 & 0xFF00FF;
    const uint32_t g = ((c & 0x00FF00) * b + (s & 0x00FF00) * a) >> 8 & 0x00FF00;
    return 0xFF000000 | rb | g;
}
} // namespace

void drawMapGhost(QImage& out, QPoint at, const QRect& region, const MapGhost& ghost) {
    if (!ghost.shown() || out.depth() != 32 || ghost.source->depth() != 32) return;
    const QRect src = ghost.sourceRect & ghost.source->rect();
    if (src != ghost.sourceRect) return; // a picture outside its sheet is not guessed at
    // View pixels to draw: the ghost within the region and within `out`.
    const QRect shownView = QRect(region.topLeft() + (out.rect().topLeft() - at), out.size());
    const QRect r = ghost.view & region & shownView;
    const int cw = ghost.cell.width(), ch = ghost.cell.height();
    for (int vy = r.top(); vy <= r.bottom(); ++vy) {
        const int cy = (vy - ghost.view.top()) % ch;
        const auto* in = reinterpret_cast<const QRgb*>(
            ghost.source->constScanLine(src.top() + cy * src.height() / ch));
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(at.y() + vy - region.top()));
        for (int vx = r.left(); vx <= r.right(); ++vx) {
            const int cx = (vx - ghost.view.left()) % cw;
            const QRgb s = in[src.left() + cx * src.width() / cw];
            // The alpha byte is forced to opaque first, so the comparison depends on the colour
            // alone.
            if (ghost.keyed && (s | 0xFF000000) == KeyWhite) continue;
            QRgb& o = line[at.x() + vx - region.left()];
            o = blendHalf(o, s);
        }
    }
}
