#include "gfx/level_fixture.h"
#include "objects/borders.h"

TEST(BorderPress, EdgesNearThePress) {
    struct Case {
        int px, py, screen;
        uint8_t mask;
    } cases[] = {
        {384, 20, 1, 0x04},    {300, 20, 1, 0x06}, {10, 250, 0, 0x0A}, {128, 128, 0, 0x00},
        {4095, 767, 47, 0x09}, {-1, 5, -1, 0},     {4096, 5, -1, 0},
    };
    for (const auto& c : cases) {
        const BorderPress p = borderPress(c.px, c.py);
        EXPECT_EQ(p.screen, c.screen) << c.px << "," << c.py;
        EXPECT_EQ(p.mask, c.mask) << c.px << "," << c.py;
    }
}

// The rule both the patch-file and the Tiled import apply: a value above 15
// is refused unless the level holds it already at that screen.
TEST(BorderValues, NewValuesAbove15AreRefused) {
    const struct {
        Bytes borders, current;
        QStringList problems;
    } cases[] = {
        {{0, 15, 16}, {0, 0, 0}, {"screen (2, 0): border 16 is out of range 0 to 15"}},
        {{255, 3}, {255, 3}, {}},
        {Bytes(48, 7), {}, {}},
        {[] {
             Bytes b(48, 0);
             b[17] = 200;
             return b;
         }(),
         {},
         {"screen (1, 1): border 200 is out of range 0 to 15"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(borderValueProblems(c.borders, c.current), c.problems);
}

namespace {

constexpr QRgb Grey = 0xFF808080;
constexpr QRgb Icons[4] = {0xFF100000, 0xFF200000, 0xFF300000, 0xFF400000}; // bottom top left right

class Borders : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        makeTumbo(1);
        game().CL = 0;
        game().Levels[0].Border_Data.assign(48, 0);
        game().Levels[0].Warp_Data.assign(48, 0);
        QImage special(320, 128, QImage::Format_RGB32);
        special.fill(KeyGreen);
        for (int j = 0; j < 4; ++j)
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 16; ++x)
                    special.setPixel(272 + x, 16 * j + y, Icons[j]);
        ed->gfx.special_blocks1 = special;
    }
    QRgb px(int x, int y) { return layerPixel(3, x, y); }
    Bytes& borders() { return game().Levels[0].Border_Data; }
};

} // namespace

TEST_F(Borders, EdgesIconsAndWarnings) {
    borders()[0] = 0x0F;  // screen (0, 0): all four
    borders()[1] = 0x10;  // screen (1, 0): all four, and a warning
    borders()[33] = 0x09; // screen (1, 2): bottom and right
    ed->Draw_Borders(0);
    EXPECT_EQ(px(128, 0), Border_Pen); // the line is drawn over the top icon
    EXPECT_EQ(px(130, 5), Icons[1]);
    EXPECT_EQ(px(10, 0), Border_Pen);
    EXPECT_EQ(px(0, 10), Border_Pen);
    EXPECT_EQ(px(140, 250), Icons[0]);
    EXPECT_EQ(px(3, 130), Icons[2]);
    EXPECT_EQ(px(256 + 250, 130), Icons[3]);
    EXPECT_EQ(px(256 + 100, 0), Border_Pen);
    EXPECT_EQ(px(100, 100), KeyWhite);
    EXPECT_EQ(countLog("Weird border data"), 1);

    // Screen (1, 2): its bottom line would lie at y = 768, outside; the icon shows.
    EXPECT_EQ(px(256 + 130, 512 + 245), Icons[0]);
    EXPECT_EQ(px(512, 600), Border_Pen);    // right edge: x = 512
    EXPECT_EQ(px(256 + 10, 512), KeyWhite); // no top edge
}

TEST_F(Borders, WarpOutlineIsBlueAndDrawnLast) {
    game().Levels[0].Warp_Data[2] = 5; // screen (2, 0), no border bits
    borders()[1] = 0x01;               // screen 1's right edge is screen 2's left
    ed->Draw_Borders(0);
    EXPECT_EQ(px(512, 50), Warp_Pen);
    EXPECT_EQ(px(600, 0), Warp_Pen);
    EXPECT_EQ(px(767, 5), KeyWhite); // the top line ends before x = 768
    EXPECT_EQ(ed->gfx.layerPen[3], Border_Pen);
}

TEST_F(Borders, ShortTablesCountMissingBytesAsZero) {
    borders().assign(2, 0x04);
    game().Levels[0].Warp_Data.clear();
    ed->Draw_Borders(0);
    EXPECT_EQ(px(256 + 10, 0), Border_Pen);
    EXPECT_EQ(px(2 * 256 + 10, 0), KeyWhite);
    ed->Toggle_Screen_Border(40 * 16, 600); // screen 34, bottom... middle: nothing flips
    ASSERT_EQ(borders().size(), 48u);
    EXPECT_EQ(borders()[1], 0x04);
}

TEST_F(Borders, PressesFlipEdges) {
    int composed = 0;
    QObject::connect(ed.get(), &Editor::viewComposed, [&] { ++composed; });
    ed->Toggle_Screen_Border(300, 20);
    EXPECT_EQ(borders()[1], 0x06);
    EXPECT_EQ(px(300, 0), Border_Pen);
    ed->Toggle_Screen_Border(128, 128); // the middle: unchanged, still redrawn
    ed->Toggle_Screen_Border(300, 20);  // twice: restored
    EXPECT_EQ(borders()[1], 0x00);
    EXPECT_EQ(px(300, 0), KeyWhite);
    EXPECT_EQ(composed, 3);
}
