// The block, tile and sprite-type pickers of the Level tab on the demo ROM:
// they wrap to their width, zoom with Ctrl+wheel, pick the cell under a
// click, name their cells in tooltips; the Sprites page's filter box.
#include "ui/picker_box.h"
#include "ui/picker_pane.h"
#include "ui/tile_close_up.h"
#include "ui_fixture.h"

#include <QLineEdit>
#include <QScrollBar>
#include <QTabWidget>
#include <QToolButton>
#include <QToolTip>
#include <QWheelEvent>
#include <functional>
#include <map>

namespace {

class Pickers : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(startOnLevelTab());
    }
    void showPage(int index) {
        control<QTabWidget>("SSTab1")->setCurrentIndex(index);
        settle();
    }
    // Layouts that follow a new width take a few passes of the event loop.
    void settle() {
        for (int i = 0; i < 3; ++i)
            QTest::qWait(0);
    }
    void resizeWindow(int width, int height) {
        window->resize(width, height);
        settle();
    }
    void wheel(QWidget* to, int angle, Qt::KeyboardModifiers mods) {
        const QPointF at(5, 5);
        QWheelEvent e(at, to->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton, mods,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(to, &e);
    }
    static QImage rgb(const QImage& im) { return im.convertToFormat(QImage::Format_RGB32); }
    // What the picker shows in cell `cell`, one screen pixel per picture pixel again.
    static QImage shownCell(PickerBox* p, int cell) {
        const QRect r = p->grid().screenRect(cell);
        // Without the selection frames drawn over it.
        const QList<QWidget*> frames = p->findChildren<QWidget*>();
        std::vector<bool> shown;
        for (QWidget* f : frames) {
            shown.push_back(!f->isHidden());
            f->hide();
        }
        const QImage grabbed = p->grab(r).toImage();
        for (size_t i = 0; i < shown.size(); ++i)
            frames[qsizetype(i)]->setVisible(shown[i]);
        return rgb(grabbed.scaled(r.size() / p->zoom()));
    }
    // Scrolls the picker's pane so that its cell shows: a click goes to what
    // the window shows at the mouse.
    static void reveal(PickerBox* p, int cell) {
        auto* pane = qobject_cast<PickerPane*>(p->parentWidget()->parentWidget());
        ASSERT_NE(pane, nullptr);
        const QRect r = p->grid().screenRect(cell);
        pane->vScroll()->setValue(r.top());
        pane->hScroll()->setValue(r.left());
        ASSERT_TRUE(pane->viewport()->rect().contains(r.translated(p->pos())))
            << p->objectName().toStdString() << " cell " << cell;
    }
};

} // namespace

// At two widths the types stand in other places, each showing its own picture,
// and the rows are as few as the width allows.
TEST_F(Pickers, WrapToTheWidthTheyAreGiven) {
    showPage(2);
    auto* picker = control<PickerBox>("sprites2");
    auto* pane = control<PickerPane>("Picture1");
    const QImage& sheet = editor->sprites.sprites2;
    std::vector<QPoint> placesOf20;
    for (int width : {700, 1300}) {
        resizeWindow(width, 700);
        const int room = pane->viewport()->width();
        ASSERT_GT(room, 300);
        EXPECT_LE(picker->width(), room) << width;
        EXPECT_EQ(picker->grid().rows(), (128 + room / 32 - 1) / (room / 32)) << width;
        for (int type : {0, 7, 8, 20, 63, 64, 127})
            EXPECT_EQ(shownCell(picker, type),
                      rgb(sheet.copy(type % 8 * 32, type / 8 * 32, 32, 32)))
                << "type " << type << " at width " << width;
        placesOf20.push_back(picker->grid().screenRect(20).topLeft());
    }
    EXPECT_NE(placesOf20[0], placesOf20[1]);
}

