#include "gfx/png_export.h"

#include "gfx/raster.h"

#include <array>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>
#include <zlib.h>

namespace {

// Rows drawn and compressed at a time: small enough that the few buffers in
// use stay in the cache and fresh memory is barely touched.
constexpr int BandHeight = 16;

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

// Compresses the picture rows as they come, on a second thread: while one
// band is deflated the caller draws and indexes the next. Blocks of rows
// arrive with their filter bytes (type 0); buffers go back to a pool, so the
// bands reuse memory instead of faulting in fresh pages. Level 3: on these
// pictures it takes half the time of the default level for a file about
// twice as large, still a few tens of kilobytes for a whole level.
class IdatStream {
public:
    IdatStream() : ok_(deflateInit(&z_, 3) == Z_OK), worker_([this] { run(); }) {}
    ~IdatStream() {
        {
            std::lock_guard lock(mutex_);
            queue_.clear(); // given up: the rest need not be compressed
        }
        stop();
        deflateEnd(&z_);
    }
    IdatStream(const IdatStream&) = delete;
    IdatStream& operator=(const IdatStream&) = delete;

    // A buffer to fill, from the pool when one is free. With a few blocks
    // waiting, waits for the worker to free one: the same few buffers then
    // go round, warm, instead of new memory for every band.
    std::vector<uchar> takeBuffer() {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [this] { return queue_.size() < MaxWaiting; });
        if (pool_.empty()) return {};
        std::vector<uchar> b = std::move(pool_.back());
        pool_.pop_back();
        return b;
    }
    void add(std::vector<uchar> rows) {
        {
            std::lock_guard lock(mutex_);
            queue_.push_back(std::move(rows));
        }
        wake_.notify_all();
    }
    // The compressed stream; empty when zlib failed.
    QByteArray finish() {
        stop();
        feed(nullptr, 0, Z_FINISH);
        return ok_ ? out_ : QByteArray();
    }

private:
    void stop() {
        if (!worker_.joinable()) return;
        {
            std::lock_guard lock(mutex_);
            done_ = true;
        }
        wake_.notify_all();
        worker_.join();
    }
    void run() {
        while (true) {
            std::vector<uchar> rows;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return done_ || !queue_.empty(); });
                if (queue_.empty()) return;
                rows = std::move(queue_.front());
                queue_.pop_front();
            }
            feed(rows.data(), qsizetype(rows.size()), Z_NO_FLUSH);
            {
                std::lock_guard lock(mutex_);
                pool_.push_back(std::move(rows));
            }
            wake_.notify_all();
        }
    }
    void feed(const uchar* bytes, qsizetype length, int flush) {
        if (!ok_) return;
        z_.next_in = const_cast<Bytef*>(bytes);
        z_.avail_in = uInt(length);
        int result = Z_OK;
        do {
            if (out_.size() - qsizetype(z_.total_out) < 4096) out_.resize(out_.size() * 2 + 65536);
            z_.next_out = reinterpret_cast<Bytef*>(out_.data()) + z_.total_out;
            z_.avail_out = uInt(out_.size() - qsizetype(z_.total_out));
            result = deflate(&z_, flush);
        } while (result == Z_OK && (z_.avail_in > 0 || z_.avail_out == 0 || flush == Z_FINISH));
        if (flush == Z_FINISH) {
            ok_ = result == Z_STREAM_END;
            out_.resize(qsizetype(z_.total_out));
        } else if (result != Z_OK && result != Z_BUF_ERROR) {
            ok_ = false;
        }
    }

    // Only the worker touches these until it is joined.
    z_stream z_{};
    QByteArray out_;
    bool ok_ = false;

    static constexpr size_t MaxWaiting = 2;
    std::mutex mutex_;
    std::condition_variable wake_; // work for the worker, or a buffer for the caller
    std::deque<std::vector<uchar>> queue_, pool_;
    bool done_ = false;
    std::thread worker_; // last: starts once everything above is ready
};

