// The window shell without a ROM: start-up, menus, log views, closing, help,
// About and the patching window.
#include "core/atomic_file.h"
#include "ui/about_window.h"
#include "ui/patching_window.h"
#include "ui_fixture.h"

#include <QComboBox>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTimer>
#include <QUndoCommand>
#include <QUndoView>

using Shell = MainWindowTest;

// start() with no arguments opens no ROM. What stays usable is the Status tab, index 3 in the
// captions below, and the entry that opens a ROM.
TEST_F(Shell, StartsWithoutRomWithTabsAndMenusDisabled) {
    start();
    EXPECT_EQ(window->windowTitle(), "Quorvel (1.0)[*]"); // "*" marks unbuilt edits
    auto* tabs = control<QTabWidget>("SSTab2");
    QStringList captions;
    for (int i = 0; i < tabs->count(); ++i)
        captions << tabs->tabText(i);
    EXPECT_EQ(captions, (QStringList{"Level", "Global", "Config", "Status", "Levels"}));
    for (int i : {0, 1, 2, 4})
        EXPECT_FALSE(tabs->isTabEnabled(i)) << i;
    EXPECT_TRUE(tabs->isTabEnabled(3));
    EXPECT_EQ(tabs->currentIndex(), 3);
    for (const char* menu : {"menu_edit", "menu_export", "menu_save_images"})
        EXPECT_FALSE(control<QMenu>(menu)->isEnabled()) << menu;
    EXPECT_FALSE(action("Menu_Patch_ROM")->isEnabled());
    EXPECT_FALSE(action("menu_import")->isEnabled());
    EXPECT_TRUE(action("menu_open_rom")->isEnabled());

    auto* view = control<QPlainTextEdit>("status_text");
    // The time is a fixed one from the fixture's clock, which is why whole log lines can be
    // compared as text.
    EXPECT_EQ(view->toPlainText(),
              "[12:00:00] - Log: Started\n[12:00:00] - Log: Patching log started");
    EXPECT_FALSE(control<QComboBox>("combo1")->isEnabled());
    EXPECT_FALSE(control<QComboBox>("Combo2")->isEnabled());
}

// The title names the open ROM's file; Qt's "[*]" marks unbuilt edits.
TEST_F(Shell, TitleNamesTheOpenRomFile) {
    // One window goes through three states: a ROM open, another opened over it, and a file that is
    // refused. The title has to follow each of them.
    start({demoRom()});
    ASSERT_TRUE(editor->game.loaded());
    const QString name = QFileInfo(demoRom()).fileName();
    EXPECT_EQ(window->windowTitle(), name + "[*] \u2014 Quorvel");
    EXPECT_EQ(window->windowFilePath(), demoRom());
    EXPECT_FALSE(window->isWindowModified());
    // A plain QUndoCommand changes no data, but pushing it moves the undo stack off its clean
    // state, and the modified mark follows the stack.
    editor->undo.push(new QUndoCommand("an edit"));
    EXPECT_TRUE(window->isWindowModified());
    // Back to the clean state, so the next openRom() finds no unbuilt edits.
    editor->undo.undo();

    window->openRom(demoRom("Vargo"));
    EXPECT_EQ(window->windowTitle(), QFileInfo(demoRom("Vargo")).fileName() + "[*] \u2014 Quorvel");
    // The refused file does not leave Vargo open: title and file path both fall back to those of
    // an empty window.
    window->openRom(file("config/Tumbo 2.ini")); // not a ROM: nothing is open
    EXPECT_EQ(window->windowTitle(), "Quorvel (1.0)[*]");
    EXPECT_EQ(window->windowFilePath(), "");
}

// No start() here: the captions belong to the window as it is built, before any ROM or start-up
// step.
TEST_F(Shell, NestedTabCaptions) {
    auto captions = [](QTabWidget* t) {
        QStringList out;
        for (int i = 0; i < t->count(); ++i)
            out << t->tabText(i);
        return out;
    };
    EXPECT_EQ(captions(control<QTabWidget>("SSTab1")),
              (QStringList{"Edit", "Tiles", "Sprites", "Advanced"}));
    EXPECT_EQ(captions(control<QTabWidget>("SSTab3")),
              (QStringList{"Tile Map", "Credits (Text)", "Credits (Graphics)", "Music"}));
}

