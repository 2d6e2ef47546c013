// The map view as a day's work uses it: the grid, the ghost of what a click
// will put down, the current block beside the tool box, the keys (zoom,
// scrolling, dragging the view, [ and ], Delete, Ctrl+S) and each level's own
// scroll and zoom.
#include "gfx/map_ghost.h"
#include "gfx/map_grid.h"
#include "rom/sprite_record.h"
#include "ui/patching_window.h"
#include "ui_fixture.h"

#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QToolButton>

namespace {

class MapViewKeys : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        start({demoRom()});
        ASSERT_EQ(editor->game.CL, 0);
        QTest::qWait(0);
        canvas = control<QWidget>("TileMap1");
        viewport = control<QWidget>("Picture2");
        hScroll = control<QScrollBar>("HScroll1");
        vScroll = control<QScrollBar>("VScroll1");
    }

    void tool(int index) { control<QToolButton>(QString("ToolBox1_%1").arg(index))->click(); }
    int zoom() const { return editor->Map_Zoom(); }
    void setZoom(int z) {
        editor->edit.view.setZoom(z);
        editor->levelEditor.updateScrollRanges();
        QTest::qWait(0);
    }
    // Canvas pixel in the middle of map block (x, y).
    QPoint block(int x, int y) const {
        return {zoom() * x + zoom() / 2 + 1, zoom() * y + zoom() / 2 + 1};
    }
    // Mouse events with the global position taken from the viewport, which
    // stays where it is while the canvas moves under it.
    void mouse(QEvent::Type type, QPoint canvasPos, Qt::MouseButton button, Qt::MouseButtons held) {
        const QPointF global = viewport->mapToGlobal(QPointF(canvas->mapToParent(canvasPos)));
        QMouseEvent e(type, QPointF(canvasPos), global, button, held, {});
        QApplication::sendEvent(canvas, &e);
    }
    void hover(QPoint canvasPos) { mouse(QEvent::MouseMove, canvasPos, Qt::NoButton, {}); }
    void leave() {
        QEvent e(QEvent::Leave);
        QApplication::sendEvent(canvas, &e);
    }
    void click(QPoint canvasPos, Qt::MouseButton button = Qt::LeftButton) {
        mouse(QEvent::MouseButtonPress, canvasPos, button, button);
        mouse(QEvent::MouseButtonRelease, canvasPos, button, {});
    }
    void key(int k, Qt::KeyboardModifiers mods = {}) {
        QTest::keyClick(window.get(), Qt::Key(k), mods);
    }
    QImage painted(const QRect& r) {
        return canvas->grab(r).toImage().convertToFormat(QImage::Format_RGB32);
    }
    QPoint scroll() const { return {hScroll->value(), vScroll->value()}; }
    // A block with no sprite near it.
    QPoint freeSpot() const {
        const auto& list = editor->sprites.Sprite_List;
        auto free = [&](int bx, int by) {
            for (const Sprite_Entry& s : list)
                if (std::abs(s.X - (2 * bx + 3)) <= 8 && std::abs(s.Y - (2 * by + 3)) <= 8)
                    return false;
            return true;
        };
        for (int by = 6; by < 44; ++by)
            for (int bx = 4; bx < 40; ++bx)
                if (free(bx, by)) return QPoint(bx, by);
        return QPoint(-1, -1);
    }
    Level_Info& level() { return editor->game.Levels[size_t(editor->game.CL)]; }

    QWidget* canvas = nullptr;
    QWidget* viewport = nullptr;
    QScrollBar* hScroll = nullptr;
    QScrollBar* vScroll = nullptr;
};

int distance(QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
           std::abs(qBlue(a) - qBlue(b));
}

QRgb halfWay(QRgb under, QRgb over) {
    auto mix = [](int u, int o) { return (u * (256 - GhostAlpha) + o * GhostAlpha) >> 8; };
    return qRgb(mix(qRed(under), qRed(over)), mix(qGreen(under), qGreen(over)),
                mix(qBlue(under), qBlue(over)));
}

} // namespace

