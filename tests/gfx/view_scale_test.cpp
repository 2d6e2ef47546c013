/*
 * Checks the scaling of a map layer to the zoomed view against a slow reference that works out
 * each view pixel by itself. Zoom is the view size of a 16-pixel block, so 16 means one to one,
 * and smaller values shrink by picking one pixel or by averaging. Seeded noise serves as the
 * source, since nearly any misplaced pixel then shows up as a difference.
 */
#include "gfx/view_scale.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

// The view computed pixel by pixel, as the two scaling modes are defined.
QRgb referencePixel(const QImage& src, int zoom, bool smooth, int vx, int vy) {
    const int x0 = vx * 16 / zoom, y0 = vy * 16 / zoom;
    if (!smooth || zoom >= 16) return src.pixel(x0, y0);
    // The averaged box runs up to where the next one starts, so boxes neither overlap nor leave
    // gaps. At zoom 3 they begin at 0, 5 and 10 and end at 16, giving widths of 5, 5 and 6.
    const int x1 = std::max(x0 + 1, (vx + 1) * 16 / zoom);
    const int y1 = std::max(y0 + 1, (vy + 1) * 16 / zoom);
    int r = 0, g = 0, b = 0, n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const QRgb p = src.pixel(x, y);
            r += qRed(p), g += qGreen(p), b += qBlue(p), ++n;
        }
    // Adding n / 2 rounds to nearest instead of down. Below zoom 16 a box holds at least one
    // pixel, so n is not zero.
    return qRgb((r + n / 2) / n, (g + n / 2) / n, (b + n / 2) / n);
}

QImage noise(int w, int h, quint32 seed) {
    QImage im(w, h, QImage::Format_RGB32);
    QRandomGenerator rng(seed);
    // Alpha is forced to opaque because RGB32 pixels read back that way.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            im.setPixel(x, y, 0xFF000000u | (rng.generate() & 0xFFFFFFu));
    return im;
}

} // namespace

TEST(ViewScale, ViewSizeFollowsZoom) {
    const QImage layer(4096, 768, QImage::Format_RGB32);
    EXPECT_EQ(scaledViewSize(layer, 16), QSize(4096, 768));
    EXPECT_EQ(scaledViewSize(layer, 1), QSize(256, 48));
    EXPECT_EQ(scaledViewSize(layer, 32), QSize(8192, 1536));
}

// Any region, at any zoom and in both modes, equals the same part of the
// whole view computed pixel by pixel.
TEST(ViewScale, RegionsMatchThePixelDefinition) {
    const QImage src = noise(128, 64, 7);
    // The first region is larger than the view at every zoom, the second starts inside, and the
    // third hangs over the top left corner. At zoom 1 the view is 8 x 4, so the second region
    // misses it and the result must be empty.
    const QRect regions[] = {{0, 0, 1000, 1000}, {3, 5, 17, 9}, {-4, -4, 10, 10}};
    for (int zoom : {1, 2, 3, 4, 8, 12, 16, 20, 32})
        for (bool smooth : {false, true})
            for (const QRect& region : regions) {
                // The result starts at the clipped corner, not at the requested one, so the
                // reference is offset by the clipped position.
                const QRect clipped =
                    region.intersected(QRect(QPoint(0, 0), scaledViewSize(src, zoom)));
                const QImage out = scaleRegion(src, zoom, smooth, region);
                ASSERT_EQ(out.size(), clipped.size()) << zoom;
                for (int y = 0; y < out.height(); ++y)
                    for (int x = 0; x < out.width(); ++x)
                        ASSERT_EQ(out.pixel(x, y), referencePixel(src, zoom, smooth,
                                                                  clipped.x() + x, clipped.y() + y))
                            << "zoom " << zoom << " smooth " << smooth << " at " << x << "," << y;
            }
}

TEST(ViewScale, ShrinkModesDiffer) {
    // A 16 x 16 block of black with one white column: picking keeps black,
    // averaging gives a grey.
    QImage block(16, 16, QImage::Format_RGB32);
    block.fill(qRgb(0, 0, 0));
    for (int y = 0; y < 16; ++y)
        block.setPixel(15, y, qRgb(255, 255, 255));
    EXPECT_EQ(scaleRegion(block, 1, false, QRect(0, 0, 1, 1)).pixel(0, 0), qRgb(0, 0, 0));
    // 16 of the 256 pixels are white: (16 * 255 + 128) / 256 rounds to 16.
    EXPECT_EQ(scaleRegion(block, 1, true, QRect(0, 0, 1, 1)).pixel(0, 0), qRgb(16, 16, 16));
}

TEST(ViewScale, DrawsIntoPartOfALargerImage) {
    const QImage src = noise(32, 32, 3);
    QImage out(10, 10, QImage::Format_RGB32);
    out.fill(qRgb(1, 2, 3));
    // From (6, 6) only 4 pixels remain each way in the 10 x 10 target, so the last one written,
    // (9, 9), shows source pixel (3, 3).
    scaleRegionInto(out, QPoint(6, 6), src, 16, false, QRect(0, 0, 8, 8)); // clipped to 4 x 4
    EXPECT_EQ(out.pixel(5, 5), qRgb(1, 2, 3));
    EXPECT_EQ(out.pixel(6, 6), src.pixel(0, 0));
    EXPECT_EQ(out.pixel(9, 9), src.pixel(3, 3));
}