TEST_F(Shell, MenuTreeAndShortcuts) {
    // Switches the ROM entries on without loading a ROM. Entries that still read false in the
    // table depend on more than this switch, such as Undo, which needs something on the undo
    // stack.
    window->Enable_Rom_Controls(true);
    // One expected menu entry: name is the object name used to find the action, text keeps the "&"
    // that marks the access key, and an empty key means the action has no shortcut.
    struct Entry {
        const char* name;
        const char* text;
        const char* key;
        bool enabled;
    } entries[] = {
        {"menu_open_rom", "&Open ROM", "Ctrl+O", true},
        {"Menu_Patch_ROM", "&Patch ROM", "Ctrl+P", true},
        {"menu_save", "&Save (Patch All)", "Ctrl+S", true},
        {"menu_import", "&Import", "", true},
        {"menu_export_complete", "&Complete Patch File", "", false},
        {"menu_export_all", "&All Changes", "", false},
        {"menu_export_credits", "&Credits", "", true},
        {"menu_export_level", "Current &Level (Everything)", "", true},
        {"menu_export_blockmap", "Current Block &Map", "", true},
        {"menu_export_blockdata", "Current &Block data", "", true},
        {"menu_sprites", "Current &Sprites", "", true},
        {"menu_export_tilemap", "Current &Tile-map", "", false},
        {"menu_export_stops", "Current B&orders", "", true},
        {"menu_export_log", "Status &Log", "", true},
        {"menu_grab", "Current &Level", "", true},
        {"menu_grab_tilemap", "Current &Tile-map", "", true},
        {"menu_grab_blockset", "Current &Block-set", "", true},
        {"menu_grab_credits", "&Credits", "", false},
        {"menu_exit", "E&xit", "", true},
        {"menu_undo", "&Undo", "Ctrl+Z", false},
        {"menu_redo", "&Redo", "Ctrl+Y", false},
        {"Menu_Revert_Map", "&Level", "", true},
        {"Menu_Revert_BlockData", "&Block-Data", "", true},
        {"Menu_Revert_Baddies", "&Sprites", "", true},
        {"menu_revert_tilemap", "&TileMap", "", false},
        {"menu_pref", "&Preferences", "", true},
        // The map's keys act only while a level shows on the Edit page.
        {"menu_block_previous", "P&revious Block", "[", false},
        {"menu_block_next", "&Next Block", "]", false},
        {"menu_delete_sprite", "&Delete Sprite", "Del", false},
        {"menu_view_grid", "&Grid", "Ctrl+G", true},
        {"menu_zoom_in", "Zoom &In", "Ctrl+=", false},
        {"menu_zoom_out", "Zoom &Out", "Ctrl+-", false},
        {"menu_zoom_default", "&Default Zoom", "Ctrl+0", false},
        {"menu_scroll_left", "Scroll &Left", "Left", false},
        {"menu_scroll_right", "Scroll &Right", "Right", false},
        {"menu_scroll_up", "Scroll &Up", "Up", false},
        {"menu_scroll_down", "Scroll Do&wn", "Down", false},
        {"menu_howto", "Howto &Guide", "F1", true},
        {"menu_examples", "E&xamples", "", true},
        {"menu_about", "&About", "", true},
    };
    // The assertion on the pointer comes first because the checks after it use the action. Each
    // check prints the entry's name, since a failure inside a loop would not tell which row it
    // came from.
    for (const Entry& e : entries) {
        QAction* a = action(e.name);
        ASSERT_NE(a, nullptr) << e.name;
        EXPECT_EQ(a->text(), e.text) << e.name;
        EXPECT_EQ(a->shortcut().toString(), e.key) << e.name;
        EXPECT_EQ(a->isEnabled(), e.enabled) << e.name;
    }
    // shortcut() gives just the first key of an action, so the table above cannot see second keys.
    // They are looked up in the full list; "Ctrl++" is Ctrl with the plus key.
    EXPECT_TRUE(action("menu_redo")->shortcuts().contains(QKeySequence("Ctrl+Shift+Z")));
    EXPECT_TRUE(action("menu_zoom_in")->shortcuts().contains(QKeySequence("Ctrl++")));
    // Each entry sits in its menu, where the user sees its key.
    auto names = [this](const char* menu) {
        // Walks the actions in the order the menu shows them and drops separators, so the lists
        // below pin both the membership and the order. A new entry in the View menu has to be
        // added there too.
        QStringList out;
        for (QAction* a : window->menuBar()->findChild<QMenu*>(menu)->actions())
            if (!a->isSeparator()) out << a->objectName();
        return out;
    };
    EXPECT_TRUE(window->menuBar()->findChild<QMenu*>("menu_view")->menuAction()->isVisible());
    EXPECT_EQ(names("menu_view"),
              (QStringList{"menu_show_changes", "menu_view_grid", "menu_zoom_in", "menu_zoom_out",
                           "menu_zoom_default", "menu_scroll_left", "menu_scroll_right",
                           "menu_scroll_up", "menu_scroll_down"}));
    // Compares just the last three entries: with 10 in the menu, mid(7) leaves the entries at 7, 8
    // and 9. Entries may be added further up without touching this test.
    EXPECT_EQ(names("menu_edit").mid(names("menu_edit").size() - 3),
              (QStringList{"menu_block_previous", "menu_block_next", "menu_delete_sprite"}));
    EXPECT_TRUE(names("menu_file").contains("menu_save"));
}

