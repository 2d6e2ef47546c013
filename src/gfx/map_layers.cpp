/*
 * Draws on the map layers and stacks them into the picture shown. Drawing keeps a fixed order:
 * touched cells not yet written get the layer's colour, then the pixels are drawn, then the cells
 * are marked. Clearing and composing use the marks to skip cells that still hold the background.
 * The stacking itself waits until composite or composeRows is called.
 */
#include "gfx/large_image.h"
#include "gfx/level_graphics.h"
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
    Tiles1.fill(KeyGreen);
    Blocks1.fill(KeyGreen);
    Blocks2.fill(0xFF808080);
    minimap.fill(0xFFC0C0C0);
}

void LevelGraphics::prepareLayer(int layer, const QRect& pixels) {
    LayerInk& marks = ink[size_t(layer)];
    QImage& image = layerForWriting(layer);
    marks.prepare(pixels, [&](const QRect& cell) { fillRect(image, cell, marks.background()); });
}

void LevelGraphics::Clear_Layer(int layer, int width, int height, QRgb colour) {
    QImage& image = layerForWriting(layer);
    LayerInk& marks = ink[size_t(layer)];
    const QRect r(0, 0, width, height);
    if (!r.contains(image.rect())) { // a part: fill it, keep the marks honest
        prepareLayer(layer, r);
        ::Clear_Layer(image, width, height, colour);
        // A part filled with the background colour keeps its old marks: too many marks cost time,
        // too few would lose pixels.
        if (!marks.known() || colour != marks.background()) marks.mark(r);
        return;
    }
    if (marks.known() && marks.background() == colour) {
        // The fill needs the marks to find the drawn cells, so they are dropped only afterwards.
        marks.forEachRun([&](const QRect& run) { fillRect(image, run, colour); });
        marks.clearMarks();
        return;
    }
    image.fill(colour);
    marks.resetTo(colour);
}

void LevelGraphics::Layer_Line(int layer, int x1, int y1, int x2, int y2) {
    // The corners are sorted because a line may run backwards: from x 40 to x 10 the box still
    // spans 10 to 40.
    const QRect box(QPoint(std::min(x1, x2), std::min(y1, y2)),
                    QPoint(std::max(x1, x2), std::max(y1, y2)));
    prepareLayer(layer, box);
    ::Layer_Line(layerForWriting(layer), x1, y1, x2, y2, layerPen[size_t(layer)]);
    markLayer(layer, box);
}

void LevelGraphics::copyToLayer(int layer, QPoint at, const QImage& source, const QRect& from) {
    prepareLayer(layer, QRect(at, from.size()));
    copyRect(layerForWriting(layer), at, source, from);
    markLayer(layer, QRect(at, from.size()));
}

void LevelGraphics::Transparent_Copy(int layer, const QImage& source, int x, int y, int width,
                                     int height, QRgb key) {
    prepareLayer(layer, QRect(x, y, width, height));
    ::Transparent_Copy(layerForWriting(layer), source, x, y, width, height, key);
    markLayer(layer, QRect(x, y, width, height));
}

void LevelGraphics::settleLayer(int layer) {
    prepareLayer(layer, Map_Layers[size_t(layer)].rect());
}

void LevelGraphics::composeLayers(bool sprites, bool borders) {
    // The drawing methods above do not raise the stale flag, so a change to an overlay reaches
    // layer 0 after the next call here.
    composeSprites_ = sprites;
    composeBorders_ = borders;
    compositeStale_ = true;
}

const QImage& LevelGraphics::composite() {
    if (compositeStale_) {
        compositeStale_ = false;
        composeRows(Map_Layers[Composite], 0);
    }
    return Map_Layers[Composite];
}

void LevelGraphics::composeRows(QImage& out, int top) {
    const QRect band =
        QRect(0, top, out.width(), out.height()).intersected(Map_Layers[BlockLayer].rect());
    if (band.isEmpty()) return;
    // Top 32 with 48 rows can come straight from the waiting map; top 40 cuts through a block, so
    // layer 1 is drawn first.
    const bool wholeBlockRows = top % 16 == 0 && band.height() % 16 == 0;
    if (pendingMap_ && wholeBlockRows) {
        drawPendingRows(out, top); // straight from the map: layer 1 stays undrawn
    } else {
        const QImage& blocks = blockLayer();
        if (out.bytesPerLine() == blocks.bytesPerLine() && band.width() == blocks.width())
            std::memcpy(out.bits(), blocks.constScanLine(band.top()),
                        size_t(blocks.bytesPerLine()) * size_t(band.height()));
        else
            copyRect(out, QPoint(0, 0), blocks, band);
    }
    auto overlay = [&](int layer) {
        const LayerInk& marks = ink[size_t(layer)];
        // Skipping unmarked cells is right only if they hold the key colour. With another
        // background or unknown contents the whole layer is copied, so its unwritten pixels must
        // be filled in first.
        if (!marks.known() || marks.background() != KeyWhite) settleLayer(layer);
        const QImage& src = Map_Layers[size_t(layer)];
        auto copyRun = [&](const QRect& run) {
            const QRect part = run.intersected(band);
            if (!part.isEmpty()) keyCopy(out, part.topLeft() - QPoint(0, top), src, part, KeyWhite);
        };
        if (marks.known() && marks.background() == KeyWhite)
            marks.forEachRun(copyRun);
        else
            copyRun(src.rect());
    };
    // Sprites go first, so that borders lie on top where both have drawn.
    if (composeSprites_) overlay(SpriteLayer);
    if (composeBorders_) overlay(BorderLayer);
}
