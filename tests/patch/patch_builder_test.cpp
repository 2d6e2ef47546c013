// The builder on small ROMs made in the test (see tests/rom/rom_fixture.h):
// three levels, maps in banks 9 and 10.
#include "core/run_error.h"
#include "patch/cart_checksums.h"
#include "patch/patch_builder.h"
#include "rom/rom_fixture.h"
#include "rom/shared_blocks.h"
#include "rom/sprite_table.h"

#include <QDir>
#include <QFile>
#include <functional>
#include <random>

using namespace romtest;

namespace {

Bytes fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? toBytes(f.readAll()) : Bytes();
}

struct Build {
    Workspace ws;
    std::unique_ptr<Editor> e;

    explicit Build(const RomBuilder& rom = tumboRom(), const QString& extraIni = {}) {
        ws.writeConfig("Tumbo 2.ini", tumboIni() + extraIni.toUtf8());
        e = open(ws.writeRom(rom.rom));
    }
    std::unique_ptr<Editor> open(const QString& path) const {
        auto ed = ws.editor();
        ed->writeAutoload = false;
        ed->Load_ROM(path);
        return ed;
    }
    Game& game() { return e->game; }
    QString out() const { return ws.path("out.gb"); }
    bool run() {
        PatchOutputs o;
        o.rom = out();
        return e->Patch_Rom(o);
    }
    QStringList patchLog() const {
        QStringList lines;
        for (const LogRecord& r : e->log.records())
            if (r.kind == "p") lines << r.text;
        return lines;
    }
    QString errors() const {
        QStringList lines;
        for (const LogRecord& r : e->log.records())
            if (r.level == 4) lines << r.text;
        return lines.join("\n");
    }
};

} // namespace

TEST(PatchBuilder, StepsAndTheirMessages) {
    Build b(tumboRom(), "[Max]\nBank9=192\n");
    ASSERT_TRUE(b.game().loaded());
    ASSERT_TRUE(b.run()) << b.errors().toStdString();
    const QStringList want{
        "Patching: Started",
        "Loading: all unloaded levels",
        "Compiling: Bank 9 Maps: (levels 0,1)",
        "Compiled: Bank 9 Maps. size: 192",
        "Compiling: Fits (Max=192)",
        "Compiling: Bank 10 Maps: (levels 2)",
        "Compiled: Bank 10 Maps. size: 96",
        "*Warning* - Block-map to large. Increase of overall horizontal detail. will probably "
        "generate corrupted ROM.",
        "Patching: Rom Name",
        "Patching: Rom Version",
        "Patching: Block-Data (level 0)", // the level shown at load
        "Compiling: Sprites (level 0)",
        "Compiling: Sprites (level 1)",
        "Compiling: Sprites (level 2)",
        "Patching: Sprites",
        "Patching: Borders",
        "Patching: Checksums",
        "Completed: Created '" + QDir::toNativeSeparators(b.ws.path("out.gb")) + "'",
    };
    EXPECT_EQ(b.patchLog(), want);
    for (const LogRecord& r : b.e->log.records()) {
        const bool headline =
            r.text.startsWith("Patching: Started") || r.text.startsWith("Completed:");
        EXPECT_EQ(r.level == 6, headline) << r.text.toStdString();
    }
}