// Status() takes a level with its text, and the filter hides lines below a threshold. The levels
// 0, 1, 3 and 6 are chosen so that the filter settings tried here give different lists.
TEST_F(Shell, StatusFilterAndClearLog) {
    start();
    editor->log.Status("detail", 0);
    editor->log.Status("info", 1);
    editor->log.Status("careful", 3);
    editor->log.Status("headline", 6);
    auto* view = control<QPlainTextEdit>("status_text");
    auto* filter = control<QComboBox>("Combo4");
    EXPECT_EQ(filter->currentText(), "Some info");
    // The starting filter already hides levels 0 and 1, while the warning at level 3 and the
    // headline at level 6 show.
    EXPECT_EQ(viewLines(view->toPlainText()),
              (QStringList{"Log: Started", "Log: Patching log started", "*Warning* - careful",
                           "headline"}));
    filter->setCurrentIndex(0);
    // The first two lines are the start-up messages, so mid(2) leaves the four lines logged by
    // this test.
    EXPECT_EQ(viewLines(view->toPlainText()).mid(2),
              (QStringList{"detail", "info", "*Warning* - careful", "headline"}));
    // At index 4 the warning at level 3 goes too, and so do the start-up messages; level 6
    // remains.
    filter->setCurrentIndex(4);
    EXPECT_EQ(viewLines(view->toPlainText()), (QStringList{"headline"}));

    // Index 2 hides level 1. Clearing logs a line of its own at that level, so the view looks
    // empty although the log is not.
    filter->setCurrentIndex(2);
    QTest::mouseClick(control<QPushButton>("Command3"), Qt::LeftButton);
    EXPECT_EQ(view->toPlainText(), "");
    // The stored form of one entry: fields parted by "~", the level second and the time third, and
    // "|" at the end. Filtering affects the view and not this text.
    EXPECT_EQ(editor->log.text(), "s~1~12:00:00~Log: Cleared|");
    filter->setCurrentIndex(1);
    // Lowering the filter to index 1 brings the hidden line back, which shows that the view is
    // rebuilt from the stored log.
    EXPECT_EQ(viewLines(view->toPlainText()), (QStringList{"Log: Cleared"}));
}

TEST_F(Shell, ErrorsShowInTheMessageBar) {
    start();
    auto* tabs = control<QTabWidget>("SSTab2");
    // Moves off the Status tab, where start() leaves the window, so that a jump back to the log on
    // an error would show in the index checked below.
    tabs->setTabEnabled(0, true);
    tabs->setCurrentIndex(0);
    editor->log.Error_Handler("Combo1", "Subscript out of range", 9);
    // Lets anything the error left queued in the event loop run before the window is looked at.
    QCoreApplication::processEvents();
    EXPECT_EQ(tabs->currentIndex(), 0); // the user stays where they work
    EXPECT_EQ(control<QLabel>("messageText")->text(),
              "Subscript out of range [9] Caught in: 'Combo1'");
    EXPECT_TRUE(viewLines(control<QPlainTextEdit>("status_text")->toPlainText())
                    .contains("*ERROR* - Subscript out of range [9] Caught in: 'Combo1'"));
}