// Ctrl+G lays block lines (from zoom 4 on) and stronger screen lines over
// the map, and takes them off again.
TEST_F(MapViewKeys, GridLinesLieOnBlockAndScreenEdges) {
    QAction* grid = action("menu_view_grid");
    for (int z : {16, 4, 2}) {
        setZoom(z);
        const QRect part(1, 1, 40 * z, 12 * z); // canvas pixels from the map's corner
        const QImage off = painted(part);
        key(Qt::Key_G, Qt::ControlModifier);
        ASSERT_TRUE(grid->isChecked());
        const QImage on = painted(part);
        const bool blockLines = z >= map_grid::MinBlockLineZoom;
        auto kind = [&](int v) {
            return v % (16 * z) == 0 ? 2 : (blockLines && v % z == 0 ? 1 : 0);
        };
        // A row between lines: only the line columns change; a screen line
        // goes more than half way to the ink, a block line less.
        const int row = z / 2 + 1;
        for (int x = 0; x < part.width(); ++x) {
            const QRgb before = off.pixel(x, row), after = on.pixel(x, row);
            const int k = kind(x);
            if (k == 0) {
                EXPECT_EQ(after, before) << "zoom " << z << " x " << x;
                continue;
            }
            const int far = distance(before, map_grid::Ink);
            ASSERT_GT(far, 60) << "zoom " << z << " x " << x;
            const double left = double(distance(after, map_grid::Ink)) / far;
            if (k == 2)
                EXPECT_LT(left, 0.5) << "zoom " << z << " x " << x;
            else
                EXPECT_GT(left, 0.5) << "zoom " << z << " x " << x;
        }
        // The rows on lines change across the whole width.
        for (int y = 0; y < part.height(); ++y) {
            const int x = z / 2 + 1; // a column between lines
            EXPECT_EQ(on.pixel(x, y) != off.pixel(x, y), kind(y) != 0)
                << "zoom " << z << " y " << y;
        }
        key(Qt::Key_G, Qt::ControlModifier);
        EXPECT_FALSE(grid->isChecked());
        EXPECT_EQ(painted(part), off) << "zoom " << z;
    }
    // Nothing of the grid went into the level's own pictures.
    const QImage composed = editor->gfx.composite().copy(0, 0, 64, 64);
    key(Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(editor->gfx.composite().copy(0, 0, 64, 64), composed);
}

// The pen's ghost is the current block, half transparent, on the cell under
// the mouse; it goes when the mouse leaves the map.
TEST_F(MapViewKeys, GhostOfTheBlockUnderTheMouse) {
    tool(0);
    editor->levelEditor.selectBlock(9);
    const int z = zoom();
    const QRect cell(block(20, 30) - QPoint(z / 2, z / 2), QSize(z, z));
    const QRect around = cell.adjusted(-z, -z, z, z);
    const QImage before = painted(around);
    hover(block(20, 30));
    const QImage ghosted = painted(around);
    const QImage& blocks = editor->gfx.Blocks1;
    for (int y = 0; y < around.height(); ++y)
        for (int x = 0; x < around.width(); ++x) {
            const QPoint p = around.topLeft() + QPoint(x, y);
            if (!cell.contains(p)) {
                ASSERT_EQ(ghosted.pixel(x, y), before.pixel(x, y)) << x << "," << y;
                continue;
            }
            const QPoint in = p - cell.topLeft();
            const QRgb source = blocks.pixel(16 * 9 + in.x() * 16 / z, in.y() * 16 / z);
            ASSERT_EQ(ghosted.pixel(x, y), halfWay(before.pixel(x, y), source)) << x << "," << y;
        }
    leave();
    EXPECT_EQ(painted(around), before);
}

// The sprite tool's ghost is the current type where a click adds it, and
// nothing over a sprite, where a click picks that sprite instead.
TEST_F(MapViewKeys, GhostOfTheSpriteAClickWouldAdd) {
    tool(10);
    const int type = editor->sprites.Selected_Sprite_Type;
    const QImage& sheet = editor->sprites.sprites2;
    const QImage picture = sheet.copy(32 * (type % 8), 32 * (type / 8), 32, 32);
    int solid = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            solid += (picture.pixel(x, y) | 0xFF000000) != 0xFFFFFFFF;
    ASSERT_GT(solid, 0) << "type " << type << " has an empty picture";
    const QPoint spot = freeSpot();
    ASSERT_GE(spot.x(), 0);
    const int z = zoom();
    // Hovering the top-left quarter of the block: half block (2 bx, 2 by).
    const QPoint at(z * spot.x() + 1 + 1, z * spot.y() + 1 + 1);
    const QRect drawn(z * spot.x() + 1, z * spot.y() - z + 1, 2 * z, 2 * z);
    const QRect around = drawn.adjusted(-4, -4, 4, 4);
    const QImage before = painted(around);
    hover(at);
    const QImage ghosted = painted(around);
    int changed = 0;
    for (int y = 0; y < around.height(); ++y)
        for (int x = 0; x < around.width(); ++x) {
            const QPoint p = around.topLeft() + QPoint(x, y);
            const bool differs = ghosted.pixel(x, y) != before.pixel(x, y);
            if (!drawn.contains(p)) EXPECT_FALSE(differs) << x << "," << y;
            changed += differs;
        }
    EXPECT_GT(changed, 0);
    leave();

    // Over the sprite placed there, no ghost: the click would pick it.
    click(at);
    ASSERT_GE(editor->sprites.Selected_Sprite, 1);
    const QImage placed = painted(around);
    hover(at);
    EXPECT_EQ(painted(around), placed);
}

TEST_F(MapViewKeys, ZoomKeysKeepTheMapPointUnderTheMouse) {
    const QPoint inViewport(viewport->width() / 2, viewport->height() / 3);
    auto under = [&] {
        const QPoint p = canvas->mapFrom(viewport, inViewport) - QPoint(1, 1);
        return QPointF(double(p.x()) / zoom(), double(p.y()) / zoom());
    };
    hScroll->setValue(hScroll->maximum() / 2); // away from the ends, which pin the view
    hover(canvas->mapFrom(viewport, inViewport));
    const QPointF start = under();
    const struct {
        int key;
        int zoom;
    } steps[] = {{Qt::Key_Equal, 32}, {Qt::Key_Equal, 32}, {Qt::Key_Minus, 16},
                 {Qt::Key_Minus, 8},  {Qt::Key_Minus, 4},  {Qt::Key_0, 16}};
    for (const auto& s : steps) {
        key(s.key, Qt::ControlModifier);
        ASSERT_EQ(zoom(), s.zoom);
        EXPECT_EQ(canvas->size(), QSize(256 * s.zoom + 2, 48 * s.zoom + 2));
        // The vertical view may be pinned at its ends; across it is not.
        EXPECT_NEAR(under().x(), start.x(), 1.0 / 4) << "zoom " << s.zoom;
    }
    // Away from the map the zoom keeps the middle of the viewport.
    leave();
    const QPoint middle = viewport->rect().center();
    const QPoint before = canvas->mapFrom(viewport, middle) - QPoint(1, 1);
    key(Qt::Key_Minus, Qt::ControlModifier);
    ASSERT_EQ(zoom(), 8);
    const QPoint after = canvas->mapFrom(viewport, middle) - QPoint(1, 1);
    EXPECT_NEAR(after.x() * 2.0, before.x(), 2.0);
}

// The arrows scroll by three blocks once the map has the focus; Space with
// the left button and the middle button drag the view and paint nothing.
TEST_F(MapViewKeys, ArrowsAndDragsScrollTheView) {
    tool(0);
    hScroll->setValue(hScroll->maximum() / 2);
    vScroll->setValue(vScroll->maximum() / 2);
    canvas->setFocus();
    const int step = 3 * zoom();
    const struct {
        int key;
        QPoint moved;
    } arrows[] = {{Qt::Key_Right, {step, 0}},
                  {Qt::Key_Down, {0, step}},
                  {Qt::Key_Left, {-step, 0}},
                  {Qt::Key_Up, {0, -step}}};
    for (const auto& a : arrows) {
        const QPoint before = scroll();
        QTest::keyClick(canvas, Qt::Key(a.key));
        EXPECT_EQ(scroll(), before + a.moved) << a.key;
        EXPECT_EQ(editor->edit.view.hScroll().value, hScroll->value());
    }

    const std::vector<uint8_t> map = level().Map_Data;
    const int steps = editor->undo.count();
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::MiddleButton}) {
        const bool space = button == Qt::LeftButton;
        if (space) QTest::keyPress(canvas, Qt::Key_Space);
        const QPoint before = scroll();
        const QPoint from = canvas->mapFrom(viewport, QPoint(200, 100));
        mouse(QEvent::MouseButtonPress, from, button, button);
        // The canvas moves under the mouse: each position is taken afresh.
        mouse(QEvent::MouseMove, canvas->mapFrom(viewport, QPoint(170, 90)), Qt::NoButton, button);
        mouse(QEvent::MouseMove, canvas->mapFrom(viewport, QPoint(160, 80)), Qt::NoButton, button);
        mouse(QEvent::MouseButtonRelease, canvas->mapFrom(viewport, QPoint(160, 80)), button, {});
        if (space) QTest::keyRelease(canvas, Qt::Key_Space);
        EXPECT_EQ(scroll(), before + QPoint(40, 20)) << button;
    }
    EXPECT_EQ(level().Map_Data, map);
    EXPECT_EQ(editor->undo.count(), steps);
    // Without Space the left button paints again.
    editor->levelEditor.selectBlock((level().Map_Data[size_t(20 * 256 + 30)] + 1) % 128);
    click(block(30, 20));
    EXPECT_EQ(editor->undo.count(), steps + 1);

    // A middle press within a pen stroke does not take the stroke's release.
    const QPoint at = block(31, 20);
    editor->levelEditor.selectBlock((level().Map_Data[size_t(20 * 256 + 31)] + 1) % 128);
    const QPoint before = scroll();
    mouse(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    mouse(QEvent::MouseButtonPress, at, Qt::MiddleButton, Qt::LeftButton | Qt::MiddleButton);
    mouse(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::MiddleButton);
    mouse(QEvent::MouseButtonRelease, at, Qt::MiddleButton, {});
    EXPECT_FALSE(editor->edit.canvasPressed);
    EXPECT_EQ(scroll(), before);
    EXPECT_EQ(editor->undo.count(), steps + 2);
}

