// Edit > Find on the demo ROM: the panel lists what the search finds, jumps to
// a place and flashes it, and replaces as one step.
#include "ui/find_panel.h"
#include "ui/place_flash.h"
#include "ui_fixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTreeView>

namespace {

// Each test begins with level 0 of the demo ROM shown and the panel open, and works the panel
// through its own controls. The results are then checked against editor->levelSearch, the map data
// or the canvas.
class FindPanelTest : public MainWindowTest {
protected:
    // The base SetUp must come first, since start and action need the window it makes. A failed
    // ASSERT here keeps the test body from running, so the tests use panel without checking it.
    void SetUp() override {
        MainWindowTest::SetUp();
        start({demoRom()});
        ASSERT_EQ(editor->game.CL, 0);
        QAction* find = action("menu_find");
        ASSERT_NE(find, nullptr);
        EXPECT_EQ(find->shortcut(), QKeySequence("Ctrl+F"));
        find->trigger();
        panel = window->findChild<QDialog*>("FindPanel");
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(panel));
    }
    // EXPECT rather than ASSERT, because a function that returns a value can't use ASSERT. The
    // missing name is reported before the caller gets the null.
    template <class T> T* in(const QString& name) {
        T* c = panel->findChild<T*>(name);
        EXPECT_NE(c, nullptr) << "no control " << name.toStdString();
        return c;
    }
    // kind is a row of the findKind box. The old value is cleared first, or a second search would
    // type its digits after those of the first.
    void search(int kind, const QString& value) {
        in<QComboBox>("findKind")->setCurrentIndex(kind);
        QLineEdit* box = in<QLineEdit>("findValue");
        box->clear();
        QTest::keyClicks(box, value);
        QTest::mouseClick(in<QPushButton>("findButton"), Qt::LeftButton);
    }
    // A block that some level after the first uses, and its last place there.
    std::pair<int, FindHit> blockFarAway() {
        // Goes by rising block number and returns the first hit that qualifies. Level 2 or later
        // means that showing it always leaves level 0, and x over 100 puts the cell well right of
        // the map's start.
        for (int b = 1; b < 128; ++b)
            for (const FindHit& h : editor->levelSearch.find(FindKind::Block, b).hits)
                if (h.level >= 2 && h.x > 100) return {b, h};
        // Callers must check for -1 before they use the hit, which is then empty.
        return {-1, {}};
    }
    QDialog* panel = nullptr;
};

} // namespace

TEST_F(FindPanelTest, ActivatingAPlaceShowsItsLevelThereAndFlashesIt) {
    EXPECT_FALSE(panel->isModal());
    const auto [block, far] = blockFarAway();
    ASSERT_GE(block, 0) << "no level after the first uses a block right of cell 100";
    // Typed in hexadecimal here, so block 26 goes in as 0x1a; the other tests type block numbers
    // in decimal.
    search(0, "0x" + QString::number(block, 16));
    const FindResult& r = editor->levelSearch.last();
    QTreeView* list = in<QTreeView>("findResults");
    ASSERT_EQ(list->model()->rowCount(), int(r.hits.size()));
    int row = -1;
    // Rows stand in the order of the hits, so the index of a hit is also its row.
    for (size_t k = 0; k < r.hits.size(); ++k)
        if (r.hits[k].level == far.level && r.hits[k].x == far.x && r.hits[k].y == far.y)
            row = int(k);
    ASSERT_GE(row, 0);
    const auto listed = [&](int column) {
        return list->model()->index(row, column).data().toString();
    };
    EXPECT_EQ(listed(0), QString::number(far.level));
    EXPECT_EQ(listed(1), QString("cell %1, %2").arg(far.x).arg(far.y));
    EXPECT_EQ(listed(2), far.zoneEntry);

    list->setFocus();
    list->setCurrentIndex(list->model()->index(row, 0));
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(editor->game.CL, far.level);
    // Lets pending events run, so that positions are settled before they are measured.
    QTest::qWait(0);

    // The cell lies in the viewport, and the flash frames it.
    auto* canvas = control<QWidget>("TileMap1");
    auto* viewport = control<QWidget>("Picture2");
    const int z = editor->levelEditor.Map_Zoom();
    // Canvas pixels of the cell, moved by one pixel each way: at zoom 16, cell (101, 3) starts at
    // (1617, 49).
    const QRect cell = QRect(far.x * z, far.y * z, z, z).translated(1, 1);
    EXPECT_TRUE(viewport->rect().contains(canvas->mapTo(viewport, cell.center())))
        << "cell " << far.x << ", " << far.y << " is not in view";
    auto* flash = canvas->findChild<QWidget*>("findFlash");
    ASSERT_NE(flash, nullptr);
    EXPECT_TRUE(flash->isVisible());
    EXPECT_TRUE(flash->geometry().contains(cell));
    const QImage shown = canvas->grab(flash->geometry()).toImage();
    EXPECT_EQ(shown.pixelColor(0, 0), PlaceFlash::Frame);
    // The wait ends as soon as the flash hides; three times its span leaves room for a slow
    // machine.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !flash->isVisible(); }, 3 * PlaceFlash::ShownMs));
}

