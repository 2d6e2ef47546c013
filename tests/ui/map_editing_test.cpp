// Editing the demo level with the mouse on TileMap1, as a user does: the
// pen and its undo, box fill, sprites, borders, Revert, and the wheel.
#include "rom/sprite_record.h"
#include "ui/picker_box.h"
#include "ui_fixture.h"

#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>
#include <QWheelEvent>

namespace {

class MapEditing : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(startOnLevelTab(0));
        canvas = control<QWidget>("TileMap1");
    }

    void tool(int index) { control<QToolButton>(QString("ToolBox1_%1").arg(index))->click(); }
    void chooseBlock(int block) {
        auto* bar = control<PickerBox>("Blocks2");
        QTest::mouseClick(bar, Qt::LeftButton, {},
                          bar->grid().screenRect(block).topLeft() + QPoint(3, 3));
    }
    // Canvas pixel in the middle of map block (x, y).
    QPoint block(int x, int y) const {
        const int z = editor->Map_Zoom();
        return {z * x + z / 2, z * y + z / 2};
    }
    void mouse(QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent e(type, QPointF(pos), canvas->mapToGlobal(QPointF(pos)), button, held, {});
        QApplication::sendEvent(canvas, &e);
    }
    // Press at the first point, move through the others, release at the last.
    void drag(const QList<QPoint>& path, Qt::MouseButton button = Qt::LeftButton) {
        mouse(QEvent::MouseButtonPress, path.first(), button, button);
        for (const QPoint& p : path.mid(1))
            mouse(QEvent::MouseMove, p, Qt::NoButton, button);
        mouse(QEvent::MouseButtonRelease, path.last(), button, Qt::NoButton);
    }
    void wheel(QPoint pos, QPoint angle, Qt::KeyboardModifiers mods, QWidget* to = nullptr) {
        if (!to) to = canvas;
        QWheelEvent e(QPointF(pos), to->mapToGlobal(QPointF(pos)), QPoint(), angle, Qt::NoButton,
                      mods, Qt::NoScrollPhase, false);
        QApplication::sendEvent(to, &e);
    }
    // A block with no sprite near it, so a sprite placed there is the one picked again.
    QPoint freeSpot() const {
        const auto& list = editor->sprites.Sprite_List;
        auto free = [&](int bx, int by) {
            for (const Sprite_Entry& s : list)
                if (std::abs(s.X - (2 * bx + 3)) <= 6 && std::abs(s.Y - (2 * by + 3)) <= 6)
                    return false;
            return true;
        };
        for (int by = 4; by < 44; ++by)
            for (int bx = 4; bx < 250; ++bx)
                if (free(bx, by)) return QPoint(bx, by);
        return QPoint(-1, -1);
    }
    void pickType(int type) {
        auto* picker = control<PickerBox>("sprites3");
        QTest::mouseClick(picker, Qt::LeftButton, {},
                          picker->grid().screenRect(type).topLeft() + QPoint(5, 5));
    }
    Level_Info& level() { return editor->game.Levels[size_t(editor->game.CL)]; }
    uint8_t& cell(int x, int y) { return level().Map_Data[size_t(y * 256 + x)]; }

    QWidget* canvas = nullptr;
};

} // namespace

