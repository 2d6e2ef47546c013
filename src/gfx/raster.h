#pragma once
// Raster primitives on 32-bit images (RGB32 / ARGB32). Every one clips to the
// images it touches, so a wrong position never writes outside a picture.
#include <QImage>
#include <QRect>

// Fills the part of `r` that lies inside the image.
void fillRect(QImage& image, const QRect& r, QRgb colour);
// Copies the rectangle `from` of src to `at` of dst.
void copyRect(QImage& dst, QPoint at, const QImage& src, const QRect& from);
// The same, but source pixels that equal `key` exactly leave dst unchanged.
void keyCopy(QImage& dst, QPoint at, const QImage& src, const QRect& from, QRgb key);
// A 1-pixel line from (x1, y1) towards (x2, y2); the end point is not drawn.
void drawLine(QImage& image, int x1, int y1, int x2, int y2, QRgb pen);
// Colour of a pixel, or `outside` when the point lies outside the image.
QRgb pixelOr(const QImage& image, int x, int y, QRgb outside);

// The layer primitives under the names the rest of the editor uses.
// Fills (0, 0)-(width, height), right and bottom edges excluded.
inline void Clear_Layer(QImage& layer, int width, int height, QRgb colour) {
    fillRect(layer, QRect(0, 0, width, height), colour);
}
inline void Layer_Line(QImage& layer, int x1, int y1, int x2, int y2, QRgb pen) {
    drawLine(layer, x1, y1, x2, y2, pen);
}
// Copies width x height from (0, 0) of source to (x, y) of destination, key pixels left out.
inline void Transparent_Copy(QImage& destination, const QImage& source, int x, int y, int width,
                             int height, QRgb key) {
    keyCopy(destination, QPoint(x, y), source, QRect(0, 0, width, height), key);
}
