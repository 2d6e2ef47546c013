// The block layer, the composed view and the minimap.
#include "codec/map_codec.h"
#include "core/editor.h"
#include "gfx/placeholders.h"
#include "gfx/raster.h"
#include "gfx/view_scale.h"
#include "core/run_error.h"

#include <cstring>

namespace {

constexpr QRgb EmptyMap = 0xFFC0C0C0; // layer 1 of a level whose map cannot be read

// Copies the picture of block b (the unknown-block square for 128-255) to
// cell (x, y) of the block layer.
void drawBlock(QImage& layer, const QImage& blocks, int x, int y, int b) {
    const bool known = b < 128;
    const QImage& src = known ? blocks : unknownBlockImage();
    const QRgb* from = reinterpret_cast<const QRgb*>(src.constScanLine(known ? 16 * (b / 16) : 0)) +
                       (known ? 16 * (b % 16) : 0);
    const qsizetype srcStride = src.bytesPerLine() / qsizetype(sizeof(QRgb));
    QRgb* to = reinterpret_cast<QRgb*>(layer.scanLine(16 * y)) + 16 * x;
    const qsizetype dstStride = layer.bytesPerLine() / qsizetype(sizeof(QRgb));
    for (int row = 0; row < 16; ++row)
        std::memcpy(to + row * dstStride, from + row * srcStride, 16 * sizeof(QRgb));
}

} // namespace

void Editor::Draw_Level_Map(int level) {
    if (!game.validLevel(level)) return;
    Level_Info& info = game.Levels[size_t(level)];
    if (info.Map_Data.empty()) {
        try {
            Parse_Map(game, Map_Address(game, info.Map_Bank, info.Sub_Bank), level);
        } catch (const RunError& e) {
            log.Error_Handler("Draw_Level_Map", e.desc(), e.number(),
                              "level " + QString::number(level));
        }
    }
    log.Status("Displaying: Tile Map " + QString::number(level), 1);
    QImage& layer = gfx.Map_Layers[LevelGraphics::BlockLayer];
    if (info.Map_Data.empty()) {
        layer.fill(EmptyMap);
        return;
    }
    if (gfx.Blocks1.size() != QSize(256, 128) || gfx.Blocks1.format() != QImage::Format_RGB32)
        gfx.Blocks1 = gfx.Blocks1.convertToFormat(QImage::Format_RGB32).copy(0, 0, 256, 128);
    // Row by row rather than column by column: the same picture, kinder to the cache.
    const Bytes& map = info.Map_Data;
    for (int y = 0; y < Map_Height; ++y)
        for (int x = 0; x < Map_Width; ++x) {
            const size_t i = size_t(y * Map_Width + x);
            drawBlock(layer, gfx.Blocks1, x, y, i < map.size() ? map[i] : 0xFF);
        }
}

void Editor::Draw_Map_Block(int x, int y) {
    const Level_Info* info = game.current();
    if (!info || x < 0 || y < 0 || x >= Map_Width || y >= Map_Height) return;
    const size_t i = size_t(y * Map_Width + x);
    drawBlock(gfx.Map_Layers[LevelGraphics::BlockLayer], gfx.Blocks1, x, y,
              i < info->Map_Data.size() ? info->Map_Data[i] : 0xFF);
}

void Editor::Compose_Map_View() {
    gfx.composeLayers(options.displaySprites, options.borders);
    emit viewComposed();
}

void Editor::Draw_Minimap() { Draw_Minimap(QRect(0, 0, Map_Width, Map_Height)); }

void Editor::Draw_Minimap(const QRect& cells) {
    // One minimap pixel is the average of one block of layer 1.
    const QRect r = cells.intersected(QRect(0, 0, Map_Width, Map_Height));
    if (r.isEmpty()) return;
    scaleRegionInto(gfx.minimap, r.topLeft(), gfx.Map_Layers[LevelGraphics::BlockLayer], 1, true, r);
    emit minimapChanged();
}

QSize Editor::mapViewSize() const {
    return scaledViewSize(gfx.Map_Layers[LevelGraphics::Composite], Map_Zoom());
}

QImage Editor::renderMapView(const QRect& region) const {
    return scaleRegion(gfx.Map_Layers[LevelGraphics::Composite], Map_Zoom(),
                       options.smoothShrink, region);
}

void Editor::renderMapViewInto(QImage& out, QPoint at, const QRect& region) const {
    scaleRegionInto(out, at, gfx.Map_Layers[LevelGraphics::Composite], Map_Zoom(),
                    options.smoothShrink, region);
}
