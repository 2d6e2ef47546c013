#include "gfx/level_fixture.h"
#include "gfx/placeholders.h"

namespace {

constexpr QRgb Black = 0xFF000000, Grey = 0xFF808080, Silver = 0xFFC0C0C0, White = 0xFFFFFFFF;
constexpr int64_t LevelTiles = 0x40000; // file offset of level 0's own tiles in these tests
constexpr int64_t Common = 0x1EA00;

class TileSheet : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        makeTumbo();
        game().CL = 0;
        ed->Apply_Level_Palette();
    }
    void drawSheet() { ed->Draw_Tile_Set(int32_t(LevelTiles + 1), ed->Common_Tiles()); }
    QRgb cellPixel(int position, int x = 0, int y = 0) const {
        return ed->gfx.Tiles1.pixel(8 * (position % 16) + x, 8 * (position / 16) + y);
    }
};

} // namespace

// Level tile t lands on sheet position 160 + t; the tile's bit planes pick
// the palette entry and decide whether it counts as one solid colour.
TEST_F(TileSheet, BitPlanesAndSolidTiles) {
    struct Case {
        uint8_t low, high;
        QRgb left, rest;
        bool solid;
    } cases[] = {
        {0x00, 0x00, White, White, true},   // entry 3
        {0xFF, 0xFF, Black, Black, true},   // entry 0
        {0xFF, 0x00, Silver, Silver, true}, // entry 2
        {0x80, 0x00, Silver, White, false}, // leftmost pixel entry 2, the others entry 3
    };
    for (int t = 0; t < 4; ++t)
        putTile(LevelTiles + 16 * t, cases[t].low, cases[t].high);
    // Tile 4: every row plain, but row 1 differs from row 0.
    rom()[size_t(LevelTiles + 16 * 4 + 2)] = 0xFF;
    rom()[size_t(LevelTiles + 16 * 4 + 3)] = 0xFF;
    drawSheet();
    for (int t = 0; t < 4; ++t) {
        EXPECT_EQ(cellPixel(160 + t, 0, 0), cases[t].left) << t;
        EXPECT_EQ(cellPixel(160 + t, 7, 7), cases[t].rest) << t;
        EXPECT_EQ(ed->gfx.Solid_Tile[size_t(160 + t)], cases[t].solid) << t;
    }
    EXPECT_FALSE(ed->gfx.Solid_Tile[164]);
    EXPECT_EQ(cellPixel(164, 0, 1), Black);
}

TEST_F(TileSheet, PaletteByteMapsColoursToSwatches) {
    struct Case {
        uint8_t byte;
        Palette4 want; // Tile_Palette entries 0..3 (Game Boy colours 3..0)
    } cases[] = {
        {0xE4, {Black, Grey, Silver, White}},
        {0x1B, {White, Silver, Grey, Black}},
    };
    for (const auto& c : cases) {
        setHeader(0, 16, c.byte);
        ed->Apply_Level_Palette();
        EXPECT_EQ(ed->gfx.Tile_Palette, c.want) << int(c.byte);
    }
}

TEST_F(TileSheet, CommonGroupFollowsThePaletteByte) {
    // Tiles 168 and 223 of the common area black, their neighbours white.
    putTile(Common + 16 * 168, 0xFF, 0xFF);
    putTile(Common + 16 * 223, 0xFF, 0xFF);
    setHeader(0, 16, 0x93);
    drawSheet();
    EXPECT_EQ(cellPixel(104), Black);
    EXPECT_EQ(cellPixel(159), Black);
    EXPECT_EQ(cellPixel(105), White);
    EXPECT_EQ(countLog("weird palette header"), 0);

    setHeader(0, 16, 0x55); // unknown: group 2, one message per common cell
    drawSheet();
    EXPECT_EQ(cellPixel(104), White);
    EXPECT_EQ(countLog("weird palette header: '85'"), 56);
}