TEST_F(FindPanelTest, ValuesOutOfRangeFindNothingAndOnlyBlocksAndTypesReplace) {
    const struct {
        int kind;
        const char* value;
        bool replaceable;
    } cases[] = {{0, "128", true}, {1, "0x100", false}, {2, "-1", true}, {3, "16", false}};
    // Whether Replace is enabled follows the kind alone: 128 and -1 are out of range, yet the
    // button stays enabled for kinds 0 and 2.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.value));
        search(c.kind, c.value);
        EXPECT_TRUE(in<QLabel>("findSummary")->text().contains("from 0 to"));
        EXPECT_EQ(in<QTreeView>("findResults")->model()->rowCount(), 0);
        EXPECT_EQ(in<QPushButton>("replaceButton")->isEnabled(), c.replaceable);
    }
}

TEST_F(FindPanelTest, ReplaceInTheCurrentLevelIsOneStepNamedInTheStatusBar) {
    const Bytes before = editor->game.Levels[0].Map_Data;
    ASSERT_FALSE(before.empty());
    // The remainder keeps the new block within 0 to 127 and different from the old one: 5 becomes
    // 6, and 127 becomes 0.
    const int from = before[0], to = (from + 1) % 128;
    const int inLevel0 = int(std::count(before.begin(), before.end(), from));
    search(0, QString::number(from));
    in<QComboBox>("replaceLevels")->setCurrentIndex(0); // the current level
    QTest::keyClicks(in<QLineEdit>("replaceValue"), QString::number(to));
    QTest::mouseClick(in<QPushButton>("replaceButton"), Qt::LeftButton);

    EXPECT_EQ(window->statusBar()->currentMessage(),
              QString("Replaced %1 cells in 1 level").arg(inLevel0));
    EXPECT_EQ(editor->document.undo.count(), 1);
    EXPECT_EQ(editor->levelSearch.last().countsPerLevel[0], 0) << "the list is found again";
    // Cells that held another block must be unchanged too, which the count in the message can't
    // show.
    for (size_t i = 0; i < before.size(); ++i)
        ASSERT_EQ(editor->game.Levels[0].Map_Data[i], before[i] == from ? to : before[i]) << i;
    editor->document.undo.undo();
    EXPECT_EQ(editor->game.Levels[0].Map_Data, before);
}

// The list shows the places as found: an edit afterwards marks it out of
// date, and Find Again brings it up to date.
TEST_F(FindPanelTest, AnEditAfterASearchMarksTheListUntilFoundAgain) {
    const Bytes before = editor->game.Levels[0].Map_Data;
    ASSERT_FALSE(before.empty());
    const int from = before[0], to = (from + 1) % 128;
    search(0, QString::number(from));
    QTreeView* list = in<QTreeView>("findResults");
    QLabel* summary = in<QLabel>("findSummary");
    QPushButton* again = in<QPushButton>("findAgainButton");
    const int found = list->model()->rowCount();
    ASSERT_GT(found, 0);
    EXPECT_FALSE(again->isVisible());
    EXPECT_FALSE(summary->text().contains("out of date"));

    // A replace finds again at once; its undo leaves the list behind.
    in<QComboBox>("replaceLevels")->setCurrentIndex(0);
    QTest::keyClicks(in<QLineEdit>("replaceValue"), QString::number(to));
    QTest::mouseClick(in<QPushButton>("replaceButton"), Qt::LeftButton);
    const int afterReplace = list->model()->rowCount();
    // Fewer rows, not none: only level 0 was replaced, and other levels may still use the block.
    EXPECT_LT(afterReplace, found);
    EXPECT_FALSE(again->isVisible());
    action("menu_undo")->trigger();
    EXPECT_EQ(list->model()->rowCount(), afterReplace) << "the list is kept as it was found";
    EXPECT_TRUE(summary->text().contains("out of date")) << summary->text().toStdString();
    EXPECT_TRUE(again->isVisible());

    QTest::mouseClick(again, Qt::LeftButton);
    EXPECT_EQ(list->model()->rowCount(), found);
    EXPECT_FALSE(summary->text().contains("out of date"));
    EXPECT_FALSE(again->isVisible());
    EXPECT_EQ(editor->levelSearch.last().value, from);
}

TEST_F(FindPanelTest, TheFlashGoesWhenAnotherLevelIsShown) {
    const auto [block, far] = blockFarAway();
    ASSERT_GE(block, 0);
    search(0, QString::number(block));
    QTreeView* list = in<QTreeView>("findResults");
    int row = 0;
    // Needs no end check, as blockFarAway found this block in that level. Any hit there will do,
    // since only the level matters.
    while (editor->levelSearch.last().hits[size_t(row)].level != far.level)
        ++row;
    list->setFocus();
    list->setCurrentIndex(list->model()->index(row, 0));
    QTest::keyClick(list, Qt::Key_Return);
    ASSERT_EQ(editor->game.CL, far.level);
    auto* canvas = control<QWidget>("TileMap1");
    auto* flash = canvas->findChild<QWidget*>("findFlash");
    ASSERT_TRUE(flash->isVisible());
    // Kept while the flash is shown, to look at the same spot of the canvas after the level
    // changes.
    const QRect at = flash->geometry();

    // No wait comes between this and the check, so it is the change of level that hides the flash,
    // not its time running out.
    window->showLevel(0);
    ASSERT_EQ(editor->game.CL, 0);
    EXPECT_FALSE(flash->isVisible());
    const QImage shown = canvas->grab(at).toImage();
    EXPECT_NE(shown.pixelColor(0, 0), PlaceFlash::Frame);
}
