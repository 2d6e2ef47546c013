// Random mouse input on the demo ROM. The Level tab: tools, blocks, the
// pattern box, display toggles, the minimap, drags with either button and the
// wheel with any modifier, tile painting into blocks and the block settings. The Global tab: map
// choices, tile-map painting and sampling, credits painting. Nothing may crash, and undoing every
// step must give back the level, the ROM image and the credits exactly as they were.
#include "ui_fixture.h"

#include <QComboBox>
#include <QTabWidget>
#include <QToolButton>
#include <QWheelEvent>
#include <random>

namespace {

// A copy of the four parts of a level that the random steps can edit. The defaulted comparison
// covers each member, so a part added here is checked after undoing without further code.
struct LevelData {
    Bytes map, blocks, sprites, borders;
    bool operator==(const LevelData&) const = default;
};

// Opens the demo ROM on the first page of the Level tab and supplies the random gestures. All
// randomness comes from the generator passed in, so a seed fixes the sequence of choices.
class RandomInput : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        start({demoRom()});
        // levelData() reads whichever level is current, so the snapshots before and after are
        // comparable only while this stays 0.
        ASSERT_EQ(editor->game.CL, 0);
        prompts.yes = false;
        // Installed before any input is sent, so that a message or question cannot open a modal
        // box and hold up the run.
        prompts.install(*editor);
        control<QTabWidget>("SSTab2")->setCurrentIndex(0);
        control<QTabWidget>("SSTab1")->setCurrentIndex(0);
        // Lets pending show and layout events run before the steps read widget sizes.
        QTest::qWait(0);
    }

    LevelData levelData() {
        editor->Store_Sprites(); // the working list goes back into the level
        const Level_Info& l = editor->game.Levels[size_t(editor->game.CL)];
        return {l.Map_Data, l.Block_Data, l.Sprite_Data, l.Border_Data};
    }

    // A press, a few moves and a release at random places of a widget.
    void randomDrag(QWidget* w, std::mt19937& rng) {
        // A remainder of 0 picks the right button, so about one drag in three uses it; Shift is
        // held in about one of four.
        const Qt::MouseButton button = rng() % 3 ? Qt::LeftButton : Qt::RightButton;
        const Qt::KeyboardModifiers mods = rng() % 4 ? Qt::NoModifier : Qt::ShiftModifier;
        // For a widget 100 wide, rng() % 140 - 20 gives -20 to 119. The cast to int comes before
        // the subtraction because the generator's values are unsigned and would wrap instead of
        // going negative.
        auto point = [&] {
            // Mostly inside, sometimes just outside the widget.
            return QPointF(int(rng() % uint32_t(w->width() + 40)) - 20,
                           int(rng() % uint32_t(w->height() + 40)) - 20);
        };
        // sendEvent() delivers directly and returns when the widget has handled the event, so
        // points outside the widget reach it too and the event can live on the stack.
        auto send = [&](QEvent::Type type, QPointF at, Qt::MouseButton b, Qt::MouseButtons held) {
            QMouseEvent e(type, at, w->mapToGlobal(at), b, held, mods);
            QApplication::sendEvent(w, &e);
        };
        QPointF at = point();
        send(QEvent::MouseButtonPress, at, button, button);
        // Runs zero to four times. With no move the gesture is a plain click; otherwise the
        // release happens at the last point moved to.
        for (int i = int(rng() % 5); i > 0; --i)
            send(QEvent::MouseMove, at = point(), Qt::NoButton, button);
        send(QEvent::MouseButtonRelease, at, button, Qt::NoButton);
    }

    void randomWheel(QWidget* w, std::mt19937& rng) {
        const Qt::KeyboardModifiers mods[] = {Qt::NoModifier, Qt::ControlModifier,
                                              Qt::ShiftModifier};
        const QPointF at(rng() % uint32_t(w->width() + 1), rng() % uint32_t(w->height() + 1));
        // Gives 120 or 60 in either direction. 120 is one notch of an ordinary wheel, and 60 is
        // the half step a finer wheel may send.
        const int delta = (rng() % 2 ? 120 : -120) / int(1 + rng() % 2);
        QWheelEvent e(at, w->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                      mods[rng() % 3], Qt::NoScrollPhase, false);
        QApplication::sendEvent(w, &e);
    }

    void randomStep(std::mt19937& rng) {
        // Values 6 to 9 have no case and fall to the default, so 4 of 13 steps drag on the map
        // itself.
        switch (rng() % 13) {
        case 10: // the Tiles page and back: tile choice and tile painting into blocks
            control<QTabWidget>("SSTab1")->setCurrentIndex(1);
            randomDrag(control<QWidget>("Tiles1"), rng);
            randomDrag(control<QWidget>("Blocks1"), rng);
            // Returns to the first page, since the other steps work on the Level tab's map page
            // and do not switch to it themselves.
            control<QTabWidget>("SSTab1")->setCurrentIndex(0);
            break;
        case 11:
            // Sets a state instead of toggling, so about half of these steps change nothing.
            control<QWidget>("Check6")->setProperty("checked", rng() % 2 == 0);
            break;
        case 12:
            control<QWidget>("Check7")->setProperty("checked", rng() % 2 == 0);
            break;
        case 0:
            control<QToolButton>(QString("ToolBox1_%1").arg(rng() % 16))->click();
            break;
        case 1:
            control<QToolButton>(QString("Check8_%1").arg(rng() % 4))->click();
            break;
        case 2:
            randomDrag(control<QWidget>("Blocks2"), rng);
            break;
        case 3:
            randomDrag(control<QWidget>("Pattern1"), rng);
            break;
        case 4:
            randomDrag(control<QWidget>("MiniMap1"), rng);
            break;
        case 5:
            randomWheel(control<QWidget>("TileMap1"), rng);
            break;
        default:
            randomDrag(control<QWidget>("TileMap1"), rng);
            break;
        }
    }

    ScriptedPrompts prompts; // messages unseen, every question answered no
};

} // namespace

