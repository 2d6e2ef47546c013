// The demo ROMs, as a build writes them, run in a real emulator: mgba-qt on a
// private Xvfb display. Skipped where either program is missing.
#include "workspace/editor.h"
#include "patch/emulator_launch.h"
#include "support/demo_fixture.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

void stop(QProcess& p) {
    if (p.state() == QProcess::NotRunning) return;
    p.terminate();
    if (!p.waitForFinished(5000)) p.kill();
    p.waitForFinished(5000);
}

// An Xvfb server on a display number nobody uses, stopped with the object.
class ScratchDisplay {
public:
    explicit ScratchDisplay(const QString& xvfb) {
        for (int n = 140; n < 200 && name_.isEmpty(); ++n) {
            const QString socket = QString("/tmp/.X11-unix/X%1").arg(n);
            if (QFileInfo::exists(socket) || QFileInfo::exists(QString("/tmp/.X%1-lock").arg(n)))
                continue;
            server_.setStandardOutputFile(QProcess::nullDevice());
            server_.setStandardErrorFile(QProcess::nullDevice());
            server_.start(
                xvfb, {QString(":%1").arg(n), "-screen", "0", "640x480x24", "-nolisten", "tcp"});
            if (!server_.waitForStarted(5000)) return;
            // Without an event loop, waiting is what tells whether the server ended.
            QDeadlineTimer deadline(15000);
            bool ended = false;
            while (!deadline.hasExpired() && !QFileInfo::exists(socket))
                if ((ended = server_.waitForFinished(50))) break;
            if (!ended && QFileInfo::exists(socket))
                name_ = QString(":%1").arg(n);
            else
                stop(server_); // another server took the number first
        }
    }
    ~ScratchDisplay() { stop(server_); }
    const QString& name() const { return name_; }

private:
    QProcess server_;
    QString name_;
};

// The names of the display's windows, one per line of xwininfo's tree.
QString windowNames(const QString& xwininfo, const QString& display) {
    QProcess p;
    p.start(xwininfo, {"-display", display, "-root", "-tree"});
    if (!p.waitForFinished(10000)) {
        stop(p);
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

TEST(DemoInEmulator, MgbaRunsEveryDemoBuild) {
    const QString mgba = findEmulator({});
    const QString xvfb = QStandardPaths::findExecutable("Xvfb");
    const QString xwininfo = QStandardPaths::findExecutable("xwininfo");
    if (mgba.isEmpty() || xvfb.isEmpty() || xwininfo.isEmpty())
        GTEST_SKIP() << "needs mgba-qt, Xvfb and xwininfo";
    ScratchDisplay display(xvfb);
    if (display.name().isEmpty()) GTEST_SKIP() << "no Xvfb display could be started";

    for (const QString game : {"Tumbo 2", "Vargo"}) {
        DemoFolder demo;
        ASSERT_TRUE(demo.ok()) << demo.error().toStdString();
        auto e = demo.makeEditor();
        e->writeAutoload = false;
        e->Load_ROM(demo.romPath(game));
        PatchOutputs out;
        out.rom = demo.path() + "/built.gb";
        ASSERT_TRUE(e->Patch_Rom(out)) << game.toStdString();
        // While the game runs, the title bar names it by its cartridge title.
        QByteArray title;
        for (int i = 0x134; i < 0x144 && e->game.Rom_Image[size_t(i)]; ++i)
            title += char(e->game.Rom_Image[size_t(i)]);
        const QString running = "mGBA - " + QString::fromLatin1(title);

        QTemporaryDir home; // mgba-qt keeps its settings there, not in ours
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", display.name());
        env.insert("QT_QPA_PLATFORM", "xcb");
        env.insert("HOME", home.path());
        env.insert("XDG_CONFIG_HOME", home.path() + "/.config");
        env.insert("SDL_AUDIODRIVER", "dummy");
        QProcess emu;
        emu.setProcessEnvironment(env);
        emu.setStandardOutputFile(QProcess::nullDevice());
        emu.setStandardErrorFile(QProcess::nullDevice());
        emu.start(mgba, {out.rom});
        ASSERT_TRUE(emu.waitForStarted(10000));

        // A refused image shows "An error occurred" instead of the game's title.
        QString windows;
        QDeadlineTimer deadline(45000);
        while (!deadline.hasExpired() && !emu.waitForFinished(250)) {
            windows = windowNames(xwininfo, display.name());
            if (windows.contains(running) || windows.contains("An error occurred")) break;
        }
        EXPECT_TRUE(windows.contains(running)) << game.toStdString() << "\n"
                                               << windows.toStdString();
        // Still running a few seconds later, with no error shown.
        EXPECT_FALSE(emu.waitForFinished(3000)) << game.toStdString() << " ended";
        EXPECT_FALSE(windowNames(xwininfo, display.name()).contains("An error occurred"))
            << game.toStdString();
        stop(emu);
    }
}