// [ and ] pick the previous and next block, round the ends; the preview
// beside the tool box shows it with its number.
TEST_F(MapViewKeys, BracketsStepTheBlockAndItsPreview) {
    auto* preview = control<QWidget>("CurrentBlockPreview");
    auto* number = control<QLabel>("CurrentBlockNumber");
    editor->levelEditor.selectBlock(5);
    const struct {
        int key;
        int block;
        const char* text;
    } steps[] = {{Qt::Key_BracketRight, 6, "6 (06)"},
                 {Qt::Key_BracketLeft, 5, "5 (05)"},
                 {Qt::Key_BracketRight, 6, "6 (06)"}};
    for (const auto& s : steps) {
        key(s.key);
        EXPECT_EQ(editor->edit.Selected_Block, s.block);
        EXPECT_EQ(number->text(), s.text);
    }
    editor->levelEditor.selectBlock(0);
    key(Qt::Key_BracketLeft);
    EXPECT_EQ(editor->edit.Selected_Block, 127);
    EXPECT_EQ(number->text(), "127 (7F)");
    key(Qt::Key_BracketRight);
    EXPECT_EQ(editor->edit.Selected_Block, 0);
    // The block bar's frame follows.
    EXPECT_EQ(control<QWidget>("Shape1")->pos(), QPoint(0, 0));

    // The picture is the block at twice its size.
    key(Qt::Key_BracketRight);
    key(Qt::Key_BracketRight); // block 2
    const QImage shown = preview->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage& blocks = editor->gfx.Blocks1;
    const int left = (preview->width() - 32) / 2, top = 2;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            ASSERT_EQ(shown.pixel(left + x, top + y), blocks.pixel(32 + x / 2, y / 2))
                << x << "," << y;
}

