/*
 * Loads whole ROM files through an editor and checks the state they leave behind. A test writes
 * config files and a ROM into a temporary workspace, calls Load_ROM or Open_ROM, then looks at the
 * game, the zones, the log and the config file on disk. The cartridge title picks the game, whose
 * ini file says where its levels and zones come from; a failed load empties the catalogue again.
 * Some state outlives a load, such as the border option, the header position and the remembered
 * path, so several tests load more than one ROM in the same editor.
 */
#include "core/ini_file.h"
#include "rom/level_table.h"
#include "rom_fixture.h"

using namespace romtest;

namespace {

// headers=0 makes the levels come from [maps]. A zone is given because a load without zones is
// refused, as the failure cases below show for the first game.
const char* VargoIni = "[config]\nheaders=0\nlevels=2\nzones=1\n"
                       "[maps]\n0bank=4,0\n1bank=4,1\n[zone1]\n1num=0\n2num=1\n";

// ws stands before ed so that the editor is destroyed while its workspace still exists.
struct LoadedRom {
    Workspace ws;
    std::unique_ptr<Editor> ed;
    QString romPath;
};

// Both ini files are written whichever game the ROM turns out to be, and they have to be on disk
// before Load_ROM looks for them.
std::unique_ptr<LoadedRom> load(const Bytes& rom, const char* tumboConfig = tumboIni(),
                                const char* vargoConfig = VargoIni) {
    auto l = std::make_unique<LoadedRom>();
    l->ws.writeConfig("Tumbo 2.ini", tumboConfig);
    l->ws.writeConfig("Vargo.ini", vargoConfig);
    // A known old path lets a test tell an untouched key from a cleared or rewritten one.
    l->ws.writeConfig("config.ini", "[config]\nrom=/old/path.gb\n");
    l->romPath = l->ws.writeRom(rom);
    l->ed = l->ws.editor();
    l->ed->Load_ROM(l->romPath);
    return l;
}

// Parses the file from disk again, so it sees what was really saved. "<absent>" keeps a missing
// key apart from one that is present but empty.
QString autoload(const Workspace& ws) {
    return IniFile::load(QDir(ws.configDir()).filePath("config.ini"))
        .value("config", "rom")
        .value_or("<absent>");
}

QStringList errors(const StatusLog& log) {
    QStringList out;
    for (const LogRecord& r : log.records())
        if (r.level == 4) out << r.text;
    return out;
}

QStringList texts(const StatusLog& log) {
    QStringList out;
    for (const LogRecord& r : log.records())
        out << r.text;
    return out;
}

} // namespace

// The whole title has to match one of the known spellings, ignoring case. Spaces at either end
// count: "Tumbo 2 Mod" is found, "tumbo 2 mod " is not, and "tumbo" alone is not enough.
TEST(GameDetection, Titles) {
    struct Case {
        const char* title;
        const char* game; // nullptr: not supported
    } cases[] = {
        {"tumbo 2", "Tumbo 2"},
        {"TUMBOCOVE2", "Tumbo 2"},
        {"Tumbo 2 Mod", "Tumbo 2"},
        {"TUMBO MAND 2", "Tumbo 2"},
        {"tumbo 2B", "Tumbo 2"},
        {"VARGO", "Vargo"},
        {"SUPERTUMBOCOVE3", "Vargo"},
        {"tumbo cove 3", "Vargo"},
        {"TUMBO 3B", "Vargo"},
        {"Tumbo 2 ", nullptr},
        {" tumbo 2", nullptr},
        {"tumbo", nullptr},
        {"", nullptr},
        {"tumbo 2 mod ", nullptr},
    };
    for (const auto& c : cases) {
        const auto got = detectGame(c.title);
        if (c.game) {
            ASSERT_TRUE(got.has_value()) << c.title;
            EXPECT_EQ(*got, c.game) << c.title;
        } else {
            EXPECT_FALSE(got.has_value()) << c.title;
        }
    }
}