TEST(PatchBuilder, WritesEveryPartAtItsPlace) {
    Build b;
    Game& g = b.game();
    b.e->Load_All_Levels();
    g.Levels[1].Map_Data[5] = 7;
    g.Levels[0].Border_Data.assign(48, 0x0F);
    g.Levels[2].Block_Data.assign(512, 0x42);
    g.Levels[1].Sprite_Data = {0x01, 0x02, 0x03};
    g.versionByte = 2;
    ASSERT_TRUE(b.run()) << b.errors().toStdString();
    const Bytes out = fileBytes(b.out());
    ASSERT_EQ(out, g.Rom_Image);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(&out[0x134]), 19),
              QByteArray("Tumbo 2 Mod\0\0\0\0\0\0\0\0", 19));
    EXPECT_EQ(out[0x14C], 2);
    EXPECT_EQ(out[0x14D], headerChecksum(out));
    EXPECT_EQ(out[0x14E] << 8 | out[0x14F], globalChecksum(out));
    EXPECT_EQ(Bytes(out.begin() + 0x1C200, out.begin() + 0x1C400), Bytes(512, 0x42));
    EXPECT_EQ(Bytes(out.begin() + 9 * 0x4000 + 4, out.begin() + 9 * 0x4000 + 52), Bytes(48, 0x0F));
    // Level 0 is shown but its sprites were not edited: its record keeps bit 7
    // of the third byte as stored.
    const Bytes table{0x35, 0x4A, 0x8C, 0xFF, 0x01, 0x02, 0x03, 0xFF, 0x12, 0xFF, 0x07, 0xFF};
    EXPECT_EQ(Bytes(out.begin() + Sprite_Table, out.begin() + Sprite_Table + 12), table);
    // Bank 10 holds no edited map: its bytes did not move.
    const Bytes before = fileBytes(b.ws.path("game.gb"));
    EXPECT_TRUE(std::equal(out.begin() + 10 * 0x4000, out.begin() + 11 * 0x4000,
                           before.begin() + 10 * 0x4000));

    auto reloaded = b.open(b.out());
    ASSERT_TRUE(reloaded->game.loaded()) << "the new title reads as the same game";
    reloaded->Load_All_Levels();
    EXPECT_EQ(reloaded->game.Levels[1].Map_Data, g.Levels[1].Map_Data);
    EXPECT_EQ(reloaded->game.Levels[0].Map_Data, g.Levels[0].Map_Data);
    EXPECT_EQ(reloaded->game.Levels[1].Sprite_Data, g.Levels[1].Sprite_Data);
}

TEST(PatchBuilder, MapsPastTheBankEndStopTheBuild) {
    Build b;
    Game& g = b.game();
    b.e->Load_All_Levels();
    std::mt19937 rng(1);
    for (int n : {0, 1})
        for (auto& cell : g.Levels[size_t(n)].Map_Data)
            cell = uint8_t(rng() % 128);
    const Bytes before = g.Rom_Image;
    EXPECT_FALSE(b.run());
    EXPECT_EQ(g.Rom_Image, before);
    EXPECT_FALSE(QFile::exists(b.out()));
    EXPECT_TRUE(b.errors().contains(
        QString("Bank 9: the maps need %1 bytes but only %2 are available")
            .arg(g.Levels[0].Map_Compressed.size() + g.Levels[1].Map_Compressed.size())
            .arg(0x4000 - 0x500)))
        << b.errors().toStdString();
    EXPECT_FALSE(b.patchLog().last().startsWith("Completed"));
}

TEST(PatchBuilder, SpriteTableLimit) {
    // The three lists as loaded take 15 bytes with their end bytes.
    for (const auto& [extra, ini, ok] :
         std::vector<std::tuple<int, QString, bool>>{{0, "", true},
                                                     {3, "", false},
                                                     {3, "[Max]\nSprites=18\n", true},
                                                     {6, "[Max]\nSprites=18\n", false}}) {
        Build b(tumboRom(), ini);
        for (int k = 0; k < extra; ++k)
            b.game().Levels[1].Sprite_Data.push_back(0x10);
        EXPECT_EQ(b.run(), ok) << extra << " " << ini.toStdString();
        if (!ok) {
            EXPECT_TRUE(b.errors().contains(QString("the table needs %1 bytes").arg(15 + extra)))
                << b.errors().toStdString();
            EXPECT_TRUE(b.errors().contains("key Sprites of section [Max]"))
                << b.errors().toStdString();
            EXPECT_FALSE(QFile::exists(b.out()));
        }
    }
}

// A later build measures against the table as loaded, not its own shorter table.
TEST(PatchBuilder, SpriteRoomIsThatOfTheLoadedRom) {
    Build b;
    Game& g = b.game();
    const Bytes list1 = g.Levels[1].Sprite_Data;
    g.Levels[1].Sprite_Data.resize(3); // one sprite fewer
    ASSERT_TRUE(b.run());
    g.Levels[1].Sprite_Data = list1;
    EXPECT_TRUE(b.run()) << b.errors().toStdString();
}