TEST_F(MapViewKeys, DeleteRemovesThePickedSpriteAsOneStep) {
    tool(10);
    const QPoint spot = freeSpot();
    ASSERT_GE(spot.x(), 0);
    editor->sprites.Selected_Sprite = -1;
    click(block(spot.x(), spot.y()));
    auto& list = editor->sprites.Sprite_List;
    const int entry = int(list.size()) - 1;
    ASSERT_EQ(editor->sprites.Selected_Sprite, entry);
    ASSERT_TRUE(control<QWidget>("SpriteFrame")->isVisible());
    const int steps = editor->undo.count();

    key(Qt::Key_Delete);
    EXPECT_EQ(list[size_t(entry)].X, Deleted_Sprite_X);
    EXPECT_EQ(editor->undo.count(), steps + 1);
    EXPECT_EQ(editor->undo.undoText(), "Delete Sprite");
    EXPECT_FALSE(control<QWidget>("SpriteFrame")->isVisible());
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_NE(list[size_t(entry)].X, Deleted_Sprite_X);
    EXPECT_TRUE(control<QWidget>("SpriteFrame")->isVisible());

    // With another tool the pick wears no frame, and Delete leaves it.
    tool(0);
    key(Qt::Key_Delete);
    EXPECT_NE(list[size_t(entry)].X, Deleted_Sprite_X);
    EXPECT_EQ(editor->undo.count(), steps + 1);
}

