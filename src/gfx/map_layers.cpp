#include "gfx/level_graphics.h"
#include "gfx/large_image.h"
#include "gfx/raster.h"

#include <cstring>

LevelGraphics::LevelGraphics() {
    // Layers 0 and 1 are fully drawn before they are shown, and layers 2 and
    // 3 write their white background only where something is drawn: fresh
    // memory is not touched before it is needed.
    for (auto& layer : Map_Layers)
        layer = makeLargeImage(LayerWidth, LayerHeight, QImage::Format_RGB32);
    ink[SpriteLayer].startPending(KeyWhite);
    ink[BorderLayer].startPending(KeyWhite);
    Tile_Map_Layer = QImage(1024, 1024, QImage::Format_RGB32);
    Tiles1.fill(KeyGreen);
    Blocks1.fill(KeyGreen);
    Blocks2.fill(0xFF808080);
    minimap.fill(0xFFC0C0C0);
}

void LevelGraphics::prepareLayer(int layer, const QRect& pixels) {
    LayerInk& marks = ink[size_t(layer)];
    QImage& image = Map_Layers[size_t(layer)];
    marks.prepare(pixels, [&](const QRect& cell) { fillRect(image, cell, marks.background()); });
}

void LevelGraphics::Clear_Layer(int layer, int width, int height, QRgb colour) {
    QImage& image = Map_Layers[size_t(layer)];
    LayerInk& marks = ink[size_t(layer)];
    const QRect r(0, 0, width, height);
    if (!r.contains(image.rect())) { // a part: fill it, keep the marks honest
        prepareLayer(layer, r);
        ::Clear_Layer(image, width, height, colour);
        if (!marks.known() || colour != marks.background()) marks.mark(r);
        return;
    }
    if (marks.known() && marks.background() == colour) {
        marks.forEachRun([&](const QRect& run) { fillRect(image, run, colour); });
        marks.clearMarks();
        return;
    }
    image.fill(colour);
    marks.resetTo(colour);
}

void LevelGraphics::Layer_Line(int layer, int x1, int y1, int x2, int y2) {
    const QRect box(QPoint(std::min(x1, x2), std::min(y1, y2)),
                    QPoint(std::max(x1, x2), std::max(y1, y2)));
    prepareLayer(layer, box);
    ::Layer_Line(Map_Layers[size_t(layer)], x1, y1, x2, y2, layerPen[size_t(layer)]);
    markLayer(layer, box);
}

void LevelGraphics::copyToLayer(int layer, QPoint at, const QImage& source, const QRect& from) {
    prepareLayer(layer, QRect(at, from.size()));
    copyRect(Map_Layers[size_t(layer)], at, source, from);
    markLayer(layer, QRect(at, from.size()));
}

void LevelGraphics::Transparent_Copy(int layer, const QImage& source, int x, int y, int width,
                                     int height, QRgb key) {
    prepareLayer(layer, QRect(x, y, width, height));
    ::Transparent_Copy(Map_Layers[size_t(layer)], source, x, y, width, height, key);
    markLayer(layer, QRect(x, y, width, height));
}

void LevelGraphics::settleLayer(int layer) {
    prepareLayer(layer, Map_Layers[size_t(layer)].rect());
}

void LevelGraphics::composeLayers(bool sprites, bool borders) {
    QImage& out = Map_Layers[Composite];
    const QImage& blocks = Map_Layers[BlockLayer];
    if (out.bytesPerLine() == blocks.bytesPerLine() && out.size() == blocks.size())
        std::memcpy(out.bits(), blocks.constBits(), size_t(blocks.sizeInBytes()));
    else
        copyRect(out, QPoint(0, 0), blocks, blocks.rect());
    auto overlay = [&](int layer) {
        const LayerInk& marks = ink[size_t(layer)];
        const QImage& src = Map_Layers[size_t(layer)];
        if (marks.known() && marks.background() == KeyWhite) {
            marks.forEachRun(
                [&](const QRect& run) { keyCopy(out, run.topLeft(), src, run, KeyWhite); });
        } else {
            settleLayer(layer);
            keyCopy(out, QPoint(0, 0), src, src.rect(), KeyWhite);
        }
    };
    if (sprites) overlay(SpriteLayer);
    if (borders) overlay(BorderLayer);
}
