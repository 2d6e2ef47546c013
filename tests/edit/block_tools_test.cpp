/*
 * Sends canvas presses, drags and releases through the fixture into the editor's mouse handlers,
 * then compares map cells, layer pixels, signal counts and log text. The tool pair is chosen
 * before the press, the button picks a tool within it, and tests that choose none start on pair 0.
 * Edits land in level 0's Map_Data, where cell (x, y) is byte y * 256 + x, while Map_Backup keeps
 * the loaded map for the history brush.
 */
#include "edit_fixture.h"
#include "support/scripted_prompts.h"


TEST_F(EditFixture, SelectToolPicksThePairAndItsPanels) {
    // An odd index selects the even one below it as its pair: 3 gives pair 2, 11 gives pair 10.
    const struct {
        int index;
        int pair;
        bool blocks2, pattern1, sprites;
    } cases[] = {
        {0, 0, true, false, false},   {3, 2, true, true, false},   {5, 4, true, false, false},
        {6, 6, true, false, false},   {9, 8, false, false, false}, {11, 10, false, false, true},
        {12, 12, false, false, false}, {15, 14, false, false, false},
    };
    for (const auto& c : cases) {
        ed.Select_Tool(c.index);
        EXPECT_EQ(ed.edit.Selected_Tool, c.pair) << c.index;
        EXPECT_EQ(ed.edit.panels.blocks2, c.blocks2) << c.index;
        EXPECT_EQ(ed.edit.panels.pattern1, c.pattern1) << c.index;
        EXPECT_EQ(ed.edit.panels.spritePicker, c.sprites) << c.index;
        EXPECT_FALSE(ed.edit.toolButtonEnabled(c.pair));
        EXPECT_FALSE(ed.edit.toolButtonEnabled(c.pair + 1));
        // The modulo wraps the last pair to the first: for pair 14 the button checked is (14 + 2)
        // % 16 = 0.
        EXPECT_TRUE(ed.edit.toolButtonEnabled((c.pair + 2) % 16));
    }
}

TEST_F(EditFixture, MapCellsOffTheMapAreNeverWritten) {
    const Bytes before = level().Map_Data;
    // One step past each edge. Column 256 of row 3 would be byte 3 * 256 + 256 = 1024, which is
    // cell (0, 4), so x needs its own range check and a test of the byte index alone is not
    // enough.
    for (QPoint p : {QPoint(-1, 0), QPoint(256, 3), QPoint(4, -1), QPoint(4, 48)}) {
        ed.Set_Map_Block(p.x(), p.y(), 99, true);
        EXPECT_EQ(ed.Get_Map_Block(p.x(), p.y()), 0);
        ed.Sample_Block(p.x(), p.y());
        EXPECT_EQ(ed.edit.Selected_Block, 0);
    }
    EXPECT_EQ(level().Map_Data, before);
    level().Map_Data.clear();
    ed.Set_Map_Block(1, 1, 5, true); // a map not yet decompressed stays empty
    EXPECT_TRUE(level().Map_Data.empty());
}

TEST_F(EditFixture, PenClickDrawsTheCellAtOnceAndTheMinimapOnTheNextDragStep) {
    // No block is black: green is 255 - b, at least 128 for blocks 0 to 127.
    ed.gfx.minimap.fill(Qt::black);
    ed.edit.Selected_Block = 42;
    press(at(12, 5));
    EXPECT_EQ(cell(12, 5), 42);
    EXPECT_EQ(layerCell(1, 12, 5), blockColour(42));
    EXPECT_EQ(layerCell(0, 12, 5), blockColour(42));
    ASSERT_EQ(mapChanges.size(), 1u);
    EXPECT_EQ(mapChanges[0], QRect(12, 5, 1, 1));
    EXPECT_EQ(ed.gfx.minimap.pixel(12, 5), qRgb(0, 0, 0));
    drag(at(13, 5));
    EXPECT_EQ(cell(13, 5), 42);
    EXPECT_EQ(ed.gfx.minimap.pixel(12, 5), blockColour(42));
    EXPECT_EQ(ed.gfx.minimap.pixel(13, 5), blockColour(42));
    release(at(13, 5));
}

TEST_F(EditFixture, MoveShowsTheBlockCoordinateAndEditsOnlyWhileDragging) {
    ed.edit.Selected_Block = 7;
    // x is 207.9, still column 12; rounding to 208 would give 13. No press came first, so the held
    // button alone must not draw. The cell starts as 65, never 7.
    drag(QPointF(12 * 16 + 15.9, 5 * 16), Qt::LeftButton);
    EXPECT_EQ(ed.edit.coordinateLabel, "Block Coordinate: [12-5]");
    EXPECT_NE(cell(12, 5), 7);
}

