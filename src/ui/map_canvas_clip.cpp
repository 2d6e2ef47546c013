// What the select tool and a waiting paste draw over the map.
#include "ui/map_canvas.h"
#include "workspace/workspace.h"

#include <QPainter>

namespace {
// A frame that shows on any map: white under black dashes.
void dashedFrame(QPainter& p, const QRect& r) {
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::white, 1));
    p.drawRect(r.adjusted(0, 0, -1, -1));
    p.setPen(QPen(Qt::black, 1, Qt::DashLine));
    p.drawRect(r.adjusted(0, 0, -1, -1));
}
} // namespace

void MapCanvas::paintClipOverlay(QPainter& p, const QRect& exposed) {
    const ClipState& clip = ws_.levelEditor.state.clip;
    const int z = zoom();
    auto onCanvas = [z](const QRect& cells) {
        return toCanvas(QRect(cells.x() * z, cells.y() * z, cells.width() * z, cells.height() * z));
    };
    if (!clip.selection.isEmpty() && onCanvas(clip.selection).intersects(exposed))
        dashedFrame(p, onCanvas(clip.selection));
    if (!clip.pasting || clip.ghost.empty()) return;
    const QRect ghost = onCanvas(QRect(clip.ghostAt, QSize(clip.ghost.width, clip.ghost.height)));
    if (!ghost.intersects(exposed)) return;
    // The cells as they would land, faded so that the map shows through.
    const QImage& blocks = ws_.levelView.gfx.Blocks1;
    p.save();
    p.setOpacity(0.6);
    for (int y = 0; y < clip.ghost.height; ++y)
        for (int x = 0; x < clip.ghost.width; ++x) {
            const QRect cell(ghost.x() + x * z, ghost.y() + y * z, z, z);
            if (!cell.intersects(exposed)) continue;
            const int b = clip.ghost.at(x, y);
            p.drawImage(cell, blocks, QRect(16 * (b % 16), 16 * (b / 16), 16, 16));
        }
    p.restore();
    dashedFrame(p, ghost);
}
