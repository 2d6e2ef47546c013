// The patching window: its log view, filter, buttons and menus.
#include "ui/patching_window.h"
#include "ui/save_dialog.h"
#include "ui_fixture.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTimer>

using PatchingWindow = MainWindowTest;

namespace {
// A missing or unopenable file gives an empty array, just as an empty file does, so the result
// alone cannot tell the two apart.
QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

// The patching view shows a record when two things hold: the record was logged for patching, and
// its level passes the filter chosen in Combo1. The test logs three records that differ in one or
// the other, then moves the filter step by step.
TEST_F(PatchingWindow, ShowsPatchRecordsUnderItsOwnFilter) {
    start();
    window->Enable_Rom_Controls(true);
    action("Menu_Patch_ROM")->trigger();
    Patching* p = window->patching();
    ASSERT_TRUE(p->isVisible());
    EXPECT_EQ(p->windowTitle(), "Patch Rom");
    EXPECT_FALSE(p->findChild<QPushButton*>("Command2")->isEnabled());
    EXPECT_EQ(p->findChild<QPushButton*>("Command1")->text(), "Patch All");
    auto* filter = p->findChild<QComboBox*>("Combo1");
    auto* view = p->findChild<QPlainTextEdit*>("status_text");
    EXPECT_EQ(filter->currentText(), "Warnings");
    QStringList entries;
    for (int i = 0; i < filter->count(); ++i)
        entries << filter->itemText(i);
    EXPECT_EQ(entries, (QStringList{"All", "Info", "Some info", "Warnings", "Only important"}));

    // The fourth argument is what sends a record to the patching view. The third call leaves it
    // out and must stay hidden, although its level 6 equals that of the first record, which is
    // shown.
    editor->log.Status("Patching: Started", 6, false, true);
    editor->log.Status("Patching: Maps", 2, false, true);
    editor->log.Status("main only", 6);
    // The filter still stands at "Warnings": level 6 passes and level 2 does not.
    EXPECT_EQ(view->toPlainText(), "Patching: Started");
    // Index 2 is "Some info", which lets level 2 through. The record was logged before the change,
    // so a new filter has to apply to records already held, not just to later ones.
    filter->setCurrentIndex(2);
    EXPECT_EQ(view->toPlainText(), "Patching: Started\nPatching: Maps");

    QTest::mouseClick(p->findChild<QPushButton*>("Command3"), Qt::LeftButton);
    // This compares the whole log, so the main-only record must be gone as well, and the clear
    // itself leaves one record at level 1. The time is compared literally, so the test relies on
    // the log's clock standing at 12:00:00.
    EXPECT_EQ(editor->log.text(), "p~1~12:00:00~Log Cleared|");
    // The view is empty although the log is not: level 1 does not pass "Some info". Index 1,
    // "Info", brings the record out.
    EXPECT_EQ(view->toPlainText(), "");
    filter->setCurrentIndex(1);
    EXPECT_EQ(view->toPlainText(), "Log Cleared");
}

TEST_F(PatchingWindow, ClosingItStartsANewPatchingLog) {
    start();
    window->Enable_Rom_Controls(true);
    action("Menu_Patch_ROM")->trigger();
    Patching* p = window->patching();
    auto* filter = p->findChild<QComboBox*>("Combo1");
    // Moves the filter away from its starting value "Warnings"; otherwise the check that closing
    // resets it would pass without any reset.
    filter->setCurrentIndex(0);
    p->findChild<QAction*>("menu_exit")->trigger();
    EXPECT_FALSE(p->isVisible());
    // A message is logged between the close and the checks, yet the last record must be the start
    // line of the new patching log and not "next".
    editor->log.Status("next", 2);
    EXPECT_EQ(filter->currentText(), "Warnings");
    EXPECT_EQ(editor->log.records().last().text, "Log: Patching log started");
}

TEST_F(PatchingWindow, HelpAndAboutMenus) {
    start();
    // The patching window can be reached without being opened first, so its menus are examined
    // while it has not been shown by this test.
    Patching* p = window->patching();
    QStringList menus;
    for (QAction* a : p->menuBar()->actions())
        menus << a->text();
    // The list is compared as a whole: an added, missing or reordered menu fails here.
    EXPECT_EQ(menus, (QStringList{"&File", "&Help"}));
    p->findChild<QAction*>("menu_about")->trigger();
    EXPECT_NE(window->about(), nullptr);
}

TEST_F(PatchingWindow, PatchAllBuildsThePatchedRom) {
    // With a ROM given to start(), the menu action is used directly; the tests above that open the
    // window without a ROM call Enable_Rom_Controls by hand first.
    start({demoRom()});
    action("Menu_Patch_ROM")->trigger();
    Patching* p = window->patching();
    QTest::mouseClick(p->findChild<QPushButton*>("Command1"), Qt::LeftButton);
    EXPECT_TRUE(QFileInfo::exists(file("Tumbo 2 Patched.gb")));
    const QString view = p->findChild<QPlainTextEdit*>("status_text")->toPlainText();
    // Only the first and last lines of the log are fixed. What the build reports in between may
    // change without breaking this test.
    EXPECT_TRUE(view.startsWith("Patching: Started")) << view.toStdString();
    EXPECT_TRUE(view.endsWith("Completed: Created '" +
                              QDir::toNativeSeparators(file("Tumbo 2 Patched.gb")) + "'"))
        << view.toStdString();
}

// A patched ROM left by an earlier run is replaced only when the user says so;
// once this run wrote it (or the user chose it) the next builds just replace it.
TEST_F(PatchingWindow, PatchAllAsksBeforeReplacingAFileOfAnEarlierRun) {
    const QString patched = file("Tumbo 2 Patched.gb");
    QFile earlier(patched);
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    // These bytes serve as a marker: as long as the file still holds exactly them, no build has
    // replaced it.
    earlier.write("an earlier build");
    earlier.close();
    start({demoRom()});
    action("Menu_Patch_ROM")->trigger();
    auto* patchAll = window->patching()->findChild<QPushButton*>("Command1");
    // The steps share one file and one window, so their order matters. Cancel leaves the marker
    // for the second step to replace, and the third step asks nothing only because the second one
    // wrote the file.
    const struct {
        QString answer;
        QStringList asked;
        bool replaced;
    } steps[] = {
        {"Cancel", {"Replace/Cancel"}, false},
        {"Replace", {"Replace/Cancel"}, true},
        {"Cancel", {}, true}, // written by this run: no question
    };
    for (const auto& s : steps) {
        // Questions add up in choices, so it is emptied before each click to compare one build's
        // questions alone. The answer must be in place before the click, since the question comes
        // up while the click is handled.
        choices.clear();
        choiceAnswer = s.answer;
        QTest::mouseClick(patchAll, Qt::LeftButton);
        EXPECT_EQ(choices, s.asked) << s.answer.toStdString();
        // The comparison is with the marker and not with the previous step's file. The third step
        // therefore expects true, and its "Cancel" has no effect because nothing asks for it.
        EXPECT_EQ(fileBytes(patched) != "an earlier build", s.replaced) << s.answer.toStdString();
    }
}

TEST_F(PatchingWindow, F5StartsTheEmulatorOrShowsWhyNot) {
    start({demoRom()});
    ScriptedPrompts prompts;
    prompts.programStarts = true;
    prompts.install(*editor);
    // A reference, not a copy, so that starts recorded later in the test show up here.
    QStringList& started = prompts.started;
    QAction* test = action("menu_test_emulator");
    EXPECT_EQ(test->shortcut(), QKeySequence(Qt::Key_F5));
    ASSERT_TRUE(test->isEnabled());

    editor->config.writeValue(editor->config.mainFile(), "config", "emulator", "/bin/true");
    test->trigger();
    // One start adds two entries: the program, then the ROM path handed to it. The size is
    // asserted first because the next lines index into the list.
    ASSERT_EQ(started.size(), 2);
    EXPECT_EQ(started[0], "/bin/true");
    EXPECT_TRUE(started[1].endsWith("/Tumbo 2 Patched.gb")) << started[1].toStdString();
    // The emulator gets a ROM of the usual patched name, but none may appear in the ROM's own
    // folder: a test run builds elsewhere and leaves the user's patched file alone.
    EXPECT_FALSE(QFileInfo::exists(file("Tumbo 2 Patched.gb")));
    EXPECT_FALSE(window->patching()->isVisible());

    editor->config.writeValue(editor->config.mainFile(), "config", "emulator", "/nonexistent/emu");
    test->trigger();
    // Still 2 means that the second trigger started nothing; the list is not cleared between the
    // two runs.
    EXPECT_EQ(started.size(), 2);
    EXPECT_TRUE(window->patching()->isVisible()) << "the log saying why is shown";
}

// "Patch All" on a patched ROM opened again never writes it: it asks once for
// another name, builds there, and the next build goes there without asking.
TEST_F(PatchingWindow, PatchAllOnAReopenedPatchedRomAsksForAnotherName) {
    start({demoRom()});
    action("Menu_Patch_ROM")->trigger();
    Patching* p = window->patching();
    auto* patchAll = p->findChild<QPushButton*>("Command1");
    auto* view = p->findChild<QPlainTextEdit*>("status_text");
    const QString patched = file("Tumbo 2 Patched.gb");
    QTest::mouseClick(patchAll, Qt::LeftButton);
    window->openRom(patched);
    ASSERT_EQ(editor->game.romPath, patched);
    // Read after the ROM was opened and before any further build, as the reference for the last
    // check of the test.
    const QByteArray opened = fileBytes(patched);

    QStringList asked;
    QString answer;
    // Both variables are captured by reference: each step sets answer before its click, and an
    // empty answer stands for a cancelled dialog.
    window->saveFileName = [&](const QString&, const QString& name, const QString&) {
        asked << name;
        return answer;
    };
    const QString second = file("second.gb");
    // The asked column is a running total, not a count per step: 1, 2, 3, then 3 again. A
    // cancelled or refused name is not remembered, so the next build asks again. In the last step
    // the empty answer would cancel the build if the question did come up.
    const struct {
        const char* name;
        QString answer;
        int asked;
        bool built;
        QString viewEnd;
    } steps[] = {
        {"cancelled", QString(), 1, false, "*Warning* - Patching: cancelled, nothing was written"},
        {"the opened ROM chosen", patched, 2, false, "Caught in: 'Patch_ROM'"},
        {"another name", second, 3, true,
         "Completed: Created '" + QDir::toNativeSeparators(second) + "'"},
        {"remembered", QString(), 3, true,
         "Completed: Created '" + QDir::toNativeSeparators(second) + "'"},
    };
    for (const auto& s : steps) {
        answer = s.answer;
        // Removing the file first means that finding it afterwards proves this very step built it;
        // otherwise the third step's file would satisfy the fourth.
        QFile::remove(second);
        QTest::mouseClick(patchAll, Qt::LeftButton);
        EXPECT_EQ(asked.size(), s.asked) << s.name;
        EXPECT_EQ(QFileInfo::exists(second), s.built) << s.name;
        EXPECT_TRUE(view->toPlainText().endsWith(s.viewEnd)) << s.name << "\n"
                                                             << view->toPlainText().toStdString();
    }
    // The first name proposed already differs from the opened ROM's, with " (2)" added before the
    // extension.
    EXPECT_EQ(asked.first(), file("Tumbo 2 Patched (2).gb"));
    EXPECT_EQ(fileBytes(patched), opened) << "the opened ROM is never written";
}

// The save dialog refuses the opened ROM's name while it is still open, before
// any question about replacing it; another name closes it.
TEST_F(PatchingWindow, SaveDialogRefusesTheOpenedRom) {
    start({demoRom()});
    const QString opened = demoRom();
    const QByteArray bytes = fileBytes(opened);
    SaveDialog dialog(window.get(), "Patch ROM", file("Tumbo 2 Patched (2).gb"),
                      "GameBoy Rom's (*.gb)", opened);
    QStringList refused;
    // Takes the place of the dialog's own way of showing a refusal, so the text is collected and
    // the test can go on.
    dialog.refuse = [&](const QString& text) { refused << text; };
    // open() returns at once, unlike exec(), so the loop below can choose names and call accept()
    // itself.
    dialog.open();
    const QString other = file("other.gb");
    // The second case names the opened file through "/./", so comparing plain strings would miss
    // it. The accepted name comes last because it closes the dialog.
    const struct {
        QString name;
        bool accepted;
    } cases[] = {{opened, false},
                 {QFileInfo(opened).absolutePath() + "/./" + QFileInfo(opened).fileName(), false},
                 {other, true}};
    for (const auto& c : cases) {
        refused.clear();
        dialog.selectFile(c.name);
        dialog.accept();
        EXPECT_EQ(dialog.result() == QDialog::Accepted, c.accepted) << c.name.toStdString();
        EXPECT_EQ(dialog.isVisible(), !c.accepted) << c.name.toStdString();
        EXPECT_EQ(refused.isEmpty(), c.accepted) << c.name.toStdString();
    }
    EXPECT_EQ(dialog.selectedFiles().value(0), other);
    EXPECT_EQ(fileBytes(opened), bytes);
}

// Messages come up over the window the user is in, and an error shows in the
// main window's message bar without taking the user to the Status tab.
TEST_F(PatchingWindow, MessagesShowWhereTheUserIs) {
    start({demoRom()});
    auto* tabs = control<QTabWidget>("SSTab2");
    ASSERT_EQ(tabs->currentIndex(), 0);
    action("Menu_Patch_ROM")->trigger();
    // The main window's own activation may still be on its way: the patching window last.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        // Activation is up to the window system and may arrive late, so the request is repeated on
        // each poll until the patching window is the active one.
        if (QApplication::activeWindow() != window->patching())
            window->patching()->activateWindow();
        return QApplication::activeWindow() == window->patching();
    }));
    QWidget* over = nullptr;
    // The timer must be set before tell(), which blocks while its box is open. It fires inside the
    // box's event loop, notes the parent and closes the box so that tell() can return. If no box
    // came up, over stays null and the check below prints "none".
    QTimer::singleShot(0, [&] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            over = box->parentWidget();
            box->close();
        }
    });
    editor->prompts().tell("Patch ROM", "a message");
    EXPECT_EQ(over, window->patching()) << (over ? over->objectName().toStdString() : "none");

    editor->log.Error_Handler("Patch_ROM", "Subscript out of range", 9);
    QCoreApplication::processEvents();
    EXPECT_EQ(tabs->currentIndex(), 0);
    auto* bar = control<QWidget>("messageBar");
    // isHidden() looks at the widget's own state, so the result does not depend on whether its
    // parents are on screen.
    EXPECT_FALSE(bar->isHidden());
    EXPECT_EQ(control<QLabel>("messageText")->text(),
              "Subscript out of range [9] Caught in: 'Patch_ROM'");
    control<QPushButton>("messageShowLog")->click();
    // Index 3 is the Status tab. Going there takes the user's click, which also puts the message
    // bar away.
    EXPECT_EQ(tabs->currentIndex(), 3);
    EXPECT_TRUE(bar->isHidden());
}

// An error that stops a build shows in the patching view, where the user looks.
TEST_F(PatchingWindow, BuildErrorsShowInThePatchingView) {
    start({demoRom()});
    ASSERT_TRUE(QDir().mkdir(file("Tumbo 2 Patched.gb"))); // a folder: the file cannot be written
    action("Menu_Patch_ROM")->trigger();
    Patching* p = window->patching();
    QTest::mouseClick(p->findChild<QPushButton*>("Command1"), Qt::LeftButton);
    const QString view = p->findChild<QPlainTextEdit*>("status_text")->toPlainText();
    // A dot does not match a line break here, so the cause and the "Caught in" part must stand on
    // the same line of the view.
    EXPECT_TRUE(view.contains(QRegularExpression(
        R"(\*ERROR\* - Cannot write .*Tumbo 2 Patched\.gb.*Caught in: 'Patch_ROM')")))
        << view.toStdString();
    EXPECT_TRUE(editor->log.mainView().contains("Cannot write")) << "and in the main log";
}
