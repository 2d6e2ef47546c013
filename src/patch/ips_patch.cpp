#include "patch/ips_patch.h"

#include "core/run_error.h"

#include <algorithm>

namespace {

constexpr int64_t MaxOffset = 0xFFFFFF;
constexpr int64_t MaxRecord = 0xFFFF;
// An appliers reads a record offset of "EOF" as the end of the patch.
constexpr int64_t EofOffset = 0x454F46;
// A run this long costs less as a run record than inside a literal record,
// even when it splits that record in two.
constexpr int64_t MinRun = 14;
// Unchanged bytes up to this many between two changes are cheaper to repeat
// than a new record header.
constexpr int64_t MaxGap = 4;

class IpsWriter {
public:
    explicit IpsWriter(const Bytes& target) : target_(target) {
        for (char c : {'P', 'A', 'T', 'C', 'H'})
            out_.push_back(uint8_t(c));
    }

    // Literal records for target[a, b).
    void literal(int64_t a, int64_t b) {
        while (a < b) {
            if (a == EofOffset) --a; // start one byte early; that byte is the target's anyway
            const int64_t n = std::min(b - a, MaxRecord);
            put3(a);
            put2(n);
            out_.insert(out_.end(), target_.begin() + a, target_.begin() + a + n);
            a += n;
        }
    }

    // Run records for len copies of target[a].
    void run(int64_t a, int64_t len) {
        const uint8_t value = target_[size_t(a)];
        while (len > 0) {
            if (a == EofOffset) {
                literal(a, a + 1);
                ++a;
                --len;
                continue;
            }
            const int64_t n = std::min(len, MaxRecord);
            put3(a);
            put2(0);
            put2(n);
            out_.push_back(value);
            a += n;
            len -= n;
        }
    }

    Bytes finish(int64_t truncateTo) {
        for (char c : {'E', 'O', 'F'})
            out_.push_back(uint8_t(c));
        if (truncateTo >= 0) put3(truncateTo);
        return std::move(out_);
    }

private:
    void put3(int64_t v) {
        out_.push_back(uint8_t(v >> 16));
        out_.push_back(uint8_t(v >> 8));
        out_.push_back(uint8_t(v));
    }
    void put2(int64_t v) {
        out_.push_back(uint8_t(v >> 8));
        out_.push_back(uint8_t(v));
    }

    const Bytes& target_;
    Bytes out_;
};

int64_t runLength(const Bytes& t, int64_t pos, int64_t end) {
    int64_t j = pos + 1;
    while (j < end && t[size_t(j)] == t[size_t(pos)])
        ++j;
    return j - pos;
}

// Encodes the changed region [s, e) as run and literal records.
void encodeRegion(IpsWriter& w, const Bytes& t, int64_t s, int64_t e) {
    int64_t pos = s;
    while (pos < e) {
        const int64_t r = runLength(t, pos, e);
        if (r >= MinRun) {
            w.run(pos, r);
            pos += r;
            continue;
        }
        int64_t j = pos;
        while (j < e && j - pos < MaxRecord) {
            const int64_t rj = runLength(t, j, e);
            if (rj >= MinRun) break;
            j += rj;
        }
        j = std::min(j, pos + MaxRecord);
        w.literal(pos, j);
        pos = j;
    }
}

} // namespace

Bytes makeIpsPatch(const Bytes& source, const Bytes& target) {
    const int64_t tn = int64_t(target.size()), sn = int64_t(source.size());
    if (tn > MaxOffset + 1)
        throw RunError(
            QString("An IPS patch cannot address a file of %1 bytes (at most 16 MiB)").arg(tn),
            ErrNum::InvalidCall);
    auto differs = [&](int64_t i) { return i >= sn || source[size_t(i)] != target[size_t(i)]; };
    IpsWriter w(target);
    int64_t i = 0;
    while (i < tn) {
        if (!differs(i)) {
            ++i;
            continue;
        }
        const int64_t s = i;
        int64_t e = i + 1;
        // Grow the region while the next change follows within MaxGap bytes.
        for (int64_t j = e; j < tn && j - e <= MaxGap; ++j) {
            if (differs(j)) e = j + 1;
        }
        encodeRegion(w, target, s, e);
        i = e;
    }
    return w.finish(tn < sn ? tn : -1);
}

bool looksLikeIps(const Bytes& data) {
    return data.size() >= 8 && std::equal(data.begin(), data.begin() + 5, "PATCH");
}

Bytes applyIpsPatch(const Bytes& source, const Bytes& patch) {
    if (!looksLikeIps(patch))
        throw RunError("Not an IPS patch (it does not begin with PATCH)", ErrNum::BadFormat);
    const int64_t n = int64_t(patch.size());
    int64_t pos = 5;
    auto need = [&](int64_t count) {
        if (pos + count > n)
            throw RunError(
                QString("The IPS patch ends in the middle of a record at byte %1").arg(pos),
                ErrNum::BadFormat);
    };
    auto read = [&](int count) {
        need(count);
        int64_t v = 0;
        for (int k = 0; k < count; ++k)
            v = (v << 8) | patch[size_t(pos++)];
        return v;
    };
    Bytes out = source;
    for (;;) {
        const int64_t offset = read(3);
        if (offset == EofOffset) break;
        const int64_t size = read(2);
        if (size > 0) {
            need(size);
            if (int64_t(out.size()) < offset + size) out.resize(size_t(offset + size), 0);
            std::copy(patch.begin() + pos, patch.begin() + pos + size, out.begin() + offset);
            pos += size;
        } else {
            const int64_t count = read(2);
            const uint8_t value = uint8_t(read(1));
            if (int64_t(out.size()) < offset + count) out.resize(size_t(offset + count), 0);
            std::fill(out.begin() + offset, out.begin() + offset + count, value);
        }
    }
    // Only a tail of exactly three bytes is a truncation size: anything else
    // after "EOF" is damage, and reading it as a size would cut the file.
    const int64_t tail = n - pos;
    if (tail != 0 && tail != 3)
        throw RunError(QString("The IPS patch has %1 bytes after its \"EOF\" mark; only a 3-byte "
                               "truncation size may follow it")
                           .arg(tail),
                       ErrNum::BadFormat);
    if (tail == 3) {
        const int64_t length = read(3);
        if (length < int64_t(out.size())) out.resize(size_t(length));
    }
    return out;
}