TEST_F(Pickers, CtrlWheelZoomsAndTheZoomStaysForTheRun) {
    showPage(0);
    auto* bar = control<PickerBox>("Blocks2");
    const QImage& blocks = editor->gfx.Blocks2;
    wheel(bar, 120, Qt::ControlModifier);
    settle();
    ASSERT_EQ(bar->zoom(), 2);
    EXPECT_EQ(bar->grid().cellSize(), QSize(32, 32));
    const QRect cell = bar->grid().screenRect(37);
    EXPECT_EQ(rgb(bar->grab(cell).toImage()),
              rgb(blocks.copy(5 * 16, 2 * 16, 16, 16).scaled(32, 32)));
    EXPECT_LE(bar->width(), control<PickerPane>("BlockBar")->viewport()->width());

    wheel(bar, 120, {}); // the plain wheel scrolls, it does not zoom
    EXPECT_EQ(bar->zoom(), 2);
    wheel(bar, 60, Qt::ControlModifier); // half a notch: not yet
    EXPECT_EQ(bar->zoom(), 2);
    wheel(bar, 60, Qt::ControlModifier);
    EXPECT_EQ(bar->zoom(), 3);

    // Another level and another page keep it; each picker has its own.
    editor->Load_Level(1, 1);
    showPage(2);
    EXPECT_EQ(control<PickerBox>("sprites2")->zoom(), 1);
    showPage(0);
    EXPECT_EQ(bar->zoom(), 3);
    for (int i = 0; i < 5; ++i)
        wheel(bar, -120, Qt::ControlModifier);
    EXPECT_EQ(bar->zoom(), 1);
}

// A click picks the cell under it, at every zoom and window width: the model
// hears the picture pixel under the mouse.
TEST_F(Pickers, AClickPicksTheCellUnderIt) {
    const Bytes& blockData = editor->game.Levels[0].Block_Data;
    Bytes dataBefore;
    struct Reader {
        int page;
        std::function<int()> read;
    };
    const std::map<QString, Reader> readers{
        {"Blocks2", {0, [&] { return int(editor->edit.Selected_Block); }}},
        {"Tiles1",
         {1,
          [&] {
              return editor->gfx.tileSelection.y() / 8 * 16 + editor->gfx.tileSelection.x() / 8;
          }}},
        {"Blocks1", // the byte of the block data that took the selected tile
         {1,
          [&] {
              for (size_t i = 0; i < blockData.size(); ++i)
                  if (blockData[i] != dataBefore[i]) return int(i);
              return -1;
          }}},
        {"sprites2", {2, [&] { return int(editor->sprites.Selected_Sprite_Type); }}},
        {"sprites3", {0, [&] { return int(editor->sprites.Selected_Sprite_Type); }}},
    };
    struct Case {
        const char* picker;
        int zoom, windowWidth, cell;
        QPoint inCell; // screen pixels from the cell's corner
        int expected;
    } cases[] = {
        {"Blocks2", 1, 700, 37, {15, 15}, 37},
        {"Blocks2", 3, 1400, 100, {0, 0}, 100},
        {"Blocks2", 2, 900, 127, {31, 31}, 127},
        {"Tiles1", 1, 700, 66, {4, 3}, 66},
        {"Tiles1", 4, 1200, 65, {31, 0}, 65},
        {"Tiles1", 16, 1600, 255, {127, 127}, 255},
        {"Blocks1", 1, 700, 1, {11, 9}, 4 * 1 + 3},     // bottom-right quarter
        {"Blocks1", 3, 1000, 12, {23, 23}, 4 * 12 + 0}, // top-left, at its last pixel
        {"Blocks1", 3, 1000, 12, {24, 0}, 4 * 12 + 1},  // top-right, at its first
        {"sprites2", 1, 700, 20, {0, 0}, 20},
        {"sprites2", 2, 1300, 21, {63, 63}, 21},
        {"sprites2", 6, 900, 127, {100, 5}, 127},
        {"sprites3", 1, 1920, 127, {31, 31}, 127},
        {"sprites3", 2, 800, 9, {1, 62}, 9},
    };
    control<QToolButton>("ToolBox1_10")->click(); // the sprite tool shows sprites3
    for (const Case& c : cases) {
        const Reader& reader = readers.at(c.picker);
        showPage(reader.page);
        resizeWindow(c.windowWidth, 800);
        auto* picker = control<PickerBox>(c.picker);
        picker->setZoom(c.zoom);
        settle();
        editor->sprites.Selected_Sprite = -1; // the type picker only chooses
        editor->gfx.tileSelection = QPoint(8 * 5, 8 * 3);
        dataBefore = blockData;
        const QRect cell = picker->grid().screenRect(c.cell);
        ASSERT_FALSE(cell.isEmpty()) << c.picker << " cell " << c.cell;
        reveal(picker, c.cell);
        QTest::mouseClick(picker, Qt::LeftButton, {}, cell.topLeft() + c.inCell);
        EXPECT_EQ(reader.read(), c.expected)
            << c.picker << " zoom " << c.zoom << " width " << c.windowWidth << " cell " << c.cell;
        picker->setZoom(1);
    }
}

