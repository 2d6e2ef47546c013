/*
 * Draws the map's block layer as late as possible. setBlockLayerMap only stores the map and the
 * block picture; blockLayer draws the whole layer on first use and drops them, while
 * drawPendingRows can draw just a band into another image and keeps them pending.
 */
#include "gfx/block_layer.h"

#include "gfx/level_graphics.h"
#include "gfx/placeholders.h"

#include <algorithm>
#include <cstring>

void drawMapBlock(QImage& layer, const QImage& blocks, int x, int top, int b) {
    const bool known = b < 128;
    const QImage& src = known ? blocks : unknownBlockImage();
    // Block 35 starts at x 48, y 32 of the picker. Strides are counted in pixels, so both images
    // must have 32-bit pixels.
    const QRgb* from = reinterpret_cast<const QRgb*>(src.constScanLine(known ? 16 * (b / 16) : 0)) +
                       (known ? 16 * (b % 16) : 0);
    const qsizetype srcStride = src.bytesPerLine() / qsizetype(sizeof(QRgb));
    QRgb* to = reinterpret_cast<QRgb*>(layer.scanLine(top)) + 16 * x;
    const qsizetype dstStride = layer.bytesPerLine() / qsizetype(sizeof(QRgb));
    for (int row = 0; row < 16; ++row)
        std::memcpy(to + row * dstStride, from + row * srcStride, 16 * sizeof(QRgb));
}

void LevelGraphics::setBlockLayerMap(const Bytes& map, const QImage& blocks) {
    // QImage shares its pixels until written: later block edits detach.
    pendingMap_ = PendingMap{map, blocks};
}

void LevelGraphics::fillBlockLayer(QRgb colour) {
    // A pending map would otherwise be drawn over the colour at the next blockLayer call.
    pendingMap_.reset();
    Map_Layers[BlockLayer].fill(colour);
}

QImage& LevelGraphics::blockLayer() {
    QImage& layer = Map_Layers[BlockLayer];
    if (pendingMap_) {
        drawPendingRows(layer, 0);
        pendingMap_.reset();
    }
    return layer;
}

// Needs a pending map and a top that is a multiple of 16. With top 32 and a height of 64 it draws
// map rows 2 to 5 at y 0, 16, 32 and 48 of out.
void LevelGraphics::drawPendingRows(QImage& out, int top) const {
    const Bytes& map = pendingMap_->map;
    const int columns = std::min(out.width(), LayerWidth) / 16;
    const int firstRow = top / 16, endRow = std::min(top + out.height(), LayerHeight) / 16;
    for (int row = firstRow; row < endRow; ++row)
        for (int x = 0; x < columns; ++x) {
            const size_t i = size_t(row * (LayerWidth / 16) + x);
            // Cells past the end of a short map get 0xFF, which shows as the unknown block.
            drawMapBlock(out, pendingMap_->blocks, x, 16 * row - top,
                         i < map.size() ? map[i] : 0xFF);
        }
}
