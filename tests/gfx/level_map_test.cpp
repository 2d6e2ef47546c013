#include "gfx/level_fixture.h"
#include "gfx/placeholders.h"
#include "gfx/raster.h"

namespace {

constexpr QRgb Red = 0xFFFF0000, Blue = 0xFF0000FF;

class LevelMap : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        makeTumbo();
        game().CL = 0;
        // Each block of the picker one colour of its own.
        for (int b = 0; b < 128; ++b)
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 16; ++x)
                    ed->gfx.Blocks1.setPixel(16 * (b % 16) + x, 16 * (b / 16) + y, blockColour(b));
        game().Levels[0].Map_Data.assign(Map_Size, 0);
    }
    static QRgb blockColour(int b) { return qRgb(2 * b, 255 - b, 100); }
    Bytes& map() { return game().Levels[0].Map_Data; }
    const QImage& layer(int n) const { return ed->gfx.mapLayer(n); }
};

} // namespace

TEST_F(LevelMap, CellsCopyTheirBlock) {
    map()[2 * 256 + 3] = 0x21;
    map()[47 * 256 + 255] = 0x7F;
    map()[0] = 0x90; // no picture for 128-255
    ed->Draw_Level_Map(0);
    EXPECT_EQ(layer(1).copy(48, 32, 16, 16), ed->gfx.Blocks1.copy(16, 32, 16, 16));
    EXPECT_EQ(layer(1).pixel(4095, 767), blockColour(0x7F));
    EXPECT_EQ(layer(1).copy(0, 0, 16, 16), unknownBlockImage());
    EXPECT_EQ(countLog("Displaying: Tile Map 0"), 1);

    // One cell redrawn after an edit.
    map()[2 * 256 + 3] = 5;
    ed->Draw_Map_Block(3, 2);
    EXPECT_EQ(layer(1).pixel(50, 40), blockColour(5));
}

// The block layer is drawn when first read, but must show the map and the
// blocks as they were when the map was drawn, whatever changed since.
TEST_F(LevelMap, LaterChangesDoNotLeakIntoTheDrawnMap) {
    map()[0] = 4;
    ed->Draw_Level_Map(0);
    ed->Compose_Map_View();
    map()[0] = 9;                                         // an edit not yet redrawn
    fillRect(ed->gfx.Blocks1, QRect(64, 0, 16, 16), Red); // block 4 repainted
    ed->Draw_Map_Block(1, 0);                             // another cell redrawn
    EXPECT_EQ(layer(1).pixel(3, 3), blockColour(4));
    EXPECT_EQ(layer(0).pixel(3, 3), blockColour(4));
    EXPECT_EQ(layer(1).pixel(19, 3), blockColour(0));

    // A band composed straight from the waiting map agrees as well.
    ed->Draw_Level_Map(0);
    map()[0] = 4;
    ed->Compose_Map_View();
    QImage band(4096, 64, QImage::Format_RGB32);
    ed->gfx.composeRows(band, 0);
    EXPECT_EQ(band.pixel(3, 3), blockColour(9));
    EXPECT_EQ(layer(1).pixel(3, 3), blockColour(9));
}

TEST_F(LevelMap, ComposeStacksBordersOverSpritesOverBlocks) {
    map()[0] = 7;
    ed->Draw_Level_Map(0);
    QImage sprite(32, 32, QImage::Format_RGB32);
    sprite.fill(KeyWhite);
    sprite.setPixel(1, 1, Blue);
    sprite.setPixel(2, 2, Blue);
    ed->gfx.copyToLayer(2, QPoint(0, 0), sprite, sprite.rect());
    ed->gfx.Layer_Line(3, 0, 2, 10, 2); // red, through (2, 2)

    ed->options.displaySprites = ed->options.borders = true;
    ed->Compose_Map_View();
    EXPECT_EQ(layer(0).pixel(0, 0), blockColour(7)); // white sprite pixel: transparent
    EXPECT_EQ(layer(0).pixel(1, 1), Blue);
    EXPECT_EQ(layer(0).pixel(2, 2), Red);

    ed->options.displaySprites = ed->options.borders = false;
    ed->Compose_Map_View();
    EXPECT_EQ(layer(0).pixel(1, 1), blockColour(7));
    EXPECT_EQ(layer(0).pixel(2, 2), blockColour(7));
}

TEST_F(LevelMap, ViewAndMinimap) {
    for (int x = 0; x < 256; ++x)
        map()[size_t(5 * 256 + x)] = uint8_t(x % 128);
    ed->Draw_Level_Map(0);
    ed->Compose_Map_View();
    ed->Draw_Minimap();
    EXPECT_EQ(ed->gfx.minimap.pixel(9, 5),
              blockColour(9)); // one-colour blocks average to themselves
    EXPECT_EQ(ed->gfx.minimap.pixel(200, 5), blockColour(200 % 128));

    ed->edit.view.setZoom(16);
    EXPECT_EQ(ed->mapViewSize(), QSize(4096, 768));
    EXPECT_EQ(ed->renderMapView(QRect(100, 70, 300, 40)), layer(0).copy(100, 70, 300, 40));
    ed->edit.view.setZoom(1);
    EXPECT_EQ(ed->mapViewSize(), QSize(256, 48));
    EXPECT_EQ(ed->renderMapView(QRect(0, 0, 256, 48)).pixel(9, 5), blockColour(9));

    // A cell redrawn by itself reaches the next minimap.
    map()[5 * 256 + 9] = 3;
    ed->Draw_Map_Block(9, 5);
    ed->Draw_Minimap();
    EXPECT_EQ(ed->gfx.minimap.pixel(9, 5), blockColour(3));
    EXPECT_EQ(ed->gfx.minimap.pixel(10, 5), blockColour(10));

    // Cells drawn by other means: the minimap of those cells reads layer 1,
    // and later whole minimaps keep them.
    fillRect(ed->gfx.blockLayer(), QRect(16 * 20, 16 * 5, 32, 16), Red);
    ed->Draw_Minimap(QRect(20, 5, 2, 1));
    ed->Draw_Minimap();
    EXPECT_EQ(ed->gfx.minimap.pixel(20, 5), Red);
    EXPECT_EQ(ed->gfx.minimap.pixel(21, 5), Red);
    EXPECT_EQ(ed->gfx.minimap.pixel(22, 5), blockColour(22));
}
