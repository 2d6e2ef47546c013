// The Levels tab: the overview drawn when the tab is first shown, its
// thumbnails as painted, and a click that chooses the level.
#include "rom/rom_layout.h"
#include "ui/levels_page.h"
#include "ui_fixture.h"

#include <QComboBox>
#include <QFile>
#include <QTabWidget>

namespace {

// Checks the overview of level thumbnails through three views of it: the editor's overview data,
// the pixels the widget paints, and the level the editor has open. Tests show the tab first,
// because that is what draws the thumbnails, then click, edit or annotate and compare again. Tiles
// are addressed by their index in the overview, while thumbnails and notes go by level number, so
// tests convert through the tile's level field.
constexpr int LevelsTab = 4;
const QRgb CurrentFrame = qRgb(40, 90, 220);

class LevelsPageTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        start({demoRom()});
        ASSERT_EQ(editor->game.CL, 0);
    }
    LevelOverview& overview() { return editor->levelOverview; }
    LevelsOverviewView* view() { return control<LevelsOverviewView>("LevelsOverview"); }
    // The title check catches a tab that was moved or inserted, which would leave the index
    // pointing at another page. Switching to the tab starts the drawing.
    void showLevels() {
        auto* tabs = control<QTabWidget>("SSTab2");
        ASSERT_EQ(tabs->tabText(LevelsTab), "Levels");
        tabs->setCurrentIndex(LevelsTab);
        QTest::qWait(0);
    }
    // Finds a tile by its zone and its entry within that zone, both counted from 0. A level that
    // no zone lists has -1 for both, so tileAt(-1, -1) finds the first of those. The result is -1
    // when nothing matches.
    int tileAt(int zone, int entry) {
        for (int t = 0; t < int(overview().tiles().size()); ++t)
            if (overview().tiles()[size_t(t)].zone == zone &&
                overview().tiles()[size_t(t)].entry == entry)
                return t;
        return -1;
    }
    // QImage equality also depends on the pixel format, so grabs are brought to RGB32 before they
    // are compared.
    QImage painted(const QRect& r) {
        return view()->grab(r).toImage().convertToFormat(QImage::Format_RGB32);
    }
    // The pixel just outside a thumbnail's top-left corner: its frame.
    QRgb frameOf(int tile) {
        const QRect r = view()->thumbnailRect(tile);
        return painted(QRect(r.topLeft() - QPoint(1, 1), QSize(1, 1))).pixel(0, 0);
    }
};

} // namespace

TEST_F(LevelsPageTest, ThumbnailsAreDrawnWhenTheTabIsFirstShownAndPaintedAsDrawn) {
    EXPECT_FALSE(overview().drawn()) << "nothing is drawn at load";
    EXPECT_TRUE(control<QTabWidget>("SSTab2")->isTabEnabled(LevelsTab));
    showLevels();
    ASSERT_TRUE(overview().drawn());
    // The first tile, one inside a later zone and the last one, so an error in placement that
    // grows along the overview shows up.
    for (int t : {0, tileAt(2, 1), int(overview().tiles().size()) - 1}) {
        const QRect r = view()->thumbnailRect(t);
        ASSERT_FALSE(r.isEmpty()) << "tile " << t;
        EXPECT_EQ(painted(r), overview().thumbnail(overview().tiles()[size_t(t)].level))
            << "tile " << t;
    }
}

TEST_F(LevelsPageTest, AClickChoosesTheLevelAsTheListsDoAndMarksIt) {
    showLevels();
    // Read before the click, since choosing a level moves the current tile.
    const int first = overview().currentTile();
    const int tile = tileAt(1, 2);
    ASSERT_GE(tile, 0);
    EXPECT_EQ(frameOf(first), CurrentFrame);
    EXPECT_NE(frameOf(tile), CurrentFrame);

    QTest::mouseClick(view(), Qt::LeftButton, {}, view()->thumbnailRect(tile).center());
    EXPECT_EQ(editor->game.CL, overview().tiles()[size_t(tile)].level);
    // The two lists follow the click: zone 1 and entry 2, the pair passed to tileAt above.
    EXPECT_EQ(control<QComboBox>("combo1")->currentIndex(), 1);
    EXPECT_EQ(control<QComboBox>("Combo2")->currentIndex(), 2);
    QTest::qWait(0);
    EXPECT_EQ(frameOf(tile), CurrentFrame);
    EXPECT_NE(frameOf(first), CurrentFrame);
    EXPECT_EQ(control<QTabWidget>("SSTab2")->currentIndex(), LevelsTab);

    QTest::mouseDClick(view(), Qt::LeftButton, {}, view()->thumbnailRect(first).center());
    EXPECT_EQ(editor->game.CL, overview().tiles()[size_t(first)].level);
    EXPECT_EQ(control<QTabWidget>("SSTab2")->currentIndex(), 0) << "a double click opens the map";
}

