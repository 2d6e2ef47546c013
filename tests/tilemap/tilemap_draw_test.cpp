// The tile-map catalogue, the five layouts and the drawing of cells and tiles.
#include "tilemap_fixture.h"

// Rows are 32 bytes apart even where fewer cells show, and "title" starts 7 bytes in: (5, 2) is 7
// + 64 + 5 = 76. Mode "4" stores four 32 x 32 quadrants of 1024 bytes one after another, so (40,
// 5) is column 8, row 5 of the second: 1024 + 160 + 8.
TEST(TileMapLayout, ModesAndCellOffsets) {
    struct Case {
        QString mode;
        int x, y;
        int64_t offset;
    } cases[] = {
        {"title", 0, 0, 7},   {"title", 5, 2, 76}, {"full", 5, 2, 69},
        {"screen", 5, 2, 69}, {"line", 7, 0, 7},   {"4", 40, 5, 1024 + 160 + 8},
        {"4", 33, 0, 1025},   {"4", 0, 32, 2048},  {"4", 63, 63, 3072 + 31 * 32 + 31},
    };
    const int64_t M = 0x1000;
    for (const auto& c : cases)
        EXPECT_EQ(tileMapCellOffset(c.mode, M, c.x, c.y), M + c.offset)
            << c.mode.toStdString() << " " << c.x << "," << c.y;

    // Modes match in any letter case, and an unknown word falls back to "screen". A canvas is 8
    // pixels per cell plus one: 20 x 18 cells give 161 x 145.
    struct Norm {
        const char* in;
        const char* mode;
        QSize canvas;
    } modes[] = {{"FULL", "full", {257, 257}}, {"Title", "title", {161, 145}},
                 {"line", "line", {161, 9}},   {"4", "4", {513, 513}},
                 {"0", "screen", {161, 145}},  {"banana", "screen", {161, 145}}};
    for (const auto& m : modes) {
        EXPECT_EQ(normalTileMapMode(m.in), m.mode) << m.in;
        EXPECT_EQ(tileMapCanvasSize(m.mode), m.canvas) << m.in;
    }
}

TEST_F(TileMapTest, ChooserListsTheCatalogueAndDrawsTheFirstMap) {
    load();
    // Starts from the other palette so that the check below can show that filling the list
    // switches to palette2.
    e.gfx.Tile_Palette = e.gfx.palette1;
    e.Fill_Tile_Map_List();
    // Entry 4 has no name key and is listed as "error", keeping its place so that later entries
    // keep their numbers.
    EXPECT_EQ(e.tilemap.names, QStringList({"Full map", "Title", "Versioned", "error", "Line"}));
    EXPECT_TRUE(e.tilemap.chooserEnabled);
    EXPECT_EQ(e.tilemap.current, 1);
    EXPECT_EQ(e.gfx.Tile_Palette, e.gfx.palette2);

    // The list is read from the file again on each fill. Without a total there are no entries, and
    // current goes back to 0, meaning none.
    writeConfig("[overworld]\n");
    e.Fill_Tile_Map_List();
    EXPECT_TRUE(e.tilemap.names.isEmpty());
    EXPECT_EQ(e.tilemap.current, 0);
}

TEST_F(TileMapTest, CellsComeFromTheirModesOffsets) {
    // Bytes are set before load(), which copies rom into the editor; later changes to rom would
    // not reach it.
    rom[size_t(MapA)] = 0x80;                     // full (0, 0)
    rom[size_t(MapA + 7)] = 0x81;                 // title (0, 0)
    rom[size_t(MapB + 1024 + 32 * 5 + 8)] = 0x82; // mode 4 (40, 5)
    rom[size_t(MapA + 32 + 3)] = 0x83;            // full (3, 1); not part of a line map
    load();
    e.Draw_Tile_Map(1);
    EXPECT_EQ(e.tilemap.Tile_Map_Mode, "full");
    EXPECT_EQ(e.tilemap.tilemap2.size(), QSize(257, 257));
    EXPECT_EQ(e.tilemap.cell(0, 0), 0x80);
    EXPECT_EQ(e.tilemap.cell(3, 1), 0x83);
    e.Draw_Tile_Map(2);
    EXPECT_EQ(e.tilemap.cell(0, 0), 0x81);
    e.Draw_Tile_Map(4);
    EXPECT_EQ(e.tilemap.cellsSize, 64);
    EXPECT_EQ(e.tilemap.cell(40, 5), 0x82);
    e.Draw_Tile_Map(5);
    EXPECT_EQ(e.tilemap.tilemap2.size(), QSize(161, 9));
    // A line map has one row, so (3, 1) reads 0 although the ROM holds 0x83 at that place.
    EXPECT_EQ(e.tilemap.cell(3, 1), 0x00);
    EXPECT_EQ(warnings(), 0);
}

