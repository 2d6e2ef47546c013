// The block layer, the composed view and the minimap.
#include "gfx/level_map.h"
#include "core/editor.h"
#include "gfx/block_layer.h"
#include "gfx/placeholders.h"
#include "gfx/raster.h"
#include "gfx/view_scale.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

constexpr QRgb EmptyMap = 0xFFC0C0C0; // layer 1 of a level whose map cannot be read

// Average colour of each block picture: what a layer-1 cell holding the block
// averages to. Index 128 stands for every block number without a picture.
std::array<QRgb, 129> blockAverages(const QImage& blocks) {
    std::array<QRgb, 129> out;
    const QImage averages = scaleRegion(blocks, 1, true, QRect(0, 0, 16, 8));
    for (int b = 0; b < 128; ++b)
        out[size_t(b)] = averages.pixel(b % 16, b / 16);
    out[128] = scaleRegion(unknownBlockImage(), 1, true, QRect(0, 0, 1, 1)).pixel(0, 0);
    return out;
}

} // namespace

void drawLevelMap(LevelGraphics& gfx, const Bytes& map) {
    if (map.empty()) {
        gfx.fillBlockLayer(EmptyMap);
        std::fill(gfx.cellAverage.begin(), gfx.cellAverage.end(), EmptyMap);
        return;
    }
    if (gfx.Blocks1.size() != QSize(256, 128) || gfx.Blocks1.format() != QImage::Format_RGB32)
        gfx.Blocks1 = gfx.Blocks1.convertToFormat(QImage::Format_RGB32).copy(0, 0, 256, 128);
    // The layer itself is drawn when first read (see LevelGraphics::blockLayer).
    gfx.setBlockLayerMap(map, gfx.Blocks1);
    const std::array<QRgb, 129> average = blockAverages(gfx.Blocks1);
    for (size_t i = 0; i < gfx.cellAverage.size(); ++i)
        gfx.cellAverage[i] = average[size_t(std::min(i < map.size() ? map[i] : 0xFF, 128))];
}

void Editor::Draw_Map_Block(int x, int y) {
    const Level_Info* info = game.current();
    if (!info || x < 0 || y < 0 || x >= Map_Width || y >= Map_Height) return;
    const size_t i = size_t(y * Map_Width + x);
    QImage& layer = gfx.blockLayer();
    drawMapBlock(layer, gfx.Blocks1, x, 16 * y,
                 i < info->Map_Data.size() ? info->Map_Data[i] : 0xFF);
    gfx.cellAverage[i] = scaleRegion(layer, 1, true, QRect(x, y, 1, 1)).pixel(0, 0);
}

void Editor::Compose_Map_View() {
    gfx.composeLayers(options.displaySprites, options.borders);
    emit viewComposed();
}

// One minimap pixel is the average of one cell of layer 1.
void Editor::Draw_Minimap() {
    for (int y = 0; y < Map_Height; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(gfx.minimap.scanLine(y));
        std::copy_n(gfx.cellAverage.begin() + y * Map_Width, Map_Width, line);
    }
    emit minimapChanged();
}

void Editor::Draw_Minimap(const QRect& cells) {
    const QRect r = cells.intersected(QRect(0, 0, Map_Width, Map_Height));
    if (r.isEmpty()) return;
    scaleRegionInto(gfx.minimap, r.topLeft(), gfx.blockLayer(), 1, true, r);
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            gfx.cellAverage[size_t(y * Map_Width + x)] = gfx.minimap.pixel(x, y);
    emit minimapChanged();
}

QSize Editor::mapViewSize() const {
    return scaledViewSize(gfx.Map_Layers[LevelGraphics::BlockLayer], Map_Zoom());
}

QImage Editor::renderMapView(const QRect& region) {
    return scaleRegion(gfx.composite(), Map_Zoom(), options.smoothShrink, region);
}

void Editor::renderMapViewInto(QImage& out, QPoint at, const QRect& region) {
    scaleRegionInto(out, at, gfx.composite(), Map_Zoom(), options.smoothShrink, region);
}

void Editor::renderMapViewOnce(QImage& out, QPoint at, const QRect& region) {
    if (!gfx.compositeStale()) return renderMapViewInto(out, at, region);
    // A few block rows at a time: the view rows of block row k come from map
    // rows [16k, 16k + 16), so each chunk is scaled on its own.
    constexpr int ChunkRows = 4;
    const int zoom = Map_Zoom();
    const QRect view = region.intersected(QRect(QPoint(0, 0), mapViewSize()));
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
                        options.smoothShrink, part.translated(0, -zoom * row));
    }
}
