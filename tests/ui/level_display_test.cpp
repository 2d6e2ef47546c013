// What the Level tab shows of the demo level: the map in its viewport (its
// first pixel, its colours, its place at start-up and when strips come and
// go), the Advanced and Sprites pages; and texts of the window that must show
// in full (About, the emulator test's message).
#include "ui/about_window.h"
#include "ui/patching_window.h"
#include "ui/picker_box.h"
#include "ui/picker_pane.h"
#include "ui_fixture.h"

#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTabWidget>
#include <QToolButton>
#include <functional>
#include <vector>

namespace {

class LevelDisplay : public MainWindowTest {
protected:
    // Opens the ROM from the command line, before the window is shown, as a user's start does.
    void open(const QString& game = "Tumbo 2") {
        start({demoRom(game)});
        ASSERT_GE(editor->game.CL, 0);
        QTest::qWait(0);
        viewport = control<QWidget>("Picture2");
        canvas = control<QWidget>("TileMap1");
        hScroll = control<QScrollBar>("HScroll1");
        vScroll = control<QScrollBar>("VScroll1");
    }
    // The viewport as it is painted, with the canvas in it.
    QImage shown(const QRect& r = QRect()) {
        QTest::qWait(0);
        return viewport->grab(r.isNull() ? viewport->rect() : r)
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }
    void tool(int index) { control<QToolButton>(QString("ToolBox1_%1").arg(index))->click(); }
    QPoint scroll() const { return {hScroll->value(), vScroll->value()}; }

    QWidget* viewport = nullptr;
    QWidget* canvas = nullptr;
    QScrollBar* hScroll = nullptr;
    QScrollBar* vScroll = nullptr;
};

} // namespace

TEST_F(LevelDisplay, LevelColoursComeBackWithTheLevelTab) {
    open();
    const QImage level = shown();
    // Credits colours that the level does not use.
    for (int i = 0; i < 4; ++i)
        editor->setSwatch(3, i, qRgb(255, 40 * i, 255));
    auto* tabs = control<QTabWidget>("SSTab2");
    tabs->setCurrentIndex(1);
    control<QTabWidget>("SSTab3")->setCurrentIndex(2); // Credits (Graphics)
    tabs->setCurrentIndex(0);

    // An option that redraws the level's tiles and blocks, then the map.
    auto* smooth = control<QAbstractButton>("Check1_2");
    smooth->click();
    editor->Load_Level(editor->game.CL, 0);
    EXPECT_EQ(shown(), level);
    smooth->click();
}

TEST_F(LevelDisplay, StartUpCentresTheStartInTheViewportAsLaidOut) {
    open();
    EXPECT_EQ(editor->edit.view.viewportSize(), viewport->size());
    const QPoint atStart = scroll();
    const QPoint start = editor->Center_On_Start(); // again, now that the window is up
    EXPECT_EQ(scroll(), atStart) << "start-up centred in a viewport of another size";
    const int z = editor->Map_Zoom();
    EXPECT_TRUE(QRect(atStart, viewport->size()).contains(start * z))
        << "start block " << start.x() << "," << start.y() << " is off-screen";
}

TEST_F(LevelDisplay, ViewportCornerShowsAndEditsBlockZero) {
    open();
    tool(0);
    const Bytes before = editor->game.current()->Map_Data;
    const int painted = (before[0] + 1) % 128;
    auto* bar = control<PickerBox>("Blocks2");
    QTest::mouseClick(bar, Qt::LeftButton, {},
                      bar->grid().screenRect(painted).topLeft() + QPoint(3, 3));

    hScroll->setValue(0);
    vScroll->setValue(0);
    const QRect corner(0, 0, 40, 40);
    EXPECT_EQ(shown(corner), editor->renderMapView(corner)) << "zoom 16";

    for (int i = 0; i < 4; ++i)
        editor->Step_Map_Zoom(Qt::RightButton);
    ASSERT_EQ(editor->Map_Zoom(), 1);
    const QRect wholeMap(0, 0, 256, 48);
    EXPECT_EQ(shown(wholeMap), editor->renderMapView(wholeMap)) << "zoom 1";

    QTest::mouseClick(canvas, Qt::LeftButton, {}, canvas->mapFrom(viewport, QPoint(0, 0)));
    Bytes want = before;
    want[0] = uint8_t(painted);
    EXPECT_EQ(editor->game.current()->Map_Data, want) << "only block (0, 0) changes";
}

