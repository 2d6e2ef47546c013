// An installed program folder is never written: what the window remembers
// (the ROM opened at start, the recent ROMs) goes to the user's folder, and
// the next start reads it back from there.
#include "ui_fixture.h"

#include <QDirIterator>
#include <QFile>
#include <QMap>

namespace {

QMap<QString, QByteArray> filesBelow(const QString& dir) {
    QMap<QString, QByteArray> out;
    QDirIterator it(dir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        if (f.open(QIODevice::ReadOnly)) out.insert(path, f.readAll());
    }
    return out;
}

class InstalledWindow : public MainWindowTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        hadXdg = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
        oldXdg = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path()));
        ASSERT_TRUE(demo.writeFile(QString("config/") + Config::InstalledMarker, "installed\n"));
        MainWindowTest::SetUp();
    }
    void TearDown() override {
        MainWindowTest::TearDown();
        if (hadXdg)
            qputenv("XDG_CONFIG_HOME", oldXdg);
        else
            qunsetenv("XDG_CONFIG_HOME");
    }
    void restart() {
        MainWindowTest::TearDown();
        MainWindowTest::SetUp();
        start();
    }
    QString userConfig() const { return home.filePath("Quorvel/config.ini"); }

    QTemporaryDir home;
    QByteArray oldXdg;
    bool hadXdg = false;
};

} // namespace

TEST_F(InstalledWindow, WhatTheWindowRemembersLivesInTheUserFolder) {
    const auto shipped = filesBelow(demo.path());
    const QString tumbo = demoRom("Tumbo 2"), vargo = demoRom("Vargo");

    // Opened from the file manager, then through File > Open ROM.
    start({tumbo});
    window->openFileName = [&](const QString&, const QString&) { return vargo; };
    action("menu_open_rom")->trigger();
    ASSERT_EQ(editor->game.romPath, vargo);

    QFile user(userConfig());
    ASSERT_TRUE(user.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(user.readAll());
    EXPECT_TRUE(text.contains("rom=" + vargo + "\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("rom1=" + vargo + "\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("rom2=" + tumbo + "\n")) << text.toStdString();
    EXPECT_EQ(filesBelow(demo.path()), shipped) << "the program folder was written";

    // The next start opens the remembered ROM and offers both again.
    restart();
    EXPECT_EQ(editor->game.romPath, vargo);
    QAction* first = action("menu_recent_1");
    QAction* second = action("menu_recent_2");
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->toolTip(), vargo);
    EXPECT_EQ(second->toolTip(), tumbo);
    EXPECT_TRUE(editor->game.loaded()); // the shipped game files are still read
    EXPECT_EQ(filesBelow(demo.path()), shipped);
}
