#include "gfx/png_export.h"

#include "gfx/raster.h"

#include <QBuffer>
#include <QImageWriter>
#include <array>

namespace {

constexpr int BandHeight = 64;

// A small open-addressing table from colour to palette index.
class ColourIndex {
public:
    // Index of the colour, adding it; -1 when the palette is full.
    int find(QRgb c) {
        uint32_t h = (c * 2654435761u) >> (32 - Bits);
        while (true) {
            Slot& s = slots_[h];
            if (s.used && s.colour == c) return s.index;
            if (!s.used) {
                if (colours.size() >= 256) return -1;
                s = {c, int(colours.size()), true};
                colours.append(c);
                return s.index;
            }
            h = (h + 1) & (Size - 1);
        }
    }
    QList<QRgb> colours;

private:
    static constexpr int Bits = 10, Size = 1 << Bits;
    struct Slot {
        QRgb colour = 0;
        int index = 0;
        bool used = false;
    };
    std::array<Slot, Size> slots_{};
};

// Paints every band; row(y, pixels) receives each picture row. False when
// row() gives up.
template <class Row> bool forEachRow(QSize size, const BandPainter& paint, Row row) {
    QImage band(size.width(), BandHeight, QImage::Format_RGB32);
    for (int top = 0; top < size.height(); top += BandHeight) {
        paint(band, top);
        const int rows = std::min(BandHeight, size.height() - top);
        for (int r = 0; r < rows; ++r)
            if (!row(top + r, reinterpret_cast<const QRgb*>(band.constScanLine(r)))) return false;
    }
    return true;
}

QImage paletteImage(QSize size, const BandPainter& paint) {
    QImage out(size, QImage::Format_Indexed8);
    ColourIndex table;
    QRgb last = 0;
    int lastIndex = -1;
    const bool ok = forEachRow(size, paint, [&](int y, const QRgb* s) {
        uchar* d = out.scanLine(y);
        for (int x = 0; x < size.width(); ++x) {
            const QRgb c = s[x] | 0xFF000000u;
            if (c != last || lastIndex < 0) {
                lastIndex = table.find(c);
                if (lastIndex < 0) return false;
                last = c;
            }
            d[x] = uchar(lastIndex);
        }
        return true;
    });
    if (!ok) return {};
    out.setColorTable(table.colours);
    return out;
}

QImage trueColourImage(QSize size, const BandPainter& paint) {
    QImage out(size, QImage::Format_RGB888);
    forEachRow(size, paint, [&](int y, const QRgb* s) {
        uchar* d = out.scanLine(y);
        for (int x = 0; x < size.width(); ++x) {
            d[3 * x] = uchar(qRed(s[x]));
            d[3 * x + 1] = uchar(qGreen(s[x]));
            d[3 * x + 2] = uchar(qBlue(s[x]));
        }
        return true;
    });
    return out;
}

} // namespace

QByteArray encodePng(QSize size, const BandPainter& paint) {
    if (size.isEmpty()) return {};
    QImage out = paletteImage(size, paint);
    if (out.isNull()) out = trueColourImage(size, paint);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(out)) return {};
    return bytes;
}

QByteArray encodePng(const QImage& image) {
    const QImage src = image.convertToFormat(QImage::Format_RGB32);
    return encodePng(src.size(), [&](QImage& band, int top) {
        copyRect(band, QPoint(0, 0), src, QRect(0, top, src.width(), band.height()));
    });
}