// Room a smaller table leaves is padded with 0xFF, so a reload of the build
// still counts it; bytes after the loaded table and its padding stay.
TEST(PatchBuilder, UnusedSpriteRoomIsKept) {
    RomBuilder rom = tumboRom();
    rom.fill(0xE077 + 15, 9, 0xFF); // the table and 9 bytes of room
    Build b(rom);
    const Bytes list1 = b.game().Levels[1].Sprite_Data;
    b.game().Levels[1].Sprite_Data.resize(3); // one sprite fewer: a table of 12 bytes
    ASSERT_TRUE(b.run()) << b.errors().toStdString();
    const Bytes out = fileBytes(b.out());
    EXPECT_EQ(Bytes(out.begin() + 0xE077 + 11, out.begin() + 0xE077 + 25),
              Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                     0x00}));

    auto reloaded = b.open(b.out());
    Bytes& grown = reloaded->game.Levels[1].Sprite_Data;
    grown = list1;
    for (uint8_t k = 0; k < 3; ++k) // three sprites more than the ROM had at first
        grown.insert(grown.end(), {0x10, uint8_t(0x20 + k), 0x05});
    PatchOutputs o;
    o.rom = b.ws.path("second.gb");
    EXPECT_TRUE(reloaded->Patch_Rom(o)) << reloaded->log.text().toStdString();
}

// Lists whose first record starts with 0xFF come back from the build as they
// went in, and no level's list takes or loses its neighbour's sprites.
TEST(PatchBuilder, SpriteListsReadBackAsWritten) {
    const struct {
        const char* name;
        std::vector<Bytes> lists;
    } cases[] = {
        {"lone 0xFF record", {{0x35, 0x4A, 0x0C}, {0xFF, 0x1F, 0x10}, {0x12, 0x22, 0x07}}},
        {"0xFF record first of several",
         {{0x35, 0x4A, 0x0C}, {0xFF, 0x1E, 0x10, 0x01, 0x02, 0x03}, {0xFF, 0xFF, 0xFF}}},
    };
    for (const auto& c : cases) {
        RomBuilder rom = tumboRom();
        rom.fill(0xE077, 32, 0x00);
        rom.sprites(c.lists);
        Build b(rom);
        for (size_t n = 0; n < c.lists.size(); ++n)
            EXPECT_EQ(b.game().Levels[n].Sprite_Data, c.lists[n]) << c.name << " level " << n;
        ASSERT_TRUE(b.run()) << c.name << ": " << b.errors().toStdString();
        auto back = b.open(b.out());
        for (size_t n = 0; n < c.lists.size(); ++n)
            EXPECT_EQ(back->game.Levels[n].Sprite_Data, c.lists[n]) << c.name << " level " << n;
    }
}

// Lists the game would read otherwise stop the build, naming the level and
// writing nothing: an empty list (it would read as the next level's), a record
// starting with 0xFF after a list's first (it would end the list), and level
// 0's first record starting with 0xFF (the walk to the later levels tests it).
TEST(PatchBuilder, UnstorableSpriteLists) {
    const struct {
        int level;
        Bytes list;
        bool storedEmpty;
        const char* want;
    } cases[] = {
        {1, {}, true, "Level 1 has no sprites; a level keeps at least one"},
        {2,
         {0x12, 0x22, 0x07, 0xFF, 0xFF, 0x10},
         false,
         "Level 2: sprite 2 (type 127 at 511, 16) cannot be stored"},
        {0, {0xFF, 0x1F, 0x10}, false, "Level 0: sprite 1 (type 120 at 511, 16) cannot be stored"},
    };
    for (const auto& c : cases) {
        Build b;
        b.e->sprites.sprites_Loaded = false; // the lists are set below
        b.game().Levels[size_t(c.level)].Sprite_Data = c.list;
        if (c.storedEmpty) b.e->sprites.storedEmpty.insert(c.level);
        const Bytes before = b.game().Rom_Image;
        EXPECT_FALSE(b.run()) << c.want;
        EXPECT_TRUE(b.errors().contains(c.want)) << b.errors().toStdString();
        EXPECT_FALSE(QFile::exists(b.out())) << c.want;
        EXPECT_EQ(b.game().Rom_Image, before) << c.want;
    }
}

// A list emptied to be read again (a Sprites revert while sprites are not
// drawn) is read from the ROM for the build, not written empty.
TEST(PatchBuilder, RevertedListIsReadAgain) {
    Build b;
    b.e->options.displaySprites = false;
    b.e->Load_Level(1, 1);
    const Bytes stored = b.game().Levels[1].Sprite_Data;
    b.e->Revert_Sprites();
    ASSERT_TRUE(b.game().Levels[1].Sprite_Data.empty());
    ASSERT_TRUE(b.run()) << b.errors().toStdString();
    EXPECT_EQ(b.open(b.out())->game.Levels[1].Sprite_Data, stored);
}