// Ctrl+S is "Patch All": the same file with the same bytes, and the work built.
TEST_F(MapViewKeys, CtrlSBuildsWhatPatchAllBuilds) {
    tool(0);
    editor->levelEditor.selectBlock(3);
    click(block(12, 40));
    ASSERT_TRUE(window->isWindowModified());
    const QString patched = file("Tumbo 2 Patched.gb");
    key(Qt::Key_S, Qt::ControlModifier);
    QFile byKey(patched);
    ASSERT_TRUE(byKey.open(QIODevice::ReadOnly));
    const QByteArray keyed = byKey.readAll();
    byKey.close();
    EXPECT_FALSE(window->isWindowModified());
    QFile rom(demoRom());
    ASSERT_TRUE(rom.open(QIODevice::ReadOnly));
    EXPECT_NE(keyed, rom.readAll());

    ASSERT_TRUE(QFile::remove(patched));
    action("Menu_Patch_ROM")->trigger();
    QTest::mouseClick(window->patching()->findChild<QPushButton*>("Command1"), Qt::LeftButton);
    QFile byButton(patched);
    ASSERT_TRUE(byButton.open(QIODevice::ReadOnly));
    EXPECT_EQ(byButton.readAll(), keyed);
}

// Each level comes back at the zoom and scroll it was left at; a level not
// yet shown opens at its start.
TEST_F(MapViewKeys, EachLevelKeepsItsScrollAndZoom) {
    ASSERT_GT(editor->game.Levels.size(), 2u);
    key(Qt::Key_Minus, Qt::ControlModifier);
    hScroll->setValue(hScroll->maximum() / 3);
    vScroll->setValue(vScroll->maximum());
    const QPoint first = scroll();
    ASSERT_EQ(zoom(), 8);

    window->showLevel(1);
    QTest::qWait(0);
    ASSERT_EQ(editor->game.CL, 1);
    key(Qt::Key_Equal, Qt::ControlModifier);
    key(Qt::Key_Equal, Qt::ControlModifier);
    ASSERT_EQ(zoom(), 32);
    hScroll->setValue(1234);
    const QPoint second = scroll();

    window->showLevel(0);
    QTest::qWait(0);
    EXPECT_EQ(zoom(), 8);
    EXPECT_EQ(scroll(), first);
    EXPECT_EQ(canvas->size(), QSize(256 * 8 + 2, 48 * 8 + 2));
    window->showLevel(1);
    QTest::qWait(0);
    EXPECT_EQ(zoom(), 32);
    EXPECT_EQ(scroll(), second);

    // Level 2 was never shown: it opens on its start at the zoom in use.
    window->showLevel(2);
    QTest::qWait(0);
    const QPoint atStart = scroll();
    editor->levelView.Center_On_Start(editor->edit.view.viewportSize().height());
    EXPECT_EQ(scroll(), atStart);
}
