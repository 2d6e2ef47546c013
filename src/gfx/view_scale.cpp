/*
 * Produces the requested part of the map view at a zoom given in view pixels per 16 source pixels.
 * scaleRegionInto clips the region against both the view and the target, then passes it to one of
 * three methods: picking whole pixels, averaging power-of-two boxes with packed sums, or averaging
 * boxes of varying size. These helpers do no clipping of their own and rely on a region that lies
 * inside the view and fits the target. scaleRegion allocates the picture and uses the same path.
 */
#include "gfx/view_scale.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

namespace {

constexpr int BlockPixels = 16;

inline const QRgb* srcLine(const QImage& image, int y) {
    return reinterpret_cast<const QRgb*>(image.constScanLine(y));
}
inline QRgb* dstLine(QImage& image, int y) {
    return reinterpret_cast<QRgb*>(image.scanLine(y));
}

// Source column (or row) range [first, end) covered by view pixel v.
inline int firstSource(int v, int zoom) {
    // The product is formed in 64 bits so that a large view cannot overflow it. At zoom 24, view
    // pixel 5 shows source pixel 80 / 24 = 3.
    return int(int64_t(v) * BlockPixels / zoom);
}

// Whole source pixels: view pixel v shows source pixel floor(v * 16 / zoom).
void pickPixels(QImage& out, QPoint at, const QImage& src, int zoom, const QRect& r) {
    // At this zoom view and source pixels match one to one, so whole rows are copied.
    if (zoom == BlockPixels) {
        for (int y = 0; y < r.height(); ++y)
            std::memcpy(dstLine(out, at.y() + y) + at.x(), srcLine(src, r.top() + y) + r.left(),
                        size_t(r.width()) * sizeof(QRgb));
        return;
    }
    // The source columns are the same for each row, so the divisions are done once.
    std::vector<int> column(size_t(r.width()));
    for (int x = 0; x < r.width(); ++x)
        column[size_t(x)] = firstSource(r.left() + x, zoom);
    // No source row is -1, so the first row is built from the source and not copied from a row
    // above it.
    int lastRow = -1;
    for (int y = 0; y < r.height(); ++y) {
        QRgb* d = dstLine(out, at.y() + y) + at.x();
        const int sy = firstSource(r.top() + y, zoom);
        if (sy == lastRow) { // enlarging: the row above shows the same source row
            std::memcpy(d, dstLine(out, at.y() + y - 1) + at.x(), size_t(r.width()) * sizeof(QRgb));
            continue;
        }
        lastRow = sy;
        const QRgb* s = srcLine(src, sy);
        for (int x = 0; x < r.width(); ++x)
            d[x] = s[column[size_t(x)]];
    }
}

// Averages K x K boxes, K a power of two: the channel sums share 32-bit words
// (blue and red in one, green in another) and the division is a shift.
template <int K> struct BoxSums {
    // For K = 4 the shift is 4, a division by the 16 pixels of the box.
    static constexpr int shift = 2 * std::countr_zero(unsigned(K));
    static constexpr uint32_t half = K * K / 2;
    // Half the pixel count is added in each channel's position, so the shift rounds to nearest.
    // The largest box, 16 x 16, sums to at most 256 * 255 + 128 = 65408, which fits in 16 bits, so
    // blue cannot carry into red.
    static constexpr uint32_t roundRB = half | (half << 16), roundG = half << 8;
    static QRgb pixel(uint32_t rb, uint32_t g) {
        // The shift moves the fraction bits of red into the gap above blue; the masks drop them.
        return 0xFF000000u | ((rb >> shift) & 0x00FF00FFu) | ((g >> shift) & 0x0000FF00u);
    }
};

// Small boxes: each view pixel sums its box directly.
template <int K> void averageSmall(QImage& out, QPoint at, const QImage& src, const QRect& r) {
    using S = BoxSums<K>;
    for (int y = 0; y < r.height(); ++y) {
        const QRgb* rows[K];
        for (int j = 0; j < K; ++j)
            rows[j] = srcLine(src, (r.top() + y) * K + j) + size_t(r.left()) * K;
        QRgb* d = dstLine(out, at.y() + y) + at.x();
        for (int x = 0; x < r.width(); ++x) {
            uint32_t rb = S::roundRB, g = S::roundG;
            for (int j = 0; j < K; ++j) {
                const QRgb* s = rows[j] + x * K;
                for (int i = 0; i < K; ++i) {
                    rb += s[i] & 0x00FF00FFu;
                    g += s[i] & 0x0000FF00u;
                }
            }
            d[x] = S::pixel(rb, g);
        }
    }
}

// Larger boxes: the K source rows are summed column by column first (one
// pass down memory), then the column sums K at a time.
template <int K> void averageLarge(QImage& out, QPoint at, const QImage& src, const QRect& r) {
    using S = BoxSums<K>;
    const size_t columns = size_t(r.width()) * K;
    std::vector<uint32_t> rb(columns), g(columns);
    for (int y = 0; y < r.height(); ++y) {
        // The sums are reused for each row of boxes and must start from zero.
        std::fill(rb.begin(), rb.end(), 0);
        std::fill(g.begin(), g.end(), 0);
        for (int j = 0; j < K; ++j) {
            const QRgb* s = srcLine(src, (r.top() + y) * K + j) + size_t(r.left()) * K;
            for (size_t x = 0; x < columns; ++x) {
                rb[x] += s[x] & 0x00FF00FFu;
                g[x] += s[x] & 0x0000FF00u;
            }
        }
        QRgb* d = dstLine(out, at.y() + y) + at.x();
        for (int x = 0; x < r.width(); ++x) {
            // Rounding is added once per box here; in the column sums it would count K times.
            uint32_t sumRB = S::roundRB, sumG = S::roundG;
            for (int i = 0; i < K; ++i) {
                sumRB += rb[size_t(x * K + i)];
                sumG += g[size_t(x * K + i)];
            }
            d[x] = S::pixel(sumRB, sumG);
        }
    }
}

void averageBoxes(QImage& out, QPoint at, const QImage& src, int k, const QRect& r) {
    // Zooms 8, 4, 2 and 1 arrive as k = 2, 4, 8 and 16, so the default case is 16.
    switch (k) {
    case 2:
        return averageSmall<2>(out, at, src, r);
    case 4:
        return averageLarge<4>(out, at, src, r);
    case 8:
        return averageLarge<8>(out, at, src, r);
    default:
        return averageLarge<16>(out, at, src, r);
    }
}

// Any other shrinking zoom: boxes of varying size, divided per channel.
void averageAny(QImage& out, QPoint at, const QImage& src, int zoom, const QRect& r) {
    for (int y = 0; y < r.height(); ++y) {
        const int y0 = firstSource(r.top() + y, zoom);
        // A box ends where the next begins: at zoom 6, view rows 0, 1 and 2 cover source rows 0-1,
        // 2-4 and 5-7. The max keeps at least one row, so n below cannot be zero.
        const int y1 = std::max(y0 + 1, firstSource(r.top() + y + 1, zoom));
        QRgb* d = dstLine(out, at.y() + y) + at.x();
        for (int x = 0; x < r.width(); ++x) {
            const int x0 = firstSource(r.left() + x, zoom);
            const int x1 = std::max(x0 + 1, firstSource(r.left() + x + 1, zoom));
            uint64_t red = 0, green = 0, blue = 0;
            for (int sy = y0; sy < y1; ++sy) {
                const QRgb* s = srcLine(src, sy);
                for (int sx = x0; sx < x1; ++sx) {
                    red += qRed(s[sx]);
                    green += qGreen(s[sx]);
                    blue += qBlue(s[sx]);
                }
            }
            // Adding n / 2 rounds to nearest: a sum of 100 over 6 pixels gives 103 / 6 = 17.
            const uint64_t n = uint64_t(y1 - y0) * uint64_t(x1 - x0);
            d[x] = qRgb(int((red + n / 2) / n), int((green + n / 2) / n), int((blue + n / 2) / n));
        }
    }
}

} // namespace