// A click beside the last cell picks nothing.
TEST_F(Pickers, AClickOffTheCellsPicksNothing) {
    showPage(0);
    resizeWindow(1000, 800);
    auto* bar = control<PickerBox>("Blocks2");
    const int last = bar->grid().columns() * bar->grid().rows() - 1;
    ASSERT_GT(last, 127) << "the last row is full at this width";
    const int before = editor->edit.Selected_Block;
    const QSize s = bar->grid().cellSize();
    QTest::mouseClick(bar, Qt::LeftButton, {},
                      QPoint(last % bar->grid().columns() * s.width() + 3,
                             last / bar->grid().columns() * s.height() + 3));
    EXPECT_EQ(editor->edit.Selected_Block, before);
}

TEST_F(Pickers, TooltipsGiveNumbersAndConfiguredNames) {
    auto tipOver = [&](PickerBox* picker, int cell) {
        const QPoint at = picker->grid().screenRect(cell).center();
        QHelpEvent e(QEvent::ToolTip, at, picker->mapToGlobal(at));
        QApplication::sendEvent(picker, &e);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    showPage(2);
    auto* types = control<PickerBox>("sprites2");
    struct Case {
        int type;
        const char* tip;
    } named[] = {{0, "0x00 Start"}, {42, "0x2A Knight 3"}, {63, "0x3F Treasure 8"}, {100, "0x64"}};
    for (const Case& c : named)
        EXPECT_EQ(tipOver(types, c.type), c.tip) << c.type;
    showPage(0);
    EXPECT_EQ(tipOver(control<PickerBox>("Blocks2"), 37), "Block 37 (0x25)");
    showPage(1);
    EXPECT_EQ(tipOver(control<PickerBox>("Tiles1"), 0), "Tile 0x80");
    EXPECT_EQ(tipOver(control<PickerBox>("Tiles1"), 130), "Tile 0x02");
    EXPECT_EQ(tipOver(control<PickerBox>("Blocks1"), 127), "Block 127 (0x7F)");
}

TEST_F(Pickers, FilterBoxShowsTheMatchingTypes) {
    showPage(2);
    auto* filter = control<QLineEdit>("SpriteFilter");
    auto* types = control<PickerBox>("sprites2");
    const QImage& sheet = editor->sprites.sprites2;
    struct Case {
        const char* text;
        std::vector<int> shown;
    } cases[] = {
        {"42", {42}},
        {"0x2a", {42}},
        {"knight", {40, 41, 42, 43, 44, 45, 46, 47}},
        {"3", {2, 3, 10, 18, 26, 34, 42, 50, 58}}, // type 3, and every name holding a 3
        {"nothing by that name", {}},
    };
    for (const Case& c : cases) {
        QTest::keyClicks(filter, c.text);
        EXPECT_EQ(types->grid().shown(), c.shown) << c.text;
        // The first match stands first, showing its own picture, and a click picks it.
        if (!c.shown.empty()) {
            const int first = c.shown.front();
            EXPECT_EQ(types->grid().screenRect(first).topLeft(), QPoint(0, 0)) << c.text;
            EXPECT_EQ(shownCell(types, first),
                      rgb(sheet.copy(first % 8 * 32, first / 8 * 32, 32, 32)));
            QTest::mouseClick(types, Qt::LeftButton, {}, QPoint(3, 3));
            EXPECT_EQ(editor->sprites.Selected_Sprite_Type, first) << c.text;
        }
        filter->clear();
        EXPECT_EQ(types->grid().shown().size(), 128u) << "cleared after " << c.text;
    }
}

// A maximised window on a 1920 x 1080 screen shows all 128 types at once.
TEST_F(Pickers, AllSpriteTypesShowAtOnceInAFullHdWindow) {
    resizeWindow(1920, 1080);
    showPage(2);
    auto* pane = control<PickerPane>("Picture1");
    auto* types = control<PickerBox>("sprites2");
    const QRect visible = pane->viewport()->rect();
    for (int type = 0; type < 128; ++type) {
        const QRect cell = types->grid().screenRect(type).translated(types->pos());
        EXPECT_TRUE(visible.contains(cell)) << "type " << type;
    }
    EXPECT_TRUE(control<QScrollBar>("VScroll2")->isHidden());
    EXPECT_TRUE(control<QScrollBar>("HScroll2")->isHidden());
}

// The Tiles page's close-up of the chosen tile: a tile pixel is at least 16
// screen pixels where the page has room, and a click paints the pixel under it.
TEST_F(Pickers, TileCloseUpPaintsThePixelUnderTheClick) {
    showPage(1);
    auto* sheet = control<PickerBox>("Tiles1");
    reveal(sheet, 170);
    QTest::mouseClick(sheet, Qt::LeftButton, {}, sheet->grid().screenRect(170).center());
    ASSERT_EQ(editor->gfx.tileSelection, QPoint(8 * 10, 8 * 10));
    auto* closeUp = control<TileCloseUp>("TileCloseUp");
    struct Case {
        int windowWidth;
        QPoint pixel, inPixel; // the tile pixel and the screen offset inside it
        int shade;
    } cases[] = {
        {1000, {0, 0}, {0, 1}, 0},  {1000, {7, 7}, {-1, -1}, 1}, {1000, {3, 6}, {-1, 0}, 2},
        {1600, {5, 2}, {0, -1}, 0}, {1600, {1, 4}, {5, 7}, 3},
    };
    for (const Case& c : cases) {
        resizeWindow(c.windowWidth, 900);
        const int z = closeUp->zoom();
        ASSERT_GE(z, 16) << "room at width " << c.windowWidth;
        QTest::mouseClick(control<QWidget>(QString("TileShade_%1").arg(c.shade)), Qt::LeftButton);
        ASSERT_EQ(editor->tileEditor.pen(), c.shade);
        // A negative offset counts from the pixel's far edge.
        const QPoint in((c.inPixel.x() + z) % z, (c.inPixel.y() + z) % z);
        QTest::mouseClick(closeUp, Qt::LeftButton, {}, c.pixel * z + in);
        EXPECT_EQ(editor->tileEditor.shadeAt(c.pixel.x(), c.pixel.y()), c.shade)
            << c.pixel.x() << "," << c.pixel.y() << " at zoom " << z;
        // The close-up shows it in the level's colour for that shade.
        const QImage shown = closeUp->grab().toImage();
        EXPECT_EQ(shown.pixel(c.pixel * z + QPoint(z / 2, z / 2)),
                  editor->levelView.palette()[size_t(c.shade)]);
    }
    EXPECT_EQ(editor->undo.text(editor->undo.count() - 1), "Paint Tile");
}

// The type the sprite tool places wears a frame on the Sprites page, wherever
// the layout puts its cell.
TEST_F(Pickers, SpritesPageFramesTheChosenType) {
    showPage(2);
    auto* frame = control<QWidget>("SpriteTypeFrame");
    auto* types = control<PickerBox>("sprites2");
    EXPECT_EQ(frame->geometry(), types->grid().screenRect(editor->sprites.Selected_Sprite_Type));
    QTest::keyClicks(control<QLineEdit>("SpriteFilter"), "knight");
    const QRect knight3 = types->grid().screenRect(42);
    QTest::mouseClick(types, Qt::LeftButton, {}, knight3.center());
    ASSERT_EQ(editor->sprites.Selected_Sprite_Type, 42);
    EXPECT_EQ(frame->geometry(), knight3);
    control<QLineEdit>("SpriteFilter")->clear();
    EXPECT_EQ(frame->geometry(), types->grid().screenRect(42)) << "follows the cell";
}
