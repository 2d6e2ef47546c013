/*
 * Pins down the run-length form of maps in both directions: Parse_Map expands ROM bytes to 0x3000
 * blocks, 48 rows of 256, and Compress_map packs them again. A byte below 0x80 is one block; a
 * byte with the top bit set is a run of the block in its low seven bits, and the next byte is the
 * run's length less one, so 0x83 0x02 gives 3, 3, 3. Tables and random maps check the plain
 * functions; the last tests go through a Game, whose level also keeps the bytes as stored.
 */
#include "core/run_error.h"
#include "core/status_log.h"
#include "rom/game.h"
#include "rom/map_storage.h"

#include <gtest/gtest.h>
#include <random>

namespace {

Bytes repeat(const Bytes& item, int times) {
    Bytes out;
    for (int i = 0; i < times; ++i)
        out.insert(out.end(), item.begin(), item.end());
    return out;
}

Bytes concat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Compressed bytes that expand to exactly the rest of a map after `used` blocks.
Bytes fillTo(int used, uint8_t block) {
    // One byte gives one block only while block is below 0x80; a larger value would start a run.
    return Bytes(size_t(0x3000 - used), block);
}

} // namespace

// consumed counts bytes from the start offset, so the case starting at 2 still expects 96. In "run
// across the end" one literal and 47 runs make 0x2F01 blocks, and the 48th run ends at 0x3001, one
// block more than a map.
TEST(ParseMap, Vectors) {
    struct Case {
        const char* name;
        Bytes rom;
        int64_t from;
        Bytes want;
        int64_t consumed;
    } cases[] = {
        {"48 full-row runs", repeat({0x80, 0xFF}, 48), 0, Bytes(0x3000, 0), 96},
        {"run of three, then literals", concat({{0x83, 0x02}, fillTo(3, 0x01)}), 0,
         concat({{3, 3, 3}, fillTo(3, 0x01)}), 2 + 0x3000 - 3},
        {"run of one", concat({{0x83, 0x00}, fillTo(1, 0x7F)}), 0, concat({{3}, fillTo(1, 0x7F)}),
         1 + 0x3000},
        // The run that passes 0x3000 is kept whole.
        {"run across the end", concat({{0x05}, repeat({0x86, 0xFF}, 48)}), 0,
         concat({{5}, Bytes(0x3000, 6)}), 97},
        {"from an offset, next map ignored",
         concat({{0x11, 0x22}, repeat({0x80, 0xFF}, 48), {0x01}}), 2, Bytes(0x3000, 0), 96},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ParsedMap m = Parse_Map(c.rom, c.from);
        EXPECT_EQ(m.data, c.want);
        EXPECT_EQ(m.consumed, c.consumed);
    }
}

