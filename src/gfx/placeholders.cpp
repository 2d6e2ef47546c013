/*
 * Makes plain coloured pictures from tile, block and sprite numbers by spreading the digits of the
 * number over red, green and blue.
 */
#include "gfx/placeholders.h"

#include "gfx/raster.h"

QRgb placeholderTileColour(int n) {
    if (n == 127) return qRgb(255, 255, 255);
    return qRgb(32 * (n % 8), 32 * ((n / 8) % 8), 32 * ((n / 32) % 8));
}

QRgb placeholderBlockColour(int n) {
    if (n == 96) return qRgb(255, 255, 255);
    return qRgb(32 * (n % 8), 32 * ((n / 8) % 8), 32 * ((n / 16) % 8));
}

// Red peaks at 64 + 24 * 7 = 232, which is why no number can give white.
QRgb placeholderSpriteColour(int n) {
    return qRgb(64 + 24 * (n % 8), 32 * ((n / 8) % 8), 160 - 32 * ((n / 32) % 4));
}

QImage placeholderSpriteSheet() {
    QImage sheet(512, 512, QImage::Format_RGB32);
    // Columns 8 to 15 repeat the colours of columns 0 to 7, so row 1 shows types 8 to 15 twice.
    for (int row = 0; row < 16; ++row)
        for (int col = 0; col < 16; ++col)
            fillRect(sheet, QRect(32 * col, 32 * row, 32, 32),
                     placeholderSpriteColour(8 * row + col % 8));
    return sheet;
}

const QImage& unknownBlockImage() {
    // Magenta with a black cross: no block picture looks like it.
    static const QImage image = [] {
        QImage im(16, 16, QImage::Format_RGB32);
        im.fill(qRgb(255, 0, 255));
        for (int i = 0; i < 16; ++i) {
            im.setPixel(i, i, qRgb(0, 0, 0));
            im.setPixel(15 - i, i, qRgb(0, 0, 0));
        }
        return im;
    }();
    return image;
}
