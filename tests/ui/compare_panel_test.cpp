// File > Compare with ROM or Patch: the list of changes jumps to each, the
// changed cells are outlined over the map, and View > Show Changes hides them.
#include "codec/map_shape.h"
#include "rom/shared_blocks.h"
#include "support/cli_run.h"
#include "ui/map_canvas.h"
#include "ui_fixture.h"

#include <QComboBox>
#include <QDockWidget>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>

namespace {

class ComparePanelTest : public MainWindowTest {
protected:
    // The demo ROM with the bridge (row 40, columns 16 to 47 of level 0) built in.
    QString bridgeRom() {
        EXPECT_EQ(runCli({"make-examples", demo.path()}).code, 0);
        const CliResult r =
            runCli({"build", demoRom(), "--import", file("help/examples/Level 1 - bridge.tpf"),
                    "-o", file("bridge.gb"), "--config-dir", demo.configDir()});
        EXPECT_EQ(r.code, 0) << r.err.toStdString();
        return file("bridge.gb");
    }
    // The demo ROM with two tiles of block `block` of level 0 changed.
    QString blockRom(int block) {
        Bytes rom = demo.romBytes("Tumbo 2");
        const size_t at = size_t(blockDataOffset(editor->game, 0)) + 4 * size_t(block);
        rom[at] ^= 1;
        rom[at + 3] ^= 1;
        EXPECT_TRUE(demo.writeFile("blocks.gb", toQByteArray(rom)));
        return file("blocks.gb");
    }
    // How many pure red pixels the canvas paints over block (x, y).
    int redOver(int x, int y) {
        auto* canvas = control<MapCanvas>("TileMap1");
        const int z = canvas->zoom();
        const QImage shot = canvas->grab(MapCanvas::toCanvas(QRect(x * z, y * z, z, z))).toImage();
        int n = 0;
        for (int j = 0; j < shot.height(); ++j)
            for (int i = 0; i < shot.width(); ++i)
                n += shot.pixel(i, j) == qRgb(255, 0, 0);
        return n;
    }
};

} // namespace

TEST_F(ComparePanelTest, TheListJumpsToEachChangeAndTheCellsAreOutlined) {
    const QString other = bridgeRom();
    start({demoRom()});
    ASSERT_TRUE(editor->game.loaded());
    // The View menu holds the map's entries too: Show Changes waits for a comparison.
    QAction* showChangesEntry = action("menu_show_changes");
    EXPECT_FALSE(showChangesEntry->isEnabled());
    ASSERT_TRUE(action("menu_compare")->isEnabled());

    // Another level first, so that the jump has a level to choose.
    LevelChooser& chooser = editor->levelChooser;
    chooser.chooseZone(int(chooser.lists.zoneNames.size()) - 1);
    ASSERT_NE(editor->game.CL, 0);
    window->openFileName = [other](const QString&, const QString&) { return other; };
    action("menu_compare")->trigger();

    EXPECT_TRUE(control<QDockWidget>("CompareDock")->isVisible());
    EXPECT_TRUE(showChangesEntry->isEnabled());
    auto* list = control<QListWidget>("CompareList");
    ASSERT_GT(list->count(), 0);
    int row = -1;
    for (int i = 0; i < list->count() && row < 0; ++i)
        if (list->item(i)->text().startsWith("Level 0: cell (")) row = i;
    ASSERT_GE(row, 0) << "no cell of level 0 listed";
    list->setCurrentRow(row);
    EXPECT_EQ(editor->game.CL, 0);
    // The level lists show the level chosen.
    EXPECT_EQ(control<QComboBox>("combo1")->currentIndex(), chooser.lists.zoneIndex);
    EXPECT_EQ(control<QComboBox>("Combo2")->currentIndex(), chooser.lists.entryIndex);
    EXPECT_EQ(chooser.zoneEntries(chooser.lists.zoneIndex)[chooser.lists.entryIndex].level, 0);

    // The cell listed is in view, and outlined.
    const QString text = list->item(row)->text();
    const int x = text.section('(', 1).section(',', 0, 0).toInt();
    const int y = text.section(", ", 1).section(')', 0, 0).toInt();
    EXPECT_EQ(y, 40);
    const MapView& view = editor->levelEditor.state.view;
    const QRect shown(-view.canvasPos(), view.viewportSize());
    const int z = view.Map_Zoom();
    EXPECT_TRUE(shown.intersects(QRect(x * z, y * z, z, z))) << x << ", " << y;
    EXPECT_GT(redOver(x, y), 0);
    EXPECT_EQ(redOver(x, y + 2), 0) << "an unchanged cell is outlined";

    QAction* showChanges = action("menu_show_changes");
    ASSERT_TRUE(showChanges->isChecked());
    showChanges->trigger();
    EXPECT_FALSE(showChanges->isChecked());
    EXPECT_EQ(redOver(x, y), 0);

    // Another ROM ends the comparison.
    window->openRom(demoRom("Vargo"));
    EXPECT_FALSE(showChangesEntry->isEnabled());
    EXPECT_FALSE(control<QDockWidget>("CompareDock")->isVisible());
    EXPECT_EQ(list->count(), 0);
}

