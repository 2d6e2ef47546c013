// The option boxes: mirrors, the block-data dependents, and what a change redraws.
#include "rom/sprite_record.h"
#include "ui/edit_page.h"
#include "ui_fixture.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTabWidget>

using Options_ = MainWindowTest;

// There is no start() here, so the table holds the state the boxes have after
// Enable_Rom_Controls(true) alone. Some boxes stay disabled even then, which is why the enabled
// state is listed separately from the checked one.
TEST_F(Options_, InitialValuesAndEnabledStates) {
    window->Enable_Rom_Controls(true);
    struct Box {
        const char* name;
        bool checked;
        bool enabled;
    } boxes[] = {
        {"Check1_0", true, true},   {"Check1_1", true, true},  {"Check1_2", true, true},
        {"Check1_3", false, true},  {"Check5", true, false},   {"Check2_0", false, false},
        {"Check2_1", false, false}, {"Check2_2", false, true}, {"Check2_3", false, true},
        {"Check2_4", true, true},   {"Check3_0", true, true},  {"Check3_2", false, true},
        {"Check3_3", false, true},  {"Check6", false, false},  {"Check7", true, false},
        {"Check8_0", true, false},  {"Check8_1", true, true},  {"Check8_2", true, true},
        {"Check8_3", true, true},   {"Check10", false, false},
    };
    for (const Box& b : boxes) {
        auto* box = control<QAbstractButton>(b.name);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->isChecked(), b.checked) << b.name;
        EXPECT_EQ(box->isEnabled(), b.enabled) << b.name;
    }
}

// The order of the pairs matters. Switching Check2_2 off unchecks and disables Check1_1 and
// Check3_0, and click() does nothing on a disabled button, so the pairs with those two boxes come
// before the Check2_2 pairs.
TEST_F(Options_, MirroredPairsFollowEachOther) {
    start();
    window->Enable_Rom_Controls(true);
    struct Pair {
        const char* clicked;
        const char* mirror;
    } pairs[] = {{"Check8_1", "Check1_0"}, {"Check1_0", "Check8_1"}, {"Check3_0", "Check1_1"},
                 {"Check1_1", "Check3_0"}, {"Check2_2", "Check3_2"}, {"Check3_2", "Check2_2"}};
    for (const Pair& p : pairs) {
        auto* a = control<QAbstractButton>(p.clicked);
        auto* b = control<QAbstractButton>(p.mirror);
        const bool before = a->isChecked();
        a->click();
        EXPECT_EQ(a->isChecked(), !before) << p.clicked;
        EXPECT_EQ(b->isChecked(), !before) << p.mirror;
        // The second click tests the way back and also leaves both boxes as they were for the next
        // pair.
        a->click();
        EXPECT_EQ(b->isChecked(), before) << p.mirror;
    }
}

TEST_F(Options_, UseBlockDataSwitchesItsDependents) {
    start();
    window->Enable_Rom_Controls(true);
    const char* dependents[] = {"Check1_1", "Check1_3", "Check2_3", "Check3_3", "Check3_0"};
    // The box starts off while its dependents are still enabled, so it has to go on first for the
    // later click to be a real change to off.
    control<QAbstractButton>("Check2_2")->click(); // on
    // Ticking two dependents that start unchecked gives the switch-off something to clear in them.
    control<QAbstractButton>("Check1_3")->click(); // type guess on
    control<QAbstractButton>("Check2_3")->click(); // tile set on
    control<QAbstractButton>("Check2_2")->click(); // off again
    for (const char* d : dependents) {
        EXPECT_FALSE(control<QAbstractButton>(d)->isChecked()) << d;
        EXPECT_FALSE(control<QAbstractButton>(d)->isEnabled()) << d;
    }
    EXPECT_FALSE(control<QAbstractButton>("Check3_2")->isChecked());

    control<QAbstractButton>("Check3_2")->click(); // on, from the Tiles page
    EXPECT_TRUE(control<QAbstractButton>("Check2_2")->isChecked());
    // Switching on again enables the dependents but does not bring back their earlier ticks.
    for (const char* d : dependents) {
        EXPECT_FALSE(control<QAbstractButton>(d)->isChecked()) << d;
        EXPECT_TRUE(control<QAbstractButton>(d)->isEnabled()) << d;
    }
}

TEST_F(Options_, DisplayTogglesRedrawTheMapAtOnce) {
    // The map right after a toggle is the one a full redraw gives: the layer
    // goes or comes back at once.
    start({demoRom()});
    control<QTabWidget>("SSTab2")->setCurrentIndex(0);
    control<QTabWidget>("SSTab1")->setCurrentIndex(0);
    auto* viewport = control<QWidget>("Picture2");
    // Pending events are handled before the grab, so scrolling and repainting have taken effect;
    // the common format lets the images be compared with ==.
    auto shown = [viewport] {
        QTest::qWait(0);
        return viewport->grab().toImage().convertToFormat(QImage::Format_RGB32);
    };
    // The first sprite of the level, in map pixels (its position counts half blocks).
    const Sprite_Entry& sprite = editor->sprites.Sprite_List.at(1);
    // At 16 pixels a block, half a block is 8 pixels. Scrolling to 100 pixels before the sprite's
    // position puts it inside the viewport, clear of the top-left corner, unless the scroll bar
    // stops at its limit.
    const QPoint spriteAt(8 * sprite.X - 100, 8 * sprite.Y - 100);
    const struct {
        const char* box; // borders and sprites on the Edit page, sprites on the Config tab
        QPoint scroll;   // where the layer shows
    } cases[] = {
        {"Check8_3", {0, 256 + 128}}, // the corner of the first screen
        {"Check8_1", spriteAt},
        {"Check1_0", spriteAt},
    };
    for (const auto& c : cases) {
        control<QScrollBar>("HScroll1")->setValue(c.scroll.x());
        control<QScrollBar>("VScroll1")->setValue(c.scroll.y());
        const QImage everything = shown();
        auto* box = control<QAbstractButton>(c.box);
        box->click();
        const QImage off = shown();
        // This also proves that the layer shows at the chosen scroll position; without it the
        // comparisons below would pass on a spot where nothing is drawn.
        EXPECT_NE(off, everything) << c.box << ": the layer is still drawn";
        // Loading the same level again gives the full redraw that the toggled view is measured
        // against.
        editor->Load_Level(editor->game.CL, 0);
        EXPECT_EQ(shown(), off) << c.box;
        box->click();
        EXPECT_EQ(shown(), everything) << c.box;
    }
}

// The minimap goes with its toggle; the block coordinates beside the toggles stay.
TEST_F(Options_, MinimapToggleKeepsTheCoordinates) {
    start({demoRom()});
    auto* canvas = control<QWidget>("TileMap1");
    // The event is built by hand and sent straight to the canvas, so the label is filled without
    // depending on where the real pointer is.
    QMouseEvent move(QEvent::MouseMove, QPointF(40, 40), canvas->mapToGlobal(QPointF(40, 40)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(canvas, &move);
    auto* label7 = control<QLabel>("Label7");
    const QString coordinates = label7->text();
    EXPECT_TRUE(coordinates.startsWith("Block Coordinate")) << coordinates.toStdString();
    // The minimap starts shown, so the first click hides it and the second brings it back.
    for (bool minimap : {false, true}) {
        control<QAbstractButton>("Check8_2")->click();
        EXPECT_EQ(control<QWidget>("MiniMap1")->isHidden(), !minimap);
        EXPECT_FALSE(label7->isHidden()) << minimap;
        EXPECT_EQ(label7->text(), coordinates);
    }
}
