// The Level tab on the demo ROM: the canvas, the pickers, swatches and settings.
#include "ui/outline_shape.h"
#include "ui/picker_box.h"
#include "ui_fixture.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTabWidget>

namespace {

// Drives the main window on the demo ROM with simulated clicks and compares what the widgets show
// with what the editor holds. A test turns to the page it needs, acts on a picker, tool or swatch,
// then reads the outcome both from the editor's data and from a widget's position, text or colour.
// Widgets are found by object name, so renaming one in the UI breaks the lookups here.
class LevelTab : public MainWindowTest {
protected:
    // A fatal failure inside a helper ends only that helper. The wrapper makes it fatal here too,
    // and GoogleTest then skips the test body.
    void SetUp() override {
        MainWindowTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(startOnLevelTab());
    }
    // The zero wait runs pending events, so the page's layout can follow the switch before
    // geometry is read or a click is sent.
    void showPage(int index) {
        control<QTabWidget>("SSTab1")->setCurrentIndex(index);
        QTest::qWait(0);
    }
};

} // namespace

TEST_F(LevelTab, CanvasShowsTheComposedViewWhereItIsExposed) {
    showPage(0);
    auto* canvas = control<QWidget>("TileMap1");
    // 256 by 48 blocks at 16 pixels, plus one pixel on each side: 4098 by 770.
    EXPECT_EQ(canvas->size(), QSize(256 * 16 + 2, 48 * 16 + 2));
    auto* viewport = control<QWidget>("Picture2");
    // Taken from the viewport and mapped back, the sample stays on an exposed part of the canvas
    // wherever the map is scrolled.
    const QPoint inCanvas = canvas->mapFrom(viewport, QPoint(viewport->width() / 2, 10));
    const QImage shown = canvas->grab(QRect(inCanvas, QSize(8, 8))).toImage();
    // The map starts at canvas pixel (1, 1).
    const QImage expected = editor->renderMapView(QRect(inCanvas - QPoint(1, 1), QSize(8, 8)));
    EXPECT_EQ(shown.convertToFormat(QImage::Format_RGB32), expected);
}

TEST_F(LevelTab, SettingsOfTheLevel) {
    const LevelSettings& s = editor->levelSettings;
    EXPECT_EQ(control<QLineEdit>("Text1_2")->text(), QString::number(s.mapBank));
    EXPECT_EQ(control<QLineEdit>("Text1_3")->text(), QString::number(s.subBank));
    EXPECT_EQ(control<QLineEdit>("Text1_4")->text(), QString::number(s.blockData));
    EXPECT_EQ(control<QLineEdit>("Text1_0")->text(), s.music);
    EXPECT_EQ(control<QLineEdit>("Text1_1")->text(), QString::number(s.timeLimit));
    EXPECT_EQ(control<QCheckBox>("Check10")->isChecked(), s.scrolling);
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(control<QLineEdit>(QString("Text1_%1").arg(i))->isReadOnly()) << i;
}

TEST_F(LevelTab, PickersMoveTheirFrames) {
    // The pickers wrap to their width: each cell is found where the picker laid it.
    showPage(1);
    auto* sheet = control<PickerBox>("Tiles1");
    const QPoint tile = sheet->grid().screenRect(66).topLeft(); // sheet cell (2, 4)
    QTest::mouseClick(sheet, Qt::LeftButton, {}, tile + QPoint(4, 3));
    // The selection is in sheet pixels, not screen pixels: cell 66 is column 2, row 4 of a
    // 16-column sheet, so (2 * 8, 4 * 8), however the picker wraps.
    EXPECT_EQ(editor->gfx.tileSelection, QPoint(16, 32));
    EXPECT_EQ(control<QWidget>("Shape2")->pos(), tile);

    showPage(0);
    auto* bar = control<PickerBox>("Blocks2");
    const QPoint block = bar->grid().screenRect(37).topLeft();
    QTest::mouseClick(bar, Qt::LeftButton, {}, block + QPoint(3, 3));
    EXPECT_EQ(editor->edit.Selected_Block, 37);
    auto* frame = control<QWidget>("Shape1");
    EXPECT_EQ(frame->pos(), block);
    EXPECT_FALSE(frame->isHidden());
}

TEST_F(LevelTab, PaintingATileIntoABlock) {
    showPage(1);
    QTest::mouseClick(control<QWidget>("Tiles1"), Qt::LeftButton, {}, QPoint(3, 3)); // code 0x80
    // A block has four bytes, one per 8-pixel quarter, so block 1 ends at 1 * 4 + 3 = 7. The click
    // at (27, 9) lies 11 pixels into the block at x = 16 and 9 down, which is right and bottom.
    const int byte = 7; // block 1, bottom-right quarter
    QTest::mouseClick(control<QWidget>("Blocks1"), Qt::LeftButton, {}, QPoint(27, 9));
    EXPECT_EQ(editor->game.Levels[0].Block_Data[byte], 0x80);
}

TEST_F(LevelTab, SpriteTypePickerChoosesAType) {
    QTest::mouseClick(control<QWidget>("ToolBox1_10"), Qt::LeftButton);
    editor->sprites.Selected_Sprite = -1; // nothing picked: only the type changes
    auto* picker = control<PickerBox>("sprites3");
    const QPoint cell = picker->grid().screenRect(20).topLeft();
    QTest::mouseClick(picker, Qt::LeftButton, {}, cell + QPoint(5, 5));
    EXPECT_EQ(editor->sprites.Selected_Sprite_Type, 20);
    EXPECT_EQ(control<QWidget>("Shape5")->pos(), cell);
}

TEST_F(LevelTab, SwatchColourRedrawsTheLevel) {
    showPage(1);
    QColor offered;
    // Replacing this callback supplies the colour without a dialog, which would block the test; it
    // also records the colour the swatch offered as the initial choice.
    window->chooseColor = [&](const QColor& initial) {
        offered = initial;
        return QColor(10, 20, 30);
    };
    QTest::mouseClick(control<QWidget>("palette1_3"), Qt::LeftButton);
    EXPECT_EQ(offered, QColor(255, 255, 255));
    EXPECT_EQ(editor->gfx.palette1[3], qRgb(10, 20, 30));
    EXPECT_EQ(control<QWidget>("palette1_3")->palette().color(QPalette::Window),
              QColor(10, 20, 30));

    window->chooseColor = [](const QColor&) { return QColor(); }; // cancelled
    QTest::mouseClick(control<QWidget>("palette1_0"), Qt::LeftButton);
    EXPECT_EQ(editor->gfx.palette1[0], qRgb(0, 0, 0));
}
