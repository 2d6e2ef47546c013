// The block layer of a level map and the minimap colours of its cells.
#include "gfx/level_map.h"
#include "gfx/block_layer.h"
#include "gfx/level_graphics.h"
#include "gfx/placeholders.h"
#include "gfx/raster.h"
#include "gfx/view_scale.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

constexpr QRgb EmptyMap = 0xFFC0C0C0; // layer 1 of a level whose map cannot be read

} // namespace

std::array<QRgb, 129> blockAverages(const QImage& blocks) {
    std::array<QRgb, 129> out;
    const QImage averages = scaleRegion(blocks, 1, true, QRect(0, 0, 16, 8));
    for (int b = 0; b < 128; ++b)
        out[size_t(b)] = averages.pixel(b % 16, b / 16);
    out[128] = scaleRegion(unknownBlockImage(), 1, true, QRect(0, 0, 1, 1)).pixel(0, 0);
    return out;
}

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
