// Level > Edit in Tiled from the menu: the level goes to Tiled (a stand-in
// that notes its start), a save there redraws the map and says what came in
// the status bar, and a broken save shows its reasons in the message bar.
#include "support/tiled_edit.h"
#include "ui_fixture.h"

#include <QFileInfo>
#include <QLabel>
#include <QStatusBar>
#include <QTabWidget>
#include <cstdio>

namespace te = tiled_edit;

namespace {

// Writes the data to a sibling file and renames that over the path, so the old file is replaced
// whole and not rewritten in place; on POSIX a reader sees either the old bytes or the new ones. A
// failed ASSERT in here returns from this helper alone: the test goes on and then fails at its
// next wait.
void saveAsTiledDoes(const QString& path, const QByteArray& data) {
    const QString temp = path + ".Xy98Zw";
    ASSERT_TRUE(te::writeFile(temp, data));
    ASSERT_EQ(std::rename(QFile::encodeName(temp).constData(), QFile::encodeName(path).constData()),
              0);
}

class TiledLinkWindow : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        start({demoRom()});
        control<QTabWidget>("SSTab2")->setCurrentIndex(0);
        control<QTabWidget>("SSTab1")->setCurrentIndex(0);
        QTest::qWait(0);
        // Has to follow MainWindowTest::SetUp, which installs a starter that records nothing.
        // Program and arguments go into one flat list, so a single start with the level's file
        // reads {"/bin/true", file}.
        editor->tiledLink.setStarter(
            [this](const QString& program, const QStringList& args, QString&) {
                started << program << args;
                return true;
            });
        ASSERT_TRUE(
            editor->config.writeValue(editor->config.mainFile(), "config", "tiled", "/bin/true"));
    }
    // What the canvas shows of map cell (x, y).
    QImage shownCell(int x, int y) {
        // Map_Zoom is the width of a cell in canvas pixels, and cells begin one pixel in from the
        // corner: at 16, cell (2, 2) is the 16 by 16 square at (33, 33).
        const int z = editor->Map_Zoom();
        return control<QWidget>("TileMap1")->grab(QRect(z * x + 1, z * y + 1, z, z)).toImage();
    }
    QImage blockPicture(int b) const {
        // Blocks lie 16 to a row in the sheet, each 16 pixels square: block 37 is column 5, row 2,
        // so its picture starts at (80, 32).
        return editor->levelView.gfx.Blocks1.copy(b % 16 * 16, b / 16 * 16, 16, 16);
    }
    QStringList started;
};

} // namespace

TEST_F(TiledLinkWindow, SavesArriveThroughTheMenuEntry) {
    const int level = editor->game.CL;
    action("menu_edit_in_tiled")->trigger();
    const QString file = editor->tiledLink.fileOf(level);
    ASSERT_EQ(started, (QStringList{"/bin/true", file}));
    EXPECT_TRUE(file.startsWith(editor->config.writableDir() + "/Tiled/" +
                                QFileInfo(demoRom()).completeBaseName() + "/"))
        << file.toStdString();
    const QByteArray tmx = te::readFile(file);

    // A block that looks different from the one in cell (2, 2).
    const int x = 2, y = 2;
    // Map_Data runs row by row, 256 cells to a row, so cell (2, 2) is index 514.
    const int now = editor->game.Levels[size_t(level)].Map_Data[256 * y + x];
    // Tries the following block numbers, wrapping from 127 to 0. A different number is not enough,
    // since two blocks can look alike and the canvas comparison below would then see no change.
    // Coming back to the starting block means none differs, and the ASSERT_NE stops the test.
    int other = (now + 1) % 128;
    while (other != now && blockPicture(other) == blockPicture(now))
        other = (other + 1) % 128;
    ASSERT_NE(other, now);
    const QImage before = shownCell(x, y);
    std::vector<uint32_t> cells = te::cells(tmx);
    // The tmx holds the block number plus one, as Tiled keeps 0 for an empty cell.
    cells[256 * y + x] = uint32_t(other + 1);
    const int steps = editor->undo.count();
    saveAsTiledDoes(file, te::withCells(tmx, cells));
    // The save is noticed from the event loop, so the test waits for the new undo step. Undo texts
    // count from 0, which makes the old count the index of that step.
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor->undo.count() == steps + 1; }, 3000));
    EXPECT_EQ(editor->undo.text(steps), "Tiled: " + QFileInfo(file).fileName());
    EXPECT_EQ(window->statusBar()->currentMessage(),
              "Tiled: 1 cell from " + QFileInfo(file).fileName());
    QTest::qWait(0);
    EXPECT_NE(shownCell(x, y), before);

    // Broken in Tiled: nothing changes and the bar says why.
    saveAsTiledDoes(file, te::withMapAttribute(tmx, "height", "40"));
    auto* text = control<QLabel>("messageText");
    // A refused save adds no undo step to wait for, so the message itself is the signal.
    ASSERT_TRUE(QTest::qWaitFor([&] { return text->text().contains("40 tiles"); }, 3000))
        << text->text().toStdString();
    EXPECT_FALSE(control<QWidget>("messageBar")->isHidden());
    EXPECT_EQ(editor->undo.count(), steps + 1);
    EXPECT_TRUE(choices.isEmpty()) << "no dialog in the way";
}

TEST_F(TiledLinkWindow, BothSidesChangedAsksWithItsOwnButtons) {
    const int level = editor->game.CL;
    action("menu_edit_in_tiled")->trigger();
    const QString file = editor->tiledLink.fileOf(level);
    const QByteArray tmx = te::readFile(file);
    Bytes& map = editor->game.Levels[size_t(level)].Map_Data;
    editor->Select_Tool(0);
    // Picks the block after the one in cell (4, 4), so that the click really changes the map; 4.5
    // times the zoom is the middle of that cell.
    editor->selectBlock((map[256 * 4 + 4] + 1) % 128);
    const double z = editor->Map_Zoom();
    editor->TileMap1_MouseDown(Qt::LeftButton, {}, QPointF(4.5 * z, 4.5 * z));
    editor->TileMap1_MouseUp(Qt::LeftButton, {}, QPointF(4.5 * z, 4.5 * z));
    // A copy, because map is a reference and would follow whatever the save does to the level.
    const Bytes edited = map;
    const int steps = editor->undo.count();

    std::vector<uint32_t> cells = te::cells(tmx);
    // Moves to the next stored value within 1 to 128: 5 becomes 6, and 128 becomes 1. Cell (6, 6)
    // is not the one edited above, so the question has to come up even though the two changes
    // don't overlap.
    cells[256 * 6 + 6] = (cells[256 * 6 + 6] % 128) + 1;
    saveAsTiledDoes(file, te::withCells(tmx, cells));
    // The fixture's askChoice fills choices. Its default answer, "Discard", is not among these two
    // buttons, so it returns the last one, which keeps the editor's level.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !choices.isEmpty(); }, 3000));
    EXPECT_EQ(choices, QStringList{"Take Tiled's/Keep the Editor's"});
    // Closing the box keeps the editor's level.
    EXPECT_EQ(editor->undo.count(), steps);
    EXPECT_EQ(map, edited);
    EXPECT_TRUE(window->statusBar()->currentMessage().contains("not taken"));
}