QSize scaledViewSize(const QImage& source, int zoom) {
    if (zoom <= 0) return QSize();
    // Rounding down drops a partly covered last pixel: width 100 at zoom 6 gives 37. The last box
    // then ends at source column 98, inside the picture.
    return QSize(int(int64_t(source.width()) * zoom / BlockPixels),
                 int(int64_t(source.height()) * zoom / BlockPixels));
}

void scaleRegionInto(QImage& out, QPoint at, const QImage& source, int zoom, bool smooth,
                     const QRect& region) {
    // The helpers read and write pixels as 32-bit words, so other depths are refused and out stays
    // unchanged.
    if (zoom <= 0 || source.isNull() || source.depth() != 32 || out.depth() != 32) return;
    QRect r = region.intersected(QRect(QPoint(0, 0), scaledViewSize(source, zoom)));
    // Keep the target inside `out` as well.
    const QRect target = QRect(at, r.size()).intersected(out.rect());
    if (target.isEmpty()) return;
    // What the target loses on the left or top is skipped in the region too: with at x = -10 it
    // starts 10 view pixels further right.
    r = QRect(r.topLeft() + (target.topLeft() - at), target.size());
    at = target.topLeft();
    // From zoom 16 up a view pixel covers no more than one source pixel, so there is nothing to
    // average.
    if (!smooth || zoom >= BlockPixels)
        pickPixels(out, at, source, zoom, r);
    else if (BlockPixels % zoom == 0)
        averageBoxes(out, at, source, BlockPixels / zoom, r);
    else
        averageAny(out, at, source, zoom, r);
}

QImage scaleRegion(const QImage& source, int zoom, bool smooth, const QRect& region) {
    // Clipped here as well, because the result decides how large a picture is allocated.
    const QRect r = region.intersected(QRect(QPoint(0, 0), scaledViewSize(source, zoom)));
    QImage out(r.size().isValid() ? r.size() : QSize(0, 0), QImage::Format_RGB32);
    if (!r.isEmpty()) scaleRegionInto(out, QPoint(0, 0), source, zoom, smooth, r);
    return out;
}
