// Pictures of every tab on the demo ROM, for the documentation. Run by
// scripts/screenshots.sh under Xvfb; skipped unless QUORVEL_SCREENSHOT_DIR is set.
#include "support/cli_run.h"
#include "ui/patching_window.h"
#include "ui_fixture.h"

#include <QDir>
#include <QListWidget>
#include <QTabWidget>
#include <QTime>

using Screenshots = MainWindowTest;

// The DISABLED_ prefix keeps GoogleTest from running this test unless disabled tests are asked
// for, so setting the variable alone does not start it. The pictures are taken in one pass over
// one window, so each block relies on the tab and page the one before it left behind.
TEST_F(Screenshots, DISABLED_EveryTab) {
    const QString out = qEnvironmentVariable("QUORVEL_SCREENSHOT_DIR");
    if (out.isEmpty()) GTEST_SKIP() << "QUORVEL_SCREENSHOT_DIR is not set";
    ASSERT_TRUE(QDir().mkpath(out));
    // Set before start() so that lines logged from then on carry the time of day.
    editor->log.setClock([] { return QTime::currentTime().toString("HH:mm:ss"); });
    window->resize(900, 700);
    start({demoRom()});
    auto save = [&](QWidget* w, const QString& name) {
        // Running the event loop for a moment lets a tab change finish its layout and painting
        // before the grab.
        QTest::qWait(150);
        EXPECT_TRUE(w->grab().save(QDir(out).filePath(name))) << name.toStdString();
    };
    auto* outer = control<QTabWidget>("SSTab2");
    auto* inner = control<QTabWidget>("SSTab1");
    // trigger() toggles, so a grid that is already on must be left alone.
    if (QAction* grid = action("menu_view_grid"); !grid->isChecked()) grid->trigger();
    const char* innerNames[] = {"edit", "tiles", "sprites", "advanced"};
    outer->setCurrentIndex(0);
    // Counting down from 3 leaves the level tab on its Edit page.
    for (int i = 3; i >= 0; --i) {
        inner->setCurrentIndex(i);
        save(window.get(), QString("screenshot-level-%1.png").arg(innerNames[i]));
    }
    const char* outerNames[] = {"level", "global", "config", "status", "levels"};
    for (int i = 1; i < 5; ++i) {
        outer->setCurrentIndex(i);
        save(window.get(), QString("screenshot-%1.png").arg(outerNames[i]));
        if (i != 1) continue;
        auto* global = control<QTabWidget>("SSTab3");
        const char* globalNames[] = {"credits-text", "credits-graphics"};
        // Names start at page 1, hence page - 1: page 2 becomes
        // screenshot-global-credits-graphics.png. Music, page 3, gets no picture.
        for (int page = 1; page <= 2; ++page) {
            global->setCurrentIndex(page);
            save(window.get(), QString("screenshot-global-%1.png").arg(globalNames[page - 1]));
        }
        global->setCurrentIndex(0);
    }
    window->patching()->showCentred();
    save(window->patching(), "screenshot-patching.png");
    window->patching()->hide();

    // The Changes dock beside the map: the demo ROM against the bridge example.
    ASSERT_EQ(runCli({"make-examples", demo.path()}).code, 0);
    const QString bridge = file("help/examples/Level 1 - bridge.tpf");
    // Stands in for the file dialog, which would otherwise wait for a user.
    window->openFileName = [bridge](const QString&, const QString&) { return bridge; };
    window->resize(1100, 700);
    outer->setCurrentIndex(0);
    inner->setCurrentIndex(0);
    action("menu_compare")->trigger();
    auto* changes = control<QListWidget>("CompareList");
    ASSERT_GT(changes->count(), 0);
    // The middle row: 7 changes select row 3, a single one row 0.
    changes->setCurrentRow(changes->count() / 2);
    save(window.get(), "screenshot-changes.png");
}