TEST_F(LevelsPageTest, AnEditShowsOnItsThumbnailWithinASecond) {
    showLevels();
    const int tile = overview().currentTile();
    const QImage before = painted(view()->thumbnailRect(tile));
    editor->edit.Selected_Block = 127;
    editor->Select_Tool(0);
    // The editor's handlers are called directly because the map's own tab is not the one in front.
    // At zoom 16 the stroke runs from block (2, 2) down to row 6 and over 20 blocks to the right,
    // long enough to show on a reduced picture.
    editor->TileMap1_MouseDown(Qt::LeftButton, {}, QPointF(40, 40));
    editor->TileMap1_MouseMove(Qt::LeftButton, {}, QPointF(400, 100));
    editor->TileMap1_MouseUp(Qt::LeftButton, {}, QPointF(400, 100));
    // The thumbnail is not redrawn during the stroke, so the painted pixels are polled until they
    // differ, for at most 1000 ms.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return painted(view()->thumbnailRect(tile)) != before; }, 1000));
    EXPECT_EQ(painted(view()->thumbnailRect(tile)),
              overview().thumbnail(overview().tiles()[size_t(tile)].level));
}

TEST_F(LevelsPageTest, ANoteIsShownOnItsLevel) {
    showLevels();
    const int tile = tileAt(0, 1);
    // The area of the thumbnail's size directly beneath it, where the note's text appears.
    const QRect label =
        view()->thumbnailRect(tile).translated(0, view()->thumbnailRect(tile).height());
    const QImage plain = painted(label);
    overview().setLevelNote(overview().tiles()[size_t(tile)].level, "12 found");
    QTest::qWait(0);
    EXPECT_NE(painted(label), plain);
    EXPECT_EQ(frameOf(tile), qRgb(255, 128, 0));
    overview().clearNotes();
    QTest::qWait(0);
    // Clearing must restore the label to the very pixels it had before the note.
    EXPECT_EQ(painted(label), plain);
}

TEST_F(LevelsPageTest, ALevelNoZoneListsIsShownWhenClicked) {
    QFile ini(file("config/Tumbo 2.ini"));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    QByteArray text = ini.readAll();
    ini.close();
    const QByteArray entry = "[zone2]\nname=Deep Caves\nlevels=4\n1num=4\n";
    // replace() does nothing when the text is absent, so this stops the test if the demo's
    // configuration has changed.
    ASSERT_TRUE(text.contains(entry));
    // Pointing the zone's first entry at 99 leaves level 4 in no zone; the ROM is opened again so
    // that the edited file takes effect.
    text.replace(entry, "[zone2]\nname=Deep Caves\nlevels=4\n1num=99\n");
    ASSERT_TRUE(demo.writeFile("config/Tumbo 2.ini", text));
    window->openRom(demoRom());
    showLevels();
    const int tile = tileAt(-1, -1);
    ASSERT_GE(tile, 0);
    ASSERT_EQ(overview().tiles()[size_t(tile)].level, 4);
    QTest::mouseClick(view(), Qt::LeftButton, {}, view()->thumbnailRect(tile).center());
    EXPECT_EQ(editor->game.CL, 4);
    QTest::qWait(0);
    EXPECT_EQ(frameOf(tile), CurrentFrame);

    // A ROM opened while the tab is up is drawn once it has opened.
    window->openRom(demoRom("Vargo"));
    EXPECT_EQ(editor->game.Game_Name, "Vargo");
    EXPECT_EQ(control<QTabWidget>("SSTab2")->currentIndex(), LevelsTab);
    // This must come before anything that runs the event loop, as the drawing is put off until
    // then; the wait below lets it happen.
    EXPECT_FALSE(overview().drawn()) << "drawn once the opening has finished";
    EXPECT_TRUE(QTest::qWaitFor([&] { return overview().drawn(); }, 1000));
    // The tile count matches the game's level table, not the number of zone entries.
    EXPECT_EQ(overview().tiles().size(), size_t(tableLevelCount(editor->game)));
}
