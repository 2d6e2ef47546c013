/*
 * Loads the three-level ROM from tumboRom in a full Editor under different zone settings and
 * checks what the zone and level lists show and which level ends up open. ZoneSetup writes the
 * config, builds the editor and loads the ROM in its constructor, so a test starts with the result
 * of the load, good or failed. Later choices go through chooseZone and chooseLevelEntry, and their
 * outcome is read from game.CL, the lists and the level 4 log records.
 */
#include "rom_fixture.h"

using namespace romtest;

namespace {

// The first-game test ROM loaded with the given zone configuration.
struct ZoneSetup {
    Workspace ws;
    // Declared after ws so that it is destroyed first, while its folder still exists.
    std::unique_ptr<Editor> ed;

    // zonesIni goes straight on from the [config] section, so its first keys, such as zones,
    // belong there and its own sections follow.
    explicit ZoneSetup(const QByteArray& zonesIni) {
        ws.writeConfig("Tumbo 2.ini", "[config]\nheaders=22028\n" + zonesIni);
        ed = ws.editor();
        ed->Load_ROM(ws.writeRom(tumboRom().rom));
    }
    QStringList errors() const {
        QStringList out;
        for (const LogRecord& r : ed->log.records())
            if (r.level == 4) out << r.text;
        return out;
    }
};

} // namespace

TEST(Zones, ZoneNames) {
    ZoneSetup s("zones=2\n[zone1]\nname=Tree\n1num=0\n[zone2]\n1num=1\n");
    ASSERT_TRUE(s.ed->game.loaded());
    // The second zone has no name key and shows its section name.
    EXPECT_EQ(s.ed->zones.zoneNames, QStringList({"Tree", "zone2"}));
    EXPECT_TRUE(s.ed->zones.zonesEnabled);
    EXPECT_EQ(s.ed->zones.zoneIndex, 0);
}

