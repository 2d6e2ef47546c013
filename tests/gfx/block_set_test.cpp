#include "gfx/level_fixture.h"
#include "gfx/placeholders.h"

namespace {

constexpr QRgb Black = 0xFF000000, Grey = 0xFF808080, Silver = 0xFFC0C0C0, White = 0xFFFFFFFF;
constexpr QRgb Blue = 0xFF0000FF, Red = 0xFFFF0000, Yellow = 0xFFFFFF00;
constexpr int64_t BlockData = 0x1C000;

class BlockSet : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        makeTumbo();
        game().CL = 0;
        ed->Apply_Level_Palette();
        ed->options.smartHidden = false;
        // A sheet where every cell has its own colour, so copies can be traced.
        for (int p = 0; p < 256; ++p)
            ed->gfx.Tiles1.setPixel(8 * (p % 16), 8 * (p / 16), qRgb(p, 255 - p, 7));
    }
    QRgb sheetColour(int position) const { return qRgb(position, 255 - position, 7); }
    void setBlock(int block, uint8_t tl, uint8_t tr, uint8_t bl, uint8_t br) {
        uint8_t* b = rom().data() + BlockData + 4 * block;
        b[0] = tl, b[1] = tr, b[2] = bl, b[3] = br;
    }
    void drawBlocks() { ed->Draw_Block_Set(0, 0x1C000); }
    QRgb quarter(int block, int x, int y) const {
        return ed->gfx.Blocks1.pixel(16 * (block % 16) + 8 * x, 16 * (block / 16) + 8 * y);
    }
    // special-blocks picture: block 0's overlay is a red square with a green
    // (transparent) corner; keys and shade colours per block as given.
    QImage specialPicture() {
        QImage pic(320, 128, QImage::Format_RGB32);
        pic.fill(KeyGreen);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                pic.setPixel(x, y, x < 4 && y < 4 ? KeyGreen : Red);
        return pic;
    }
};

} // namespace

TEST_F(BlockSet, TileCodesPickSheetCells) {
    setBlock(0, 0x80, 0x81, 0x90, 0x91); // the four top-left cells, in place
    setBlock(1, 0x00, 0x7F, 0xFF, 0x20);
    drawBlocks();
    EXPECT_EQ(quarter(0, 0, 0), sheetColour(0));
    EXPECT_EQ(quarter(0, 1, 0), sheetColour(1));
    EXPECT_EQ(quarter(0, 0, 1), sheetColour(16));
    EXPECT_EQ(quarter(0, 1, 1), sheetColour(17));
    EXPECT_EQ(quarter(1, 0, 0), sheetColour(128)); // code 0x00: row 8, column 0
    EXPECT_EQ(quarter(1, 1, 0), sheetColour(255)); // code 0x7F
    EXPECT_EQ(quarter(1, 0, 1), sheetColour(127));
    EXPECT_EQ(quarter(1, 1, 1), sheetColour(160));
    EXPECT_EQ(ed->gfx.Blocks2, ed->gfx.Blocks1);
    EXPECT_EQ(game().Levels[0].Block_Data.size(), 512u);
}

TEST_F(BlockSet, HiddenBlocksAndTypeKeys) {
    QImage pic = specialPicture();
    // Block 1 also all solid but keyed blue: colourised instead of overlaid.
    // Block 2 keyed red: overlaid though not solid. Block 3 keyed yellow:
    // colourised. Shade colours: shade 0 (white) of block 1 becomes blue.
    for (int b = 0; b < 4; ++b)
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                pic.setPixel(16 * b + x, y, Red);
    pic.setPixel(0, 0, KeyGreen);
    pic.setPixel(256 + 1, 4, Blue);
    pic.setPixel(256 + 1, 0, Blue);
    pic.setPixel(256 + 2, 4, Red);
    pic.setPixel(256 + 3, 4, Yellow);
    pic.setPixel(256 + 3, 3, Grey); // shade 3 (black and unmatched) of block 3
    savePicture(pic, "special.png");
    writeIni("[config]\nblocks=special.png\n");
    ed->options.smartHidden = true;

    // White tiles at sheet positions 0 and 1 (codes 0x80, 0x81), flagged solid.
    for (int p : {0, 1}) {
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                ed->gfx.Tiles1.setPixel(8 * p + x, y, White);
        ed->gfx.Solid_Tile[size_t(p)] = true;
    }
    setBlock(0, 0x80, 0x80, 0x80, 0x80);
    setBlock(1, 0x81, 0x81, 0x81, 0x81);
    setBlock(2, 0x82, 0x82, 0x82, 0x82);
    setBlock(3, 0x83, 0x83, 0x83, 0x83);
    drawBlocks();
    EXPECT_EQ(ed->gfx.Blocks1.pixel(0, 0), White);     // overlay's green pixel is transparent
    EXPECT_EQ(ed->gfx.Blocks1.pixel(5, 5), Red);       // solid block 0 overlaid, key green
    EXPECT_EQ(ed->gfx.Blocks1.pixel(16 + 3, 3), Blue); // block 1 colourised
    EXPECT_EQ(ed->gfx.Blocks1.pixel(32 + 3, 3), Red);  // block 2 overlaid by key
    EXPECT_EQ(ed->gfx.Blocks1.pixel(48, 0), Grey);     // block 3: unmatched colour -> shade 3
    EXPECT_EQ(ed->gfx.Blocks1.pixel(48 + 9, 9), Grey);

    // Smart off: plain tiles, and the picture is not read again.
    ed->options.smartHidden = false;
    ed->gfx.special_blocks1 = QImage();
    game().Levels[0].Block_Data.clear();
    drawBlocks();
    EXPECT_EQ(ed->gfx.Blocks1.pixel(5, 5), White);
    EXPECT_TRUE(ed->gfx.special_blocks1.isNull());
}

