// Patch files and pictures through the File menu, the command line and drops.
#include "support/tiled_edit.h"
#include "ui/patching_window.h"
#include "ui_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QMenu>
#include <QMimeData>
#include <QTimer>
#include <algorithm>

namespace {

// Runs exports, imports and picture saving from end to end and checks the files written, the
// level's map, the log and the prompts shown. In most tests saveAs and openAs replace the file
// dialogs with functions that return a path fixed beforehand and record what was offered, while
// questions and messages are collected by the scripted prompts. A test then triggers a menu
// action, passes a file to start() or sends drag events. Imports mostly use the small patch file
// from mapFile, and mapIsAll tells whether its blocks arrived.
class PatchFiles : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        prompts.titled = true;
        // The prompts have to be in place before start(), because a patch file on the command line
        // has already been imported, with its question asked, when start() returns.
        prompts.install(*editor);
    }
    void openDemo() {
        start({demoRom()});
        ASSERT_EQ(editor->game.CL, 0);
    }
    // The save dialog answers `path` and remembers what it was offered.
    void saveAs(const QString& path) {
        // The path is captured by value because the function is kept in the window and called
        // after saveAs has returned.
        window->saveFileName = [this, path](const QString&, const QString& name,
                                            const QString& filter) {
            offeredName = name;
            offeredFilter = filter;
            return path;
        };
    }
    void openAs(const QString& path) {
        window->openFileName = [this, path](const QString&, const QString& filter) {
            offeredFilter = filter;
            return path;
        };
    }
    // A file that cannot be opened reads as empty, so a missing export fails the caller's
    // startsWith check.
    static QByteArray read(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    Level_Info& level() { return editor->game.Levels[size_t(editor->game.CL)]; }
    // A one-section map file for level 1 with every cell set to `block`.
    QString mapFile(uint8_t block) {
        // A map is 256 * 48 = 12288 cells of one byte, and the Size in the header below must agree
        // with it.
        const QByteArray map(12288, char(block));
        const QString path = file("edited.tpf");
        QFile f(path);
        // EXPECT is used because the ASSERT macros return without a value and so cannot stand in a
        // function that returns one.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        // "Verion" is the spelling the exports write too, so keep it. Level counts from 1 here,
        // while game.CL counts from 0.
        f.write("<Type=Map Size=12288 Verion=10 Level=1>" + map);
        return path;
    }
    // std::all_of is true for an empty range, so the answer means something only with a map
    // loaded.
    bool mapIsAll(uint8_t block) {
        return std::all_of(level().Map_Data.begin(), level().Map_Data.end(),
                           [block](uint8_t b) { return b == block; });
    }

    // The references below bind to members of this object, and members are initialised in the
    // order they are declared, so it must stay ahead of them.
    ScriptedPrompts prompts;
    QStringList& questions = prompts.questions;
    QStringList& messages = prompts.messages; // "title: text" of each message shown
    bool& answerYes = prompts.yes;
    QString offeredName, offeredFilter;
};

} // namespace

TEST_F(PatchFiles, RomEnablesTheFileAndEditMenus) {
    openDemo();
    for (const char* menu : {"menu_edit", "menu_export", "menu_save_images"})
        EXPECT_TRUE(control<QMenu>(menu)->isEnabled()) << menu;
    EXPECT_TRUE(action("menu_import")->isEnabled());
    EXPECT_TRUE(action("Menu_Patch_ROM")->isEnabled());
}

TEST_F(PatchFiles, EveryExportEntryWritesItsSections) {
    openDemo();
    struct Case {
        const char* entry;
        const char* name;
        const char* starts;
    } cases[] = {
        // Named after the level as the level list shows it ("Green Hills - 0").
        {"menu_export_level", "Level 0 - Green Hills.tpf",
         "<Type=Map Size=12288 Verion=10 Level=1>"},
        {"menu_export_blockmap", "Level 0 - Green Hills - map.tpf",
         "<Type=Map Size=12288 Verion=10 Level=1>"},
        {"menu_export_blockdata", "Level 0 - Green Hills - block.tpf",
         "<Type=Block Size=512 Verion=10 Level=1>"},
        {"menu_sprites", "Level 0 - Green Hills - sprites.tpf", "<Type=Sprites Size="},
        {"menu_export_stops", "Level 0 - Green Hills - borders.tpf",
         "<Type=Borders Size=48 Verion=10 Level=1>"},
        {"menu_export_credits", "Credits.tpf", "<Type=Credits Size="},
        {"menu_export_log", "Log.tpf", "<Type=Log Size="},
    };
    for (const Case& c : cases) {
        // Each entry gets a file of its own, and the level export is read again by this name after
        // the loop.
        const QString path = file(QString(c.entry) + ".tpf");
        saveAs(path);
        action(c.entry)->trigger();
        EXPECT_EQ(offeredName, c.name) << c.entry;
        EXPECT_EQ(offeredFilter, "Tumbo Patch Files (*.tpf);;All Files (*.*)") << c.entry;
        // Only the start is compared, and the sprites, credits and log cases stop before the size.
        // The level number is 0 in the offered name but 1 in the section header.
        EXPECT_TRUE(read(path).startsWith(c.starts)) << c.entry;
    }
    const QByteArray whole = read(file("menu_export_level.tpf"));
    for (const char* section : {"<Type=Borders ", "<Type=Sprites ", "<Type=Block "})
        EXPECT_TRUE(whole.contains(section)) << section;

    // The patching window's "&Export Log" is the same command.
    saveAs(file("patching-log.tpf"));
    window->patching()->findChild<QAction*>("menu_export_log")->trigger();
    EXPECT_TRUE(read(file("patching-log.tpf")).startsWith("<Type=Log Size="));

    saveAs(QString()); // cancelled: nothing written
    action("menu_export_blockmap")->trigger();
    EXPECT_FALSE(QFile::exists(file(".tpf")));
}

