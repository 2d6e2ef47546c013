// Start-up rules that need no window: the command line and the single copy.
#include "core/command_line.h"
#include "ui/single_instance.h"
#include "ui_fixture.h"

#include <QProcess>
#include <QTemporaryDir>

// Checks parseCommandLine() and scrollKeepingPoint() against tables of cases, the lock of
// SingleInstance within one process, and the built program by running it. The tests that run it
// expect it beside the test binary and are skipped when it is absent. They also give it its own
// environment, so the user's running copy or display cannot change the result.
TEST(CommandLine, Rules) {
    struct Case {
        QStringList args;
        StartupRequest::Kind kind;
        QString path;
    } cases[] = {
        {{}, StartupRequest::Autoload, ""},
        {{"/roms/level.gb"}, StartupRequest::OpenRom, "/roms/level.gb"},
        {{"\"/roms/My Game.GB\""}, StartupRequest::OpenRom, "/roms/My Game.GB"},
        {{"/roms/My", "Game.gb"}, StartupRequest::OpenRom, "/roms/My Game.gb"},
        {{"fix.TPF"}, StartupRequest::ImportPatch, "fix.TPF"},
        {{"notes.txt"}, StartupRequest::Nothing, "notes.txt"},
        {{"rom.gbc"}, StartupRequest::Nothing, "rom.gbc"},
        {{"\"\""}, StartupRequest::Autoload, ""},
    };
    // Arguments are joined with a space, so "/roms/My" and "Game.gb" make one path, and
    // surrounding quotes are removed. A pair of quotes alone leaves nothing and counts as no
    // argument. The ending decides the kind in either case of letters: "fix.TPF" is a patch, while
    // ".gbc" is refused with its path kept.
    for (const Case& c : cases) {
        const StartupRequest r = parseCommandLine(c.args);
        EXPECT_EQ(r.kind, c.kind) << c.args.join(' ').toStdString();
        EXPECT_EQ(r.path, c.path) << c.args.join(' ').toStdString();
    }
}

TEST(SingleCopy, SecondLockFailsUntilTheFirstEnds) {
    QTemporaryDir dir;
    auto first = std::make_unique<SingleInstance>(dir.path());
    EXPECT_TRUE(first->isFirst());
    // The temporary object ends with this statement, and its failed attempt must not release the
    // lock that first holds.
    EXPECT_FALSE(SingleInstance(dir.path()).isFirst());
    first.reset();
    EXPECT_TRUE(SingleInstance(dir.path()).isFirst());
}

TEST(SingleCopy, SecondProgramEndsAtOnce) {
    const QString program = QCoreApplication::applicationDirPath() + "/quorvel";
    if (!QFileInfo::exists(program)) GTEST_SKIP() << "editor program not built";
    QTemporaryDir runtime;
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("XDG_RUNTIME_DIR", runtime.path());
    QProcess first, second;
    for (QProcess* p : {&first, &second})
        p->setProcessEnvironment(env);
    first.start(program, {});
    ASSERT_TRUE(first.waitForStarted());
    QElapsedTimer t;
    t.start();
    // The second copy may start only once the first has its lock file; otherwise the second could
    // win and stay open.
    while (!QFileInfo::exists(runtime.filePath("quorvel.lock")) && t.elapsed() < 10000)
        QTest::qWait(20);
    second.start(program, {});
    EXPECT_TRUE(second.waitForFinished(5000));
    EXPECT_EQ(second.exitCode(), 0);
    // The first copy must outlive the second, so that exit code 0 cannot come from the two
    // changing places.
    EXPECT_EQ(first.state(), QProcess::Running);
    first.kill();
    first.waitForFinished();
}

#include "ui/zoom_anchor.h"

TEST(WheelZoom, KeepsTheBlockUnderTheMouse) {
    struct Case {
        QPoint scroll, mouse;
        int from, to;
        QPoint want;
    } cases[] = {
        // View pixel 100 + 219 at zoom 16 is 638 at zoom 32: the mouse stays on it.
        {{219, 0}, {100, 0}, 16, 32, {538, 0}},
        {{538, 0}, {100, 0}, 32, 16, {219, 0}},
        {{0, 0}, {0, 0}, 16, 8, {0, 0}},
        // Block 15 under the mouse at zoom 1 is view pixel 480 at zoom 32.
        {{0, 0}, {15, 15}, 1, 32, {465, 465}},
    };
    // The second case undoes the first: pixel 538 + 100 = 638 at zoom 32 is 319 at zoom 16, and
    // 319 - 100 gives the old scroll of 219.
    for (const Case& c : cases)
        EXPECT_EQ(scrollKeepingPoint(c.scroll, c.mouse, c.from, c.to), c.want)
            << c.from << "->" << c.to;
}

// --help and --version are answered before any window or display, whatever
// else the command line holds.
TEST(AppCommandLine, HelpAndVersionNeedNoDisplay) {
    const QString program = QCoreApplication::applicationDirPath() + "/quorvel";
    if (!QFileInfo::exists(program)) GTEST_SKIP() << "editor program not built";
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // QT_QPA_PLATFORM goes too, since an "offscreen" inherited from the test run would hide a need
    // for a display.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(name);
    const struct {
        QStringList args;
        const char* out;
    } cases[] = {
        {{"--help"}, "usage: quorvel"},
        {{"-h"}, "usage: quorvel"},
        {{"level.gb", "--help"}, "usage: quorvel"},
        {{"--version", "level.gb"}, "Quorvel " QUORVEL_VERSION},
    };
    for (const auto& c : cases) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(program, c.args);
        ASSERT_TRUE(p.waitForFinished(10000)) << c.args.join(' ').toStdString();
        EXPECT_EQ(p.exitCode(), 0) << c.args.join(' ').toStdString();
        EXPECT_TRUE(p.readAllStandardOutput().startsWith(c.out)) << c.args.join(' ').toStdString();
    }
}
