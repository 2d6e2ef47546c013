#include "gfx/level_graphics.h"
#include "gfx/raster.h"

#include <gtest/gtest.h>

namespace {

constexpr QRgb Red = 0xFFFF0000, Blue = 0xFF0000FF, Black = 0xFF000000;

QImage filled(int w, int h, QRgb c) {
    QImage im(w, h, QImage::Format_RGB32);
    im.fill(c);
    return im;
}

} // namespace

TEST(Raster, WritesAreClippedToTheImage) {
    QImage im = filled(8, 8, Black);
    fillRect(im, QRect(-4, 6, 20, 20), Red);
    EXPECT_EQ(im.pixel(0, 6), Red);
    EXPECT_EQ(im.pixel(7, 7), Red);
    EXPECT_EQ(im.pixel(0, 5), Black);

    const QImage src = filled(4, 4, Blue);
    copyRect(im, QPoint(6, -2), src, QRect(0, 0, 4, 4)); // hangs over right and top
    EXPECT_EQ(im.pixel(6, 0), Blue);
    EXPECT_EQ(im.pixel(7, 1), Blue);
    EXPECT_EQ(im.pixel(5, 0), Black);
    EXPECT_EQ(im.pixel(6, 2), Black);

    // A source rectangle partly outside the source shifts the target with it.
    QImage dst = filled(8, 8, Black);
    copyRect(dst, QPoint(0, 0), src, QRect(-2, 0, 4, 1));
    EXPECT_EQ(dst.pixel(1, 0), Black);
    EXPECT_EQ(dst.pixel(2, 0), Blue);
}

// A palette source goes through its colour table; an index the table does
// not have (a damaged picture) copies as opaque black.
TEST(Raster, CopyFromAPalettePicture) {
    QImage src(3, 1, QImage::Format_Indexed8);
    src.setColorTable({Red, Blue});
    uchar* row = src.scanLine(0);
    row[0] = 1;
    row[1] = 0;
    row[2] = 7;
    QImage dst = filled(4, 2, 0xFF123456);
    copyRect(dst, QPoint(1, 1), src, src.rect());
    EXPECT_EQ(dst.pixel(0, 1), 0xFF123456u);
    EXPECT_EQ(dst.pixel(1, 1), Blue);
    EXPECT_EQ(dst.pixel(2, 1), Red);
    EXPECT_EQ(dst.pixel(3, 1), Black);
    EXPECT_EQ(dst.pixel(1, 0), 0xFF123456u);
}

TEST(Raster, TransparentCopyLeavesKeyPixels) {
    QImage dst = filled(4, 4, Red);
    const QImage allKey = filled(4, 4, KeyWhite);
    Transparent_Copy(dst, allKey, 0, 0, 4, 4, KeyWhite);
    EXPECT_EQ(dst, filled(4, 4, Red));

    QImage src = filled(2, 2, KeyWhite);
    src.setPixel(1, 1, Blue);
    Transparent_Copy(dst, src, 2, 2, 2, 2, KeyWhite);
    EXPECT_EQ(dst.pixel(2, 2), Red);
    EXPECT_EQ(dst.pixel(3, 3), Blue);
}

TEST(Raster, LinesLeaveOutTheirEndPoint) {
    struct Case {
        int x1, y1, x2, y2;
        QPoint drawn, notDrawn;
    } cases[] = {
        {0, 2, 5, 2, {0, 2}, {5, 2}}, // left to right
        {5, 3, 0, 3, {5, 3}, {0, 3}}, // right to left
        {1, 0, 1, 6, {1, 5}, {1, 6}}, // down
        {0, 0, 4, 4, {3, 3}, {4, 4}}, // diagonal
    };
    for (const auto& c : cases) {
        QImage im = filled(8, 8, KeyWhite);
        Layer_Line(im, c.x1, c.y1, c.x2, c.y2, Red);
        EXPECT_EQ(im.pixel(c.drawn), Red) << c.x1 << "," << c.y1;
        EXPECT_EQ(im.pixel(c.notDrawn), KeyWhite) << c.x2 << "," << c.y2;
    }
    // A line along the bottom edge of the map lies outside the layer.
    QImage im = filled(8, 8, KeyWhite);
    Layer_Line(im, 0, 8, 8, 8, Red);
    Layer_Line(im, -3, 7, 3, 7, Red);
    EXPECT_EQ(im.pixel(0, 7), Red);
    EXPECT_EQ(im.pixel(3, 7), KeyWhite);
}

// Overlay layers are cleared and composed through the cells drawn on them;
// whatever was drawn must still be cleared and composed.
TEST(MapLayers, ClearAndComposeFollowWhatWasDrawn) {
    LevelGraphics g;
    g.Map_Layers[1].fill(Black);
    g.Map_Layers[1].setPixel(100, 100, Blue);
    const QImage sprite = filled(32, 32, Red);
    g.copyToLayer(2, QPoint(4000, 700), sprite, sprite.rect());
    g.Layer_Line(3, 0, 300, 4096, 300);

    g.composeLayers(true, true);
    const QImage& out = g.composite();
    EXPECT_EQ(out.pixel(4010, 710), Red);
    EXPECT_EQ(out.pixel(2000, 300), Border_Pen);
    EXPECT_EQ(out.pixel(100, 100), Blue);
    EXPECT_EQ(out.pixel(10, 10), Black);

    g.composeLayers(false, false); // both overlays off: layer 1 alone
    EXPECT_EQ(g.composite(), g.Map_Layers[1]);

    g.Clear_Layer(2, 4096, 768, KeyWhite);
    EXPECT_EQ(g.Map_Layers[2].pixel(4010, 710), KeyWhite);
    g.composeLayers(true, true);
    EXPECT_EQ(g.composite().pixel(4010, 710), Black);

    // Cleared to another colour, the whole layer is that colour.
    g.Clear_Layer(3, 4096, 768, Blue);
    EXPECT_EQ(g.Map_Layers[3].pixel(5, 5), Blue);
    g.composeLayers(false, true);
    EXPECT_EQ(g.composite().pixel(5, 5), Blue);
    g.Clear_Layer(3, 4096, 768, KeyWhite);
    EXPECT_EQ(g.Map_Layers[3].pixel(2000, 600), KeyWhite);
}
