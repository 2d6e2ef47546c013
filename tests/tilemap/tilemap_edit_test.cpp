// The brush, painting into the ROM image, sampling, undo and scrolling.
#include "tilemap_fixture.h"

TEST_F(TileMapTest, BrushGrowsRightAndDownFromItsFirstCell) {
    load();
    pickBrush(2, 1, 4, 3);
    EXPECT_EQ(e.tilemap.brush, QRect(16, 8, 24, 24));
    // Painted at (0, 0) of a full map, it writes codes 0x92-0x94, 0xA2-0xA4, 0xB2-0xB4.
    e.Draw_Tile_Map(1);
    click(0, 0);
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(e.game.Rom_Image[size_t(MapA + 32 * j + i)], 0x92 + 16 * j + i);

    // Dragged up and left of the start, it keeps the start cell.
    e.Tile_Brush_Mouse(8 * 4 + 1, 8 * 3 + 1, 0);
    e.Tile_Brush_Mouse(1, 1, 1);
    e.Tile_Brush_Mouse(8 * 2 + 1, 1, 2);
    EXPECT_EQ(e.tilemap.brush, QRect(32, 24, 8, 8));
    // A drag that started outside the sheet does nothing.
    e.Tile_Brush_Mouse(200, 1, 0);
    e.Tile_Brush_Mouse(8 * 9, 8 * 9, 1);
    EXPECT_EQ(e.tilemap.brush, QRect(32, 24, 8, 8));
}

TEST_F(TileMapTest, PaintWritesTheCellsOffsetInEachMode) {
    struct Case {
        int map, x, y;
        int64_t offset;
    } cases[] = {
        {1, 5, 2, MapA + 69},    // full
        {2, 5, 2, MapA + 76},    // title
        {4, 33, 0, MapB + 1025}, // mode 4, second quadrant
        {4, 0, 32, MapB + 2048}, // mode 4, third quadrant
        {5, 19, 0, MapA + 19},   // line
    };
    for (const auto& c : cases) {
        load();
        e.Draw_Tile_Map(c.map);
        pickBrush(0, 0, 0, 0);
        click(c.x, c.y);
        Bytes want = rom;
        want[size_t(c.offset)] = 0x80;
        EXPECT_EQ(e.game.Rom_Image, want) << c.map << ": " << c.x << "," << c.y;
        EXPECT_EQ(canvasCell(c.x, c.y), e.gfx.palette2[0]);
    }
}

TEST_F(TileMapTest, BrushCellsOutsideTheGridAreNotWritten) {
    load();
    e.Draw_Tile_Map(2); // title: 20 x 18 cells
    pickBrush(0, 0, 2, 0);
    click(19, 3);
    Bytes want = rom;
    want[size_t(MapA + 7 + 32 * 3 + 19)] = 0x80;
    EXPECT_EQ(e.game.Rom_Image, want);
}

TEST_F(TileMapTest, RightButtonSamplesThenPaints) {
    rom[size_t(MapA + 32 * 2 + 5)] = 0x05;
    load();
    e.Draw_Tile_Map(1);
    click(5, 2, 2);
    EXPECT_EQ(e.tilemap.brush, QRect(40, 64, 8, 8)); // sheet cell (5, 8)
    EXPECT_EQ(e.game.Rom_Image, rom);                // the same byte written back
}

TEST_F(TileMapTest, PaintingPastTheRomEndWritesNothing) {
    writeConfig("[overworld]\n1mode=full\n1map=" + QByteArray::number(RomSize - 40) +
                "\n1tiles=262144\n");
    load();
    e.Draw_Tile_Map(1);
    e.log.setText(QString());
    pickBrush(0, 0, 3, 0);
    click(6, 1); // cells 38..41: two inside the ROM, two past its end
    EXPECT_EQ(e.game.Rom_Image.size(), size_t(RomSize));
    EXPECT_EQ(e.game.Rom_Image[size_t(RomSize - 2)], 0x80);
    EXPECT_EQ(e.game.Rom_Image[size_t(RomSize - 1)], 0x81);
    EXPECT_EQ(canvasCell(8, 1), KeyGreen);
    EXPECT_EQ(warnings(), 1);
}

TEST_F(TileMapTest, NoMapDrawnPaintsNothing) {
    load();
    click(0, 0);
    click(0, 0, 2);
    EXPECT_EQ(e.game.Rom_Image, rom);
}

TEST_F(TileMapTest, OneDragIsOneUndoStep) {
    load();
    e.Draw_Tile_Map(1);
    e.undo.clear();
    pickBrush(0, 0, 0, 0);
    e.Tile_Map_Mouse(0, 1, 4, 4);
    e.Tile_Map_Mouse(1, 1, 12, 4);
    e.Tile_Map_Mouse(1, 1, 20, 4);
    e.Tile_Map_Mouse(2, 1, 20, 4);
    EXPECT_EQ(e.undo.count(), 1);
    Bytes painted = rom;
    for (int x = 0; x < 3; ++x)
        painted[size_t(MapA + x)] = 0x80;
    EXPECT_EQ(e.game.Rom_Image, painted);
    e.undo.undo();
    EXPECT_EQ(e.game.Rom_Image, rom);
    EXPECT_EQ(canvasCell(1, 0), e.gfx.palette2[3]); // redrawn from the ROM
    e.undo.redo();
    EXPECT_EQ(e.game.Rom_Image, painted);
    EXPECT_EQ(canvasCell(1, 0), e.gfx.palette2[0]);
    // A click that changes nothing adds no step.
    click(0, 0);
    EXPECT_EQ(e.undo.count(), 1);
}

TEST(TileMapScroll, BarsShowOnlyForTheHiddenPart) {
    const QSize viewport(400, 300);
    TileMapScroll big = tileMapScrollRanges(tileMapCanvasSize("4"), viewport);
    EXPECT_TRUE(big.horizontal.visible && big.vertical.visible);
    EXPECT_EQ(big.horizontal.maximum, 513 - 400 - 2);
    EXPECT_EQ(big.vertical.maximum, 513 - 300 - 2);
    EXPECT_EQ(big.vertical.largeStep, 8);
    TileMapScroll line = tileMapScrollRanges(tileMapCanvasSize("line"), viewport);
    EXPECT_FALSE(line.horizontal.visible || line.vertical.visible);
    EXPECT_EQ(tileMapScrollEdge(10), -11);
}
