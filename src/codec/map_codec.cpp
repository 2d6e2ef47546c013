#include "codec/map_codec.h"

#include "core/rom_read.h"

#include <algorithm>
#include <cstring>

namespace {

// A run can be at most 256 blocks and starts before the 0x3000 mark, so the
// expansion never grows past Map_Size + 255 bytes.
constexpr int64_t MaxExpansion = Map_Size + 255;

[[noreturn]] void mapPastEnd(int64_t start, int64_t at, size_t romSize) {
    throw RunError(QString("Map at %1: the byte at %2 lies past the end of the ROM (%3 bytes); "
                           "the map is cut short")
                       .arg(hexOffset(start), hexOffset(at))
                       .arg(romSize),
                   ErrNum::OutOfRange);
}

// Number of bytes equal to v from p on, looking at no more than limit bytes.
// Compares eight bytes at a time; maps are mostly long runs.
inline int64_t runLength(const uint8_t* p, uint8_t v, int64_t limit) {
    const uint64_t pattern = 0x0101010101010101ULL * v;
    int64_t n = 0;
    while (n + 8 <= limit) {
        uint64_t word;
        std::memcpy(&word, p + n, 8);
        const uint64_t diff = word ^ pattern;
        if (diff) return n + (__builtin_ctzll(diff) >> 3); // little-endian: first byte is lowest
        n += 8;
    }
    while (n < limit && p[n] == v)
        ++n;
    return n;
}

} // namespace

void throwRunWithoutCount(int64_t start, int64_t at) {
    throw RunError(QString("Map at %1: the run byte at %2 is the last byte of the ROM; its count "
                           "byte is missing")
                       .arg(hexOffset(start), hexOffset(at)),
                   ErrNum::OutOfRange);
}

ParsedMap Parse_Map(const Bytes& rom, int64_t parse_from) {
    const int64_t size = int64_t(rom.size());
    if (parse_from < 0 || parse_from >= size) mapPastEnd(parse_from, parse_from, rom.size());
    ParsedMap result;
    result.data.resize(size_t(MaxExpansion));
    uint8_t* out = result.data.data();
    int64_t produced = 0;
    int64_t p = parse_from;
    const uint8_t* src = rom.data();
    while (produced < Map_Size) {
        if (p >= size) mapPastEnd(parse_from, p, rom.size());
        const uint8_t b = src[p];
        if (b >= 0x80) {
            if (p + 1 >= size) throwRunWithoutCount(parse_from, p);
            const int count = src[p + 1] + 1;
            std::memset(out + produced, b - 0x80, size_t(count));
            produced += count;
            p += 2;
        } else {
            out[produced++] = b;
            ++p;
        }
    }
    result.data.resize(size_t(produced));
    result.consumed = p - parse_from;
    return result;
}

void checkBlockNumbers(const Bytes& map, const QString& what) {
    const auto bad = std::find_if(map.begin(), map.end(), [](uint8_t b) { return b >= 0x80; });
    if (bad == map.end()) return;
    const int cell = int(bad - map.begin());
    throw RunError(QString("%1: block %2 at cell (%3, %4) is not a block number 0-127; the map "
                           "cannot be compressed")
                       .arg(what)
                       .arg(*bad)
                       .arg(cell % Map_Width)
                       .arg(cell / Map_Width),
                   ErrNum::InvalidCall);
}

Bytes Compress_map(const Bytes& map) {
    const int64_t n = int64_t(map.size());
    if (n == 0) return {};
    // Every item is a literal (one byte for one block) or a pair for at least
    // three blocks, so the output is never longer than the map.
    Bytes out(map.size());
    uint8_t* dst = out.data();
    const uint8_t* src = map.data();
    int64_t i = 0;
    for (;;) {
        const uint8_t v = src[i];
        // A run stops at the end of its row and never takes the map's last byte.
        const int64_t limit = std::min<int64_t>(Map_Width - (i % Map_Width), n - 1 - i);
        // Fewer than three equal blocks is a literal; most literals are told by one look.
        const bool run = limit >= 3 && src[i + 1] == v && src[i + 2] == v;
        const int64_t r = run ? runLength(src + i + 3, v, limit - 3) + 3 : 0;
        if (r >= 3) {
            *dst++ = uint8_t(v + 0x80);
            *dst++ = uint8_t(r - 1);
            i += r - 1;
        } else {
            *dst++ = v;
        }
        if (i == n - 1) break;
        ++i;
    }
    out.resize(size_t(dst - out.data()));
    return out;
}
