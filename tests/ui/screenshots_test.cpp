// Pictures of every tab on the demo ROM, for the documentation. Run by
// scripts/screenshots.sh under Xvfb; skipped unless QUORVEL_SCREENSHOT_DIR is set.
#include "ui/patching_window.h"
#include "ui_fixture.h"

#include <QDir>
#include <QTabWidget>
#include <QTime>

using Screenshots = MainWindowTest;

// Opens the demo ROM in a 900 by 700 window, steps through SSTab2 and the tab sets nested in it,
// and saves PNG files into the folder named by the environment variable. The DISABLED_ prefix
// makes gtest pass it over unless disabled tests are asked for. The steps share one window, so a
// picture shows whatever tab indices were set before it.
TEST_F(Screenshots, DISABLED_EveryTab) {
    const QString out = qEnvironmentVariable("QUORVEL_SCREENSHOT_DIR");
    if (out.isEmpty()) GTEST_SKIP() << "QUORVEL_SCREENSHOT_DIR is not set";
    ASSERT_TRUE(QDir().mkpath(out));
    editor->log.setClock([] { return QTime::currentTime().toString("HH:mm:ss"); });
    window->resize(900, 700);
    start({demoRom()});
    auto save = [&](QWidget* w, const QString& name) {
        // The wait runs the event loop, so the new page is laid out before grab() renders it.
        QTest::qWait(150);
        EXPECT_TRUE(w->grab().save(QDir(out).filePath(name))) << name.toStdString();
    };
    auto* outer = control<QTabWidget>("SSTab2");
    auto* inner = control<QTabWidget>("SSTab1");
    const char* innerNames[] = {"edit", "tiles", "sprites", "advanced"};
    outer->setCurrentIndex(0);
    for (int i = 3; i >= 0; --i) {
        inner->setCurrentIndex(i);
        save(window.get(), QString("screenshot-level-%1.png").arg(innerNames[i]));
    }
    const char* outerNames[] = {"level", "global", "config", "status"};
    for (int i = 1; i < 4; ++i) {
        outer->setCurrentIndex(i);
        save(window.get(), QString("screenshot-%1.png").arg(outerNames[i]));
        if (i != 1) continue;
        auto* global = control<QTabWidget>("SSTab3");
        const char* globalNames[] = {"credits-text", "credits-graphics"};
        // Pages are counted from 1 but names from 0: page 2 is saved as globalNames[1],
        // "credits-graphics".
        for (int page = 1; page <= 2; ++page) {
            global->setCurrentIndex(page);
            save(window.get(), QString("screenshot-global-%1.png").arg(globalNames[page - 1]));
        }
        global->setCurrentIndex(0);
    }
    window->patching()->showCentred();
    save(window->patching(), "screenshot-patching.png");
}