TEST_F(EditFixture, RightButtonGivesThePairsSecondTool) {
    // Pair 0: the right button samples instead of drawing.
    const uint8_t under = cell(20, 10);
    // The cell holds (2580 * 5 + 10) % 128 = 110, so a sampled value cannot be confused with this
    // 3.
    ed.edit.Selected_Block = 3;
    press(at(20, 10), Qt::RightButton);
    release(at(20, 10), Qt::RightButton);
    EXPECT_EQ(ed.edit.Selected_Block, under);
    EXPECT_EQ(cell(20, 10), under);

    // Pair 8: a right drag draws Selected_Block (tool 9 is the pen).
    ed.Select_Tool(8);
    ed.edit.Selected_Block = 77;
    press(at(30, 2), Qt::RightButton);
    drag(at(31, 2), Qt::RightButton);
    release(at(31, 2), Qt::RightButton);
    EXPECT_EQ(cell(30, 2), 77);
    EXPECT_EQ(cell(31, 2), 77);
}

TEST_F(EditFixture, BoxFillCoversTheDraggedBoxOnly) {
    ed.Select_Tool(4);
    ed.edit.Selected_Block = 9;
    Bytes expected = level().Map_Data;
    for (int y = 4; y <= 6; ++y)
        for (int x = 10; x <= 12; ++x) expected[size_t(y * 256 + x)] = 9;
    const Bytes before = level().Map_Data;
    press(at(10, 4));
    drag(at(12, 6));
    // Both end cells count: columns 10 to 12 make three cells, 48 pixels wide, starting at 10 * 16
    // = 160.
    EXPECT_EQ(ed.edit.Shape3.rect, QRectF(160, 64, 48, 48));
    EXPECT_TRUE(ed.edit.Shape3.visible);
    EXPECT_EQ(level().Map_Data, before); // nothing until the release
    release(at(12, 6));
    EXPECT_EQ(level().Map_Data, expected);
    EXPECT_FALSE(ed.edit.Shape3.visible);
    EXPECT_EQ(composed, 1);
}

TEST_F(EditFixture, BoxFillDraggedUpOrLeftFillsNothingButComposes) {
    ed.Select_Tool(4);
    ed.edit.Selected_Block = 9;
    const Bytes before = level().Map_Data;
    // The first end lies left of the start, the second above it, so one side of the box collapses
    // to zero each time.
    for (QPoint end : {QPoint(9, 6), QPoint(12, 3)}) {
        press(at(10, 4));
        drag(at(end.x(), end.y()));
        EXPECT_TRUE(ed.edit.Shape3.rect.width() == 0 || ed.edit.Shape3.rect.height() == 0);
        release(at(end.x(), end.y()));
    }
    EXPECT_EQ(level().Map_Data, before);
    EXPECT_EQ(composed, 2);
}

TEST_F(EditFixture, BoxFillOverTheWholeMapWritesEveryCell) {
    ed.Select_Tool(4);
    ed.edit.Selected_Block = 100;
    press(at(0, 0));
    // With no drag in between, the release alone sets the far corner, and the fill must stop at
    // column 255 and row 47.
    release(at(300, 60)); // beyond the map's edge
    EXPECT_EQ(level().Map_Data, Bytes(Map_Size, 100));
    EXPECT_EQ(layerCell(1, 255, 47), blockColour(100));
}

TEST_F(EditFixture, LineFillWritesTheWholeRowOfTheRelease) {
    ed.Select_Tool(6);
    ed.edit.Selected_Block = 33;
    press(at(200, 1));
    release(at(70, 3));
    for (int x = 0; x < 256; ++x) ASSERT_EQ(cell(x, 3), 33) << x;
    EXPECT_NE(cell(200, 1), 33);
    EXPECT_NE(cell(5, 2), 33);
}

TEST_F(EditFixture, HistoryBrushPaintsBackTheFirstLoadedMap) {
    // The backup still holds 17 here, so the brush has to turn 120 back into 17.
    level().Map_Data[256 * 2 + 3] = 120;
    ed.Select_Tool(8);
    press(at(3, 2));
    drag(at(4, 2)); // never edited: writes the same block again
    release(at(4, 2));
    EXPECT_EQ(level().Map_Data, level().Map_Backup);
}

TEST_F(EditFixture, HandlerErrorsAreLoggedUnderTheHandlersName) {
    level().Map_Backup.clear(); // a map imported into a level never decompressed
    ed.Select_Tool(8);
    press(at(3, 2));
    EXPECT_TRUE(logHas("Caught in: 'TileMap1_MouseDown'"));
    drag(at(4, 2));
    EXPECT_TRUE(logHas("Caught in: 'TileMap1_MouseMove'"));
    release(at(4, 2));
    // The release must end the press even though the two handlers before it failed.
    EXPECT_FALSE(ed.edit.canvasPressed);

    level().Warp_Data.clear(); // the second game has no warps
    ed.Select_Tool(14);
    press(at(3, 2), Qt::RightButton);
    EXPECT_TRUE(logHas("[9] Caught in: 'TileMap1_MouseDown'"));
}

TEST_F(EditFixture, EventsToolShowsTheWarpCodeOfTheScreen) {
    ScriptedPrompts prompts;
    prompts.install(ed);
    // Warps lie 16 to a row, one per 256-pixel screen: the press at (522, 260) falls in column 2,
    // row 1, which is entry 18.
    level().Warp_Data[16 * 1 + 2] = 37;
    ed.Select_Tool(15);
    press(QPointF(2 * 256 + 10, 256 + 4), Qt::RightButton);
    EXPECT_EQ(prompts.lastMessage(), "Warps editor needs work. warp code for this square=37");
}