// The version digit stops at 2: byte 5 gives the label "v1.2" and Rom_Version 2, while versionByte
// keeps the 5. The title is also kept as written, whereas Game_Name holds the name used for the
// config file.
TEST(LoadRom, LabelVersionAndMessages) {
    struct Case {
        const char* title;
        uint8_t version;
        const char* label;
        QColor colour;
        const char* game;
        QStringList messages;
    } cases[] = {
        {"TUMBOCOVE2",
         0,
         "TQB2 ROM v1.0",
         QColor(0, 0, 0),
         "Tumbo 2",
         {"Loaded ROM: TUMBOCOVE2 - Totally supported"}},
        {"Tumbo 2",
         5,
         "TQB2 ROM v1.2",
         QColor(0, 0, 0),
         "Tumbo 2",
         {"Loaded ROM: Tumbo 2 - Totally supported"}},
        {"TUMBO 2 MOD",
         1,
         "Modified TQB2 ROM (v1.1)",
         QColor(255, 0, 0),
         "Tumbo 2",
         {"Loaded ROM: TUMBO 2 MOD - Totally supported"}},
        {"VARGO",
         2,
         "VQB ROM v1.2",
         QColor(255, 128, 0),
         "Vargo",
         {"Loaded ROM: 'Vargo 1'", "*Warning* - No header support"}},
    };
    for (const auto& c : cases) {
        // The same image serves both games. A VARGO title is enough to switch, and the levels then
        // come from VargoIni instead of the header records in the image.
        RomBuilder b = tumboRom();
        b.title(c.title).version(c.version);
        auto l = load(b.rom);
        const Game& g = l->ed->game;
        ASSERT_TRUE(g.loaded()) << c.title << texts(l->ed->log).join("\n").toStdString();
        EXPECT_EQ(g.romLabel, c.label);
        EXPECT_EQ(g.romLabelColour, c.colour) << c.title;
        EXPECT_EQ(g.Game_Name, c.game);
        EXPECT_EQ(g.title, c.title);
        EXPECT_EQ(g.versionByte, c.version);
        EXPECT_EQ(g.Rom_Version, std::min<int>(c.version, 2));
        EXPECT_TRUE(g.controlsEnabled);
        const QStringList log = texts(l->ed->log);
        // Only the listed messages are looked for, so a load may log others as well.
        for (const QString& m : c.messages)
            EXPECT_TRUE(log.contains(m)) << m.toStdString();
        EXPECT_EQ(autoload(l->ws), "/old/path.gb"); // a good load leaves the autoload key alone
    }
}

// Vargo has to be loaded first: its load switches the border option off, and the second load must
// bring back the earlier value rather than the one Vargo left.
TEST(LoadRom, VargoTurnsOffGlobalTabAndBordersUntilAGameWithBorders) {
    Workspace ws;
    ws.writeConfig("Tumbo 2.ini", tumboIni());
    ws.writeConfig("Vargo.ini", VargoIni);
    RomBuilder vargo = tumboRom();
    vargo.title("VARGO");
    // Separate file names keep the second write from replacing the first ROM.
    const QString vargoPath = ws.writeRom(vargo.rom, "vargo.gb");
    const QString tumboPath = ws.writeRom(tumboRom().rom, "tumbo.gb");
    auto ed = ws.editor();
    int options = 0;
    QObject::connect(ed.get(), &Editor::optionsChanged, [&] { ++options; });

    ed->Load_ROM(vargoPath);
    ASSERT_TRUE(ed->game.loaded());
    EXPECT_FALSE(ed->game.globalTabEnabled);
    EXPECT_FALSE(ed->options.borders);
    EXPECT_FALSE(ed->options.bordersEnabled);
    // At least one signal is asked for, not an exact number, so a load may announce its options
    // more than once.
    EXPECT_GE(options, 1);
    // Without headers the levels come from [maps]; the map area starts at 0x40.
    ASSERT_EQ(ed->game.Levels.size(), 3u);
    EXPECT_EQ(ed->game.Levels[1].Map_Bank, 4);
    EXPECT_EQ(ed->game.Levels[1].Sub_Bank, 1);
    EXPECT_FALSE(ed->game.advancedTabEnabled);
    EXPECT_TRUE(ed->game.Levels[0].Border_Data.empty()); // screen tables are the first game's

    ed->Load_ROM(tumboPath);
    ASSERT_TRUE(ed->game.loaded());
    EXPECT_TRUE(ed->game.globalTabEnabled);
    EXPECT_TRUE(ed->game.advancedTabEnabled);
    EXPECT_TRUE(ed->options.borders); // as it was before the game without borders
    EXPECT_TRUE(ed->options.bordersEnabled);
}

