/*
 * Gives each test its own editor and main window, while one QApplication serves the whole program.
 * SetUp builds the pair without showing anything; start then runs Form_Load and shows the window,
 * so a test can replace hooks in between. File and colour choosers answer as if cancelled, while
 * askOkCancel and askChoice note the question and answer from members the test may change.
 * TearDown closes the window and destroys it before the editor it was built on.
 */
#include "ui_fixture.h"

#include <QDir>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>

QApplication& testApp() {
    // QApplication keeps references to argc and argv, so they must live as long as it does. The
    // platform is chosen in its constructor, hence the variable is set first; a value already in
    // the environment wins.
    static int argc = 1;
    static char name[] = "test_ui";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QApplication(argc, argv);
    }();
    return *app;
}

void MainWindowTest::SetUp() {
    testApp();
    // A fatal failure here skips the test body, but TearDown still runs, which is why it checks
    // window before using it.
    ASSERT_TRUE(demo.ok()) << demo.error().toStdString();
    editor = demo.makeEditor();
    // A fixed time keeps log lines the same from run to run.
    editor->log.setClock([] { return QString("12:00:00"); });
    window = std::make_unique<Main>(*editor);
    window->askOkCancel = [this](const QString&, const QString&) {
        ++exitQuestions;
        return exitAnswer;
    };
    window->openFileName = [](const QString&, const QString&) { return QString(); };
    window->saveFileName = [](const QString&, const QString&, const QString&) { return QString(); };
    window->exitNow = [] {};
    window->askChoice = [this](const QString&, const QString&, const QStringList& buttons) {
        choices << buttons.join("/");
        return int(buttons.contains(choiceAnswer) ? buttons.indexOf(choiceAnswer)
                                                  : buttons.size() - 1);
    };
    window->chooseColor = [](const QColor&) { return QColor(); };
    window->help().openUrl = [](const QUrl&) { return true; };
    // Edit in Tiled (Ctrl+T is among the keys some tests type) starts no real Tiled.
    editor->tiledLink.setStarter([](const QString&, const QStringList&, QString&) { return true; });
}

void MainWindowTest::TearDown() {
    if (window) {
        editor->Skip_Exit_Confirm = true;
        window->close();
    }
    window.reset();
    editor.reset();
}

void MainWindowTest::startOnLevelTab(int page) {
    start({demoRom()});
    ASSERT_EQ(editor->game.CL, 0);
    control<QTabWidget>("SSTab2")->setCurrentIndex(0);
    if (page < 0) return;
    control<QTabWidget>("SSTab1")->setCurrentIndex(page);
    QTest::qWait(0);
}

void MainWindowTest::start(const QStringList& arguments) {
    window->Form_Load(arguments);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
}

QAction* MainWindowTest::action(const QString& name) {
    // The main window's own menus (the patching window has entries of the same names).
    QAction* a = window->menuBar()->findChild<QAction*>(name);
    // A missing entry is reported, yet null is still returned, so a caller that uses the result
    // directly would crash.
    EXPECT_NE(a, nullptr) << "no menu entry " << name.toStdString();
    return a;
}

QStringList MainWindowTest::viewLines(const QString& text) {
    QStringList out;
    // Strips the leading time: "[12:00:00] - Saved" becomes "Saved". Lines without such a prefix
    // stay as they are, and empty lines are dropped.
    static const QRegularExpression time(R"(^\[[^\]]*\] - )");
    for (QString line : text.split('\n', Qt::SkipEmptyParts))
        out << line.remove(time);
    return out;
}
