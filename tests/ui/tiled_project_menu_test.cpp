// File > Export to Tiled… and Import from Tiled… in the window: the folder and
// the files come from the entries' choosers, the result shows in the status
// log and on the undo entry.
#include "support/tiled_edit.h"
#include "ui/tiled_project_entries.h"
#include "ui_fixture.h"

#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>

namespace te = tiled_edit;

namespace {

class TiledProjectMenu : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        start({demoRom()});
        entries = window->findChild<TiledProjectEntries*>("tiled_project_entries");
        ASSERT_NE(entries, nullptr);
        // Both choosers read the members when they are called, so a test can set folder or imports
        // after SetUp. Left empty, they answer like a cancelled chooser.
        entries->chooseFolder = [this] { return folder; };
        entries->chooseImports = [this] { return imports; };
    }
    QString statusText() { return control<QPlainTextEdit>("status_text")->toPlainText(); }
    // Returns the live map by reference; a test that wants to compare later has to copy it.
    Bytes& map(int level) { return editor->game.Levels[size_t(level)].Map_Data; }

    TiledProjectEntries* entries = nullptr;
    QString folder;
    QStringList imports;
};

} // namespace

TEST_F(TiledProjectMenu, ExportEditImportAndUndo) {
    folder = file("tiled");
    action("menu_export_tiled")->trigger();
    ASSERT_TRUE(QFile::exists(folder + "/game.world")) << statusText().toStdString();
    ASSERT_TRUE(QFile::exists(folder + "/level-2.tmx"));

    const QString tmx = folder + "/level-2.tmx";
    std::vector<uint32_t> cells = te::cells(te::readFile(tmx));
    // Cell 100 lies in the first row, at column 100. The stored value is one above the block
    // number, so the import must turn 10 into 9.
    cells[100] = 10; // block 9
    ASSERT_TRUE(te::writeFile(tmx, te::withCells(te::readFile(tmx), cells)));
    editor->Load_Level(2, 1);
    // Copied ahead of the import: the comparison after the undo needs the old bytes, and a
    // reference would only compare the map with itself.
    const Bytes before = map(2);

    // Only the world file is chosen; the log line about level-2.tmx shows that the level's file is
    // reached through it.
    imports = {folder + "/game.world"};
    action("menu_import_tiled")->trigger();
    EXPECT_EQ(map(2)[100], 9) << statusText().toStdString();
    EXPECT_TRUE(statusText().contains("Importing level-2.tmx into level 2: map"));
    EXPECT_EQ(action("menu_undo")->text(), "&Undo Import game.world");
    // One undo has to bring level 2 back, so its import must not be spread over several steps.
    action("menu_undo")->trigger();
    EXPECT_EQ(map(2), before);
}

TEST_F(TiledProjectMenu, CancelledChoiceDoesNothingAndRefusalIsShown) {
    // The whole log is compared, so even one added line after a cancelled chooser fails the test.
    const QString before = statusText();
    action("menu_export_tiled")->trigger(); // no folder chosen
    action("menu_import_tiled")->trigger(); // no file chosen
    EXPECT_EQ(statusText(), before);

    // A path where no file was made: the refusal must name the file and also say that nothing came
    // in.
    imports = {file("none.world")};
    action("menu_import_tiled")->trigger();
    EXPECT_TRUE(statusText().contains("none.world")) << statusText().toStdString();
    EXPECT_TRUE(statusText().contains("Import from Tiled: nothing was imported"));
}

TEST_F(TiledProjectMenu, EntriesWaitForAGame) {
    // This local hides the fixture's file() helper for the rest of the test.
    QMenu* file = window->menuBar()->findChild<QMenu*>("menu_file");
    ASSERT_NE(file, nullptr);
    editor->romOpener.unload();
    // Emitted by hand because the menu is not opened here. The entries' state is read only after
    // this signal, once with the game unloaded and again after it is reopened.
    emit file->aboutToShow();
    EXPECT_FALSE(action("menu_export_tiled")->isEnabled());
    EXPECT_FALSE(action("menu_import_tiled")->isEnabled());
    editor->Open_ROM(demoRom());
    emit file->aboutToShow();
    EXPECT_TRUE(action("menu_export_tiled")->isEnabled());
    EXPECT_TRUE(action("menu_import_tiled")->isEnabled());
}