// The fixture holds three levels on two banks, so the table has four entries with the end entry.
TEST(LoadRom, CatalogueOfTheFirstGame) {
    auto l = load(tumboRom().rom);
    const Game& g = l->ed->game;
    ASSERT_TRUE(g.loaded());
    EXPECT_EQ(g.Header_Table, 22028);
    ASSERT_EQ(g.Levels.size(), 4u);
    EXPECT_EQ(g.Levels[3].Map_Bank, -1);
    EXPECT_EQ(g.Levels[1].Block_Index, 1);
    EXPECT_EQ(g.Levels[2].Map_Bank, 10);
    EXPECT_EQ(g.Levels[0].Sprite_Data, (Bytes{0x35, 0x4A, 0x8C}));
    EXPECT_EQ(g.Levels[1].Sprite_Data, (Bytes{0x10, 0x20, 0x05, 0x11, 0x21, 0x06}));
    // The 0xFF is the second byte of a record and therefore data; taking it for the end byte would
    // cut the list short.
    EXPECT_EQ(g.Levels[2].Sprite_Data, (Bytes{0x12, 0xFF, 0x07}));
    // Bank 9 holds subs 0 and 1: borders at +4 and +4+48, warps after the two border tables.
    EXPECT_EQ(g.Levels[0].Border_Data[0], 0);
    // The first table counts upwards from 0 to 47, so reading it even one byte off would change
    // both ends.
    EXPECT_EQ(g.Levels[0].Border_Data[47], 47);
    EXPECT_EQ(g.Levels[1].Border_Data, Bytes(48, 0));
    EXPECT_EQ(g.Levels[0].Warp_Data.size(), 48u);
    ASSERT_EQ(g.Bank_Usage.size(), 2u);
    EXPECT_EQ(g.Bank_Usage[0].Level_List, "0,1");
    EXPECT_EQ(g.Bank_Usage[0].Max_Sub, 1);
    EXPECT_EQ(g.Bank_Usage[1].Bank, 10);
    // The first zone is chosen and its first level made current.
    EXPECT_EQ(l->ed->zones.zoneNames, QStringList({"Tree", "zone2"}));
    EXPECT_EQ(l->ed->zones.levelEntries, QStringList({"Start - 0", "Map - 1"}));
    EXPECT_EQ(l->ed->zones.entryIndex, 0);
    EXPECT_EQ(g.CL, 0);
}

// The start of the warp tables depends on the bank's highest sub bank, so the bank records must be
// complete before warp data is read. With Max_Sub 1 there are two border tables and the warp
// tables start at 4 + 96 = 100, sub 1 at 148. If Max_Sub were still 0, the read for sub 1 would
// land at 100, in the table of sub 0.
TEST(LoadRom, WarpTablesFollowTheLastBorderTableOfTheBank) {
    RomBuilder b = tumboRom();
    // Bank 9, Max_Sub 1: warp table of sub 1 at 4 + 48 * 2 + 48.
    b.fill(9 * 0x4000 + 4 + 48 * 3, 48, 0x77);
    auto l = load(b.rom);
    ASSERT_TRUE(l->ed->game.loaded());
    EXPECT_EQ(l->ed->game.Levels[1].Warp_Data, Bytes(48, 0x77));
}

