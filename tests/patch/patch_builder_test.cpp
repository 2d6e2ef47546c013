// The builder on small ROMs made in the test (see tests/rom/rom_fixture.h):
// three levels, maps in banks 9 and 10.
#include "core/run_error.h"
#include "objects/sprite_table.h"
#include "patch/cart_checksums.h"
#include "patch/patch_builder.h"
#include "rom/rom_fixture.h"

#include <QDir>
#include <QFile>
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
    // Level 0 is shown: its list is stored again from the working list, which
    // writes bit 7 of the third byte as 0.
    const Bytes table{0x35, 0x4A, 0x0C, 0xFF, 0x01, 0x02, 0x03, 0xFF, 0x12, 0xFF, 0x07, 0xFF};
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
    g.Levels[1].Sprite_Data.clear();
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
    b.game().Levels[1].Sprite_Data.clear();
    ASSERT_TRUE(b.run()) << b.errors().toStdString();
    const Bytes out = fileBytes(b.out());
    EXPECT_EQ(Bytes(out.begin() + 0xE077 + 9, out.begin() + 0xE077 + 25),
              Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                     0xFF, 0xFF, 0x00}));

    auto reloaded = b.open(b.out());
    Bytes& grown = reloaded->game.Levels[1].Sprite_Data;
    grown = list1;
    for (uint8_t k = 0; k < 3; ++k) // three sprites more than the ROM had at first
        grown.insert(grown.end(), {0x10, uint8_t(0x20 + k), 0x05});
    PatchOutputs o;
    o.rom = b.ws.path("second.gb");
    EXPECT_TRUE(reloaded->Patch_Rom(o)) << reloaded->log.text().toStdString();
}

// Lists that start with 0xFF, and emptied lists, come back from the build as
// they went in, and no level's list takes or loses its neighbour's sprites.
TEST(PatchBuilder, SpriteListsReadBackAsWritten) {
    const struct {
        const char* name;
        std::vector<Bytes> lists;
    } cases[] = {
        {"lone 0xFF record", {{0x35, 0x4A, 0x0C}, {0xFF, 0x1F, 0x10}, {0x12, 0x22, 0x07}}},
        {"empty list", {{0x35, 0x4A, 0x0C}, {}, {0x12, 0x22, 0x07}}},
        {"empty, then 0xFF", {{}, {0xFF, 0x1E, 0x10}, {0x12, 0xFF, 0x07}}},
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

TEST(PatchBuilder, UnstorableSpriteRecord) {
    Build b;
    b.game().Levels[2].Sprite_Data = {0xFF, 0xFF, 0x10};
    EXPECT_FALSE(b.run());
    EXPECT_TRUE(b.errors().contains("Level 2: sprite 1 (type 127 at 511, 16) cannot be stored"))
        << b.errors().toStdString();
}

TEST(PatchBuilder, BlockDataAndSpritesMessagesPerLevel) {
    Build b;
    ASSERT_TRUE(b.game().Levels[2].Block_Data.empty()); // never shown
    b.game().Levels[1].Block_Data.assign(512, 1);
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