// Hands picture rows to an IdatStream a band at a time.
class RowBlocks {
public:
    RowBlocks(IdatStream& idat, qsizetype rowBytes) : idat_(idat), rowBytes_(rowBytes) {}
    // Room for the next row's bytes, after its filter byte.
    uchar* nextRow() {
        if (rows_ == BandHeight) flush();
        if (rows_ == 0) {
            block_ = idat_.takeBuffer();
            block_.resize(size_t(BandHeight * (rowBytes_ + 1)));
        }
        uchar* row = block_.data() + rows_ * (rowBytes_ + 1);
        row[0] = 0; // filter type: none
        ++rows_;
        return row + 1;
    }
    void flush() {
        if (rows_ == 0) return;
        block_.resize(size_t(rows_ * (rowBytes_ + 1)));
        idat_.add(std::move(block_));
        block_ = {};
        rows_ = 0;
    }

private:
    IdatStream& idat_;
    qsizetype rowBytes_;
    std::vector<uchar> block_;
    int rows_ = 0;
};

void putBigEndian(QByteArray& out, uint32_t v) {
    const char b[4] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    out.append(b, 4);
}

void appendChunk(QByteArray& out, const char* type, const QByteArray& data) {
    putBigEndian(out, uint32_t(data.size()));
    const qsizetype start = out.size();
    out.append(type, 4);
    out.append(data);
    const auto* typed = reinterpret_cast<const Bytef*>(out.constData() + start);
    putBigEndian(out, uint32_t(crc32(0L, typed, uInt(out.size() - start))));
}

// A PNG file of 8-bit samples: colour type 3 (palette) or 2 (RGB).
QByteArray pngFile(QSize size, int colourType, const QList<QRgb>& palette, const QByteArray& idat) {
    QByteArray header;
    putBigEndian(header, uint32_t(size.width()));
    putBigEndian(header, uint32_t(size.height()));
    header.append(char(8)).append(char(colourType)).append(3, char(0));
    QByteArray out("\x89PNG\r\n\x1a\n", 8);
    appendChunk(out, "IHDR", header);
    if (colourType == 3) {
        QByteArray plte;
        for (QRgb c : palette)
            plte.append(char(qRed(c))).append(char(qGreen(c))).append(char(qBlue(c)));
        appendChunk(out, "PLTE", plte);
    }
    appendChunk(out, "IDAT", idat);
    appendChunk(out, "IEND", QByteArray());
    return out;
}

// Empty when the picture has more than 256 colours.
QByteArray palettePng(QSize size, const BandPainter& paint) {
    ColourIndex table;
    IdatStream idat;
    RowBlocks blocks(idat, size.width());
    QRgb last = 0;
    int lastIndex = -1;
    const bool ok = forEachRow(size, paint, [&](int, const QRgb* s) {
        uchar* indices = blocks.nextRow();
        for (int x = 0; x < size.width(); ++x) {
            const QRgb c = s[x] | 0xFF000000u;
            if (c != last || lastIndex < 0) {
                lastIndex = table.find(c);
                if (lastIndex < 0) return false;
                last = c;
            }
            indices[x] = uchar(lastIndex);
        }
        return true;
    });
    if (!ok) return {};
    blocks.flush();
    const QByteArray data = idat.finish();
    return data.isEmpty() ? QByteArray() : pngFile(size, 3, table.colours, data);
}

QByteArray trueColourPng(QSize size, const BandPainter& paint) {
    IdatStream idat;
    RowBlocks blocks(idat, qsizetype(size.width()) * 3);
    forEachRow(size, paint, [&](int, const QRgb* s) {
        uchar* rgb = blocks.nextRow();
        for (int x = 0; x < size.width(); ++x) {
            rgb[3 * x] = uchar(qRed(s[x]));
            rgb[3 * x + 1] = uchar(qGreen(s[x]));
            rgb[3 * x + 2] = uchar(qBlue(s[x]));
        }
        return true;
    });
    blocks.flush();
    const QByteArray data = idat.finish();
    return data.isEmpty() ? QByteArray() : pngFile(size, 2, {}, data);
}

} // namespace

QByteArray encodePng(QSize size, const BandPainter& paint) {
    if (size.isEmpty()) return {};
    const QByteArray png = palettePng(size, paint);
    return png.isEmpty() ? trueColourPng(size, paint) : png;
}

QByteArray encodePng(const QImage& image) {
    const QImage src = image.convertToFormat(QImage::Format_RGB32);
    return encodePng(src.size(), [&](QImage& band, int top) {
        copyRect(band, QPoint(0, 0), src, QRect(0, top, src.width(), band.height()));
    });
}
