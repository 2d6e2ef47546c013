// A second `quorvel FILE` while the window runs, as a file manager starts it:
// two real processes; the file reaches the running window and the second
// copy ends.
#include "core/config.h"
#include "core/ini_file.h"
#include "patchfile/tpf_format.h"
#include "support/cli_run.h"
#include "ui/single_instance.h"
#include "ui_fixture.h"

#include <QElapsedTimer>
#include <QLocalSocket>
#include <QLockFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

bool waitFor(const std::function<bool()>& done, int ms = 30000) {
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > ms) return false;
        QTest::qWait(50);
    }
    return true;
}

class SecondCopy : public DemoTest {
protected:
    void SetUp() override {
        DemoTest::SetUp();
        QFile::setPermissions(runtime.path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    void TearDown() override {
        if (first.state() != QProcess::NotRunning) {
            first.kill();
            first.waitForFinished(30000);
        }
    }
    // The window program copied into the demo folder (config/ beside it).
    bool installWindow() {
        const QString built = QFileInfo(cliPath()).absolutePath() + "/quorvel";
        program = demo.path() + "/quorvel";
        return QFile::exists(built) && QFile::copy(built, program) &&
               QFile::setPermissions(program, QFile::permissions(built));
    }
    QProcessEnvironment environment() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("QUORVEL_TEST_ANSWERS", "Yes,Discard");
        env.insert("QUORVEL_TRACE_HANDOFF", "1");
        env.insert("XDG_RUNTIME_DIR", runtime.path());
        return env;
    }
    void startFirst() {
        first.setProcessEnvironment(environment());
        first.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        first.start(program, {});
        ASSERT_TRUE(first.waitForStarted(30000));
        ASSERT_TRUE(waitFor([&] { return QFile::exists(runtime.filePath("quorvel.socket")); }))
            << "the first copy does not listen";
    }
    // A later copy, started in the demo folder with relative names; its exit code.
    int runSecond(const QStringList& args) {
        QProcess second;
        second.setProcessEnvironment(environment());
        second.setWorkingDirectory(demo.path());
        second.start(program, args);
        if (!second.waitForFinished(15000)) {
            second.kill();
            second.waitForFinished();
            return -1;
        }
        return second.exitCode();
    }
    // Waits for the first copy to report a hand-over; the line after "handed over: ".
    QString nextHandOver() {
        QString line;
        waitFor([&] {
            while (first.canReadLine()) {
                const QString l = QString::fromUtf8(first.readLine()).trimmed();
                if (l.startsWith("handed over:")) {
                    line = l.mid(13);
                    return true;
                }
            }
            first.waitForReadyRead(50);
            return false;
        });
        return line;
    }
    QString recentRom() const {
        return IniFile::load(demo.configFile("config.ini"))
            .value("recent", "rom1")
            .value_or(QString());
    }

    QTemporaryDir runtime;
    QString program;
    QProcess first;
};

} // namespace

TEST_F(SecondCopy, FilesReachTheRunningWindow) {
    if (!installWindow()) GTEST_SKIP() << "the window program is not built";
    const QString tumbo = demo.romPath("Tumbo 2"), vargo = demo.romPath("Vargo");
    ASSERT_TRUE(demo.makeEditor()->config.setAutoload(tumbo));
    ASSERT_TRUE(demo.writeFile("edits.tpf", tpfSection("Map", QByteArray(0x3000, 5), 2)));
    const QString journal = demo.configFile("recovery.tpf");
    startFirst();

    // A patch file is imported into the open ROM: its edits are unbuilt work.
    EXPECT_EQ(runSecond({"edits.tpf"}), 0);
    EXPECT_EQ(nextHandOver(), demo.path() + "/edits.tpf");
    EXPECT_TRUE(waitFor([&] { return QFile::exists(journal); })) << "nothing was imported";

    // A ROM is opened after the question about those edits (answered Discard).
    EXPECT_EQ(runSecond({"demo/" + QFileInfo(vargo).fileName()}), 0);
    EXPECT_EQ(nextHandOver(), vargo);
    EXPECT_TRUE(waitFor([&] { return recentRom() == vargo; })) << recentRom().toStdString();
    EXPECT_FALSE(QFile::exists(journal));

    // Nothing to hand over: the window is only raised; still one window.
    EXPECT_EQ(runSecond({}), 0);
    EXPECT_EQ(nextHandOver(), "");
    EXPECT_EQ(first.state(), QProcess::Running);
}

// A copy holding the lock but not answering (one that hangs): the later copy
// says so and fails instead of pretending the file arrived.
TEST_F(SecondCopy, SilentFirstCopyIsAnError) {
    if (!installWindow()) GTEST_SKIP() << "the window program is not built";
    QLockFile lock(runtime.filePath("quorvel.lock"));
    ASSERT_TRUE(lock.tryLock(0));
    QProcess second;
    second.setProcessEnvironment(environment());
    second.start(program, {demo.romPath("Tumbo 2")});
    ASSERT_TRUE(second.waitForFinished(30000));
    EXPECT_EQ(second.exitCode(), 1);
    EXPECT_TRUE(second.readAllStandardError().contains("does not answer"));
}

