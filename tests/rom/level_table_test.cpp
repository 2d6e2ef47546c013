/*
 * Checks the catalogue steps one at a time on small ROM images built in memory: reading the level
 * table from header records or from the [maps] section, recording which levels use a bank, finding
 * a map's address and reading sprite lists. The level table tests set up a game by hand and run
 * just that step, so a failure points at it rather than at a whole load. Address and sprite
 * functions are called directly on a game or a byte array. Order matters where steps meet: bank
 * use is gathered while the levels are read, and the sprite lists need the finished table to know
 * where to stop.
 */
#include "core/run_error.h"
#include "rom/catalogue.h"
#include "rom/level_table.h"
#include "rom/map_storage.h"
#include "rom/sprite_table.h"
#include "rom_fixture.h"

using namespace romtest;

namespace {

// An editor with a game set up by hand, for the catalogue steps one at a time.
struct Catalogue {
    // Keep ws above ed: ed is made from ws, and members are destroyed in reverse order, so the
    // editor goes before the workspace it came from.
    Workspace ws;
    std::unique_ptr<Editor> ed = ws.editor();

    // Sets the image and both names directly, so no cartridge title or version byte is needed. The
    // game name must match the base name of the ini file, and the file is written first so that it
    // exists before the config is told the name.
    Catalogue(const QString& gameName, const QByteArray& ini, Bytes rom) {
        ws.writeConfig(gameName + ".ini", ini);
        ed->game.Rom_Image = std::move(rom);
        ed->game.Game_Name = gameName;
        ed->config.setGameName(gameName);
    }
    // The leading :: picks the free function. Without it the name would resolve to this member,
    // which takes no arguments, and the call would not compile.
    void readLevelTable() { ::readLevelTable(ed->game, ed->config, ed->log); }
    QStringList errors() const {
        QStringList out;
        // Level 4 is the level of error records; warnings and plain messages are left out, so an
        // empty list means no error was logged.
        for (const LogRecord& r : ed->log.records())
            if (r.level == 4) out << r.text;
        return out;
    }
};

struct LevelRow {
    int bank, sub;
};

// Copies the closing entry too, so a table of three levels gives four rows and a missing or extra
// end entry fails the comparison.
std::vector<LevelRow> rows(const Game& g) {
    std::vector<LevelRow> out;
    for (const Level_Info& l : g.Levels)
        out.push_back({l.Map_Bank, l.Sub_Bank});
    return out;
}

// Lets EXPECT_EQ compare vectors of rows. Like PrintTo, it has to sit in LevelRow's own namespace,
// where argument-dependent lookup finds it.
bool operator==(const LevelRow& a, const LevelRow& b) {
    return a.bank == b.bank && a.sub == b.sub;
}
// GoogleTest calls this when a comparison fails; without it the rows would be printed as raw
// bytes.
void PrintTo(const LevelRow& r, std::ostream* os) {
    *os << "(" << r.bank << "," << r.sub << ")";
}

} // namespace

// Both the table position and the field numbers count from 1, so field f of record r lies at
// offset Header_Table - 1 + 20 * r + f - 1. With 22028 (0x560C), field 11 of record 0 is at 0x560B
// + 10 = 0x5615.
TEST(HeaderField, DefaultTablePosition) {
    Game g;
    g.Header_Table = 22028;
    g.Rom_Image.assign(0x6000, 0);
    g.Rom_Image[0x5615] = 0x11; // record 0, field 11
    g.Rom_Image[0x5618] = 0x22; // record 0, field 14
    g.Rom_Image[0x560B + 20 + 13] = 0x33;
    EXPECT_EQ(g.Header_Field(0, 11), 0x11);
    EXPECT_EQ(g.Header_Field(0, 14), 0x22);
    EXPECT_EQ(g.Header_Field(1, 14), 0x33);
    // Position 0 means there is no header table. Header_Field then gives no value, while
    // headerFieldOr0 gives 0, which its caller cannot tell from a stored 0.
    g.Header_Table = 0;
    EXPECT_FALSE(g.Header_Field(0, 11).has_value());
    EXPECT_EQ(g.headerFieldOr0(0, 11), 0);
}