TEST(PatchBuilder, BlockDataAndSpritesMessagesPerLevel) {
    Build b;
    ASSERT_TRUE(b.game().Levels[2].Block_Data.empty()); // never shown
    b.game().Levels[1].Block_Data.assign(512, 1);
    shareBlockBytes(b.game(), 1); // the half level 0 shares follows, as an edit makes it
    ASSERT_TRUE(b.run());
    const QStringList log = b.patchLog();
    EXPECT_FALSE(log.contains("Patching: Block-Data (level 2)"));
    EXPECT_TRUE(log.contains("Patching: Block-Data (level 1)"));
    EXPECT_TRUE(log.contains("Compiling: Sprites (level 2)"));
}

TEST(PatchBuilder, RunTimeErrorsAreReportedAndWriteNothing) {
    const struct {
        const char* name;
        std::function<void(Game&)> damage;
        const char* want;
    } cases[] = {
        {"version", [](Game& g) { g.versionByte = 256; }, "does not fit in a byte"},
        {"block index",
         [](Game& g) { g.Levels[0].Block_Index = 1000, g.Levels[0].Block_Data.assign(512, 0); },
         "Block data of level 0"},
        {"bank without a level", [](Game& g) { g.Bank_Usage[0].Max_Sub = 2; },
         "Bank 9 has no level for map 2"},
        {"map block 128", [](Game& g) { g.Levels[2].Map_Data.assign(0x3000, 0x80); },
         "not a block number"},
    };
    for (const auto& c : cases) {
        Build b;
        b.e->Load_All_Levels();
        c.damage(b.game());
        const Bytes before = b.game().Rom_Image;
        EXPECT_FALSE(b.run()) << c.name;
        EXPECT_TRUE(b.errors().contains(c.want)) << c.name << ": " << b.errors().toStdString();
        EXPECT_TRUE(b.errors().contains("Patch_ROM")) << c.name;
        EXPECT_EQ(b.game().Rom_Image, before) << c.name;
        EXPECT_FALSE(QFile::exists(b.out())) << c.name;
    }
}

TEST(PatchBuilder, NeverWritesTheOpenedRom) {
    Build b;
    const QString rom = b.ws.path("game.gb");
    const Bytes before = fileBytes(rom);
    b.game().Levels[0].Border_Data[0] ^= 1;
    for (const QString& target : {rom, b.ws.path("./game.gb")}) {
        PatchOutputs o;
        o.rom = target;
        EXPECT_FALSE(b.e->Patch_Rom(o));
    }
    PatchOutputs o; // one refused output: none is written
    o.rom = b.out();
    o.bps = rom;
    EXPECT_FALSE(b.e->Patch_Rom(o));
    EXPECT_FALSE(QFile::exists(b.out()));
    EXPECT_EQ(fileBytes(rom), before);
    EXPECT_TRUE(b.errors().contains("is the opened ROM"));
}

TEST(PatchBuilder, DefaultOutputIsInTheProgramFolder) {
    Build b;
    EXPECT_EQ(b.e->Patched_File_Name(), b.ws.path("Tumbo 2 Patched.gb"));
    ASSERT_TRUE(b.e->Patch_Rom());
    EXPECT_TRUE(QFile::exists(b.ws.path("Tumbo 2 Patched.gb")));
    EXPECT_EQ(b.patchLog().last(), "Completed: Created '" +
                                       QDir::toNativeSeparators(b.ws.path("Tumbo 2 Patched.gb")) +
                                       "'");
}

