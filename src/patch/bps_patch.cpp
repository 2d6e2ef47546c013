/*
 * Writes and applies BPS patches. The writer walks the target once, choosing at each position
 * between bytes equal at the same source offset, a copy found through hash chains, and literal
 * bytes, then appends three checksums. The reader side checks the patch and the source before it
 * replays the actions into a new buffer, and checks the result last. Both sides keep a running
 * offset for each copy kind, and these must move in the same way or every later copy of that kind
 * would land wrong.
 */
#include "patch/bps_patch.h"

#include "core/run_error.h"

#include <algorithm>
#include <vector>
#include <zlib.h>

namespace {

// The values are part of the format: they fill the low two bits of each action number.
enum Action { SourceRead = 0, TargetRead = 1, SourceCopy = 2, TargetCopy = 3 };

constexpr int HashBits = 16;
// Limits the candidates tried per chain, so repetitive data stays fast at the price of sometimes
// missing a longer match.
constexpr int ChainLimit = 16;
// Shorter copies are written as literal bytes instead.
constexpr int64_t MinCopy = 5;
// A target larger than this is taken for a damaged size field.
constexpr uint64_t MaxTarget = 256ull << 20;

// Writes seven bits at a time, lowest first, with bit 7 marking the last byte. The decrement gives
// each number a single encoding: 128 becomes 00 80.
void putVarint(Bytes& out, uint64_t v) {
    for (;;) {
        const uint8_t b = v & 0x7F;
        v >>= 7;
        if (v == 0) {
            out.push_back(0x80 | b);
            return;
        }
        out.push_back(b);
        --v;
    }
}

// The sign goes into bit 0 and the magnitude above it: 3 becomes 6, -3 becomes 7.
void putSigned(Bytes& out, int64_t v) {
    putVarint(out, (uint64_t(v < 0 ? -v : v) << 1) | (v < 0 ? 1 : 0));
}

void put32(Bytes& out, uint32_t v) {
    for (int k = 0; k < 4; ++k) out.push_back(uint8_t(v >> (8 * k)));
}

// Reads four bytes, so the caller must make sure they exist. The top 16 bits of the product index
// the chain heads.
uint32_t hash4(const uint8_t* p) {
    const uint32_t v = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 |
                       uint32_t(p[3]) << 24;
    return (v * 2654435761u) >> (32 - HashBits);
}

// Hash chains of 4-byte sequences: the latest position first.
class Chains {
public:
    explicit Chains(size_t size) : head_(size_t(1) << HashBits, -1), prev_(size, -1) {}
    void insert(const Bytes& data, int64_t pos) {
        // The last three positions have no full 4-byte sequence and are left out.
        if (pos + 4 > int64_t(data.size())) return;
        const uint32_t h = hash4(&data[size_t(pos)]);
        prev_[size_t(pos)] = head_[h];
        head_[h] = pos;
    }
    // Positions in a chain share only a hash, so a candidate may not match at all; matchLength
    // decides.
    int64_t first(const uint8_t* p) const { return head_[hash4(p)]; }
    int64_t next(int64_t pos) const { return prev_[size_t(pos)]; }

private:
    std::vector<int64_t> head_, prev_;
};

int64_t matchLength(const Bytes& a, int64_t ai, const Bytes& b, int64_t bi) {
    int64_t n = 0;
    const int64_t limit = std::min(int64_t(a.size()) - ai, int64_t(b.size()) - bi);
    while (n < limit && a[size_t(ai + n)] == b[size_t(bi + n)]) ++n;
    return n;
}

// Keeps references to source and target, so both must outlive the writer.
class BpsWriter {
public:
    BpsWriter(const Bytes& source, const Bytes& target)
        : s_(source), t_(target), sourceChains_(source.size()), targetChains_(target.size()) {
        for (char c : {'B', 'P', 'S', '1'}) out_.push_back(uint8_t(c));
        putVarint(out_, s_.size());
        putVarint(out_, t_.size());
        putVarint(out_, 0); // no metadata
        // Inserting from the back makes the lowest offset the newest link, so source chains are
        // searched from the start of the file.
        for (int64_t i = int64_t(s_.size()) - 4; i >= 0; --i) sourceChains_.insert(s_, i);
    }