TEST_F(LevelDisplay, MinimapOffGivesItsBandToTheMap) {
    open();
    auto* minimap = control<QWidget>("MiniMap1");
    ASSERT_FALSE(minimap->isHidden());
    const int withMinimap = viewport->height();
    auto* toggle = control<QAbstractButton>("Check8_2");
    // The layout settles in posted events; a busy machine may need more than one turn.
    toggle->click();
    EXPECT_FALSE(control<QWidget>("Label7")->isHidden()); // the coordinates stay
    QTest::qWaitFor([&] { return viewport->height() >= withMinimap + minimap->height(); }, 2000);
    EXPECT_GE(viewport->height(), withMinimap + minimap->height());
    toggle->click();
    QTest::qWaitFor([&] { return viewport->height() == withMinimap; }, 2000);
    EXPECT_EQ(viewport->height(), withMinimap);
}

// Strips below the map (block bar, pattern) and the minimap band above it
// come and go with the tools and the toggle: the map keeps what was at the
// viewport's centre there, and a view down on the ground stays on the ground.
TEST_F(LevelDisplay, ToolStripsComingAndGoingLeaveTheMapInPlace) {
    open();
    auto* minimap = control<QAbstractButton>("Check8_2");
    // A band of the viewport around its middle row, as painted.
    auto middle = [&] {
        QTest::qWait(0);
        return shown(QRect(0, viewport->height() / 2 - 8, viewport->width(), 16));
    };
    // Each step changes the viewport's height.
    const std::vector<std::function<void()>> steps = {
        [&] { tool(0); }, // block bar
        [&] { tool(12); }, // magnifier: no strip
        [&] { tool(2); }, // block bar and pattern
        [&] { minimap->click(); }, // the minimap band goes
        [&] { tool(8); },          [&] { minimap->click(); }, [&] { tool(0); },
    };
    for (const char* game : {"Tumbo 2", "Vargo"}) {
        window->openRom(demoRom(game));
        ASSERT_GE(editor->game.CL, 0) << game;
        for (bool bottom : {false, true}) {
            tool(8); // no strip below the map
            QTest::qWait(0);
            hScroll->setValue(100);
            vScroll->setValue(bottom ? vScroll->maximum() : 200);
            const QImage before = middle();
            for (size_t i = 0; i < steps.size(); ++i) {
                const int height = viewport->height();
                steps[i]();
                QTest::qWaitFor([&] { return viewport->height() != height; }, 1000);
                if (bottom) {
                    EXPECT_EQ(vScroll->value(), vScroll->maximum()) << game << ", step " << i;
                } else {
                    EXPECT_EQ(middle(), before) << game << ", step " << i;
                }
            }
        }
    }
}

// A game without borders switches the Borders toggle off; the next game with
// borders gets it back as the user left it, and draws them again.
TEST_F(LevelDisplay, BordersToggleComesBackWithAGameThatHasBorders) {
    open();
    auto* borders = control<QAbstractButton>("Check8_3");
    for (bool userChoice : {true, false}) {
        window->openRom(demoRom());
        if (borders->isChecked() != userChoice) borders->click();
        hScroll->setValue(0);
        vScroll->setValue(0);
        const QImage before = shown();
        window->openRom(demoRom("Vargo"));
        EXPECT_FALSE(borders->isChecked());
        EXPECT_FALSE(borders->isEnabled());
        window->openRom(demoRom());
        EXPECT_TRUE(borders->isEnabled()) << userChoice;
        EXPECT_EQ(borders->isChecked(), userChoice);
        EXPECT_EQ(editor->options.borders, userChoice);
        hScroll->setValue(0);
        vScroll->setValue(0);
        EXPECT_EQ(shown(), before) << "borders shown: " << userChoice;
    }
}