// The window's own file dialogs start in the ROM's folder, then in the folder
// the user last chose a file in; a ROM may also be a .gbc file.
TEST_F(PatchFiles, FileDialogsStartInTheLastFolderUsed) {
    openDemo();
    window->installDialogs(); // the real dialogs
    prompts.yes = true;
    // The prompts are installed again after the real dialogs, so that questions and messages are
    // still answered by the script.
    prompts.install(*editor);
    const QString romFolder = QFileInfo(demoRom()).absolutePath();
    const QString other = file("elsewhere");
    ASSERT_TRUE(QDir().mkpath(other));
    QStringList started, filters;
    // Notes where each dialog starts, then answers it (a file in `other`, or cancel).
    auto answer = [&](const QString& chosen) {
        // The timer has to be set before the action is triggered: a modal dialog blocks the
        // trigger() call, and the timer fires inside the dialog's own event loop. The chosen path
        // is copied because answer() has returned by then.
        QTimer::singleShot(0, [&, chosen] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            started << dialog->directory().absolutePath();
            filters << dialog->nameFilters().join(";;");
            if (chosen.isEmpty()) {
                dialog->reject();
                return;
            }
            dialog->selectFile(chosen);
            // accept() is protected in QFileDialog, but as a slot it can be called by name.
            QMetaObject::invokeMethod(dialog, "accept"); // its own checks run
        });
    };
    answer(QString());
    action("menu_open_rom")->trigger();
    answer(other + "/level.tpf");
    action("menu_export_level")->trigger();
    answer(QString());
    action("menu_import")->trigger();
    // Cancelling the first dialog leaves the start folder alone, so the export also opens in the
    // ROM's folder. Saving into the other folder moves the start there for the import.
    EXPECT_EQ(started, (QStringList{romFolder, romFolder, other}));
    EXPECT_TRUE(QFile::exists(other + "/level.tpf"));
    EXPECT_TRUE(filters.value(0).contains("*.gbc")) << filters.value(0).toStdString();
    EXPECT_EQ(window->dialogFolder(), other);
}

TEST_F(PatchFiles, ImportFromTheMenuIsOneUndoStep) {
    openDemo();
    const Bytes loaded = level().Map_Data;
    openAs(mapFile(5));
    action("menu_import")->trigger();
    EXPECT_EQ(offeredFilter,
              "Tumbo Patch Files and Tiled Maps (*.tpf *.tmx *.tmj *.json);;Tumbo Patch Files "
              "(*.tpf);;Tiled Maps (*.tmx *.tmj *.json);;All Files (*.*)");
    // Comparing the whole list also checks that the question was asked just once.
    EXPECT_EQ(questions, QStringList{"Which level?"});
    EXPECT_TRUE(mapIsAll(5));
    EXPECT_TRUE(editor->log.text().contains("Importing: Started, Map"));
    action("menu_undo")->trigger();
    // A single undo has to bring back the complete map, which shows that the import was recorded
    // as one step.
    EXPECT_EQ(level().Map_Data, loaded);

    openAs(QString()); // cancelled
    action("menu_import")->trigger();
    EXPECT_EQ(level().Map_Data, loaded);
}

TEST_F(PatchFiles, TiledMapFromTheMenuIsOneUndoStep) {
    openDemo();
    const Bytes loaded = level().Map_Data;
    ASSERT_TRUE(editor->Export_Tmx(0, file("tiled")));
    const QByteArray tmx = tiled_edit::readFile(file("tiled/level-0.tmx"));
    std::vector<uint32_t> cells = tiled_edit::cells(tmx);
    // The cell is x = 4, y = 3, at index 3 * 256 + 4 = 772. It normally gets gid 10, which is
    // block 9; if block 9 is already there it gets gid 11, block 10, so the import always changes
    // something.
    cells[3 * 256 + 4] = loaded[3 * 256 + 4] == 9 ? 11 : 10; // gid = block + 1
    const int block = int(cells[3 * 256 + 4]) - 1;
    ASSERT_TRUE(tiled_edit::writeFile(file("tiled/edited.tmx"), tiled_edit::withCells(tmx, cells)));
    openAs(file("tiled/edited.tmx"));
    action("menu_import")->trigger();
    EXPECT_TRUE(questions.isEmpty()); // the map names its level
    EXPECT_EQ(level().Map_Data[3 * 256 + 4], block);
    EXPECT_EQ(editor->Get_Map_Block(4, 3), block);
    action("menu_undo")->trigger();
    EXPECT_EQ(level().Map_Data, loaded);
}