// The 47 pairs expand to 0x2F00 blocks, one row short of a map. Offset 10 in a ROM of 10 bytes is
// already outside it.
TEST(ParseMap, MapsCutShortAreErrors) {
    struct Case {
        const char* name;
        Bytes rom;
        int64_t from;
        const char* expect;
    } cases[] = {
        {"run byte is the last byte", concat({repeat({0x80, 0xFF}, 10), {0x81}}), 0,
         "count byte is missing"},
        {"ROM ends before the map does", repeat({0x80, 0xFF}, 47), 0, "past the end of the ROM"},
        {"offset past the end", Bytes(10, 0), 10, "past the end of the ROM"},
        {"negative offset", Bytes(10, 0), -1, "past the end of the ROM"},
        {"empty ROM", Bytes(), 0, "past the end of the ROM"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // ADD_FAILURE does not leave the test, so the remaining cases still run after one that
        // fails to throw.
        try {
            Parse_Map(c.rom, c.from);
            ADD_FAILURE() << "no error";
        } catch (const RunError& e) {
            EXPECT_TRUE(e.desc().contains(c.expect)) << e.desc().toStdString();
        }
    }
}

// A run needs three equal blocks and leaves the map's last byte as a literal: four 4s become a run
// of three (0x84 0x02) and a single 0x04. For the same reason the last row of the zero map is a
// run of 255 (0xFE) and one 0x00.
TEST(CompressMap, Vectors) {
    struct Case {
        const char* name;
        Bytes map;
        Bytes want;
    } cases[] = {
        {"all zero: last row stops before the last byte", Bytes(0x3000, 0),
         concat({repeat({0x80, 0xFF}, 47), {0x80, 0xFE, 0x00}})},
        {"three make a run", {5, 5, 5, 6}, {0x85, 0x02, 0x06}},
        {"two equal then one different at the end", {5, 5}, {5, 5}},
        {"single byte", {9}, {9}},
        {"a run never takes the last byte", {4, 4, 4, 4}, {0x84, 0x02, 0x04}},
        {"run just short of the last byte", {4, 4, 4, 1}, {0x84, 0x02, 0x01}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Compress_map(c.map), c.want);
    }

    // A run of 10 starting at column 250 is cut at the row's end.
    Bytes map(0x3000, 0);
    // Neighbours differ, so the blocks before column 250 are literals and their offset in the
    // output equals their index in the map.
    for (int i = 0; i < 0x3000; ++i)
        map[size_t(i)] = uint8_t(i % 2); // no runs
    for (int i = 250; i < 260; ++i)
        map[size_t(i)] = 9;
    const Bytes out = Compress_map(map);
    const Bytes row0 = [&] {
        Bytes b;
        for (int i = 0; i < 250; ++i)
            b.push_back(uint8_t(i % 2));
        return b;
    }();
    // This has to be an ASSERT: the checks below read out up to index 254 without a bounds check.
    ASSERT_GE(out.size(), 256u);
    EXPECT_TRUE(std::equal(row0.begin(), row0.end(), out.begin()));
    EXPECT_EQ(out[250], 0x89);
    EXPECT_EQ(out[251], 5);    // six blocks to the row's end
    EXPECT_EQ(out[252], 0x89); // the row after begins a new item: four blocks
    EXPECT_EQ(out[253], 3);
    EXPECT_EQ(out[254], 0); // block 260 (column 4): 260 % 2

    // Two equal blocks at a row's start stay two literals.
    Bytes pair = map;
    pair[256] = 5, pair[257] = 5, pair[258] = 6;
    const Bytes p = Compress_map(pair);
    const Bytes rowStart{5, 5, 6};
    // As a run the pair would be 0x85 0x01, and the search for 5, 5, 6 would find nothing.
    EXPECT_NE(std::search(p.begin(), p.end(), rowStart.begin(), rowStart.end()), p.end());
    EXPECT_EQ(Parse_Map(p, 0).data, pair);
}

TEST(CompressMap, RoundTripsRandomMaps) {
    // The fixed seed gives the same maps on every run, so a failure can be repeated.
    std::mt19937 rng(12345);
    // From noise to long runs, and sizes other than one map (a run across the
    // end leaves a longer map).
    for (int density : {1, 3, 8, 40, 300}) {
        for (int size : {0x3000, 0x3000 + 1, 0x3000 + 200}) {
            Bytes map(static_cast<size_t>(size));
            uint8_t block = 0;
            for (auto& b : map) {
                // A new block is drawn about once in density steps: at 1 for every cell, at 300
                // seldom enough for runs to reach the row's end. Values stay below 128 because the
                // top bit marks a run.
                if (rng() % uint32_t(density) == 0) block = uint8_t(rng() % 128);
                b = block;
            }
            const Bytes packed = Compress_map(map);
            // Packing cannot grow a map: a literal costs one byte for one block, a run two bytes
            // for at least three.
            ASSERT_LE(packed.size(), map.size());
            Bytes rom = packed;
            rom.push_back(0x7F); // the next map's first byte must not be read
            const ParsedMap back = Parse_Map(rom, 0);
            // Only a map of exactly 0x3000 blocks can come back whole; for the longer ones just
            // the part that was parsed is compared.
            if (size == 0x3000) {
                EXPECT_EQ(back.data, map) << density;
                EXPECT_EQ(back.consumed, int64_t(packed.size()));
            } else {
                // Parse_Map stops at 0x3000: the longer tail is the start of the next item.
                EXPECT_TRUE(std::equal(back.data.begin(), back.data.end(), map.begin()))
                    << density << " " << size;
            }
        }
    }
}

TEST(CompressMap, LevelKeepsStoredBytesWhileUnchanged) {
    Game g;
    g.Game_Name = "Tumbo 2";
    // A stored form this encoder would not produce: literals for a whole-zero map.
    g.Rom_Image = concat({{0x00, 0x00}, repeat({0x80, 0xFF}, 47), {0x80, 0xFD}});
    g.Levels.resize(2);
    Parse_Map(g, 0, 1);
    // This reference points into g.Levels, which must not be resized from here on.
    Level_Info& level = g.Levels[1];
    const Bytes stored = level.Map_Compressed;
    EXPECT_EQ(level.Map_Stored, stored);
    EXPECT_EQ(stored.size(), g.Rom_Image.size());

    StatusLog log;
    // The empty log shows that an unchanged map is not reported as newly compressed.
    Compress_map(g, log, 1);
    EXPECT_EQ(level.Map_Compressed, stored);
    EXPECT_TRUE(log.text().isEmpty());

    // The stored bytes no longer describe the map. The new ones are checked by parsing them back,
    // not against a fixed form.
    level.Map_Data[100] = 7;
    Compress_map(g, log, 1);
    EXPECT_EQ(Parse_Map(level.Map_Compressed, 0).data, level.Map_Data);
    const QList<LogRecord> recs = log.records();
    ASSERT_FALSE(recs.isEmpty());
    EXPECT_EQ(recs[0].level, 0);
    EXPECT_EQ(recs[0].text,
              "New Map Size: (compressed) " + QString::number(level.Map_Compressed.size()));

    // Reverted after an edit was compressed: written back as stored.
    level.Map_Data = level.Map_Backup;
    // Map_Compressed holds the edited map's bytes until this call, so the match below shows that
    // they were replaced.
    Compress_map(g, log, 1);
    EXPECT_EQ(level.Map_Compressed, stored);
}

TEST(CompressMap, RefusesBlocksThatCannotBeStored) {
    Game g;
    g.Rom_Image = repeat({0x80, 0xFF}, 48);
    g.Levels.resize(1);
    Parse_Map(g, 0, 0);
    // 0x90 has the top bit set and would read back as a run of block 0x10. Index 0x101 is 256 + 1,
    // hence row 1, column 1 in the message.
    g.Levels[0].Map_Data[0x101] = 0x90;
    StatusLog log;
    try {
        Compress_map(g, log, 0);
        FAIL();
    } catch (const RunError& e) {
        EXPECT_TRUE(e.desc().contains("cell (1, 1)")) << e.desc().toStdString();
    }
    // A refused map leaves the earlier compressed bytes in place.
    EXPECT_EQ(g.Levels[0].Map_Compressed, g.Levels[0].Map_Stored);
    // Level numbers outside the list, above or below, raise RunError too.
    EXPECT_THROW(Compress_map(g, log, 5), RunError);
    EXPECT_THROW(Parse_Map(g, 0, -1), RunError);
}