TEST_F(Shell, ExitQuestionCanCancelTheClose) {
    start();
    // The fixture answers the exit question with exitAnswer and counts each time it is asked. The
    // same window is closed twice, so the count also shows that a refused close asks again the
    // next time.
    exitAnswer = false;
    window->close();
    EXPECT_EQ(exitQuestions, 1);
    EXPECT_TRUE(window->isVisible());
    exitAnswer = true;
    window->close();
    EXPECT_EQ(exitQuestions, 2);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(Shell, ExitMenuEndsWithoutAsking) {
    start();
    int exits = 0;
    // Replaces the step that would end the process, and with it the whole test run, with a
    // counter.
    window->exitNow = [&] { ++exits; };
    action("menu_exit")->trigger();
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(exitQuestions, 0);
}

TEST_F(Shell, AboutShowsVersionAndTheDeveloperSwitch) {
    start();
    action("menu_about")->trigger();
    About* about = window->about();
    ASSERT_NE(about, nullptr);
    // The clicks below need a window that is really on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(about));
    EXPECT_EQ(about->windowTitle(), "About");
    EXPECT_EQ(about->findChild<QLabel*>("version")->text(), "version 1.0.2");
    EXPECT_EQ(about->findChild<QLabel*>("Label1")->text(), "Quorvel");
    EXPECT_TRUE(about->findChild<QLabel*>("license")->text().contains("GPL-3.0-or-later"));

    auto* frame9 = control<QGroupBox>("Frame9");
    // isHidden() rather than isVisible(): a widget on a tab page that is not showing is never
    // visible, while isHidden() tells whether the frame itself was hidden.
    EXPECT_TRUE(frame9->isHidden());
    QLabel* author = about->findChild<QLabel*>("Label5");
    // A click on this label does two things at once: it reveals the frame and turns the exit
    // question off, which the close at the end of the test relies on.
    QTest::mouseClick(author, Qt::LeftButton);
    EXPECT_FALSE(frame9->isHidden());
    EXPECT_TRUE(editor->Skip_Exit_Confirm);

    // A QPointer turns null when its object is destroyed, so it can tell a deleted window from one
    // that is merely hidden.
    QPointer<About> closed = about;
    QTest::mouseClick(about->findChild<QPushButton*>("Command1"), Qt::LeftButton);
    QTest::qWait(0);
    // deleteLater() works through a DeferredDelete event. Sending those by hand makes sure the
    // deletion has run before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(closed.isNull());

    // Skip_Exit_Confirm is set by now, so the window closes without a question.
    window->close();
    EXPECT_EQ(exitQuestions, 0);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(Shell, HelpEntriesOpenOnlyWhatExists) {
    start();
    QList<QUrl> opened;
    // Records each address instead of starting a program. Returning true says that it was opened,
    // so no other way of showing the page is tried.
    window->help().openUrl = [&](const QUrl& u) {
        opened << u;
        return true;
    };
    action("menu_howto")->trigger();
    action("menu_examples")->trigger();
    // Neither the page nor the examples folder exists yet in the demo folder, so both entries must
    // do nothing.
    EXPECT_TRUE(opened.isEmpty());

    QDir(demo.path()).mkpath("help/examples");
    // Opening for writing creates the file; an empty page is enough, as only its existence counts
    // here.
    QFile page(file("help/help.htm"));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.close();
    // F1 goes through the shortcut of menu_howto, so this covers the key as well as the action.
    QTest::keyClick(window.get(), Qt::Key_F1);
    action("menu_examples")->trigger();
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[0].toLocalFile(), QFileInfo(file("help/help.htm")).absoluteFilePath());
    EXPECT_EQ(opened[1].toLocalFile(), QFileInfo(file("help/examples")).absoluteFilePath());
}

// Without a ROM to open the empty window offers the two ways to begin.
TEST_F(Shell, EmptyWindowOffersToOpenARomOrTheDemo) {
    start();
    auto* panel = control<QWidget>("startPanel");
    ASSERT_FALSE(editor->game.loaded());
    EXPECT_TRUE(panel->isVisible());
    QString asked;
    // An empty name is what a cancelled dialog returns. No ROM is opened, so the panel is still
    // there for the second button.
    window->openFileName = [&](const QString& caption, const QString&) {
        asked = caption;
        return QString();
    };
    control<QPushButton>("startOpenRom")->click();
    EXPECT_EQ(asked, "Open ROM");
    auto* demoButton = control<QPushButton>("startDemoRom");
    ASSERT_TRUE(demoButton->isVisible());
    demoButton->click();
    EXPECT_TRUE(sameFile(editor->game.romPath, demoRom()));
    EXPECT_FALSE(panel->isVisible());
}

// The next start has the window's size, place and maximised state, and the
// level last shown when it opens the same ROM.
TEST_F(Shell, WindowAndLevelComeBackAtTheNextStart) {
    start({demoRom()});
    // Makes the later start() without arguments reopen this ROM; the level can only come back
    // together with it.
    editor->config.setAutoload(demoRom());
    editor->chooseZone(1);
    editor->chooseLevelEntry(2);
    ASSERT_EQ(editor->game.CL, 6);
    window->resize(700, 520);
    window->move(40, 30);
    // Lets the pending resize and move events through, so that the geometry read next is the one
    // the window really took.
    QTest::qWait(0);
    const QRect placed = window->geometry();
    // A restart is played by calling the fixture's own TearDown() and SetUp(). GoogleTest calls
    // TearDown() once more at the end, so each call made here has to be followed by SetUp().
    TearDown(); // closing the window keeps what it shows
    SetUp();
    start();
    EXPECT_EQ(window->size(), placed.size());
    EXPECT_EQ(window->geometry().topLeft(), placed.topLeft());
    // The level itself is back, and so is the zone that led to it: chooseZone(1) is index 1 of
    // combo1.
    EXPECT_EQ(editor->game.CL, 6);
    EXPECT_EQ(control<QComboBox>("combo1")->currentIndex(), 1);
    EXPECT_FALSE(control<QWidget>("startPanel")->isVisible());

    // A second restart for the maximised state, which the size and position checked above would
    // not show.
    window->setWindowState(Qt::WindowMaximized);
    QTest::qWait(0);
    TearDown();
    SetUp();
    start();
    EXPECT_TRUE(window->isMaximized());
}

// Without a browser the help shows in a viewer of the editor's own.
TEST_F(Shell, HelpWithoutABrowserShowsInTheBuiltInViewer) {
    start();
    QDir(demo.path()).mkpath("help");
    QFile page(file("help/help.htm"));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.write("<html><body><h1>How to</h1><p>Open a ROM first.</p></body></html>");
    page.close();
    int tries = 0;
    // Returning false reports that no program took the address, and that is what brings up the
    // built-in viewer. The counter shows that the outside program is tried first, and just once.
    window->help().openUrl = [&](const QUrl&) {
        ++tries;
        return false; // no program for it
    };
    action("menu_howto")->trigger();
    EXPECT_EQ(tries, 1);
    auto* viewer = window->findChild<QTextBrowser*>("helpViewer");
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_TRUE(viewer->toPlainText().contains("Open a ROM first."))
        << viewer->toPlainText().toStdString();
}

// Edit > History is a dock beside the map, not a window over the tool box,
// and it is where the user left it at the next start.
TEST_F(Shell, HistoryIsADockThatKeepsItsPlace) {
    start({demoRom()});
    action("menu_history")->trigger();
    auto* dock = control<QDockWidget>("HistoryDock");
    ASSERT_TRUE(dock->isVisible());
    EXPECT_FALSE(dock->isFloating());
    EXPECT_EQ(window->dockWidgetArea(dock), Qt::RightDockWidgetArea);
    EXPECT_NE(dock->findChild<QUndoView*>("History"), nullptr);
    auto* tool = control<QWidget>("ToolBox1_0");
    // The dock's geometry is in window coordinates, while the tool box may sit several widgets
    // deep. mapTo() brings its corner into the same coordinates; without that the overlap test
    // would compare unrelated rectangles.
    const QRect toolBox(tool->mapTo(window.get(), QPoint(0, 0)), tool->size());
    EXPECT_FALSE(dock->geometry().intersects(toolBox));

    window->removeDockWidget(dock); // the user moves it to the left
    window->addDockWidget(Qt::LeftDockWidgetArea, dock);
    // removeDockWidget() also hides the dock and adding it again does not show it, so without this
    // call a hidden dock would be remembered.
    dock->show();
    TearDown();
    SetUp();
    start({demoRom()});
    // Looked up again because the earlier pointer belongs to the window that TearDown() closed.
    dock = control<QDockWidget>("HistoryDock");
    EXPECT_TRUE(dock->isVisible());
    EXPECT_EQ(window->dockWidgetArea(dock), Qt::LeftDockWidgetArea);
}

TEST_F(Shell, WindowSpringsBackToItsSmallestSize) {
    start();
    // Asks for less than the smallest size in both directions; the window must end up at 467 by
    // 447 or larger.
    window->resize(200, 150);
    QTest::qWait(0);
    EXPECT_GE(window->width(), 467);
    EXPECT_GE(window->height(), 447);
}

TEST_F(Shell, PreferencesNeedTheConfigTab) {
    start();
    auto* tabs = control<QTabWidget>("SSTab2");
    action("menu_pref")->trigger();
    EXPECT_EQ(tabs->currentIndex(), 3); // Config is disabled without a ROM
    // The same menu entry now works because the Config tab, index 2, has been enabled. No ROM is
    // needed for that.
    window->Enable_Rom_Controls(true);
    action("menu_pref")->trigger();
    EXPECT_EQ(tabs->currentIndex(), 2);
}
