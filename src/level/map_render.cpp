// The map layers drawn cell by cell, the composed view, the minimap and the
// view's pixels at a zoom.
#include "core/options.h"
#include "doc/document.h"
#include "gfx/block_layer.h"
#include "gfx/level_map.h"
#include "gfx/raster.h"
#include "gfx/view_scale.h"
#include "level/level_view.h"

#include <algorithm>
#include <array>

void LevelView::Draw_Map_Block(int x, int y) {
    const Level_Info* info = doc_.game.current();
    if (!info || x < 0 || y < 0 || x >= Map_Width || y >= Map_Height) return;
    const size_t i = size_t(y * Map_Width + x);
    QImage& layer = gfx.blockLayer();
    drawMapBlock(layer, gfx.Blocks1, x, 16 * y,
                 i < info->Map_Data.size() ? info->Map_Data[i] : 0xFF);
    gfx.cellAverage[i] = scaleRegion(layer, 1, true, QRect(x, y, 1, 1)).pixel(0, 0);
}

namespace {
// From this many cells on, a batch takes the block colours (128 shrunk
// blocks) rather than shrinking each cell: 64 cells shrunk one by one cost as
// much as the colours (17 us each on the build machine).
constexpr size_t BatchCells = 64;
} // namespace

QRect LevelView::Draw_Map_Cells(const std::vector<uint16_t>& offsets) {
    QRect bounds;
    const Level_Info* info = doc_.game.current();
    if (!info) return bounds;
    const QImage& blocks = gfx.Blocks1;
    const bool pickerAsDrawn =
        blocks.size() == QSize(256, 128) && blocks.format() == QImage::Format_RGB32;
    if (offsets.size() < BatchCells || !pickerAsDrawn) {
        for (uint16_t off : offsets) {
            if (off >= Map_Size) continue;
            Draw_Map_Block(off % Map_Width, off / Map_Width);
            bounds |= QRect(off % Map_Width, off / Map_Width, 1, 1);
        }
        return bounds;
    }
    // Drawn in map order, each cell once: a fill's own order (by columns,
    // or as a flood spreads) strides across the layer's rows.
    std::vector<bool> written(size_t(Map_Size), false);
    for (uint16_t off : offsets)
        if (off < Map_Size) written[off] = true;
    const Bytes& map = info->Map_Data;
    const std::array<QRgb, 129> average = blockAverages(blocks);
    QImage& layer = gfx.blockLayer();
    int left = Map_Width, top = Map_Height, right = -1, bottom = -1;
    for (int off = 0; off < Map_Size; ++off) {
        if (!written[size_t(off)]) continue;
        const int x = off % Map_Width, y = off / Map_Width;
        const int b = size_t(off) < map.size() ? map[size_t(off)] : 0xFF;
        drawMapBlock(layer, blocks, x, 16 * y, b);
        gfx.cellAverage[size_t(off)] = average[size_t(std::min(b, 128))];
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

void LevelView::showCellColours(const QRect& cells) {
    const QRect r = cells.intersected(QRect(0, 0, Map_Width, Map_Height));
    if (r.isEmpty()) return;
    for (int y = r.top(); y <= r.bottom(); ++y)
        std::copy_n(gfx.cellAverage.begin() + y * Map_Width + r.left(), r.width(),
                    reinterpret_cast<QRgb*>(gfx.minimap.scanLine(y)) + r.left());
    emit minimapChanged();
}

void LevelView::Compose_Map_View() {
    gfx.composeLayers(options_.displaySprites, options_.borders);
    emit viewComposed();
}

// One minimap pixel is the average of one cell of layer 1.
void LevelView::Draw_Minimap() {
    for (int y = 0; y < Map_Height; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(gfx.minimap.scanLine(y));
        std::copy_n(gfx.cellAverage.begin() + y * Map_Width, Map_Width, line);
    }
    emit minimapChanged();
}

void LevelView::Draw_Minimap(const QRect& cells) {
    const QRect r = cells.intersected(QRect(0, 0, Map_Width, Map_Height));
    if (r.isEmpty()) return;
    scaleRegionInto(gfx.minimap, r.topLeft(), gfx.blockLayer(), 1, true, r);
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            gfx.cellAverage[size_t(y * Map_Width + x)] = gfx.minimap.pixel(x, y);
    emit minimapChanged();
}

QSize LevelView::mapViewSize(int zoom) const {
    return scaledViewSize(gfx.Map_Layers[LevelGraphics::BlockLayer], zoom);
}

QImage LevelView::renderMapView(const QRect& region, int zoom) {
    return scaleRegion(gfx.composite(), zoom, options_.smoothShrink, region);
}

void LevelView::renderMapViewInto(QImage& out, QPoint at, const QRect& region, int zoom) {
    scaleRegionInto(out, at, gfx.composite(), zoom, options_.smoothShrink, region);
}

void LevelView::renderMapViewOnce(QImage& out, QPoint at, const QRect& region, int zoom) {
    if (!gfx.compositeStale()) return renderMapViewInto(out, at, region, zoom);
    // A few block rows at a time: the view rows of block row k come from map
    // rows [16k, 16k + 16), so each chunk is scaled on its own.
    constexpr int ChunkRows = 4;
    const QRect view = region.intersected(QRect(QPoint(0, 0), mapViewSize(zoom)));
    if (view.isEmpty()) return;
    // One view pixel per map pixel, whole block rows into a band as wide as
    // the map: compose straight into it.
    if (zoom == 16 && at == QPoint(0, 0) && view == QRect(QPoint(0, region.top()), out.size()) &&
        view.top() % 16 == 0 && view.height() % 16 == 0) {
        gfx.composeRows(out, view.top());
        return;
    }
    QImage& chunk = gfx.composeScratch;
    if (chunk.size() != QSize(LevelGraphics::LayerWidth, 16 * ChunkRows))
        chunk = QImage(LevelGraphics::LayerWidth, 16 * ChunkRows, QImage::Format_RGB32);
    for (int row = view.top() / zoom; row * zoom <= view.bottom(); row += ChunkRows) {
        gfx.composeRows(chunk, 16 * row);
        const QRect part =
            view.intersected(QRect(0, zoom * row, view.right() + 1, zoom * ChunkRows));
        scaleRegionInto(out, at + part.topLeft() - view.topLeft(), chunk, zoom,
                        options_.smoothShrink, part.translated(0, -zoom * row));
    }
}