TEST_F(MapEditing, PenStrokeUndoRedoAndRevert) {
    const Bytes loaded = level().Map_Data;
    const int painted = (cell(20, 10) + 1) % 128;
    chooseBlock(painted);
    tool(0);
    drag({block(20, 10), block(21, 10), block(22, 10)});
    for (int x = 20; x <= 22; ++x)
        EXPECT_EQ(cell(x, 10), painted) << x;

    QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(level().Map_Data, loaded); // the whole stroke is one step
    QTest::keyClick(window.get(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(cell(21, 10), painted);

    // "&Level" is offered only while the map differs from the loaded one.
    auto* revert = window->menuBar()->findChild<QMenu*>("menu_revert");
    QAction* revertLevel = action("Menu_Revert_Map");
    emit revert->aboutToShow();
    EXPECT_TRUE(revertLevel->isEnabled());
    revertLevel->trigger();
    EXPECT_EQ(level().Map_Data, loaded);
    emit revert->aboutToShow();
    EXPECT_FALSE(revertLevel->isEnabled());
}

TEST_F(MapEditing, BoxFillCoversTheDraggedBox) {
    Bytes expected = level().Map_Data;
    for (int y = 4; y <= 6; ++y)
        for (int x = 30; x <= 33; ++x)
            expected[size_t(y * 256 + x)] = 9;
    chooseBlock(9);
    tool(4);
    drag({block(30, 4), block(33, 6)});
    EXPECT_EQ(level().Map_Data, expected);
    EXPECT_TRUE(action("menu_undo")->isEnabled());
}

TEST_F(MapEditing, PlaceAndDeleteASprite) {
    tool(10);
    pickType(20);
    ASSERT_EQ(editor->sprites.Selected_Sprite_Type, 20);
    auto& list = editor->sprites.Sprite_List;
    const QPoint spot = freeSpot();
    ASSERT_GE(spot.x(), 0);
    const size_t before = list.size();
    editor->sprites.Selected_Sprite = -1;
    drag({block(spot.x(), spot.y())});
    ASSERT_EQ(list.size(), before + 1);
    EXPECT_EQ(list.back().type(), 20);

    drag({block(spot.x(), spot.y())}, Qt::RightButton);
    EXPECT_EQ(list.back().X, Deleted_Sprite_X);
    QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_NE(list.back().X, Deleted_Sprite_X);
}

// The sprite the picker would retype wears a frame; the retype is named in the
// status bar, and Escape or a click on empty map lets go of the sprite.
TEST_F(MapEditing, PickedSpriteIsFramedAndItsRetypeIsNamed) {
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    tool(10);
    pickType(20);
    const QPoint spot = freeSpot();
    ASSERT_GE(spot.x(), 0);
    auto* frame = control<QWidget>("SpriteFrame");
    auto& list = editor->sprites.Sprite_List;
    EXPECT_FALSE(frame->isVisible()); // nothing picked yet
    drag({block(spot.x(), spot.y())});
    const int entry = int(list.size()) - 1;
    ASSERT_EQ(editor->sprites.Selected_Sprite, entry);

    // The frame lies around the sprite's picture, in the frame's colour.
    ASSERT_TRUE(frame->isVisible());
    const int z = editor->Map_Zoom();
    const Sprite_Entry& placed = list[size_t(entry)];
    const QRect picture((8 * placed.X - 16) * z / 16 + 1, (8 * placed.Y - 32) * z / 16 + 1, 2 * z,
                        2 * z);
    EXPECT_EQ(frame->geometry(), picture);
    const QImage shown = canvas->grab(picture).toImage();
    EXPECT_EQ(shown.pixelColor(0, 0), QColor(255, 255, 0));
    EXPECT_EQ(shown.pixelColor(shown.width() - 1, shown.height() / 2), QColor(255, 255, 0));

    pickType(21);
    EXPECT_EQ(list[size_t(entry)].type(), 21);
    EXPECT_EQ(window->statusBar()->currentMessage(),
              QString("Sprite %1 retyped from 20 to 21").arg(entry));
    EXPECT_TRUE(frame->isVisible());

    QTest::keyClick(canvas, Qt::Key_Escape);
    EXPECT_FALSE(frame->isVisible());
    const int steps = editor->undo.count();
    pickType(22);
    EXPECT_EQ(list[size_t(entry)].type(), 21); // no longer picked: not retyped
    EXPECT_EQ(editor->undo.count(), steps);

    // Picked again by a press on it; a click of the delete button on empty map lets go.
    drag({block(spot.x(), spot.y())});
    EXPECT_TRUE(frame->isVisible());
    const QPoint empty = freeSpot();
    drag({block(empty.x(), empty.y())}, Qt::RightButton);
    EXPECT_FALSE(frame->isVisible());
    EXPECT_EQ(editor->sprites.Selected_Sprite, -1);
}

TEST_F(MapEditing, BorderToolFlipsTheEdgesOfAScreen) {
    tool(14);
    ASSERT_FALSE(level().Border_Data.empty());
    const uint8_t before = level().Border_Data[0];
    const int z = editor->Map_Zoom();
    const QPoint nearTopLeft(40 * z / 16, 20 * z / 16); // top and left edge of screen 0
    drag({nearTopLeft});
    EXPECT_EQ(level().Border_Data[0], before ^ 0x06);
    QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(level().Border_Data[0], before);
}

TEST_F(MapEditing, CtrlWheelZoomsAroundTheMouseAndTheWheelScrolls) {
    QWidget* viewport = control<QWidget>("Picture2");
    auto* h = control<QScrollBar>("HScroll1");
    auto* v = control<QScrollBar>("VScroll1");
    const QPoint inViewport(viewport->width() / 2, viewport->height() / 3);
    // The map block (in 1/z units) under the mouse.
    auto blockUnderMouse = [&] {
        const QPoint p = canvas->mapFrom(viewport, inViewport);
        return QPointF(double(p.x()) / editor->Map_Zoom(), double(p.y()) / editor->Map_Zoom());
    };
    ASSERT_EQ(editor->Map_Zoom(), 16);
    const QPointF under = blockUnderMouse();

    wheel(canvas->mapFrom(viewport, inViewport), QPoint(0, 120), Qt::ControlModifier);
    EXPECT_EQ(editor->Map_Zoom(), 32);
    EXPECT_EQ(canvas->size(), QSize(256 * 32 + 2, 48 * 32 + 2));
    EXPECT_NEAR(blockUnderMouse().x(), under.x(), 1.0 / 32);
    EXPECT_NEAR(blockUnderMouse().y(), under.y(), 1.0 / 32);
    EXPECT_EQ(h->value(), editor->edit.view.hScroll().value);

    wheel(canvas->mapFrom(viewport, inViewport), QPoint(0, -120), Qt::ControlModifier);
    EXPECT_EQ(editor->Map_Zoom(), 16);
    EXPECT_NEAR(blockUnderMouse().x(), under.x(), 1.0 / 16);

    // Half a notch (a fine wheel) waits for the other half.
    wheel(QPoint(10, 10), QPoint(0, -60), Qt::ControlModifier);
    EXPECT_EQ(editor->Map_Zoom(), 16);
    wheel(QPoint(10, 10), QPoint(0, -60), Qt::ControlModifier);
    EXPECT_EQ(editor->Map_Zoom(), 8);
    // The viewport around a small map zooms as the map does.
    wheel(QPoint(10, 10), QPoint(0, 120), Qt::ControlModifier, viewport);
    ASSERT_EQ(editor->Map_Zoom(), 16);

    h->setValue(h->maximum() / 2);
    v->setValue(v->maximum() / 2);
    const int h0 = h->value(), v0 = v->value();
    wheel(QPoint(10, 10), QPoint(0, -120), Qt::NoModifier); // down
    EXPECT_EQ(v->value(), v0 + 3 * 16);
    EXPECT_EQ(h->value(), h0);
    EXPECT_EQ(editor->edit.view.vScroll().value, v->value());
    wheel(QPoint(10, 10), QPoint(0, 120), Qt::ShiftModifier); // sideways, to the left
    EXPECT_EQ(h->value(), h0 - 3 * 16);
    EXPECT_EQ(v->value(), v0 + 3 * 16);
}