// Each game just opened shows what it has: the Advanced tab its ROM name and
// banks; a game without headers no sprite, border or events tools, a plain
// note instead of the sprite table, and its level on the ground at the bottom.
TEST_F(LevelDisplay, PagesAndToolsFollowTheGameJustOpened) {
    open();
    auto* pages = control<QTabWidget>("SSTab1");
    for (auto [game, headers] : {std::pair{"Vargo", false}, {"Tumbo 2", true}, {"Vargo", false}}) {
        window->openRom(demoRom(game));
        ASSERT_GE(editor->game.CL, 0) << game;
        QTest::qWait(0);
        EXPECT_TRUE(pages->isTabEnabled(3)) << game;
        EXPECT_EQ(control<QLineEdit>("Text2")->text(), editor->game.title) << game;
        EXPECT_FALSE(editor->game.title.isEmpty()) << game;
        EXPECT_EQ(control<QLineEdit>("Text1_2")->text(),
                  QString::number(editor->game.current()->Map_Bank))
            << game;
        for (int t : {10, 11, 14, 15})
            EXPECT_EQ(control<QToolButton>(QString("ToolBox1_%1").arg(t))->isEnabled(), headers)
                << game << ", tool " << t;
        pages->setCurrentIndex(2);
        QTest::qWait(0);
        EXPECT_EQ(control<QLabel>("noSprites")->isVisible(), !headers) << game;
        EXPECT_EQ(control<QWidget>("Picture1")->isVisible(), headers) << game;
        pages->setCurrentIndex(0);
        QTest::qWait(0);
        if (!headers) {
            EXPECT_EQ(vScroll->value(), vScroll->maximum()) << "not on the ground";
        }
    }
}

TEST_F(LevelDisplay, SpritesPageShowsTheWholeTableWidth) {
    open();
    control<QTabWidget>("SSTab1")->setCurrentIndex(2);
    QTest::qWait(0);
    auto* pane = control<PickerPane>("Picture1");
    auto* picker = control<PickerBox>("sprites2");
    const QImage& table = editor->sprites.sprites2;
    EXPECT_EQ(pane->x(), control<QWidget>("Label8")->x()) << "at the page's left, under its label";
    // The types wrap to the page's width: more of them to a row than the
    // sheet has, and nothing to scroll sideways.
    EXPECT_GT(picker->grid().columns(), 8);
    EXPECT_LE(picker->width(), pane->viewport()->width());
    EXPECT_TRUE(control<QWidget>("HScroll2")->isHidden());
    // The last type of the first sheet row shows its own picture where the picker put it.
    const QRect cell = picker->grid().screenRect(7);
    EXPECT_EQ(picker->grab(cell).toImage().convertToFormat(QImage::Format_RGB32),
              table.copy(QRect(7 * 32, 0, 32, 32)).convertToFormat(QImage::Format_RGB32));
}

using WindowTexts = MainWindowTest;

TEST_F(WindowTexts, AboutShowsEveryTextWhole) {
    start();
    action("menu_about")->trigger();
    About* about = window->about();
    ASSERT_NE(about, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(about));
    for (QWidget* w : about->findChildren<QWidget*>()) {
        if (!qobject_cast<QLabel*>(w) && !qobject_cast<QAbstractButton*>(w)) continue;
        const std::string name = w->objectName().toStdString();
        EXPECT_GE(w->width(), w->sizeHint().width()) << name;
        EXPECT_GE(w->height(), w->sizeHint().height()) << name;
        EXPECT_TRUE(about->rect().contains(QRect(w->mapTo(about, QPoint()), w->size()))) << name;
    }
}

TEST_F(WindowTexts, EmulatorTestNamesTheBuiltFileWithItsFolder) {
    start({demoRom()});
    ScriptedPrompts prompts;
    prompts.programStarts = true;
    prompts.install(*editor);
    editor->config.writeValue(editor->config.mainFile(), "config", "emulator", "/bin/true");
    action("menu_test_emulator")->trigger();
    const QString built = prompts.started.value(1); // the program's first argument
    ASSERT_FALSE(built.isEmpty());
    const QString log =
        window->patching()->findChild<QPlainTextEdit*>("status_text")->toPlainText();
    EXPECT_TRUE(log.contains("Completed: Created '" + QDir::toNativeSeparators(built) + "'"))
        << log.toStdString();
}