namespace {

// An Xvfb server on a display number nobody uses, stopped with the object.
class ScratchDisplay {
public:
    ScratchDisplay() {
        const QString xvfb = QStandardPaths::findExecutable("Xvfb");
        for (int n = 200; n < 260 && name_.isEmpty() && !xvfb.isEmpty(); ++n) {
            const QString socket = QString("/tmp/.X11-unix/X%1").arg(n);
            if (QFileInfo::exists(socket) || QFileInfo::exists(QString("/tmp/.X%1-lock").arg(n)))
                continue;
            server_.setStandardOutputFile(QProcess::nullDevice());
            server_.setStandardErrorFile(QProcess::nullDevice());
            server_.start(xvfb, {QString(":%1").arg(n), "-nolisten", "tcp"});
            if (!server_.waitForStarted(5000)) return;
            if (waitFor(
                    [&] {
                        return QFileInfo::exists(socket) || server_.state() == QProcess::NotRunning;
                    },
                    15000) &&
                server_.state() == QProcess::Running)
                name_ = QString(":%1").arg(n);
        }
    }
    ~ScratchDisplay() {
        server_.kill();
        server_.waitForFinished(5000);
    }
    const QString& name() const { return name_; }

private:
    QProcess server_;
    QString name_;
};

} // namespace

// Started by a launcher with startup notification (StartupNotify), the copy
// that hands its file over ends the launcher's busy cursor, as a copy that
// opens a window would: X11's "remove" message for its DESKTOP_STARTUP_ID.
TEST_F(SecondCopy, EndsTheLaunchersStartupNotificationOnX11) {
    if (!installWindow()) GTEST_SKIP() << "the window program is not built";
    const QString xev = QStandardPaths::findExecutable("xev");
    const QString xprop = QStandardPaths::findExecutable("xprop");
    const QString stdbuf = QStandardPaths::findExecutable("stdbuf");
    if (xev.isEmpty() || xprop.isEmpty() || stdbuf.isEmpty())
        GTEST_SKIP() << "needs xev, xprop, stdbuf and Xvfb";
    ScratchDisplay display;
    if (display.name().isEmpty()) GTEST_SKIP() << "no Xvfb display";
    QProcess watcher; // what is sent to the root window, line by line
    watcher.start(stdbuf, {"-oL", xev, "-display", display.name(), "-root", "-event", "property"});
    ASSERT_TRUE(watcher.waitForStarted(5000));
    // xev says nothing when it starts: a root property set until it reports
    // one tells that it listens.
    // A watcher that never starts listening (the scratch server lost its
    // number to another one, xev could not connect) says nothing about the
    // program: the test then has no display to look at.
    QByteArray seen;
    const bool listening = waitFor(
        [&] {
            if (watcher.state() == QProcess::NotRunning) return true;
            QProcess::execute(xprop, {"-display", display.name(), "-root", "-f", "QUORVEL_PROBE",
                                      "8s", "-set", "QUORVEL_PROBE", "x"});
            watcher.waitForReadyRead(200);
            seen += watcher.readAll();
            return seen.contains("PropertyNotify");
        },
        15000);
    if (!listening || !seen.contains("PropertyNotify"))
        GTEST_SKIP() << "xev does not report the scratch display's root window";

    QProcessEnvironment env = environment();
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("DISPLAY", display.name());
    first.setProcessEnvironment(env);
    first.start(program, {});
    ASSERT_TRUE(first.waitForStarted(30000));
    ASSERT_TRUE(waitFor([&] { return QFile::exists(runtime.filePath("quorvel.socket")); }));
    QProcess second;
    env.insert("DESKTOP_STARTUP_ID", "quorvel-test_TIME42");
    second.setProcessEnvironment(env);
    second.start(program, {});
    ASSERT_TRUE(second.waitForFinished(15000));
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_TRUE(waitFor(
        [&] {
            watcher.waitForReadyRead(50);
            seen += watcher.readAll();
            return seen.contains("_NET_STARTUP_INFO_BEGIN");
        },
        10000))
        << seen.toStdString();
    watcher.kill();
    watcher.waitForFinished(5000);
}

// What reaches the socket is checked: junk gets no hand-over, and a later
// copy's message is read back as sent.
TEST(SingleCopyMessage, JunkIsRefused) {
    testApp();
    QTemporaryDir dir;
    SingleInstance instance(dir.path());
    ASSERT_TRUE(instance.isFirst());
    int received = 0;
    QObject::connect(&instance, &SingleInstance::received, [&] { ++received; });
    for (const QByteArray& junk :
         {QByteArray("not json\n"), QByteArray("{\"arguments\":[1,2]}\n"), QByteArray("[]\n")}) {
        QLocalSocket socket;
        socket.connectToServer(instance.socketPath());
        ASSERT_TRUE(socket.waitForConnected(5000));
        socket.write(junk);
        QByteArray answer;
        waitFor(
            [&] {
                answer += socket.readAll();
                return answer.endsWith('\n');
            },
            5000);
        EXPECT_EQ(answer, "bad\n") << junk.toStdString();
    }
    EXPECT_EQ(received, 0);

    QStringList args;
    QString token;
    ASSERT_TRUE(SingleInstance::decode(SingleInstance::encode({"a b.gb", "-x"}, "t"), args, token));
    EXPECT_EQ(args, QStringList({QDir::current().absoluteFilePath("a b.gb"), "-x"}));
    EXPECT_EQ(token, "t");
}
