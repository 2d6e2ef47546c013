#include "gfx/png_export.h"

#include <gtest/gtest.h>

// Whatever the colour count, the PNG reads back as the same picture; few
// colours give a palette image.
TEST(PngExport, ReadsBackTheSamePicture) {
    struct Case {
        int colours;
        bool palette;
    } cases[] = {{4, true}, {256, true}, {257, false}};
    for (const auto& c : cases) {
        QImage im(300, 130, QImage::Format_RGB32); // not a whole number of bands
        for (int y = 0; y < im.height(); ++y)
            for (int x = 0; x < im.width(); ++x) {
                const int k = (x + 300 * y) % c.colours;
                im.setPixel(x, y, qRgb(k % 256, k / 256 * 100, 7));
            }
        const QByteArray png = encodePng(im);
        ASSERT_FALSE(png.isEmpty());
        const QImage back = QImage::fromData(png, "PNG");
        EXPECT_EQ(back.format() == QImage::Format_Indexed8, c.palette) << c.colours;
        EXPECT_EQ(back.convertToFormat(QImage::Format_RGB32), im) << c.colours;
    }
    EXPECT_TRUE(encodePng(QImage()).isEmpty());
}
