// Tile layer data as Tiled writes it: CSV, or base64 of little-endian 32-bit
// gids, plain or deflated (zlib or gzip). Inflating stops one byte past the
// size the layer needs, so a small bomb cannot grow into a large buffer.
#include "patchfile/tiled_map.h"

#include <zlib.h>

namespace {

// `count` must already be checked, as decodeTiledCells does, because it sizes the reserve. Blanks
// and line breaks around a number are skipped and one comma after the last cell is accepted; an
// empty place, as in "1,,2", throws.
std::vector<uint32_t> csvCells(const QByteArray& text, int64_t count) {
    std::vector<uint32_t> cells;
    cells.reserve(size_t(count));
    const char* p = text.constData();
    const char* end = p + text.size();
    while (p < end) {
        while (p < end && (*p == ' ' || *p == '\n' || *p == '\r' || *p == '\t'))
            ++p;
        if (p == end) break;
        uint64_t v = 0;
        const char* digits = p;
        // The loop stops once v passes 32 bits, so the 64-bit v cannot overflow however many
        // digits follow. 4294967295 is the largest number accepted.
        while (p < end && *p >= '0' && *p <= '9' && v <= 0xFFFFFFFFu)
            v = v * 10 + uint64_t(*p++ - '0');
        if (p == digits || v > 0xFFFFFFFFu)
            throw TiledError(
                QString("the CSV data holds \"%1\", which is not a tile number")
                    .arg(QString::fromLatin1(digits, int(std::min<qsizetype>(12, end - digits)))));
        // Tested before the cell is added, so text with too many cells stops at the first extra
        // one instead of growing the vector.
        if (int64_t(cells.size()) == count)
            throw TiledError(
                QString("the CSV data holds more than the %1 cells of the layer").arg(count));
        cells.push_back(uint32_t(v));
        while (p < end && (*p == ' ' || *p == '\n' || *p == '\r' || *p == '\t'))
            ++p;
        if (p < end && *p != ',')
            throw TiledError("the CSV data has something other than a comma between two cells");
        if (p < end) ++p;
    }
    if (int64_t(cells.size()) != count)
        throw TiledError(
            QString("the CSV data holds %1 cells; the layer has %2").arg(cells.size()).arg(count));
    return cells;
}

// Inflates into one buffer of fixed size. The result may be shorter than `limit`; the caller
// compares the size.
QByteArray inflateBounded(const QByteArray& in, bool gzip, qsizetype limit) {
    z_stream z{};
    // Adding 16 to the window bits tells zlib to expect a gzip header; without it a zlib header is
    // expected.
    if (inflateInit2(&z, gzip ? 16 + MAX_WBITS : MAX_WBITS) != Z_OK)
        throw TiledError("the layer data cannot be inflated");
    // The extra byte does two jobs. Data that is too long shows itself by filling it, and data of
    // exactly `limit` bytes still leaves output room, so inflate can go on to report the end of
    // the stream.
    QByteArray out(limit + 1, Qt::Uninitialized);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.constData()));
    z.avail_in = uInt(in.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = uInt(out.size());
    int rc = Z_OK;
    // Ends at the end of the stream, on an error or with a full buffer. Input that is cut short
    // makes inflate return an error once it can get no further, so the loop does not hang.
    while (rc == Z_OK && z.avail_out > 0)
        rc = inflate(&z, Z_NO_FLUSH);
    // The size is read before inflateEnd, and inflateEnd comes before both throws so that zlib's
    // state is freed on those paths too.
    const qsizetype produced = qsizetype(z.total_out);
    inflateEnd(&z);
    if (produced > limit)
        throw TiledError("the compressed layer data inflates to more than the layer holds");
    if (rc != Z_STREAM_END)
        throw TiledError(
            QString("the %1 layer data is damaged or cut short").arg(gzip ? "gzip" : "zlib"));
    out.truncate(produced);
    return out;
}

} // namespace

std::vector<uint32_t> decodeTiledCells(const QByteArray& text, const QString& encoding,
                                       const QString& compression, int64_t count) {
    // Must stay first: the count sizes the CSV reserve, the inflate limit and the result.
    if (count < 0 || count > TiledMaxCells)
        throw TiledError(QString("the layer has %1 cells, too many to read").arg(count));
    if (encoding == "csv") {
        if (!compression.isEmpty())
            throw TiledError("CSV layer data cannot be compressed (\"" + compression + "\")");
        return csvCells(text, count);
    }
    if (encoding != "base64")
        throw TiledError("the layer data encoding \"" + encoding +
                         "\" is not one of csv, base64 and XML tiles");
    // Tiled writes the text on one line; other tools wrap it.
    QByteArray packed = text;
    // The strict decoding below treats a line break as an error, so blanks have to go first.
    packed.removeIf([](char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; });
    const auto decoded =
        QByteArray::fromBase64Encoding(packed, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) throw TiledError("the base64 layer data is not valid base64");
    QByteArray raw;
    if (compression.isEmpty())
        raw = *decoded;
    else if (compression == "zlib" || compression == "gzip")
        raw = inflateBounded(*decoded, compression == "gzip", qsizetype(count * 4));
    else if (compression == "zstd")
        throw TiledError("zstd-compressed layer data is not supported; choose \"Base64 (zlib "
                         "compressed)\" or CSV as the tile layer format in Tiled's map properties");
    else
        throw TiledError("the layer data compression \"" + compression + "\" is not supported");
    // Catches plain data of the wrong length as well as a complete compressed stream that is too
    // short. Passing it is what keeps the loop below inside `raw`.
    if (raw.size() != count * 4)
        throw TiledError(QString("the layer data holds %1 bytes; %2 cells need %3")
                             .arg(raw.size())
                             .arg(count)
                             .arg(count * 4));
    std::vector<uint32_t> cells(static_cast<size_t>(count));
    // Read as unsigned bytes, since a signed char of 0x80 or more would spread its sign over the
    // higher bits. Building each gid byte by byte works in any host byte order: 01 00 00 80 gives
    // 0x80000001.
    const auto* b = reinterpret_cast<const uint8_t*>(raw.constData());
    for (size_t i = 0; i < cells.size(); ++i)
        cells[i] = uint32_t(b[4 * i]) | uint32_t(b[4 * i + 1]) << 8 | uint32_t(b[4 * i + 2]) << 16 |
                   uint32_t(b[4 * i + 3]) << 24;
    return cells;
}

// Looks no further than the first character that is not blank, so a true result does not mean that
// the JSON is valid. Empty data gives false.
bool looksLikeTiledJson(const QByteArray& data) {
    for (char c : data) {
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
        return c == '{';
    }
    return false;
}

// A cheap test on the first 256 bytes. Any XML declaration is enough, so other XML files pass as
// well and are left for the reader to judge. The byte order mark is removed by hand because
// trimmed() strips white space only.
bool looksLikeTiledMap(const QByteArray& data) {
    if (looksLikeTiledJson(data)) return true;
    QByteArray head = data.left(256);
    if (head.startsWith("\xEF\xBB\xBF")) head.remove(0, 3);
    head = head.trimmed();
    return head.startsWith("<?xml") || head.startsWith("<map ") || head.startsWith("<map>") ||
           head.startsWith("<!DOCTYPE map");
}

// Whatever does not begin like JSON goes to the XML reader; looksLikeTiledMap is not asked here.
TiledMap readTiledMap(const QByteArray& data, const TiledFileReader& readExternal) {
    return looksLikeTiledJson(data) ? readJsonMap(data, readExternal)
                                    : readTmxMap(data, readExternal);
}