TEST(PatchBuilder, FindBankLevel) {
    Build b;
    const struct {
        int bank, sub, want;
    } cases[] = {{9, 0, 0}, {9, 1, 1}, {10, 0, 2}, {10, 1, -1}, {11, 0, -1}, {-1, 0, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(b.e->Find_Bank_Level(c.bank, c.sub), c.want) << c.bank << "," << c.sub;
}

// The second game has no header table: its block data lies at its own base,
// and it keeps its title, sprite area and credits area.
TEST(PatchBuilder, GameWithoutHeaders) {
    Workspace ws;
    ws.writeConfig("Vargo.ini", "[config]\nheaders=0\nlevels=2\nzones=1\n[zone1]\n1num=0\n2num=1\n"
                                "[maps]\n0bank=9,0\n1bank=9,1\n");
    RomBuilder rom(0x80000);
    rom.title("VARGO").version(0);
    rom.put(9 * 0x4000 + 0x40, RomBuilder::flatMap(1))
        .put(9 * 0x4000 + 0x40 + 96, RomBuilder::flatMap(2));
    rom.fill(0xE077, 16, 0x77).fill(0x696CE, 16, 0x66);
    const QString path = ws.writeRom(rom.rom);
    auto e = ws.editor();
    e->writeAutoload = false;
    e->Load_ROM(path);
    ASSERT_TRUE(e->game.loaded());
    e->Load_All_Levels();
    e->game.Levels[0].Map_Data[0] = 5;
    e->game.Levels[1].Block_Data.assign(512, 0x31);
    shareBlockBytes(e->game, 1); // the half level 0 shares follows, as an edit makes it
    PatchOutputs o;
    o.rom = ws.path("out.gb");
    ASSERT_TRUE(e->Patch_Rom(o));
    const Bytes out = fileBytes(o.rom);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(&out[0x134]), 6), QByteArray("VARGO\0", 6));
    EXPECT_EQ(Bytes(out.begin() + 0x2C70A, out.begin() + 0x2C90A), Bytes(512, 0x31));
    EXPECT_EQ(Bytes(out.begin() + 0xE077, out.begin() + 0xE087), Bytes(16, 0x77));
    EXPECT_EQ(Bytes(out.begin() + 0x696CE, out.begin() + 0x696DE), Bytes(16, 0x66));

    auto reloaded = ws.editor();
    reloaded->Load_ROM(o.rom);
    ASSERT_EQ(reloaded->game.Game_Name, "Vargo");
    reloaded->Load_All_Levels();
    EXPECT_EQ(reloaded->game.Levels[0].Map_Data, e->game.Levels[0].Map_Data);
    EXPECT_EQ(reloaded->game.Levels[1].Map_Data, e->game.Levels[1].Map_Data);
}

// Sprite edits still in the working list of the shown level reach the ROM.
TEST(PatchBuilder, UnsavedSpriteEditsAreBuilt) {
    Build b;
    ASSERT_EQ(b.game().CL, 0);
    ASSERT_TRUE(b.e->sprites.sprites_Loaded);
    ASSERT_EQ(b.e->sprites.Sprite_List.size(), 2u); // the start and one sprite
    b.e->sprites.Sprite_List[1] = Sprite_Entry{101, 20, 1, 2};
    ASSERT_TRUE(b.run()) << b.errors().toStdString();
    auto reloaded = b.open(b.out());
    const Bytes got = reloaded->game.Levels[0].Sprite_Data;
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(decodeSprite(got[0], got[1], got[2]), (Sprite_Entry{101, 20, 1, 2}));
}

namespace {

// Levels 1 and 2 both name map 1 of bank 9: one map, one border table.
RomBuilder sharedSlotRom() {
    RomBuilder b = tumboRom();
    b.headers({{9, 0, 0}, {9, 1, 1}, {9, 1, 2}});
    return b;
}

} // namespace

// An edit through either level of a shared slot is built, and both levels
// read it back; two different edits stop the build, naming both levels.
TEST(PatchBuilder, LevelsSharingAMapSlot) {
    const struct {
        const char* name;
        std::function<void(Game&)> edit;
        int from; // the level whose parts both must read back
        bool ok;
        const char* log;
    } cases[] = {
        {"map edited through the second level", [](Game& g) { g.Levels[2].Map_Data[300] = 9; }, 2,
         true, "Levels 1 and 2 share map 1 of bank 9: the map as edited through level 2"},
        {"borders edited through the first level", [](Game& g) { g.Levels[1].Border_Data[3] = 7; },
         1, true,
         "Levels 1 and 2 share the border table of map 1 of bank 9: the borders as edited "
         "through level 1"},
        {"the same map edit through both",
         [](Game& g) { g.Levels[1].Map_Data[5] = 9, g.Levels[2].Map_Data[5] = 9; }, 1, true,
         "Levels 1 and 2 share map 1 of bank 9"},
        {"different map edits",
         [](Game& g) { g.Levels[1].Map_Data[5] = 9, g.Levels[2].Map_Data[6] = 9; }, 1, false,
         "Levels 1 and 2 share map 1 of bank 9 and hold different edits of it"},
        {"different border edits",
         [](Game& g) { g.Levels[1].Border_Data[0] = 1, g.Levels[2].Border_Data[0] = 2; }, 1, false,
         "Levels 1 and 2 share the border table of map 1 of bank 9 and hold different edits"},
    };
    for (const auto& c : cases) {
        Build b(sharedSlotRom());
        b.e->Load_All_Levels();
        c.edit(b.game());
        const Bytes map = b.game().Levels[size_t(c.from)].Map_Data;
        const Bytes borders = b.game().Levels[size_t(c.from)].Border_Data;
        const Bytes before = b.game().Rom_Image;
        EXPECT_EQ(b.run(), c.ok) << c.name << ": " << b.errors().toStdString();
        const QString log = b.e->log.text();
        EXPECT_TRUE(log.contains(c.log)) << c.name << ": " << log.toStdString();
        if (!c.ok) {
            EXPECT_FALSE(QFile::exists(b.out())) << c.name;
            EXPECT_EQ(b.game().Rom_Image, before) << c.name;
            continue;
        }
        auto back = b.open(b.out());
        back->Load_All_Levels();
        for (int n : {1, 2}) {
            EXPECT_EQ(back->game.Levels[size_t(n)].Map_Data, map) << c.name << " level " << n;
            EXPECT_EQ(back->game.Levels[size_t(n)].Border_Data, borders)
                << c.name << " level " << n;
        }
        EXPECT_EQ(back->game.Levels[0].Map_Data, b.game().Levels[0].Map_Data) << c.name;
    }
}