TEST_F(BlockSet, TypeGuessShowsThePicture) {
    QImage pic = specialPicture();
    pic.setPixel(255, 127, Blue);
    savePicture(pic, "special.png");
    writeIni("[config]\nblocks=special.png\n");
    ed->options.typeGuess = true;
    ed->gfx.Blocks2.fill(Grey);
    drawBlocks();
    EXPECT_EQ(ed->gfx.Blocks1.pixel(5, 5), Red);
    EXPECT_EQ(ed->gfx.Blocks1.pixel(255, 127), Blue);
    EXPECT_EQ(ed->gfx.Blocks2.pixel(5, 5), Grey); // the bar is left alone
    EXPECT_TRUE(game().Levels[0].Block_Data.empty());
}

TEST_F(BlockSet, MissingPictureWarnsOnceAndDrawsPlainBlocks) {
    writeIni("[config]\nblocks=nowhere.png\n");
    ed->options.smartHidden = true;
    setBlock(0, 0x80, 0x80, 0x80, 0x80);
    ed->gfx.Solid_Tile[0] = true;
    drawBlocks();
    drawBlocks();
    ed->options.typeGuess = true;
    drawBlocks();
    EXPECT_EQ(countLog("nowhere.png"), 1);
    EXPECT_EQ(quarter(0, 0, 0), sheetColour(0));
}

TEST_F(BlockSet, PlaceholdersAndBadBlockData) {
    ed->options.useBlockData = false;
    drawBlocks();
    EXPECT_EQ(quarter(96, 0, 0), White);
    EXPECT_EQ(quarter(37, 1, 1), placeholderBlockColour(37));
    EXPECT_EQ(ed->gfx.Blocks2, ed->gfx.Blocks1);
    EXPECT_TRUE(game().Levels[0].Block_Data.empty());

    // Block data past the end of the ROM: refused, placeholders, nothing stored.
    ed->options.useBlockData = true;
    game().Levels[0].Block_Index = 0x7FFF;
    ed->Draw_Block_Set(0x7FFF, 0x1C000);
    EXPECT_EQ(countLog("lies past the end of the ROM"), 1);
    EXPECT_TRUE(game().Levels[0].Block_Data.empty());
    EXPECT_EQ(quarter(96, 0, 0), White);
}

TEST_F(BlockSet, ChoosingABlock) {
    drawBlocks();
    ed->Block_Picker_Mouse(85, 40, 1, 1);
    EXPECT_EQ(ed->edit.Selected_Block, 37);
    EXPECT_EQ(ed->gfx.blockSelection, QPoint(80, 32));
    ed->Block_Picker_Mouse(300, 40, 1, 2); // outside: nothing
    EXPECT_EQ(ed->edit.Selected_Block, 37);
    ed->Block_Picker_Mouse(3, 3, 1, 3); // release selects nothing
    EXPECT_EQ(ed->edit.Selected_Block, 37);
    EXPECT_TRUE(ed->gfx.blockSelectionVisible);
}

TEST_F(BlockSet, PaintingATileIntoABlock) {
    drawBlocks();
    ed->gfx.tileSelection = QPoint(24, 72); // column 3, row 9: position 147, code 0x13
    ed->Block_Picker_Mouse(27, 9, 2, 1);
    EXPECT_EQ(game().Levels[0].Block_Data[7], 0x13); // block 1, bottom-right quarter
    EXPECT_EQ(quarter(1, 1, 1), sheetColour(147));
    ed->Block_Picker_Mouse(2, 2, 2, 2); // drag on: top-left of block 0
    EXPECT_EQ(game().Levels[0].Block_Data[0], 0x13);

    // The undo layer can take over each paint.
    std::vector<std::pair<int, int>> seen;
    ed->paintBlockTile = [&](int index, uint8_t code) { seen.push_back({index, code}); };
    ed->Block_Picker_Mouse(250, 120, 2, 2);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], std::make_pair(4 * 127 + 3, 0x13));
    ed->Block_Picker_Mouse(250, 120, 2, 3);

    // Set_Block_Tile returns the code it replaced.
    EXPECT_EQ(ed->Set_Block_Tile(7, 0x80), 0x13);
    EXPECT_EQ(quarter(1, 1, 1), sheetColour(0));
}

TEST_F(BlockSet, NoPaintWithoutBlockData) {
    ed->options.useBlockData = false;
    drawBlocks();
    ed->Block_Picker_Mouse(27, 9, 2, 1);
    EXPECT_TRUE(game().Levels[0].Block_Data.empty());
}

TEST_F(BlockSet, WithoutHeadersBlockDataFollowsTheLevelNumber) {
    makeVargo();
    game().CL = 2;
    rom()[0x2C60A + 256 * 2] = 0x91;
    ed->Block_Picker_Mouse(0, 0, 1, 3); // the release redraws from the level's own place
    ASSERT_EQ(game().Levels[2].Block_Data.size(), 512u);
    EXPECT_EQ(game().Levels[2].Block_Data[0], 0x91);
}