// An empty path reads nothing and logs nothing; the single signal with false is the whole effect.
TEST(LoadRom, EmptyPathOnlyDisablesTheControls) {
    Workspace ws;
    auto ed = ws.editor();
    QList<bool> enabled;
    QObject::connect(ed.get(), &Editor::controlsEnabled, [&](bool on) { enabled << on; });
    ed->Load_ROM(QString());
    EXPECT_TRUE(ed->log.text().isEmpty());
    EXPECT_EQ(enabled, QList<bool>{false});
}

// Every broken ROM ends in the no-ROM state with the autoload key cleared.
TEST(LoadRom, FailuresLeaveNoRomAndClearAutoload) {
    struct Case {
        const char* name;
        std::function<Bytes()> rom;
        const char* tumboConfig;
        QString expect; // part of the error line
    } cases[] = {
        {"empty file", [] { return Bytes{}; }, tumboIni(), "too short for a cartridge title"},
        {"0x100 bytes", [] { return Bytes(0x100, 0x41); }, tumboIni(),
         "too short for a cartridge title"},
        {"title without zero byte",
         [] {
             RomBuilder b(0x200);
             // The title starts at 0x134 and these 19 bytes reach 0x146. The image goes on after
             // that, so the complaint is the missing zero byte and not a short file.
             b.fill(0x134, 19, 'A');
             return b.rom;
         },
         tumboIni(), "has no zero byte"},
        {"ends inside the title", [] { return Bytes(0x140, 0x41); }, tumboIni(),
         "ends inside the cartridge title"},
        {"no version byte",
         [] {
             // An image of 0x14C bytes ends at offset 0x14B: the title can be read, and the
             // version byte is the first one missing.
             RomBuilder b(0x14C);
             b.title("TUMBO 2");
             return b.rom;
         },
         tumboIni(), "Version byte at 0x14C"},
        {"unsupported title", [] { return RomBuilder(0x200).title("TUMBO 2 ").rom; }, tumboIni(),
         "ROM not supported: 'TUMBO 2 '"},
        {"sprite table without terminator",
         [] {
             RomBuilder b(0xE077 + 10);
             // The level is on bank 0, so its other tables would fit in the image. In the ten
             // sprite bytes an end could stand at offsets 3, 6 and 9, but each holds 0x11, and
             // then the ROM ends.
             b.title("TUMBO 2").headers({{0, 0, 0}}).fill(0xE077, 10, 0x11);
             return b.rom;
         },
         tumboIni(), "has no end byte"},
        {"screen table past the end",
         [] {
             RomBuilder b(0xF000);
             // The sprite list is complete, so the load gets past it. Bank 9 starts at 0x24000,
             // far beyond the 0xF000 bytes of the image, so the border table cannot be read.
             b.title("TUMBO 2").headers({{9, 0, 0}}).sprites({{1, 2, 3}});
             return b.rom;
         },
         tumboIni(), "Border table of level 0"},
        {"bigger than any cartridge", [] { return Bytes(0x800001); },
         tumboIni(), "more than the 8 MiB"},
        {"no zones configured", [] { return tumboRom().rom; }, "[config]\nzones=0\n",
         "no zones are configured"},
        {"first game without headers", [] { return tumboRom().rom; },
         "[config]\nheaders=-1\nlevels=1\nzones=1\n[zone1]\n1num=0\n",
         "ran past the last level table entry"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto l = load(c.rom(), c.tumboConfig);
        const Editor& ed = *l->ed;
        EXPECT_FALSE(ed.game.loaded());
        EXPECT_TRUE(ed.game.Game_Name.isEmpty());
        EXPECT_FALSE(ed.game.controlsEnabled);
        // The emptied table keeps one entry instead of none, the same state that Unload_ROM
        // leaves.
        EXPECT_EQ(ed.game.Levels.size(), 1u);
        EXPECT_EQ(ed.game.CL, -1);
        EXPECT_TRUE(ed.zones.zoneNames.isEmpty());
        // The key is still there with an empty value; a removed key would give "<absent>".
        EXPECT_EQ(autoload(l->ws), "");
        EXPECT_EQ(ed.log.records().last().text, "*Warning* - Clearing AutoLoad");
        const QStringList errs = errors(ed.log);
        // One failure gives one error line, so the clean-up that follows must not log an error of
        // its own.
        ASSERT_EQ(errs.size(), 1);
        EXPECT_TRUE(errs[0].contains(c.expect)) << errs[0].toStdString();
    }
}

// This load fails before the title is read, so the line can name the place of the failure but no
// game.
TEST(LoadRom, ErrorLineNamesLocationAndGame) {
    auto l = load(Bytes{});
    const QStringList errs = errors(l->ed->log);
    ASSERT_EQ(errs.size(), 1);
    const QString line = errs[0];
    EXPECT_TRUE(line.startsWith("*ERROR* - Invalid procedure call or argument"));
    EXPECT_TRUE(line.contains("[5] Caught in: 'Loading ROM'"));

    // After recognition the game key is the further detail.
    RomBuilder b(0xE077 + 10);
    // The title is recognised before the sprite table fails, so the game name is known when the
    // error is logged.
    b.title("TUMBO 2").headers({{0, 0, 0}}).fill(0xE077, 10, 0x11);
    auto l2 = load(b.rom);
    EXPECT_TRUE(texts(l2->ed->log).join("\n").contains("More info: 'Tumbo 2'"));
}

TEST(LoadRom, MissingFileIsReported) {
    Workspace ws;
    auto ed = ws.editor();
    ed->Load_ROM(ws.path("nothing.gb"));
    EXPECT_FALSE(ed->game.loaded());
    EXPECT_TRUE(texts(ed->log).join("\n").contains("File not found"));
    EXPECT_TRUE(texts(ed->log).join("\n").contains("[53] Caught in: 'Loading ROM'"));
}

TEST(LoadRom, FailureKeepsVersionAndHeaderTable) {
    Workspace ws;
    ws.writeConfig("Tumbo 2.ini", tumboIni());
    auto ed = ws.editor();
    ed->Load_ROM(ws.writeRom(tumboRom().rom));
    // Set by hand, because the fixture's 0x40000 bytes end before the credits block at 0x696CE.
    ed->Credits_Text = {1, 2, 3};
    ed->Load_ROM(ws.writeRom(Bytes(0x100), "bad.gb"));
    // These two values are still those of the good ROM, although the game itself has been cleared.
    EXPECT_EQ(ed->game.Rom_Version, 1);
    EXPECT_EQ(ed->game.Header_Table, 22028);
    // The credits went with the ROM they were read from.
    EXPECT_TRUE(ed->Credits_Text.empty());
}

// The same short file would clear the key in a normal load; with writeAutoload off, the config
// file keeps its path.
TEST(LoadRom, CommandLineUseKeepsAutoload) {
    Workspace ws;
    ws.writeConfig("config.ini", "[config]\nrom=/keep.gb\n");
    auto ed = ws.editor();
    ed->writeAutoload = false;
    ed->Load_ROM(ws.writeRom(Bytes(0x100)));
    EXPECT_FALSE(ed->game.loaded());
    EXPECT_EQ(autoload(ws), "/keep.gb");
}

// Load_ROM leaves the remembered path alone after a good load; Open_ROM is the call that stores
// the new one.
TEST(OpenRom, WritesAutoloadAndTakesEachRomsCredits) {
    Workspace ws;
    ws.writeConfig("Tumbo 2.ini", tumboIni());
    RomBuilder big = tumboRom();
    // The credits block of 1797 bytes at 0x696CE ends just before 0x69DD3, so the fixture has to
    // be made larger to hold it.
    big.rom.resize(0x80000);
    big.fill(0x696CE, 1797, 0x42);
    const QString first = ws.writeRom(big.rom, "first.gb");
    RomBuilder second = tumboRom();
    second.rom.resize(0x80000);
    // A different fill value makes credits left over from the first ROM visible.
    second.fill(0x696CE, 1797, 0x43);
    const QString secondPath = ws.writeRom(second.rom, "second.gb");
    const QString bad = ws.writeRom(Bytes(0x100), "bad.gb");
    auto ed = ws.editor();

    ed->Open_ROM(first);
    EXPECT_EQ(autoload(ws), first);
    EXPECT_EQ(ed->Credits_Text, Bytes(1797, 0x42));
    ed->Open_ROM(secondPath);
    EXPECT_EQ(ed->Credits_Text, Bytes(1797, 0x43)); // the second ROM's own
    // A file that fails is still remembered, to be tried at the next start.
    ed->Open_ROM(bad);
    EXPECT_FALSE(ed->game.loaded());
    // A failing Load_ROM clears the key, so the path stored by Open_ROM must be what remains once
    // that clearing is done.
    EXPECT_EQ(autoload(ws), bad);
}

// A missing credits block is not an error: the ROM still loads and the text just stays empty.
TEST(OpenRom, ShortRomLeavesCreditsEmpty) {
    Workspace ws;
    ws.writeConfig("Tumbo 2.ini", tumboIni());
    auto ed = ws.editor();
    ed->Open_ROM(ws.writeRom(tumboRom().rom)); // 0x40000 bytes: no credits block
    ASSERT_TRUE(ed->game.loaded());
    EXPECT_TRUE(ed->Credits_Text.empty());
}

TEST(UnloadRom, ResetsTheCatalogue) {
    auto l = load(tumboRom().rom);
    Editor& ed = *l->ed;
    ASSERT_TRUE(ed.game.loaded());
    int unloaded = 0;
    QObject::connect(&ed, &Editor::romUnloaded, [&] { ++unloaded; });
    ed.Unload_ROM();
    EXPECT_EQ(unloaded, 1);
    EXPECT_EQ(ed.game.Levels.size(), 1u);
    // One entry with Bank 0 is the free entry that the next level table starts filling.
    EXPECT_EQ(ed.game.Bank_Usage.size(), 1u);
    EXPECT_EQ(ed.game.Bank_Usage[0].Bank, 0);
    EXPECT_EQ(ed.game.CL, -1);
    EXPECT_TRUE(ed.game.Game_Name.isEmpty());
    // Without a game, lookups go to the main file, spelled as it is written.
    EXPECT_EQ(ed.config.gameFile(), QDir(l->ws.configDir()).filePath("config.ini"));
    EXPECT_TRUE(ed.zones.zoneNames.isEmpty());
    EXPECT_TRUE(ed.zones.levelEntries.isEmpty());
    // The lists are empty, so the two boxes fall back to fixed texts and are disabled.
    EXPECT_EQ(ed.zones.zoneText, "Zone");
    EXPECT_EQ(ed.zones.levelText, "Map");
    EXPECT_FALSE(ed.zones.zonesEnabled);
    EXPECT_FALSE(ed.zones.levelsEnabled);
    EXPECT_EQ(ed.game.Header_Table, 22028); // kept
}

// An empty table is a valid one. The zone step fails afterwards, but that error is only logged and
// the game stays loaded, unlike the failures above, which clear it.
TEST(LoadRom, EmptyHeaderTableLoadsWithoutLevels) {
    RomBuilder b = tumboRom();
    b.headers({}); // the first record carries the end mark
    auto l = load(b.rom);
    const Game& g = l->ed->game;
    ASSERT_TRUE(g.loaded());
    ASSERT_EQ(g.Levels.size(), 1u);
    EXPECT_EQ(g.Levels[0].Map_Bank, -1);
    // The end entry has no bank, so no screen tables are read for it.
    EXPECT_TRUE(g.Levels[0].Border_Data.empty());
    // With no level to choose, CL stays at -1, and code that uses it as an index must check for
    // that.
    EXPECT_EQ(g.CL, -1);
    // The zone names level 0, which the table does not hold.
    const QStringList errs = errors(l->ed->log);
    ASSERT_EQ(errs.size(), 1);
    EXPECT_TRUE(errs[0].contains("Caught in: 'Combo2'"));
}