TEST_F(TileSheet, UndrawnCellsKeepTheirPixels) {
    ed->gfx.Tiles1.fill(Grey);
    drawSheet();
    EXPECT_EQ(cellPixel(48), Grey); // Tumbo 2 positions 48-103 are never drawn
    EXPECT_EQ(cellPixel(103), Grey);
    EXPECT_EQ(cellPixel(47), White);

    // Vargo: only level 0 draws positions 160-255.
    game().Game_Name = "Vargo";
    game().CL = 2;
    putTile(LevelTiles, 0xFF, 0xFF);
    drawSheet();
    EXPECT_EQ(cellPixel(160), White);
    EXPECT_EQ(cellPixel(0), White); // left from the Tumbo drawing
    game().CL = 0;
    drawSheet();
    EXPECT_EQ(cellPixel(160), Black);
}

TEST_F(TileSheet, PlaceholdersWithoutATileSet) {
    ed->options.useTileSet = false;
    ed->gfx.Solid_Tile.fill(true);
    drawSheet();
    EXPECT_EQ(cellPixel(127), White);
    EXPECT_EQ(cellPixel(9), qRgb(32, 32, 0));
    EXPECT_EQ(cellPixel(255), qRgb(224, 224, 224));
    EXPECT_TRUE(ed->gfx.Solid_Tile[5]); // left alone

    ed->options.useTileSet = true;
    ed->Draw_Tile_Set(-1, ed->Common_Tiles()); // no tile set configured
    EXPECT_EQ(cellPixel(127), White);
    EXPECT_EQ(cellPixel(9), placeholderTileColour(9));
}

TEST_F(TileSheet, TilesPastTheRomEndAreRefusedWithOneMessage) {
    putTile(0x6F000, 0xFF, 0xFF);
    ed->Draw_Tile_Set(int32_t(rom().size()) - 100, ed->Common_Tiles());
    EXPECT_EQ(cellPixel(0), Black); // the rest still draws
    EXPECT_EQ(countLog("lie past the end of the ROM"), 1);
}

TEST_F(TileSheet, PickerFollowsAPressedDrag) {
    ed->Tile_Picker_Mouse(20, 30, 2); // move without a press
    EXPECT_EQ(ed->gfx.tileSelection, QPoint(0, 0));
    ed->Tile_Picker_Mouse(20, 30, 1);
    EXPECT_EQ(ed->gfx.tileSelection, QPoint(16, 24));
    ed->Tile_Picker_Mouse(127, 3, 2);
    EXPECT_EQ(ed->gfx.tileSelection, QPoint(120, 0));
    ed->Tile_Picker_Mouse(128, 3, 2); // outside the sheet
    EXPECT_EQ(ed->gfx.tileSelection, QPoint(120, 0));
    ed->Tile_Picker_Mouse(50, 50, 3); // release: stays
    EXPECT_EQ(ed->gfx.tileSelection, QPoint(120, 0));
}

TEST_F(TileSheet, SwatchClickRecoloursTheLevel) {
    for (auto& level : game().Levels)
        level.Map_Data.assign(Map_Size, 0);
    putTile(LevelTiles, 0xFF, 0xFF); // colour 3: palette entry 0
    writeIni(QByteArray("[tiles]\nlevel0map=") + QByteArray::number(LevelTiles + 1) +
             "\nlevel1map=" + QByteArray::number(LevelTiles + 1) + "\n");
    ed->Load_Level(0, 1);
    ASSERT_EQ(cellPixel(160), Black);
    setHeader(0, 16, 0x1B); // the level's own mapping is not applied again
    const QRgb red = qRgb(255, 0, 0);
    ed->setSwatch(1, 0, red);
    EXPECT_EQ(ed->gfx.palette1[0], red);
    EXPECT_EQ(ed->gfx.Tile_Palette[0], red);
    EXPECT_EQ(cellPixel(160), red);
    // The next level chosen maps its colours through the new swatch.
    ed->Load_Level(1, 1);
    EXPECT_EQ(ed->gfx.Tile_Palette[0], red);
    EXPECT_EQ(cellPixel(160), red);
}