TEST(Zones, LevelListEntries) {
    // Entries count from 1. Without a levels key the list stops at the first missing num: in the
    // first case 4num is absent, so 5num is never reached. With levels=3 the gaps stay, as Submap
    // 2 and Submap 3 with level -1.
    struct Case {
        const char* name;
        const char* zone; // the keys of [zone1]
        const char* maps; // the keys of [maps]
        QStringList want;
        QList<int> levels;
    } cases[] = {
        {"until the first missing num",
         "1num=0\n2num=1\n3num=2\n5num=1\n",
         "",
         {"Map - 0", "Map - 1", "Map - 2"},
         {0, 1, 2}},
        {"names from maps",
         "1num=0\n2num=12\n",
         "0=Start\n12=Castle\n",
         {"Start - 0", "Castle - 12"},
         {0, 12}},
        {"fixed count with gaps",
         "levels=3\n1num=4\n",
         "",
         {"Map - 4", "Submap 2", "Submap 3"},
         {4, -1, -1}},
        {"fixed count cuts the list", "levels=1\n1num=0\n2num=1\n", "", {"Map - 0"}, {0}},
        // A count of 0 or below (other than -1) would never end the list.
        {"levels 0 read as absent",
         "levels=0\n1num=1\n2num=0\n",
         "",
         {"Map - 1", "Map - 0"},
         {1, 0}},
        {"levels -5 read as absent", "levels=-5\n1num=2\n", "", {"Map - 2"}, {2}},
        {"hex level number", "1num=0x01\n", "0x01=Hex\n", {"Hex - 1"}, {1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ZoneSetup s(QByteArray("zones=1\n[zone1]\n") + c.zone + "[maps]\n" + c.maps);
        ASSERT_TRUE(s.ed->game.loaded());
        EXPECT_EQ(s.ed->zones.levelEntries, c.want);
        EXPECT_EQ(s.ed->zones.levelText, "Level");
        EXPECT_TRUE(s.ed->zones.levelsEnabled);
        QList<int> levels;
        for (const ZoneEntry& e : s.ed->zoneEntries(0))
            levels << e.level;
        EXPECT_EQ(levels, c.levels);
    }
}

TEST(Zones, ChoosingEntriesLoadsLevels) {
    ZoneSetup s("zones=2\n[zone1]\nlevels=3\n1num=1\n3num=40\n[zone2]\n1num=2\n2num=0\n");
    Editor& ed = *s.ed;
    ASSERT_TRUE(ed.game.loaded());
    EXPECT_EQ(ed.game.CL, 1); // the first entry of the first zone
    // Choosing a zone also loads its first entry, here level 2.
    ed.chooseZone(1);
    EXPECT_EQ(ed.zones.levelEntries, QStringList({"Map - 2", "Map - 0"}));
    EXPECT_EQ(ed.game.CL, 2);
    ed.chooseLevelEntry(1);
    EXPECT_EQ(ed.game.CL, 0);
    EXPECT_EQ(ed.zones.entryIndex, 1);
    EXPECT_FALSE(ed.zones.levelListLocked);

    // Loads level 1 again, which is the level the submap and the refused entry must then leave
    // open.
    ed.chooseZone(0);
    ed.chooseLevelEntry(1); // Submap 2 loads nothing
    EXPECT_EQ(ed.game.CL, 1);
    EXPECT_TRUE(s.errors().isEmpty());
    ed.chooseLevelEntry(2); // level 40 is not in the table
    EXPECT_EQ(ed.game.CL, 1);
    ASSERT_EQ(s.errors().size(), 1);
    EXPECT_TRUE(s.errors()[0].contains("Level 40")) << s.errors()[0].toStdString();
    EXPECT_TRUE(s.errors()[0].contains("Caught in: 'Combo2'"));
    EXPECT_FALSE(ed.zones.levelListLocked);
}

TEST(Zones, EmptyZoneIsReportedAndTheLoadGoesOn) {
    ZoneSetup s("zones=2\n[zone1]\nname=Empty\n[zone2]\n1num=2\n");
    Editor& ed = *s.ed;
    EXPECT_TRUE(ed.game.loaded());
    EXPECT_TRUE(ed.zones.levelEntries.isEmpty());
    ASSERT_EQ(s.errors().size(), 1);
    EXPECT_TRUE(s.errors()[0].contains("Caught in: 'Combo1'"));
    // -1 stands for no open level: the empty first zone had nothing to load.
    EXPECT_EQ(ed.game.CL, -1);
    ed.chooseZone(1);
    EXPECT_EQ(ed.game.CL, 2);
}

TEST(Zones, NoZonesFailsTheLoad) {
    for (const char* ini : {"", "zones=0\n", "zones=-3\n"}) {
        ZoneSetup s(ini);
        EXPECT_FALSE(s.ed->game.loaded()) << ini;
        ASSERT_EQ(s.errors().size(), 1) << ini;
        EXPECT_TRUE(s.errors()[0].contains("Caught in: 'Loading ROM'"));
    }
}

TEST(Zones, SignalsWhenListsChange) {
    Workspace ws;
    ws.writeConfig("Tumbo 2.ini", tumboIni());
    // Built by hand because ZoneSetup loads in its constructor, before a test could connect to the
    // signals.
    auto ed = ws.editor();
    int zonesChanged = 0, levelsChanged = 0;
    QObject::connect(ed.get(), &Editor::zonesChanged, [&] { ++zonesChanged; });
    QObject::connect(ed.get(), &Editor::levelListChanged, [&] { ++levelsChanged; });
    ed->Load_ROM(ws.writeRom(tumboRom().rom));
    // A load may signal more than once; a single zone choice must do so exactly once.
    EXPECT_GE(zonesChanged, 1);
    EXPECT_GE(levelsChanged, 1);
    const int before = levelsChanged;
    ed->chooseZone(1);
    EXPECT_EQ(levelsChanged, before + 1);
}