    Bytes run() {
        const int64_t tn = int64_t(t_.size());
        int64_t p = 0;
        while (p < tn) {
            const int64_t same = p < int64_t(s_.size()) ? matchLength(s_, p, t_, p) : 0;
            int64_t copyLen = 0, copyFrom = 0;
            Action copyKind = SourceCopy;
            // A long match in place is good enough to skip the search. With fewer than four bytes
            // left, hashing would read past the target.
            if (same < 32 && p + 4 <= tn) findCopy(p, copyLen, copyFrom, copyKind);
            // A source read needs no offset, so it wins even when up to two bytes shorter: 10
            // beats a copy of 12, but not one of 13.
            if (same >= 2 && same + 2 >= copyLen) {
                flushLiteral(p);
                action(SourceRead, same);
                advance(p, same);
            } else if (copyLen >= MinCopy) {
                flushLiteral(p);
                action(copyKind, copyLen);
                // Offsets are relative to the end of the previous copy of the same kind. A first
                // copy of 8 bytes from 100 writes +100 and leaves 108; a next one from 90 writes
                // -18.
                int64_t& rel = copyKind == SourceCopy ? sourceRel_ : targetRel_;
                putSigned(out_, copyFrom - rel);
                rel = copyFrom + copyLen;
                advance(p, copyLen);
            } else {
                // Neighbouring literal bytes gather into one action, written when a match or the
                // end comes.
                if (literalStart_ < 0) literalStart_ = p;
                advance(p, 1);
            }
        }
        flushLiteral(p);
        put32(out_, crc32Of(s_));
        put32(out_, crc32Of(t_));
        // Covers everything before it, the other two checksums included, so it must be written
        // last.
        put32(out_, crc32Of(out_));
        // Gives the buffer away, so run can be used once per writer.
        return std::move(out_);
    }

private:
    void findCopy(int64_t p, int64_t& bestLen, int64_t& bestFrom, Action& kind) const {
        const uint8_t* key = &t_[size_t(p)];
        int tries = 0;
        for (int64_t c = s_.size() >= 4 ? sourceChains_.first(key) : -1; c >= 0 && tries < ChainLimit;
             c = sourceChains_.next(c), ++tries) {
            const int64_t len = matchLength(s_, c, t_, p);
            // Only a longer match replaces the best one, so on a tie the source copy found first
            // is kept.
            if (len > bestLen) bestLen = len, bestFrom = c, kind = SourceCopy;
        }
        tries = 0;
        // This chain holds only positions before p. A match may still run past p, which lets a
        // copy repeat a short pattern.
        for (int64_t c = targetChains_.first(key); c >= 0 && tries < ChainLimit;
             c = targetChains_.next(c), ++tries) {
            const int64_t len = matchLength(t_, c, t_, p);
            if (len > bestLen) bestLen = len, bestFrom = c, kind = TargetCopy;
        }
    }

    void advance(int64_t& p, int64_t n) {
        // Each passed position is entered, also those inside a match, so later copies can start at
        // any of them.
        for (int64_t k = 0; k < n; ++k) targetChains_.insert(t_, p + k);
        p += n;
    }

    // A length is at least 1, so one less is stored: a source copy of 5 gives 4 * 4 + 2 = 18.
    void action(Action a, int64_t length) { putVarint(out_, uint64_t(length - 1) << 2 | a); }

    // Must run before another action is written, or the literal bytes would come out of order.
    void flushLiteral(int64_t p) {
        if (literalStart_ < 0) return;
        action(TargetRead, p - literalStart_);
        out_.insert(out_.end(), t_.begin() + literalStart_, t_.begin() + p);
        literalStart_ = -1;
    }

    const Bytes& s_;
    const Bytes& t_;
    Chains sourceChains_, targetChains_;
    Bytes out_;
    int64_t literalStart_ = -1;
    int64_t sourceRel_ = 0, targetRel_ = 0;
};

[[noreturn]] void damaged(const QString& why) {
    throw RunError("The BPS patch is damaged: " + why, ErrNum::BadFormat);
}

// Reads numbers from the patch up to end_, which applyBpsPatch sets to the start of the checksums
// so they are not taken for actions.
class BpsReader {
public:
    BpsReader(const Bytes& patch, int64_t end) : p_(patch), end_(end) {}

