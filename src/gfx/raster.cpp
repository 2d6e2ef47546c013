/*
 * Draws straight on the scan lines of 32-bit pictures: fills, plain and keyed copies, lines and
 * single pixel reads. An image of another depth makes a drawing call do nothing, except that
 * copyRect also accepts a palette source. Both copies go through clipCopy first, which trims
 * source rectangle and target point together, so their row loops need no bounds test. The line
 * tests each point instead.
 */
#include "gfx/raster.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>

namespace {

bool is32(const QImage& image) {
    return !image.isNull() && image.depth() == 32;
}

// Clips a copy of `from` (in src) to `at` (in dst) against both images.
// Returns false when nothing is left.
bool clipCopy(const QImage& dst, QPoint& at, const QImage& src, QRect& from) {
    // What is cut off the left or top of the source moves the target by the same amount: from x =
    // -3 with at x = 10 becomes x = 0 and x = 13.
    const QRect inSrc = from.intersected(src.rect());
    at += inSrc.topLeft() - from.topLeft();
    const QRect target = QRect(at, inSrc.size()).intersected(dst.rect());
    if (target.isEmpty()) return false;
    // The second cut works the other way: a target at x = -5 moves the source start 5 to the
    // right. This needs the unclipped at, so at is updated last.
    from = QRect(inSrc.topLeft() + (target.topLeft() - at), target.size());
    at = target.topLeft();
    return true;
}

inline QRgb* line(QImage& image, int y) {
    return reinterpret_cast<QRgb*>(image.scanLine(y));
}
inline const QRgb* line(const QImage& image, int y) {
    return reinterpret_cast<const QRgb*>(image.constScanLine(y));
}

} // namespace

void fillRect(QImage& image, const QRect& r, QRgb colour) {
    if (!is32(image)) return;
    const QRect c = r.intersected(image.rect());
    if (c.isEmpty()) return;
    for (int y = c.top(); y <= c.bottom(); ++y) {
        QRgb* p = line(image, y) + c.left();
        for (int x = 0; x < c.width(); ++x)
            p[x] = colour;
    }
}

namespace {

// A palette source: each index through the colour table (opaque black for an
// index the table does not have).
void copyIndexed(QImage& dst, QPoint at, const QImage& src, const QRect& f) {
    // A full 256 entries let every source byte serve as an index without a test.
    std::array<QRgb, 256> table;
    table.fill(0xFF000000u);
    const QList<QRgb> colours = src.colorTable();
    for (qsizetype i = 0; i < std::min<qsizetype>(256, colours.size()); ++i)
        table[size_t(i)] = colours[i];
    for (int y = 0; y < f.height(); ++y) {
        const uchar* s = src.constScanLine(f.top() + y) + f.left();
        QRgb* d = line(dst, at.y() + y) + at.x();
        for (int x = 0; x < f.width(); ++x)
            d[x] = table[s[x]];
    }
}

} // namespace

void copyRect(QImage& dst, QPoint at, const QImage& src, const QRect& from) {
    const bool indexed = src.format() == QImage::Format_Indexed8;
    if (!is32(dst) || (!is32(src) && !indexed)) return;
    QRect f = from;
    if (!clipCopy(dst, at, src, f)) return;
    if (indexed) return copyIndexed(dst, at, src, f);
    const size_t bytes = size_t(f.width()) * sizeof(QRgb);
    for (int y = 0; y < f.height(); ++y)
        std::memmove(line(dst, at.y() + y) + at.x(), line(src, f.top() + y) + f.left(), bytes);
}

void keyCopy(QImage& dst, QPoint at, const QImage& src, const QRect& from, QRgb key) {
    if (!is32(dst) || !is32(src)) return;
    QRect f = from;
    if (!clipCopy(dst, at, src, f)) return;
    const int w = f.width();
    for (int y = 0; y < f.height(); ++y) {
        const QRgb* s = line(src, f.top() + y) + f.left();
        QRgb* d = line(dst, at.y() + y) + at.x();
        // All 32 bits are compared, so a pixel with the key's colour but another top byte is
        // copied.
        for (int x = 0; x < w; ++x)
            d[x] = s[x] == key ? d[x] : s[x];
    }
}

void drawLine(QImage& image, int x1, int y1, int x2, int y2, QRgb pen) {
    if (!is32(image)) return;
    const int w = image.width(), h = image.height();
    auto plot = [&](int x, int y) {
        if (x >= 0 && y >= 0 && x < w && y < h) line(image, y)[x] = pen;
    };
    if (y1 == y2) { // the common case: screen edges
        if (y1 < 0 || y1 >= h) return;
        // From x1 = 5 to x2 = 2 this plots 5, 4 and 3; with x1 == x2 it plots nothing.
        const int step = x2 > x1 ? 1 : -1;
        for (int x = x1; x != x2; x += step)
            plot(x, y1);
        return;
    }
    // dy is kept negative, so one error term serves both axes. From (0, 0) to (3, 1) err starts at
    // 2 and the points are (0, 0), (1, 0) and (2, 1).
    const int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
    const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    int err = dx + dy, x = x1, y = y1;
    while (x != x2 || y != y2) {
        plot(x, y);
        // Taken before either step, so both tests see the same error and one pass may move
        // diagonally.
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

QRgb pixelOr(const QImage& image, int x, int y, QRgb outside) {
    if (!is32(image) || x < 0 || y < 0 || x >= image.width() || y >= image.height()) return outside;
    return line(image, y)[x];
}
