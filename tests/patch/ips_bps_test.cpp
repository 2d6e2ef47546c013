/*
 * Checks the IPS and BPS patch writers against their own appliers: a patch made from a pair of
 * byte strings and applied to the first must give the second. The pairs are either random, built
 * by the two helpers from a seeded generator so that a failure can be repeated, or hand-made edge
 * cases. Other tests look inside the patches, at record offsets, run records and checksums. The
 * rest feed in damaged patches or a wrong source, which must end in a RunError.
 */
#include "core/run_error.h"
#include "patch/bps_patch.h"
#include "patch/ips_patch.h"

#include <gtest/gtest.h>
#include <random>

namespace {

// Takes the low byte of one draw per position, so the caller's generator moves on by `n` draws.
Bytes randomBytes(std::mt19937& rng, size_t n) {
    Bytes b(n);
    for (auto& v : b)
        v = uint8_t(rng());
    return b;
}

// A plausible edited copy: scattered byte edits, runs, inserted and moved blocks,
// and a changed length.
Bytes mutate(std::mt19937& rng, const Bytes& a) {
    Bytes b = a;
    const int edits = int(rng() % 40);
    // An erase can leave nothing, and `rng() % b.size()` would then divide by zero, so the loop
    // stops on an empty copy.
    for (int k = 0; k < edits && !b.empty(); ++k) {
        const size_t at = rng() % b.size();
        switch (rng() % 5) {
        case 0:
            b[at] = uint8_t(rng());
            break;
        case 1:
            std::fill(b.begin() + at, b.begin() + std::min(b.size(), at + rng() % 300),
                      uint8_t(rng()));
            break;
        case 2: { // copy a block of the file elsewhere
            // The length is cut so that the block fits behind both positions. With 1000 bytes,
            // from 900, at 200 and a draw of 300, it is min(300, 1000 - 900) = 100.
            const size_t from = rng() % b.size(),
                         len = std::min<size_t>(rng() % 500, b.size() - std::max(from, at));
            std::copy_n(a.begin() + std::min(from, a.size() - len), len, b.begin() + at);
            break;
        }
        case 3:
            // Inserts 0 to 63 copies of one byte and shifts what follows, so equal data no longer
            // sits at equal offsets.
            b.insert(b.begin() + at, size_t(rng() % 64), uint8_t(rng()));
            break;
        case 4:
            b.erase(b.begin() + at, b.begin() + std::min(b.size(), at + rng() % 64));
            break;
        }
    }
    if (rng() % 4 == 0) b.resize(b.size() + rng() % 2000, 0x00);
    // The inner minimum keeps the unsigned subtraction from wrapping: 500 bytes with a draw of
    // 1200 lose 500 and end up empty.
    if (rng() % 4 == 0) b.resize(b.size() - std::min<size_t>(b.size(), rng() % 2000));
    return b;
}

} // namespace

TEST(PatchFormats, ApplyOfDiffGivesTargetOnRandomPairs) {
    for (unsigned seed = 1; seed <= 60; ++seed) {
        std::mt19937 rng(seed);
        const Bytes a = randomBytes(rng, 1 + rng() % 70000);
        // Seeds 7, 14 and so on to 56 use an unrelated target, which may be empty, so the writers
        // also meet pairs with next to nothing in common.
        const Bytes b = seed % 7 == 0 ? randomBytes(rng, rng() % 70000) : mutate(rng, a);
        EXPECT_EQ(applyIpsPatch(a, makeIpsPatch(a, b)), b) << "IPS, seed " << seed;
        EXPECT_EQ(applyBpsPatch(a, makeBpsPatch(a, b)), b) << "BPS, seed " << seed;
    }
}