// A second build after an edit through one level of a shared slot keeps that
// edit: the build it follows must not make the other level's copy an edit.
TEST(PatchBuilder, SharedSlotEditSurvivesTheNextBuild) {
    Build b(sharedSlotRom());
    b.game().Levels[1].Border_Data[3] = 7;
    ASSERT_TRUE(b.run()) << b.errors().toStdString();
    ASSERT_TRUE(b.run()) << b.errors().toStdString();
    EXPECT_EQ(b.open(b.out())->game.Levels[2].Border_Data[3], 7);
}

// Block data whose index puts it in a map bank, or over another write, stops
// the build before anything is written; block data outside the map banks is
// written as before.
TEST(PatchBuilder, WritesStayWhereTheyBelong) {
    const struct {
        int blockIndex;
        bool ok;
        const char* want;
    } cases[] = {
        {62, true, ""},
        {64, true, ""}, // bank 8 holds no maps
        {128, false,
         "the block data of level 0 (0x24000-0x241FF) lies in bank 9, which holds "
         "level maps"},
        {133, false, "lies in bank 9"}, // over the maps themselves
        {200, false, "lies in bank 10"},
    };
    for (const auto& c : cases) {
        RomBuilder rom = tumboRom();
        rom.rom[size_t(HeaderBase + 12)] = uint8_t(c.blockIndex);
        Build b(rom);
        b.e->Load_All_Levels();
        b.game().Levels[0].Block_Data.assign(512, 0x42);
        b.game().Levels[1].Map_Data[0] = 5; // maps packed anew into bank 9
        const Bytes before = b.game().Rom_Image;
        EXPECT_EQ(b.run(), c.ok) << c.blockIndex << ": " << b.errors().toStdString();
        if (c.ok) continue;
        EXPECT_TRUE(b.errors().contains(c.want)) << b.errors().toStdString();
        EXPECT_TRUE(b.errors().contains("nothing was written")) << b.errors().toStdString();
        EXPECT_FALSE(QFile::exists(b.out())) << c.blockIndex;
        EXPECT_EQ(b.game().Rom_Image, before) << c.blockIndex;
    }
}

// Levels sharing block bytes write the same bytes where they overlap; copies
// that disagree would leave the result to the order of the writes.
TEST(PatchBuilder, OverlappingBlockDataMustAgree) {
    RomBuilder rom = tumboRom();
    rom.headers({{9, 0, 0}, {9, 1, 4}, {10, 0, 4}}); // levels 1 and 2 share block index 4
    for (bool agree : {true, false}) {
        Build b(rom);
        b.game().Levels[1].Block_Data.assign(512, 0x11);
        b.game().Levels[2].Block_Data.assign(512, agree ? 0x11 : 0x22);
        EXPECT_EQ(b.run(), agree) << b.errors().toStdString();
        if (!agree)
            EXPECT_TRUE(b.errors().contains("the block data of level 1 (0x1C400-0x1C5FF) and the "
                                            "block data of level 2 (0x1C400-0x1C5FF) overlap"))
                << b.errors().toStdString();
    }
}