TEST_F(PatchFiles, CommandLineAndDroppedPatchFilesAreImported) {
    const QString patch = mapFile(7);
    // The autoload ROM gives the patch file a level to go into, as the command line names no ROM.
    editor->config.setAutoload(demoRom());
    answerYes = false; // into the level shown: the first
    start({patch});
    ASSERT_EQ(editor->game.CL, 0);
    EXPECT_TRUE(mapIsAll(7));
    EXPECT_EQ(questions.size(), 1);

    // The first import is undone so that the drop below has a visible effect.
    action("menu_undo")->trigger();
    ASSERT_FALSE(mapIsAll(7));
    // The drag events keep only a pointer to this data, so it must outlive both of them.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(patch)});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &drop);
    EXPECT_TRUE(mapIsAll(7));
}

// The level picture is 256 * 16 by 48 * 16 pixels, without the 2 extra pixels the canvas has each
// way. The block set is 16 columns by 8 rows of 16-pixel blocks, 128 blocks in all.
TEST_F(PatchFiles, SaveImagesOfTheLevelAndTheBlockSet) {
    openDemo();
    struct Case {
        const char* entry;
        const char* name;
        QSize size;
    } cases[] = {
        {"menu_grab", "map 0.jpg", QSize(256 * 16, 48 * 16)},
        {"menu_grab_blockset", "blockset 0.jpg", QSize(256, 128)},
    };
    for (const Case& c : cases) {
        // The chosen path ends in .png although a .jpg name is offered, so the picture must go to
        // the path that was picked.
        const QString path = file(QString(c.entry) + ".png");
        saveAs(path);
        action(c.entry)->trigger();
        EXPECT_EQ(offeredName, c.name) << c.entry;
        EXPECT_EQ(offeredFilter, "Jpeg (*.jpg);;Gif (*.gif);;All Files (*.*)") << c.entry;
        EXPECT_EQ(QImage(path).size(), c.size) << c.entry;
    }
}

TEST_F(PatchFiles, PatchFileWithoutAnAutoloadRomIsRefusedInTheLog) {
    // No autoload ROM is set in this test, so the patch file has no level to go into and no game
    // gets loaded.
    start({mapFile(7)});
    EXPECT_FALSE(editor->game.loaded());
    EXPECT_TRUE(editor->log.text().contains("Caught in: 'Display_export'"))
        << editor->log.text().toStdString();
    EXPECT_EQ(messages.size(), 1);
}

// An import that is refused, stops or skips a section says why in a message
// as well as on the Status tab; one that went in whole says nothing.
TEST_F(PatchFiles, ImportProblemsAreShownInAMessage) {
    openDemo();
    const QByteArray borders = "<Type=Borders Size=48 Verion=10 Level=1>" + QByteArray(48, 2);
    // The position of the bad section decides the wording. A bad first section means nothing was
    // imported; a bad Block section after a good Borders section stops the import halfway; a
    // section without a type is skipped and the Borders section after it still goes in. The sizes
    // are wrong on purpose: 100 bytes instead of 12288 for the map, 3 instead of 512 for the
    // blocks.
    const struct {
        const char* name;
        QByteArray file;
        QStringList parts; // of the one message; none for no message
    } cases[] = {
        {"refused",
         "<Type=Map Size=100 Verion=10 Level=1>" + QByteArray(100, 1),
         {"Import: Nothing was imported:", "bad.tpf, section 1 (Map): it holds 100 bytes"}},
        {"stopped",
         borders + "<Type=Block Size=3 Verion=10 Level=1>abc",
         {"The import stopped; the sections before the error were imported",
          "bad.tpf, section 2 (Block): it holds 3 bytes"}},
        {"section without a type",
         "<Size=1 Verion=10>x" + borders,
         {"The file was imported, but:", "bad.tpf, section 1: Invalid Import File"}},
        {"Tiled map", "<?xml version=\"1.0\"?><map width=\"3\"></map>", {"bad.tpf: "}},
        {"imported whole", borders, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Messages add up over the cases, so they are cleared to count those of one import.
        messages.clear();
        QFile f(file("bad.tpf"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.file);
        // Closing writes out the buffered bytes before the import opens the same file.
        f.close();
        openAs(file("bad.tpf"));
        action("menu_import")->trigger();
        if (c.parts.isEmpty()) {
            EXPECT_TRUE(messages.isEmpty()) << messages.join("\n").toStdString();
            continue;
        }
        // This has to be fatal, because the checks below read messages[0].
        ASSERT_EQ(messages.size(), 1);
        for (const QString& part : c.parts)
            EXPECT_TRUE(messages[0].contains(part)) << messages[0].toStdString();
        // The "Caught in" wording belongs to the log and must not reach the message shown to the
        // user.
        EXPECT_FALSE(messages[0].contains("Caught in")) << messages[0].toStdString();
    }
}