// Reaching the end of a table is no error, however it ends: in each case the log holds no error,
// the advanced tab is on and the rows close with {-1, 0}.
TEST(LoadHeaders, TablesFromTheRom) {
    struct Case {
        const char* name;
        std::function<void(RomBuilder&)> build;
        std::vector<LevelRow> want; // Map_Bank, Sub_Bank of every entry
    } cases[] = {
        {"three records and an end mark",
         [](RomBuilder& b) {
             b.headers({{9, 0}, {9, 2}, {10, 0}});
         },
         {{9, 0}, {9, 2}, {10, 0}, {-1, 0}}},
        {"a level number that does not match ends the table",
         [](RomBuilder& b) {
             b.headers({{1, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 6}, {1, 7}});
             // Byte 10 of a record is its level number and must equal the record's index. Record 6
             // now says 7, so it becomes the end entry, and the intact record 7 after it is not
             // reached.
             b.rom[HeaderBase + 20 * 6 + 10] = 7;
         },
         {{1, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}, {-1, 0}}},
        {"end mark in the first record", [](RomBuilder& b) { b.headers({}); }, {{-1, 0}}},
        {"first record numbered 1",
         [](RomBuilder& b) {
             b.headers({{2, 0}});
             b.rom[HeaderBase + 10] = 1;
         },
         {{-1, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RomBuilder b(0x8000);
        c.build(b);
        Catalogue cat("Tumbo 2", "[config]\n", b.rom);
        cat.readLevelTable();
        EXPECT_EQ(rows(cat.ed->game), c.want);
        EXPECT_TRUE(cat.errors().isEmpty());
        EXPECT_TRUE(cat.ed->game.advancedTabEnabled);
    }
}

// The third value given for a record is its block index. Levels 0, 1 and 4 share bank 9 although
// other banks come between them, so a bank's list has to be found again rather than just continued
// from the last entry.
TEST(LoadHeaders, BlockIndexAndBanksFromTheRecords) {
    RomBuilder b(0x8000);
    b.headers({{9, 0, 5}, {9, 2, 6}, {12, 0, 7}, {3, 0, 8}, {9, 1, 9}});
    Catalogue cat("Tumbo 2", "[config]\n", b.rom);
    cat.readLevelTable();
    const Game& g = cat.ed->game;
    EXPECT_EQ(g.Levels[1].Block_Index, 6);
    EXPECT_EQ(g.Levels[4].Block_Index, 9);
    // Three banks give three entries: the closing entry's bank of -1 is not recorded as a bank in
    // use.
    ASSERT_EQ(g.Bank_Usage.size(), 3u);
    EXPECT_EQ(g.Bank_Usage[0].Bank, 9);
    EXPECT_EQ(g.Bank_Usage[0].Max_Sub, 2);
    EXPECT_EQ(g.Bank_Usage[0].Level_List, "0,1,4");
    EXPECT_EQ(g.Bank_Usage[1].Level_List, "2");
    EXPECT_EQ(g.Bank_Usage[2].Bank, 3);
}

TEST(LoadHeaders, TableRunningOffTheEndStopsWithAnError) {
    // Every record is valid up to the end of the ROM: the walk must stop there.
    RomBuilder b(HeaderBase + 20 * 4 + 8);
    for (int n = 0; n < 5; ++n) {
        // The image ends 8 bytes into record 4. For n = 4 both checks fail, since offsets 80 + 19
        // and 80 + 10 lie beyond the 88 bytes after HeaderBase, so nothing is written outside the
        // image.
        if (HeaderBase + 20 * n + 19 < int64_t(b.rom.size())) b.rom[HeaderBase + 20 * n + 13] = 9;
        if (HeaderBase + 20 * n + 10 < int64_t(b.rom.size()))
            b.rom[HeaderBase + 20 * n + 10] = uint8_t(n);
    }
    Catalogue cat("Tumbo 2", "[config]\n", b.rom);
    cat.readLevelTable();
    const QStringList errs = cat.errors();
    ASSERT_EQ(errs.size(), 1);
    EXPECT_TRUE(errs[0].contains("record 4")) << errs[0].toStdString();
    EXPECT_TRUE(errs[0].contains("Caught in: 'Load_Headers'"));
    // The records read stay; the record that could not be read becomes the end entry.
    EXPECT_EQ(rows(cat.ed->game), (std::vector<LevelRow>{{9, 0}, {9, 0}, {9, 0}, {9, 0}, {-1, 0}}));
}

// The position can be written as 0x, &H or decimal, and without the key it is 22028.
TEST(LoadHeaders, HeaderPositionFromConfig) {
    struct Case {
        const char* ini;
        int32_t table;
    } cases[] = {
        {"[config]\n", 22028},
        {"[config]\nheaders=0x560C\n", 22028},
        {"[config]\nheaders=&H4001\n", 0x4001},
        {"[config]\nheaders=16385\n", 0x4001},
    };
    for (const auto& c : cases) {
        RomBuilder b(0x8000);
        // The configured position counts from 1 and the builder takes an offset from 0: 0x4001
        // puts the first record at 0x4000.
        b.headers({{5, 0}}, c.table - 1);
        Catalogue cat("Tumbo 2", c.ini, b.rom);
        cat.readLevelTable();
        EXPECT_EQ(cat.ed->game.Header_Table, c.table) << c.ini;
        EXPECT_EQ(rows(cat.ed->game), (std::vector<LevelRow>{{5, 0}, {-1, 0}})) << c.ini;
    }
}

// With headers at 0 or -1 the levels come from the [maps] keys, and a good table closes with {0,
// 0}, not {-1, 0}. When a key fails, the table stops at that level with no entry after it. The
// bank is stored before the remaining checks, so "1bank=5" leaves {5, 0} and 300 stays in its row
// although it does not fit in a byte.
TEST(LoadHeaders, LevelsFromConfigWithoutHeaders) {
    struct Case {
        const char* name;
        const char* ini;
        std::vector<LevelRow> want;
        const char* error; // part of the one error line, or nullptr
    } cases[] = {
        {"two levels",
         "[config]\nheaders=0\nlevels=2\n[maps]\n0bank=4,0\n1bank= 4 , 1 \n",
         {{4, 0}, {4, 1}, {0, 0}},
         nullptr},
        {"missing keys read 0,0",
         "[config]\nheaders=-1\nlevels=2\n[maps]\n1bank=6,2\n",
         {{0, 0}, {6, 2}, {0, 0}},
         nullptr},
        {"no sub bank ends the table",
         "[config]\nheaders=0\nlevels=3\n[maps]\n0bank=4,0\n1bank=5\n",
         {{4, 0}, {5, 0}},
         "1bank has no sub bank"},
        {"bank beyond a byte",
         "[config]\nheaders=0\nlevels=2\n[maps]\n0bank=300,0\n",
         {{300, 0}},
         "does not fit in a byte"},
        {"not a number",
         "[config]\nheaders=0\nlevels=2\n[maps]\n0bank=x,0\n",
         {{0, 0}},
         "is not a number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Catalogue cat("Vargo", c.ini, Bytes(0x8000));
        cat.readLevelTable();
        EXPECT_EQ(rows(cat.ed->game), c.want);
        // The advanced tab depends on having header records, so it is off here even when the
        // levels were read without error.
        EXPECT_FALSE(cat.ed->game.advancedTabEnabled);
        const QStringList errs = cat.errors();
        if (c.error) {
            ASSERT_EQ(errs.size(), 1);
            EXPECT_TRUE(errs[0].contains(c.error)) << errs[0].toStdString();
            EXPECT_TRUE(errs[0].contains("'Load_Headers'"));
        } else {
            EXPECT_TRUE(errs.isEmpty()) << errs.join("\n").toStdString();
        }
    }
}

// Without a levels key 43 levels are read, and the end entry makes 44. No [maps] keys exist, so
// each level reads 0,0. Bank 0 is also the mark of a free entry, so all 43 numbers collect in the
// single starting entry.
TEST(LoadHeaders, DefaultLevelCountWithoutHeaders) {
    Catalogue cat("Vargo", "[config]\nheaders=0\n", Bytes(0x8000));
    cat.readLevelTable();
    ASSERT_EQ(cat.ed->game.Levels.size(), 44u);
    EXPECT_EQ(cat.ed->game.Bank_Usage.size(), 1u);
    EXPECT_EQ(cat.ed->game.Bank_Usage[0].Level_List.split(',').size(), 43);
}

// A free entry that is taken over keeps the levels already listed in it. In the third case level 1
// on bank 0 opens an entry, bank 5 then claims it, and the list becomes "1,2" instead of "2".
TEST(NoteBankUse, Records) {
    struct Use {
        int bank, sub, n;
    };
    struct Want {
        int bank, maxSub;
        const char* list;
    };
    struct Case {
        const char* name;
        std::vector<Use> uses;
        std::vector<Want> want;
    } cases[] = {
        {"one bank, subs out of order", {{9, 0, 0}, {9, 2, 1}, {9, 1, 5}}, {{9, 2, "0,1,5"}}},
        {"banks in the order first met",
         {{9, 0, 0}, {12, 0, 1}, {9, 1, 2}, {3, 0, 3}},
         {{9, 1, "0,2"}, {12, 0, "1"}, {3, 0, "3"}}},
        // Bank 0 marks a free entry; a later bank takes it over.
        {"free entry taken over", {{9, 0, 0}, {0, 0, 1}, {5, 3, 2}}, {{9, 0, "0"}, {5, 3, "1,2"}}},
        {"negative sub leaves Max_Sub", {{7, -1, 0}}, {{7, 0, "0"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The one default entry has Bank 0 and so counts as free. The first bank takes it, which
        // is why a single bank leaves one record and not two.
        std::vector<Bank_Record> usage(1);
        for (const Use& u : c.uses)
            Note_Bank_Use(usage, u.bank, u.sub, u.n);
        ASSERT_EQ(usage.size(), c.want.size());
        for (size_t i = 0; i < usage.size(); ++i) {
            EXPECT_EQ(usage[i].Bank, c.want[i].bank);
            EXPECT_EQ(usage[i].Max_Sub, c.want[i].maxSub);
            EXPECT_EQ(usage[i].Level_List, c.want[i].list);
        }
    }
    std::vector<Bank_Record> usage(1);
    // Bank and sub bank must not exceed 255. A bank of -1 is refused as well, while a sub bank of
    // -1 is accepted in the cases above and just does not raise Max_Sub.
    EXPECT_THROW(Note_Bank_Use(usage, 256, 0, 0), RunError);
    EXPECT_THROW(Note_Bank_Use(usage, -1, 0, 0), RunError);
    EXPECT_THROW(Note_Bank_Use(usage, 1, 256, 0), RunError);
}

TEST(MapAddress, Positions) {
    Game tumbo, vargo;
    tumbo.Game_Name = "Tumbo 2";
    vargo.Game_Name = "Vargo";
    tumbo.Rom_Image.assign(0x2C000, 0);
    vargo.Rom_Image = tumbo.Rom_Image;
    // Bank 9 starts at 9 * 0x4000 = 0x24000. The map area begins 0x500 into the bank for Tumbo 2
    // and 0x40 into it for Vargo.
    EXPECT_EQ(Map_Address(tumbo, 9, 0), 0x24500);
    EXPECT_EQ(Map_Address(vargo, 9, 0), 0x24040);

    // Maps lie packed one after another, so the start of sub n is found by walking the n maps
    // before it. A map is 0x3000 blocks. A byte such as 0x86 starts a run whose count byte holds
    // the length less one, so 48 runs with count 0xFF give 48 * 256 = 0x3000 blocks in 96 bytes.
    struct Case {
        const char* name;
        Bytes maps; // from the map area of bank 9
        int sub;
        int64_t want; // offset from the area's start
    } cases[] = {
        {"after 48 full-row runs", RomBuilder::flatMap(0), 1, 96},
        {"third map",
         [] {
             Bytes m = RomBuilder::flatMap(0);
             // A literal is one byte for one block, so this map takes its full 0x3000 bytes.
             Bytes second(0x3000, 0x01); // 0x3000 literals
             m.insert(m.end(), second.begin(), second.end());
             return m;
         }(),
         2, 96 + 0x3000},
        // A run that crosses the end of map 0 counts wholly for map 0.
        {"run across the boundary",
         [] {
             // One literal and 47 runs make 12033 blocks; the 48th run reaches 12289, one past the
             // 12288 of a map. The whole run is consumed, so map 1 starts at 1 + 96 = 97.
             Bytes m{0x05};
             for (int i = 0; i < 48; ++i)
                 m.insert(m.end(), {0x86, 0xFF});
             return m;
         }(),
         1, 97},
    };
    for (const auto& c : cases) {
        // Each case works on a fresh copy, so bytes from a longer case cannot remain behind a
        // shorter one.
        Game g = tumbo;
        std::copy(c.maps.begin(), c.maps.end(), g.Rom_Image.begin() + 0x24500);
        EXPECT_EQ(Map_Address(g, 9, c.sub), 0x24500 + c.want) << c.name;
    }
}

TEST(MapAddress, WalkPastTheEndIsAnError) {
    Game g;
    g.Game_Name = "Tumbo 2";
    // The area holds 100 literals, that is 100 of the 12288 blocks that must be passed to reach
    // sub 1.
    g.Rom_Image.assign(0x24500 + 100, 0x01); // not one whole map
    EXPECT_THROW(Map_Address(g, 9, 1), RunError);
    g.Rom_Image.back() = 0x81; // a run byte without its count byte
    try {
        Map_Address(g, 9, 1);
        // Without this the test would pass when nothing is thrown.
        FAIL();
    } catch (const RunError& e) {
        EXPECT_TRUE(e.desc().contains("count byte is missing")) << e.desc().toStdString();
    }
    EXPECT_THROW(Map_Address(g, 20, 1), RunError); // a bank beyond the ROM
    // Even sub 0, which needs no walk, is refused for a negative bank.
    EXPECT_THROW(Map_Address(g, -1, 0), RunError);
}

// A list is made of 3-byte records and closed by 0xFF. That byte counts as the end only where a
// further record would start, and the first record is taken without the test, so {0xFF, 0x33,
// 0x28, 4, 5, 6} is a list of two records.
TEST(SpriteTable, FindsAndReadsLists) {
    struct Case {
        const char* name;
        std::vector<Bytes> lists;
    } cases[] = {
        {"as shipped", {{0x35, 0x4A, 0x8C}, {1, 2, 3, 4, 5, 6}, {7, 8, 9}}},
        {"0xFF inside records is data",
         {{0x12, 0xFF, 0x07}, {0x13, 0x14, 0xFF, 0x15, 0xFF, 0xFF}, {1, 1, 1}}},
        {"a later list's first record starts with 0xFF",
         {{1, 2, 3}, {0xFF, 0x33, 0x28, 4, 5, 6}, {0xFF, 0xFF, 0xFF}, {7, 8, 9}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RomBuilder b(0xE200);
        b.sprites(c.lists);
        int64_t at = Sprite_Table;
        for (int n = 0; n < int(c.lists.size()); ++n) {
            EXPECT_EQ(Find_Sprite_List(b.rom, n), at) << n;
            EXPECT_EQ(Read_Sprite_List(b.rom, n), c.lists[size_t(n)]) << n;
            // The extra 1 is the end byte. In the first case the lists start 0, 4 and 11 bytes
            // into the table.
            at += int64_t(c.lists[size_t(n)].size()) + 1;
        }
    }
}

TEST(SpriteTable, DamagedTablesStopAtTheEndOfTheRom) {
    RomBuilder b(0xE077 + 7);
    b.put(0xE077, {1, 2, 3, 0xFF, 4, 5, 6}); // level 1 has no end byte
    EXPECT_EQ(Read_Sprite_List(b.rom, 0), (Bytes{1, 2, 3}));
    EXPECT_THROW(Read_Sprite_List(b.rom, 1), RunError);
    // Finding list 2 means passing list 1, which does not end.
    EXPECT_THROW(Find_Sprite_List(b.rom, 2), RunError);
    EXPECT_THROW(Find_Sprite_List(Bytes(0x100), 0), RunError);
    // This image stops exactly where the table would begin, so even the first byte of list 0 is
    // missing.
    EXPECT_THROW(Read_Sprite_List(Bytes(0xE077), 0), RunError);
}

TEST(LoadSpriteLists, StopsAtTheEndOfTheTable) {
    RomBuilder b(0x20000);
    // The table ends on a level number that does not match; the lists stop there too.
    b.headers({{9, 0}, {9, 1}});
    b.rom[HeaderBase + 20 * 2 + 11] = 0;
    // Number 9 in record 2 ends the table there, which leaves two levels and the end entry.
    b.rom[HeaderBase + 20 * 2 + 10] = 9;
    b.sprites({{1, 2, 3}, {4, 5, 6}}); // nothing after: a third list would have no end byte
    Catalogue cat("Tumbo 2", "[config]\n", b.rom);
    cat.readLevelTable();
    ASSERT_EQ(cat.ed->game.Levels.size(), 3u);
    readSpriteLists(cat.ed->game);
    EXPECT_EQ(cat.ed->game.Levels[0].Sprite_Data, (Bytes{1, 2, 3}));
    EXPECT_EQ(cat.ed->game.Levels[1].Sprite_Data, (Bytes{4, 5, 6}));
    EXPECT_TRUE(cat.ed->game.Levels[2].Sprite_Data.empty());
}

// Headers are off when the key is absent or -1, and on for 0. Blocks and tiles stay on unless the
// value is "no" in lower case: "No" in the third case leaves blocks on.
TEST(LoadGameOptions, FromConfig) {
    struct Case {
        const char* ini;
        bool headers, blocks, tiles;
    } cases[] = {
        {"[config]\n", false, true, true},
        {"[config]\nheaders=22028\nblocks=no\ntiles=yes\n", true, false, true},
        {"[config]\nheaders=-1\nblocks=No\ntiles=no\n", false, true, false},
        {"[config]\nheaders=0\n", true, true, true},
    };
    for (const auto& c : cases) {
        Catalogue cat("Tumbo 2", c.ini, Bytes());
        cat.ed->Load_Game_Options();
        EXPECT_EQ(cat.ed->options.useHeaders, c.headers) << c.ini;
        EXPECT_EQ(cat.ed->options.useBlockData, c.blocks) << c.ini;
        EXPECT_EQ(cat.ed->options.useTileSet, c.tiles) << c.ini;
    }
    Catalogue off("Tumbo 2", "[config]\nheaders=5\nblocks=no\n", Bytes());
    // With this flag off the ini value is not followed: headers=5 would otherwise turn headers on.
    off.ed->options.loadConfigFromIni = false;
    off.ed->Load_Game_Options();
    EXPECT_FALSE(off.ed->options.useHeaders);
    EXPECT_FALSE(off.ed->options.useBlockData);
}