TEST_F(TileMapTest, CellBytesNameSheetCells) {
    // Codes from 0x80 name tiles 0 to 127 and codes below 0x80 name tiles 128 to 255, so 0x85 is
    // tile 5 and 0x00 is tile 128.
    rom[size_t(MapA)] = 0x80;     // tile 0: colour 3, palette2 entry 0 (black)
    rom[size_t(MapA + 1)] = 0x00; // tile 128: colour 0, entry 3 (white)
    rom[size_t(MapA + 2)] = 0x85; // tile 5: low plane only, entry 2 (silver)
    load();
    e.Draw_Tile_Map(1);
    EXPECT_EQ(canvasCell(0, 0), e.gfx.palette2[0]);
    EXPECT_EQ(canvasCell(1, 0), e.gfx.palette2[3]);
    EXPECT_EQ(canvasCell(2, 0), e.gfx.palette2[2]);
    EXPECT_EQ(e.tilemap.tiles2.pixel(3, 3), e.gfx.palette2[0]);
    EXPECT_EQ(e.tilemap.tilemap2.pixel(256, 256), KeyGreen); // the extra pixel row and column
}

TEST_F(TileMapTest, VersionEntryReadsItsOwnKeysButTheEntrysPathKey) {
    rom[size_t(MapV)] = 0x85;
    // Both nodes get a path, so the visited flags tell which key was used: 3path=32 and not
    // 3-1path=41.
    setPath(32, 0, 0x100, {0x01, 0x00, 7});
    setPath(41, 0, 0x200, {0x01, 0x00, 8});
    load();
    // Version 1 selects the "3-1" keys for mode, map and tiles.
    e.game.Rom_Version = 1;
    e.Draw_Tile_Map(3);
    EXPECT_EQ(e.tilemap.Tile_Map_Mode, "full");
    EXPECT_EQ(e.tilemap.Tile_Map_Address, MapV);
    EXPECT_EQ(e.tilemap.cell(0, 0), 0x85);
    EXPECT_TRUE(e.tilemap.Path_Nodes[32].visited);
    EXPECT_FALSE(e.tilemap.Path_Nodes[41].visited);
}

TEST_F(TileMapTest, MapAndTilesPastTheRomEndAreLeftOutWithOneWarning) {
    // Only 100 map bytes and 10 tiles fit before the end of the ROM. Cell 100, at (4, 3) because 3
    // * 32 + 4 = 100, is the first one missing, and so is tile 10.
    writeConfig("[overworld]\ntotal=2\n1mode=full\n1map=" + QByteArray::number(RomSize - 100) +
                "\n1tiles=" + QByteArray::number(RomSize - 16 * 10) +
                "\n2mode=screen\n2map=-5\n2tiles=99999999999999\n");
    rom[size_t(RomSize - 100)] = 0x8A; // tile 10: past the end, so never drawn
    rom[size_t(RomSize - 99)] = 0x80;
    load();
    e.Draw_Tile_Map(1);
    // Missing cells and missing tiles share one warning per draw, rather than one for each.
    EXPECT_EQ(warnings(), 1);
    EXPECT_EQ(canvasCell(0, 0), KeyGreen);          // its tile lies past the end
    EXPECT_EQ(canvasCell(1, 0), e.gfx.palette2[3]); // tile 0 of that set: all colour 0
    EXPECT_EQ(canvasCell(4, 3), KeyGreen);          // cell 100: past the end
    EXPECT_TRUE(e.log.text().contains("cells of the map"));
    EXPECT_TRUE(e.log.text().contains("tiles of the set"));
    // A negative and a far too large offset must both be survived, adding just one more warning to
    // the count.
    e.Draw_Tile_Map(2); // offsets no ROM has
    EXPECT_EQ(warnings(), 2);
}