    uint64_t varint() {
        uint64_t data = 0, shift = 1;
        for (;;) {
            if (pos_ >= end_) damaged("a number runs past the end of the patch");
            const uint8_t b = p_[size_t(pos_++)];
            data += (b & 0x7F) * shift;
            if (b & 0x80) return data;
            // Stops a number that goes on beyond ten bytes, before the shift leaves 64 bits.
            if (shift > (1ull << 56)) damaged("a number is too large");
            shift <<= 7;
            // Undoes the decrement in putVarint: 00 80 gives 0 + 128 + 0 = 128.
            data += shift;
        }
    }
    int64_t signedVarint() {
        const uint64_t v = varint();
        const int64_t magnitude = int64_t(v >> 1);
        return (v & 1) ? -magnitude : magnitude;
    }
    void skip(uint64_t n) {
        // Compared with what remains, because adding a huge n to the position could overflow.
        if (n > uint64_t(end_ - pos_)) damaged("data runs past the end of the patch");
        pos_ += int64_t(n);
    }
    int64_t pos() const { return pos_; }
    bool atEnd() const { return pos_ >= end_; }
    void setPos(int64_t pos) { pos_ = pos; }

private:
    const Bytes& p_;
    int64_t end_;
    int64_t pos_ = 0;
};

uint32_t read32(const Bytes& b, size_t at) {
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 |
           uint32_t(b[at + 3]) << 24;
}

} // namespace

uint32_t crc32Of(const Bytes& data, size_t length) {
    uLong crc = crc32(0L, Z_NULL, 0);
    size_t done = 0;
    while (done < length) {
        // zlib takes its length as uInt, which can be narrower than size_t, so large data goes in
        // pieces. The length must not exceed the data.
        const uInt chunk = uInt(std::min<size_t>(length - done, 1u << 30));
        crc = crc32(crc, data.data() + done, chunk);
        done += chunk;
    }
    return uint32_t(crc);
}

Bytes makeBpsPatch(const Bytes& source, const Bytes& target) {
    return BpsWriter(source, target).run();
}

bool looksLikeBps(const Bytes& data) {
    return data.size() >= 4 && std::equal(data.begin(), data.begin() + 4, "BPS1");
}

Bytes applyBpsPatch(const Bytes& source, const Bytes& patch) {
    if (!looksLikeBps(patch)) throw RunError("Not a BPS patch (it does not begin with BPS1)", ErrNum::BadFormat);
    // Four bytes of signature, three sizes of at least one byte and twelve bytes of checksums.
    if (patch.size() < 4 + 3 + 12) damaged("it is too short");
    const size_t footer = patch.size() - 12;
    if (crc32Of(patch, patch.size() - 4) != read32(patch, footer + 8)) damaged("its own CRC32 does not match");
    const uint32_t sourceCrc = read32(patch, footer), targetCrc = read32(patch, footer + 4);

    BpsReader r(patch, int64_t(footer));
    r.setPos(4);
    const uint64_t sourceSize = r.varint(), targetSize = r.varint();
    if (sourceSize != source.size() || crc32Of(source) != sourceCrc)
        throw RunError("The BPS patch was made for a different file (source size or CRC32 differs)",
                       ErrNum::InvalidCall);
    // Tested before the buffer is allocated, so a damaged size cannot ask for huge memory.
    if (targetSize > MaxTarget) damaged("the target size is implausible");
    r.skip(r.varint()); // metadata

    Bytes out(targetSize);
    uint64_t o = 0;
    int64_t sourceRel = 0, targetRel = 0;
    while (!r.atEnd()) {
        const uint64_t data = r.varint();
        const uint64_t length = (data >> 2) + 1;
        // o never passes targetSize, so the subtraction cannot wrap.
        if (length > targetSize - o) damaged("an action writes past the end of the target");
        switch (data & 3) {
        case SourceRead:
            // A source read takes the bytes at the current output offset, so it carries no offset
            // of its own.
            if (o + length > source.size()) damaged("a source read runs past the end of the source");
            std::copy_n(source.begin() + int64_t(o), length, out.begin() + int64_t(o));
            break;
        case TargetRead: {
            const int64_t at = r.pos();
            r.skip(length);
            std::copy_n(patch.begin() + at, length, out.begin() + int64_t(o));
            break;
        }
        case SourceCopy:
            sourceRel += r.signedVarint();
            if (sourceRel < 0 || uint64_t(sourceRel) + length > source.size())
                damaged("a source copy lies outside the source");
            std::copy_n(source.begin() + sourceRel, length, out.begin() + int64_t(o));
            sourceRel += int64_t(length);
            break;
        case TargetCopy:
            targetRel += r.signedVarint();
            // Only the start must already be written: with one byte out, a copy of 5 from offset 0
            // repeats that byte five times.
            if (targetRel < 0 || uint64_t(targetRel) >= o) damaged("a target copy reads ahead of the output");
            // Byte by byte: the copy may overlap what it writes.
            for (uint64_t k = 0; k < length; ++k) out[o + k] = out[size_t(targetRel) + k];
            targetRel += int64_t(length);
            break;
        }
        o += length;
    }
    if (o != targetSize) damaged("the actions do not fill the target");
    if (crc32Of(out) != targetCrc) damaged("the result's CRC32 does not match");
    return out;
}
