/*
 * Checks how the editor switches to a level and draws it, along with the tile addresses it takes
 * from the INI file and the start position it takes from header bytes. The second argument of
 * Load_Level picks the work: 1 is a full load, 2 draws the graphics only, and 0 redraws without
 * reading the palette again or storing sprites. Results are read from game().CL, the log, the
 * images and the signals, so a handler is connected before the calls it has to count.
 */
#include "gfx/level_fixture.h"

namespace {

class LoadLevel : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        makeTumbo(3);
        // The closing entry gets a map as well, so a missing map cannot be what makes Load_Level
        // refuse level 3.
        for (auto& level : game().Levels)
            level.Map_Data.assign(Map_Size, 1);
        game().Levels[1].Map_Bank = 9;
        game().Levels[1].Sub_Bank = 1;
    }
};

} // namespace

TEST_F(LoadLevel, TileGroupAddresses) {
    // A group covers the levels up to its end, 1536 bytes apart, counted from its own first level:
    // level 5 is the second of group 2, so 500001 + 1536 = 501537. A level's own entry wins over
    // its group (&H100 = 256), and level 8 is beyond the last group.
    writeIni("[tiles]\n1end=3\n1map=100001\n2end=7\n2map=500001\nlevel6map=&H100\n");
    struct Case {
        int level;
        int32_t want;
    } cases[] = {
        {0, 100001}, {3, 100001 + 1536 * 3}, {4, 500001}, {5, 501537}, {6, 256}, {8, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ed->Level_Tile_Address(c.level), c.want) << c.level;

    writeIni("[tiles]\n1end=3\n"); // a group without its position
    EXPECT_EQ(ed->Level_Tile_Address(0), -1);
    EXPECT_EQ(ed->Level_Tile_Address(2), -1 + 1536 * 2);
    writeIni("");
    EXPECT_EQ(ed->Level_Tile_Address(0), -1);
}

TEST_F(LoadLevel, CentreOnStart) {
    game().CL = 0;
    // Field 3 counts sixteenths of a block: 0x50 is 5 blocks, and 5 + 33 gives the 38 expected
    // below.
    setHeader(0, 3, 0x50);
    setHeader(0, 4, 1);
    setHeader(0, 2, 1);
    ed->edit.view.setViewportSize(QSize(640, 320));
    QList<QPoint> centred;
    QObject::connect(ed.get(), &Editor::centreOnBlock,
                     [&](int x, int y) { centred.append(QPoint(x, y)); });
    EXPECT_EQ(ed->Center_On_Start(), QPoint(38, 27));
    EXPECT_EQ(centred, QList<QPoint>({QPoint(38, 27)}));

    setHeader(0, 3, 8); // 0.5 + 33: halves go to the even block
    EXPECT_EQ(ed->Center_On_Start().x(), 34);
}

TEST_F(LoadLevel, RefusesLevelsWithoutAMap) {
    ed->Load_Level(0, 1);
    ASSERT_EQ(game().CL, 0);
    int beeps = 0;
    QObject::connect(ed.get(), &Editor::beep, [&] { ++beeps; });
    // Index 3 exists in Levels but has Map_Bank -1, while 99 and -5 are outside the list, hence
    // the two different messages.
    ed->Load_Level(3, 1); // the entry after the last header
    ed->Load_Level(99, 1);
    ed->Load_Level(-5, 1);
    EXPECT_EQ(game().CL, 0);
    EXPECT_EQ(countLog("Invalid Header"), 1);
    EXPECT_EQ(countLog("No level 99"), 1);
    EXPECT_EQ(countLog("No level -5"), 1);
    EXPECT_EQ(beeps, 3);
    ed->Load_Level(-1, 1); // none: silently nothing
    EXPECT_EQ(game().CL, 0);
}

TEST_F(LoadLevel, FullLoadDrawsEverythingInOrder) {
    setHeader(1, 15, 7);
    // Fields count from 1, so 20 is the last byte of the 20-byte record.
    setHeader(1, 20, 3);
    setHeader(1, 7, 80);
    int composed = 0;
    QObject::connect(ed.get(), &Editor::viewComposed, [&] { ++composed; });
    ed->Load_Level(1, 1);
    EXPECT_EQ(game().CL, 1);
    EXPECT_EQ(composed, 1);
    EXPECT_EQ(countLog("Loading: Level 1 [9:1]"), 1);
    // Map cells copy their pictures from the blocks, so a map drawn before the blocks would show
    // those of the previous level.
    QStringList order;
    for (const auto& r : ed->log.records())
        if (r.text.startsWith("Displaying")) order << r.text;
    EXPECT_EQ(order, QStringList({"Displaying: Tiles", "Displaying: Blocks",
                                  "Displaying: Tile Map 1", "Displaying: Sprites"}));
    const LevelSettings& s = ed->levelSettings;
    EXPECT_EQ(s.mapBank, 9);
    EXPECT_EQ(s.subBank, 1);
    EXPECT_EQ(s.blockData, 1);
    EXPECT_EQ(s.music, "7");
    EXPECT_EQ(s.timeLimit, 300);
    EXPECT_FALSE(s.scrolling);
}

TEST_F(LoadLevel, NothingIsDrawnBeforeAZoneIsChosen) {
    ed->zones.zoneIndex = -1;
    ed->Load_Level(1, 1);
    EXPECT_EQ(game().CL, 1); // switched, but not drawn
    EXPECT_EQ(countLog("Displaying"), 0);
    game().CL = -1;
    EXPECT_EQ(ed->Center_On_Start(), QPoint());
}

TEST_F(LoadLevel, GraphicsOnlyLeavesTheMapAlone) {
    ed->Load_Level(0, 1);
    ed->gfx.blockLayer().setPixel(5, 5, 0xFF123456);
    ed->gfx.minimap.setPixel(5, 5, 0xFF123456);
    ed->gfx.Tiles1.fill(0xFF123456);
    ed->Load_Level(0, 2);
    EXPECT_EQ(ed->gfx.blockLayer().pixel(5, 5), 0xFF123456);
    EXPECT_EQ(ed->gfx.minimap.pixel(5, 5), 0xFF123456);
    EXPECT_NE(ed->gfx.Tiles1.pixel(0, 0), 0xFF123456u);
}

TEST_F(LoadLevel, RedrawKeepsColoursAndDoesNotStoreSprites) {
    ed->Load_Level(0, 1);
    ASSERT_TRUE(ed->sprites.sprites_Loaded);
    ed->gfx.Tile_Palette[0] = 0xFF112233; // a swatch click
    ed->sprites.Sprite_List.push_back(Sprite_Entry{10, 5, 1, 2});
    ed->Load_Level(0, 0);
    EXPECT_EQ(ed->gfx.Tile_Palette[0], 0xFF112233u);
    // 0x0F and 0x14 hold H as 15 * 32 + 20 = 500, and 0x5F is V 95; the 0xFF end byte is not kept.
    EXPECT_EQ(game().Levels[0].Sprite_Data, Bytes({0x0F, 0x14, 0x5F})); // as read
    EXPECT_EQ(countLog("Saving: sprites"), 0);

    // Leaving the level stores its list, and the palette follows the new level.
    ed->Load_Level(1, 1);
    // The sprite added last is stored first, so the stored order is not the order of adding.
    EXPECT_EQ(game().Levels[0].Sprite_Data, Bytes({0x10, 0x49, 0x05, 0x0F, 0x14, 0x5F}));
    EXPECT_EQ(ed->gfx.Tile_Palette[0], 0xFF000000u);
}

TEST_F(LoadLevel, WithoutHeadersSpritesAreSwitchedOff) {
    // Rebuilds Levels and so drops the maps filled in by SetUp, which is why they are filled
    // again.
    makeVargo(3);
    for (auto& level : game().Levels)
        level.Map_Data.assign(Map_Size, 1);
    ed->options.displaySprites = true;
    ed->Load_Level(1, 2);
    EXPECT_TRUE(ed->options.displaySprites); // graphics only: untouched
    ed->Load_Level(1, 0);
    EXPECT_FALSE(ed->options.displaySprites);
    EXPECT_EQ(countLog("Loading: Level"), 0);
    EXPECT_EQ(ed->gfx.Tile_Palette, Swatches::Level);
}
