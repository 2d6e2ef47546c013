// Painting tile pixels on the demo level: the tile's bytes in the ROM image,
// the sheet drawn from them, one undo step a drag, and the build's output.
#include "support/demo_fixture.h"
#include "workspace/editor.h"

#include <QFile>

namespace {

class TileEditing : public DemoTest {
protected:
    void SetUp() override {
        DemoTest::SetUp();
        e = demo.makeEditor();
        e->writeAutoload = false;
        e->Load_ROM(demo.romPath("Tumbo 2"));
        ASSERT_EQ(e->game.CL, 0);
    }
    void choose(int position) {
        e->gfx.tileSelection = QPoint(8 * (position % 16), 8 * (position / 16));
    }
    void drag(const std::vector<QPointF>& pixels, Qt::MouseButton button = Qt::LeftButton) {
        e->tileEditor.mouse(MousePhase::Press, button, pixels.front());
        for (size_t i = 1; i < pixels.size(); ++i)
            e->tileEditor.mouse(MousePhase::Move, button, pixels[i]);
        e->tileEditor.mouse(MousePhase::Release, button, pixels.back());
    }
    Bytes tileBytes(const Bytes& rom, int64_t at) const {
        return Bytes(rom.begin() + at, rom.begin() + at + 16);
    }
    QRgb sheetPixel(int position, int x, int y) const {
        return e->gfx.Tiles1.pixel(8 * (position % 16) + x, 8 * (position / 16) + y);
    }
    std::unique_ptr<Editor> e;
};

} // namespace

TEST_F(TileEditing, PaintedPixelsComeBackFromTheBuildAndUndoRestoresThem) {
    const int position = 170; // one of the level's own tiles
    choose(position);
    const int64_t at = e->tileEditor.tileOffset();
    ASSERT_GE(at, 0);
    const Bytes loaded = e->game.Rom_Image;
    const QImage sheet = e->gfx.Tiles1;
    const int steps = e->undo.count();

    // A pixel of row 5 that is not darkest made so, then (4, 5) and (7, 0)
    // lightest in one drag.
    int dark = 0;
    while (dark < 8 && e->tileEditor.shadeAt(dark, 5) == 3)
        ++dark;
    ASSERT_TRUE(dark < 8 && dark != 4) << "the demo tile has lighter pixels on row 5";
    e->tileEditor.setPen(3);
    drag({{double(dark), 5}});
    e->tileEditor.setPen(0);
    drag({{4, 5}, {7, 0}, {7, 0}});
    EXPECT_EQ(e->undo.count(), steps + 2);
    EXPECT_EQ(e->undo.text(e->undo.count() - 1), "Paint Tile");
    for (auto [x, y, shade] : {std::tuple{dark, 5, 3}, {4, 5, 0}, {7, 0, 0}}) {
        EXPECT_EQ(e->tileEditor.shadeAt(x, y), shade) << x << "," << y;
        EXPECT_EQ(sheetPixel(position, x, y), e->levelView.palette()[size_t(shade)]);
    }
    // Bit 7 - x of the row's two bytes: shade 3 is 00, shade 0 is 11.
    Bytes expected = tileBytes(loaded, at);
    const uint8_t darkBit = uint8_t(0x80 >> dark);
    expected[10] &= ~darkBit, expected[11] &= ~darkBit;
    expected[10] |= 0x08, expected[11] |= 0x08;
    expected[0] |= 0x01, expected[1] |= 0x01;
    EXPECT_EQ(tileBytes(e->game.Rom_Image, at), expected);

    PatchOutputs o;
    o.rom = demo.path() + "/out.gb";
    ASSERT_TRUE(e->Patch_Rom(o));
    QFile f(o.rom);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const Bytes built = toBytes(f.readAll());
    EXPECT_EQ(tileBytes(built, at), expected);

    e->undo.undo();
    e->undo.undo();
    EXPECT_EQ(tileBytes(e->game.Rom_Image, at), tileBytes(loaded, at));
    EXPECT_EQ(e->gfx.Tiles1, sheet);
}

// The right button takes the shade under it as the pen, and paints nothing.
TEST_F(TileEditing, RightButtonTakesTheShade) {
    choose(170);
    const int64_t at = e->tileEditor.tileOffset();
    ASSERT_GE(at, 0);
    const Bytes before = tileBytes(e->game.Rom_Image, at);
    for (int x = 0; x < 8; ++x) {
        const int shade = e->tileEditor.shadeAt(x, 2);
        drag({{double(x), 2}}, Qt::RightButton);
        EXPECT_EQ(e->tileEditor.pen(), shade) << x;
    }
    EXPECT_EQ(tileBytes(e->game.Rom_Image, at), before);
}

// Where the sheet shows no ROM tile (placeholders, an empty position) or the
// mouse is off the tile, nothing is painted and no step is made.
TEST_F(TileEditing, NothingToPaintMakesNoStep) {
    const int steps = e->undo.count();
    choose(60); // between the editor's tiles and the common group: no tile there
    EXPECT_EQ(e->tileEditor.tileOffset(), -1);
    EXPECT_EQ(e->tileEditor.shadeAt(0, 0), -1);
    drag({{1, 1}});
    choose(170);
    drag({{8, 0}, {-1, 3}, {2, 8}});
    EXPECT_EQ(e->undo.count(), steps);
}