TEST(PatchFormats, EdgePairs) {
    const Bytes zeros(5000, 0), ones(5000, 1), empty;
    // An IPS record holds at most 65535 bytes, so the 200000-byte run needs at least four. IPS
    // records can only write, so a shorter target depends on the truncation size after "EOF".
    const struct {
        const char* name;
        Bytes a, b;
    } cases[] = {
        {"identical", zeros, zeros},
        {"all changed to a run", zeros, ones},
        {"to empty", ones, empty},
        {"from empty", empty, ones},
        {"both empty", empty, empty},
        {"grown by zeros", Bytes(10, 7), Bytes(70000, 0)},
        {"run longer than a record", Bytes(200000, 1), Bytes(200000, 2)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(applyIpsPatch(c.a, makeIpsPatch(c.a, c.b)), c.b) << c.name;
        EXPECT_EQ(applyBpsPatch(c.a, makeBpsPatch(c.a, c.b)), c.b) << c.name;
    }
}

// An applier reads a record at offset 0x454F46 as the "EOF" marker.
TEST(PatchFormats, IpsNeverWritesTheEofOffset) {
    const size_t eof = 0x454F46;
    // The 100000 bytes past the marker leave room for the 70000-byte run, which is itself too long
    // for one record.
    Bytes a(eof + 100000, 0x11);
    for (bool run : {false, true}) {
        Bytes b = a;
        if (run)
            std::fill(b.begin() + eof, b.begin() + eof + 70000, 0x22); // run records from there
        else
            b[eof] = 0x33;
        const Bytes patch = makeIpsPatch(a, b);
        // Skips the five bytes of "PATCH".
        size_t pos = 5;
        while (true) { // walk the records: none may start at the marker
            ASSERT_LE(pos + 3, patch.size());
            const size_t off =
                size_t(patch[pos]) << 16 | size_t(patch[pos + 1]) << 8 | patch[pos + 2];
            if (std::equal(patch.begin() + pos, patch.begin() + pos + 3, "EOF")) break;
            EXPECT_NE(off, eof);
            // A size of zero marks a run record, with a two-byte count and one value byte after
            // the head. A literal of 2 bytes moves `pos` by 7, a run by 8.
            const size_t size = size_t(patch[pos + 3]) << 8 | patch[pos + 4];
            pos += 5 + (size ? size : 3);
        }
        // Avoiding the offset must not lose the change that starts there.
        EXPECT_EQ(applyIpsPatch(a, patch), b) << (run ? "run" : "literal");
    }
}

TEST(PatchFormats, IpsUsesRunRecordsForRuns) {
    const Bytes a(10000, 0);
    Bytes b = a;
    std::fill(b.begin() + 100, b.begin() + 9000, 0x55);
    // One run record makes a patch of 5 + 8 + 3 = 16 bytes, while literals would need at least the
    // 8900 changed bytes.
    EXPECT_LT(makeIpsPatch(a, b).size(), 40u);
}

TEST(PatchFormats, DamagedPatchesAreRefused) {
    const Bytes a(3000, 1);
    Bytes b = a;
    b[10] = 9;
    b.push_back(4);
    const Bytes ips = makeIpsPatch(a, b), bps = makeBpsPatch(a, b);
    // Nine bytes are the five of "PATCH" and four of the first record's five-byte head, so the cut
    // falls inside its size field.
    const struct {
        const char* name;
        bool isBps;
        Bytes patch;
    } cases[] = {
        {"IPS cut inside a record", false, Bytes(ips.begin(), ips.begin() + 9)},
        {"IPS without EOF", false, Bytes(ips.begin(), ips.end() - 3)},
        {"not IPS", false, Bytes{'P', 'A', 'T', 'C', 'X', 0, 0, 0}},
        {"BPS cut short", true, Bytes(bps.begin(), bps.end() - 1)},
        {"BPS too short", true, Bytes{'B', 'P', 'S', '1'}},
        {"not BPS", true, Bytes(ips)},
    };
    for (const auto& c : cases)
        EXPECT_THROW(c.isBps ? applyBpsPatch(a, c.patch) : applyIpsPatch(a, c.patch), RunError)
            << c.name;

    Bytes flipped = bps; // a changed byte fails the patch CRC
    // Byte 6 lies behind the four-byte "BPS1" mark, so the patch still looks like BPS.
    flipped[6] ^= 1;
    EXPECT_THROW(applyBpsPatch(a, flipped), RunError);
}

// After "EOF" only a 3-byte truncation size may follow; any other tail is
// damage and must not be read as a size (it once cut a ROM to a few bytes).
TEST(PatchFormats, IpsTailAfterEof) {
    const Bytes a(600, 7);
    // One record: offset 2, size 1, value 9, followed by "EOF".
    const Bytes body{'P', 'A', 'T', 'C', 'H', 0, 0, 2, 0, 1, 9, 'E', 'O', 'F'};
    auto with = [&](Bytes tail) {
        Bytes p = body;
        p.insert(p.end(), tail.begin(), tail.end());
        return p;
    };
    Bytes patched = a;
    patched[2] = 9;
    // The tail is a big-endian number: {0, 0, 16} is 16, and {0, 0x10, 0} is 4096, more than the
    // 600 bytes there are. The seven-byte tail starts with a valid size and must still be refused.
    // `size` is not used where `ok` is false.
    const struct {
        const char* name;
        Bytes tail;
        bool ok;
        size_t size;
    } cases[] = {
        {"no tail", {}, true, 600},
        {"truncation size", {0, 0, 16}, true, 16},
        {"size past the end changes nothing", {0, 0x10, 0}, true, 600},
        {"one byte", {0}, false, 0},
        {"two bytes", {0, 0}, false, 0},
        {"junk: size and more", {0, 0, 16, 'J', 'U', 'N', 'K'}, false, 0},
        {"four bytes", {0, 0, 0, 16}, false, 0},
    };
    for (const auto& c : cases) {
        if (!c.ok) {
            EXPECT_THROW(applyIpsPatch(a, with(c.tail)), RunError) << c.name;
            continue;
        }
        const Bytes out = applyIpsPatch(a, with(c.tail));
        EXPECT_EQ(out, Bytes(patched.begin(), patched.begin() + c.size)) << c.name;
    }
}

TEST(PatchFormats, BpsRefusesTheWrongSource) {
    std::mt19937 rng(5);
    const Bytes a = randomBytes(rng, 4000);
    const Bytes b = mutate(rng, a);
    const Bytes patch = makeBpsPatch(a, b);
    Bytes other = a;
    other[2000] ^= 0xFF; // same size, other CRC
    // Caught by hand because the message is checked too: it has to tell the user that the file is
    // the wrong one.
    try {
        applyBpsPatch(other, patch);
        FAIL() << "applied to the wrong source";
    } catch (const RunError& e) {
        EXPECT_TRUE(e.desc().contains("different file")) << e.desc().toStdString();
    }
    // A source one byte short must be refused as well.
    EXPECT_THROW(applyBpsPatch(Bytes(a.begin(), a.end() - 1), patch), RunError);
}

TEST(PatchFormats, BpsFooterHoldsTheThreeCrcs) {
    const Bytes a{1, 2, 3, 4, 5}, b{1, 2, 9, 4, 5, 6};
    const Bytes p = makeBpsPatch(a, b);
    auto at = [&](size_t i) {
        return uint32_t(p[i]) | uint32_t(p[i + 1]) << 8 | uint32_t(p[i + 2]) << 16 |
               uint32_t(p[i + 3]) << 24;
    };
    // The last twelve bytes are three little-endian checksums: source, target, then the patch
    // itself without its own last four bytes.
    EXPECT_EQ(at(p.size() - 12), crc32Of(a));
    EXPECT_EQ(at(p.size() - 8), crc32Of(b));
    EXPECT_EQ(at(p.size() - 4), crc32Of(p, p.size() - 4));
    // The well-known CRC-32 check value for the digits 1 to 9, which ties the function to the
    // standard and not just to itself.
    EXPECT_EQ(crc32Of(Bytes{'1', '2', '3', '4', '5', '6', '7', '8', '9'}), 0xCBF43926u);
}

// Damaged patches of every kind are refused with an error, never a crash or
// an output of absurd size.
TEST(PatchFormats, MutatedPatchesApplyOrFailCleanly) {
    std::mt19937 rng(11);
    const Bytes a = randomBytes(rng, 3000);
    const Bytes b = mutate(rng, a);
    const Bytes patches[] = {makeIpsPatch(a, b), makeBpsPatch(a, b)};
    for (int round = 0; round < 3000; ++round) {
        // Even rounds damage the IPS patch, odd ones the BPS patch.
        Bytes p = patches[round % 2];
        const int flips = 1 + int(rng() % 4);
        for (int k = 0; k < flips; ++k)
            p[rng() % p.size()] = uint8_t(rng());
        if (rng() % 3 == 0) p.resize(rng() % p.size());
        // Rounds 1, 5, 9 and so on are BPS. Sixteen bytes are the least that hold the mark and the
        // three checksums.
        if (round % 4 == 1 && p.size() >= 16) { // past the patch CRC, into the actions
            const uint32_t crc = crc32Of(p, p.size() - 4);
            for (int k = 0; k < 4; ++k)
                p[p.size() - 4 + k] = uint8_t(crc >> (8 * k));
        }
        try {
            const Bytes out = round % 2 ? applyBpsPatch(a, p) : applyIpsPatch(a, p);
            // Damage may leave a patch valid, so both a result and a RunError pass; another
            // exception fails the test. An IPS record reaches at most 0xFFFFFF + 0xFFFF =
            // 0x100FFFE, just inside this bound.
            EXPECT_LE(out.size(), size_t(0x1010000));
        } catch (const RunError&) {
        }
    }
}