TEST_F(RandomInput, NeverCrashesAndUndoingEverythingRestoresTheLevel) {
    // An unset variable reads as 0, so the usual run takes seeds 1 to 3; a value of 10 runs seeds
    // 1 to 10. Smaller values cannot go below three.
    const uint32_t seeds = uint32_t(qEnvironmentVariableIntValue("QUORVEL_RANDOM_SEEDS"));
    for (uint32_t seed = 1; seed <= std::max(3u, seeds); ++seed) {
        // Taken anew for each seed. The chosen tool and display toggles are not reset in between,
        // so a later seed starts from the view the earlier ones left.
        const LevelData before = levelData();
        std::mt19937 rng(seed);
        for (int step = 0; step < 400; ++step)
            randomStep(rng);
        ASSERT_EQ(editor->game.CL, 0) << "seed " << seed;
        // Keeps the test meaningful: if the input had no effect, the level would match its
        // snapshot without undo doing anything.
        EXPECT_GT(editor->undo.count(), 20) << "seed " << seed << ": the input changed little";
        while (editor->undo.canUndo())
            editor->undo.undo();
        EXPECT_TRUE(levelData() == before) << "seed " << seed;
        // Undone commands still count in the stack until they are dropped, so without this they
        // could meet the next seed's minimum.
        editor->undo.clear();
    }
}

TEST_F(RandomInput, GlobalTabNeverCrashesAndUndoingEverythingRestoresRomAndCredits) {
    auto* outer = control<QTabWidget>("SSTab2");
    auto* pages = control<QTabWidget>("SSTab3");
    outer->setCurrentIndex(1);
    pages->setCurrentIndex(2); // builds the credits rows
    // The credits page is visited first so that the rows exist when the snapshots below are taken.
    pages->setCurrentIndex(0);
    QTest::qWait(0);
    const Bytes rom = editor->game.Rom_Image;
    const Bytes rows = editor->credits.Credits_Rows;
    ASSERT_FALSE(rows.empty());
    auto* combo = control<QComboBox>("Combo3");
    const uint32_t seeds = uint32_t(qEnvironmentVariableIntValue("QUORVEL_RANDOM_SEEDS"));
    for (uint32_t seed = 1; seed <= std::max(1u, seeds); ++seed) {
        std::mt19937 rng(seed);
        for (int step = 0; step < 600; ++step) {
            // Values 6 and 7 fall to the default, so a quarter of the steps paint on the tile map.
            switch (rng() % 8) {
            case 0: {
                const int index = int(rng() % uint32_t(combo->count()));
                pages->setCurrentIndex(0);
                combo->setCurrentIndex(index);
                // Changing the index from code does not emit activated(), which Qt keeps for the
                // user's own choice, so it is sent by hand.
                emit combo->activated(index);
                break;
            }
            case 1:
                randomDrag(control<QWidget>("tiles2"), rng);
                break;
            case 2:
                control<QWidget>("Check9_2")->setProperty("checked", rng() % 2 == 0);
                break;
            case 3:
                pages->setCurrentIndex(int(rng() % 3));
                break;
            case 4:
                // No page switch is needed: events sent directly also reach a widget on a page
                // that is not showing.
                randomDrag(control<QWidget>("credits_tiles1"), rng);
                break;
            case 5:
                randomDrag(control<QWidget>("credits1"), rng);
                break;
            default:
                randomDrag(control<QWidget>("tilemap2"), rng);
                break;
            }
        }
        EXPECT_GT(editor->undo.count(), 20) << "seed " << seed << ": the input changed little";
        while (editor->undo.canUndo())
            editor->undo.undo();
        EXPECT_TRUE(editor->game.Rom_Image == rom) << "seed " << seed;
        // The rows may also be empty after undoing, meaning they are not built at that moment; if
        // they are present, they must match byte for byte.
        EXPECT_TRUE(editor->credits.Credits_Rows.empty() || editor->credits.Credits_Rows == rows)
            << "seed " << seed;
        editor->undo.clear();
    }
}