// A changed block jumps to the first cell that uses it, and outlines it.
TEST_F(ComparePanelTest, AChangedBlockJumpsToACellUsingIt) {
    start({demoRom()});
    ASSERT_EQ(editor->game.CL, 0);
    const Bytes map = editor->game.Levels[0].Map_Data;
    // The block of a cell far right of the level's start, used nowhere before it.
    int block = -1, k = 0;
    for (int at = Map_Size - 1; at >= 0 && block < 0; --at)
        if (at % Map_Width > 150 &&
            std::find(map.begin(), map.begin() + at, map[size_t(at)]) == map.begin() + at)
            block = map[size_t(at)], k = at;
    ASSERT_GE(block, 0);
    const int x = k % Map_Width, y = k / Map_Width;
    const QString other = blockRom(block);
    LevelChooser& chooser = editor->levelChooser;
    chooser.chooseZone(int(chooser.lists.zoneNames.size()) - 1);
    ASSERT_NE(editor->game.CL, 0);
    window->openFileName = [other](const QString&, const QString&) { return other; };
    action("menu_compare")->trigger();

    EXPECT_EQ(control<QDockWidget>("CompareDock")->windowTitle(), "Changes: blocks.gb");
    auto* list = control<QListWidget>("CompareList");
    const QString text =
        QString("Level 0: block %1, 2 tiles, first used at (%2, %3)").arg(block).arg(x).arg(y);
    const QList<QListWidgetItem*> rows = list->findItems(text, Qt::MatchExactly);
    ASSERT_EQ(rows.size(), 1) << text.toStdString();
    list->setCurrentItem(rows[0]);
    EXPECT_EQ(editor->game.CL, 0);
    const MapView& view = editor->levelEditor.state.view;
    const QRect shown(-view.canvasPos(), view.viewportSize());
    const int z = view.Map_Zoom();
    EXPECT_TRUE(shown.intersects(QRect(x * z, y * z, z, z))) << x << ", " << y;
    EXPECT_GT(redOver(x, y), 0);

    // Replaced everywhere (one step), the block is used by no cell, and the list says so.
    ASSERT_TRUE(editor->levelSearch.replaceBlock(block, map[size_t(k - 1)], {0}).replaced);
    EXPECT_EQ(rows[0]->text(), QString("Level 0: block %1, 2 tiles, no cell uses it").arg(block));
    EXPECT_EQ(redOver(x, y), 0);
    action("menu_undo")->trigger();
    EXPECT_EQ(rows[0]->text(), text);
}

// The focus handed to the list (the tab it came from was switched away) makes
// a row current without choosing it: the level stays.
TEST_F(ComparePanelTest, TheFocusComingIntoTheListJumpsNowhere) {
    const QString other = bridgeRom();
    start({demoRom()});
    LevelChooser& chooser = editor->levelChooser;
    chooser.chooseZone(int(chooser.lists.zoneNames.size()) - 1);
    const int level = editor->game.CL;
    ASSERT_NE(level, 0);
    window->openFileName = [other](const QString&, const QString&) { return other; };
    action("menu_compare")->trigger();
    auto* list = control<QListWidget>("CompareList");
    ASSERT_GT(list->count(), 0);
    ASSERT_TRUE(list->item(0)->text().startsWith("Level 0:"));

    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    list->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(editor->game.CL, level);
    // Choosing the row, with the keys, still jumps.
    QTest::keyClick(list, Qt::Key_Space);
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Up);
    EXPECT_EQ(editor->game.CL, 0);
}
