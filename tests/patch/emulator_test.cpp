// File > Test in emulator: the build goes to a temporary folder and the
// emulator gets that one file as its one argument.
#include "patch/emulator_launch.h"
#include "patch/emulator_watch.h"
#include "rom/rom_fixture.h"
#include "support/demo_fixture.h"
#include "support/scripted_prompts.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QThread>
#include <random>

using namespace romtest;

namespace {

// The emulator runs as a child process, whose end the watch hears of
// through queued signals: an application object and an event loop are needed.
QCoreApplication& app() {
    // Static storage, because QCoreApplication keeps references to argc and argv for its whole
    // life.
    static int argc = 1;
    static char name[] = "test_patch";
    static char* argv[] = {name, nullptr};
    // Null when an application object already exists, since Qt allows one per process; the return
    // below then hands out the existing one. An instance made here is never deleted and lasts
    // until the process ends.
    static QCoreApplication* instance =
        QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
    return instance ? *instance : *QCoreApplication::instance();
}

// An editor with a loaded ROM in its own workspace. `e` is declared after `ws`, so the editor is
// destroyed before the workspace it works in. The config files and the ROM are written before the
// editor is made.
struct TestRun {
    Workspace ws;
    std::unique_ptr<Editor> e;
    QString rom;

    explicit TestRun(const QByteArray& configIni) {
        app();
        ws.writeConfig("Tumbo 2.ini", tumboIni());
        ws.writeConfig("config.ini", configIni);
        rom = ws.writeRom(tumboRom().rom);
        e = ws.editor();
        e->writeAutoload = false;
        e->Load_ROM(rom);
    }
    // Joins the text of the level 4 log records, so a test can search for a fragment without
    // knowing how many errors came before it.
    QString errors() const {
        QStringList lines;
        for (const LogRecord& r : e->log.records())
            if (r.level == 4) lines << r.text;
        return lines.join("\n");
    }
};

// A file that cannot be opened gives an empty array, just like an empty file, so polling loops may
// call this before the file exists.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Waits for a file the detached stand-in writes.
QByteArray waitForFile(const QString& path) {
    QDeadlineTimer deadline(10000);
    while (!deadline.hasExpired()) {
        const QByteArray data = readAll(path);
        // The script echoes "end" last, so a half-written record is read again instead of being
        // returned.
        if (data.endsWith("end\n")) return data;
        QThread::msleep(20);
    }
    // After ten seconds the result is empty. Split at newlines, that is a single empty line, which
    // fails the caller's check for at least three.
    return {};
}

// An executable shell script: a stand-in for the emulator.
QString writeScript(const QString& path, const QByteArray& body) {
    Workspace::writeFile(path, "#!/bin/sh\n" + body + "\n");
    // Without the execute bit the script could not be started as a program.
    QFile::setPermissions(path,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return path;
}

// Runs events until `done` holds or `ms` have passed.
bool pumpUntil(const std::function<bool()>& done, int ms) {
    app();
    QDeadlineTimer deadline(ms);
    while (!done() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // Outside a running event loop, processEvents leaves deleteLater requests pending. Without
        // this line an object that deletes itself that way would never go away, and a wait for its
        // QPointer to turn null would time out.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QThread::msleep(10);
    }
    // Asked once more, so a condition that came true during the last pass still counts.
    return done();
}

} // namespace

TEST(TestInEmulator, StartsTheConfiguredProgramOnATemporaryBuild) {
    QTemporaryDir tools;
    // A name with a space and a quote: it must reach the program unsplit and unread by any shell.
    const QString script = tools.filePath("stand in's emulator");
    const QString record = tools.filePath("args.txt");
    // The script writes the argument count, then one argument per line, then "end". For one
    // argument the record is "1", the path and "end", and splitting it gives four items, the last
    // one empty.
    Workspace::writeFile(script,
                         QByteArray("#!/bin/sh\n{ echo \"$#\"; for a in \"$@\"; do echo \"$a\"; "
                                    "done; echo end; } > '") +
                             record.toUtf8() + "'\n");
    QFile::setPermissions(script,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    TestRun t("[config]\nemulator=" + script.toUtf8() + "\n");
    // Read before the run, to compare with the same file afterwards.
    const QByteArray original = readAll(t.rom);

    ASSERT_TRUE(t.e->Test_In_Emulator()) << t.errors().toStdString();
    const QStringList lines = QString::fromUtf8(waitForFile(record)).split('\n');
    ASSERT_GE(lines.size(), 3) << "the stand-in emulator did not run";
    EXPECT_EQ(lines[0], "1");
    const QString built = lines[1];
    EXPECT_TRUE(built.startsWith(QDir::tempPath() + "/")) << built.toStdString();
    EXPECT_FALSE(built.startsWith(t.ws.dir.path())) << "not in the program folder";
    // The emulator must get exactly the bytes the editor holds in memory after the build.
    EXPECT_EQ(readAll(built), toQByteArray(t.e->game.Rom_Image));
    EXPECT_EQ(readAll(t.rom), original) << "the opened ROM is never written";
    EXPECT_FALSE(QFile::exists(t.e->Patched_File_Name()));
}

TEST(TestInEmulator, NoEmulatorOrAFailedBuildStartsNothing) {
    QTemporaryDir emptyPath;
    const QByteArray oldPath = qgetenv("PATH");
    // The variable belongs to the whole process, so it is put back at the end for later tests. The
    // checks in the loop are EXPECT, not ASSERT, so a failing case still reaches that line.
    qputenv("PATH", emptyPath.path().toUtf8()); // no mgba-qt to fall back on
    // `want` is a fragment of the expected error. The last case names a program that exists, so
    // its failure has to come from the build and not from the lookup.
    struct Case {
        const char* name;
        QByteArray configIni;
        bool breakBuild;
        QString want;
    } cases[] = {
        {"nothing configured", "", false, "no emulator found; put its path as emulator="},
        {"missing program", "[config]\nemulator=/nonexistent/emu\n", false,
         "the emulator '/nonexistent/emu' was not found"},
        {"name not on the PATH", "[config]\nemulator=some-emu\n", false,
         "the emulator 'some-emu' was not found"},
        {"build stops", "[config]\nemulator=/bin/true\n", true, "Bank 9: the maps need"},
    };
    for (const Case& c : cases) {
        if (c.configIni.isEmpty() && !findEmulator({}).isEmpty())
            continue; // mgba-qt is installed in /usr/games, off the PATH
        TestRun t(c.configIni);
        ScriptedPrompts prompts;
        prompts.programStarts = true;
        prompts.install(*t.e);
        if (c.breakBuild) { // maps that cannot be compressed into their bank
            t.e->Load_All_Levels();
            // Random values from 0 to 127 have hardly any repetition for a compressor to use. The
            // fixed seed gives the same maps on each run.
            std::mt19937 rng(1);
            for (int n : {0, 1})
                for (auto& cell : t.e->game.Levels[size_t(n)].Map_Data)
                    cell = uint8_t(rng() % 128);
        }
        EXPECT_FALSE(t.e->Test_In_Emulator()) << c.name;
        // A false result is not enough: no case may have got as far as starting a program.
        EXPECT_TRUE(prompts.started.isEmpty()) << c.name;
        EXPECT_TRUE(t.errors().contains(c.want)) << c.name << ": " << t.errors().toStdString();
    }
    qputenv("PATH", oldPath);
}

TEST(TestInEmulator, FindsMgbaOnThePathFirstThenInTheFallbackFolders) {
    QTemporaryDir onPath, fallback, empty;
    const QString pathOne = writeScript(onPath.filePath("mgba-qt"), "exit 0");
    const QString fallbackOne = writeScript(fallback.filePath("mgba-qt"), "exit 0");
    const QByteArray oldPath = qgetenv("PATH");
    // The first case has the program in both folders, so it proves the order of the search.
    // Passing the fallback folder explicitly keeps a really installed mgba-qt out of the result.
    const struct {
        const char* name;
        QString path, fallbackDir, want;
    } cases[] = {
        {"on the PATH", onPath.path(), fallback.path(), pathOne},
        {"only in the fallback folder", empty.path(), fallback.path(), fallbackOne},
        {"nowhere", empty.path(), empty.path(), QString()},
    };
    for (const auto& c : cases) {
        qputenv("PATH", c.path.toUtf8());
        EXPECT_EQ(findEmulator({}, {c.fallbackDir}), c.want) << c.name;
    }
    qputenv("PATH", oldPath);
}

// An emulator that ends at once with an error is reported in the patching
// log; one that ends well, or only after the watch, is not.
TEST(EmulatorWatch, ReportsAnEarlyErrorExitInThePatchingLog) {
    QTemporaryDir tools;
    // The clean exit also writes to its error stream, which shows that the exit status decides and
    // not the output. The last script sleeps for a second against a watch of 100 ms, so its status
    // 2 comes too late to be reported.
    const struct {
        const char* name;
        QByteArray script;
        int watchMs;
        QString want; // empty: no error line
    } cases[] = {
        {"error status", "echo 'Could not load game' >&2; exit 3", 5000,
         "*ERROR* - Test: 'emu' ended at once with exit status 3: Could not load game"},
        {"crash", "kill -SEGV $$", 5000, "*ERROR* - Test: 'emu' crashed at start"},
        {"clean exit", "echo 'bye' >&2; exit 0", 5000, QString()},
        {"error after the watch", "sleep 1; exit 2", 100, QString()},
    };
    for (const auto& c : cases) {
        const QString emu = writeScript(tools.filePath("emu"), c.script);
        StatusLog log;
        log.Status("x", 0); // the patching view exists from the first message on
        // Declared after `log`, so it is destroyed first and a watch it still owns never outlives
        // the log.
        QObject owner;
        QPointer<EmulatorWatch> watch = new EmulatorWatch(log, &owner, c.watchMs);
        ASSERT_TRUE(watch->start(emu, {"game.gb"})) << c.name;
        // The owner is still alive here, so a null pointer means that the watch has deleted
        // itself.
        ASSERT_TRUE(pumpUntil([&] { return watch.isNull(); }, 10000))
            << c.name << ": still running";
        QStringList errors;
        for (const LogRecord& r : log.records())
            if (r.level == 4) errors << r.text;
        // Comparing whole lists also catches a second error line or extra text, such as a newline
        // left over from the script's output.
        EXPECT_EQ(errors, c.want.isEmpty() ? QStringList() : QStringList{c.want}) << c.name;
        if (!c.want.isEmpty()) {
            EXPECT_TRUE(log.patchView().contains(c.want)) << c.name;
        }
    }
    QTemporaryDir none;
    StatusLog log;
    QObject owner;
    // A program that cannot be started is told by the return value at once, without running
    // events.
    EXPECT_FALSE((new EmulatorWatch(log, &owner))->start(none.filePath("missing"), {}));
}

TEST(EmulatorWatch, ClosingTheEditorEndsAnEmulatorStillRunning) {
    QTemporaryDir tools;
    const QString pidFile = tools.filePath("pid");
    // With `exec`, sleep takes over the shell's process and keeps the number just written.
    // Otherwise the number would name the shell, and sleep could live on unnoticed.
    const QString emu =
        writeScript(tools.filePath("emu"), "echo $$ > '" + pidFile.toUtf8() + "'; exec sleep 60");
    StatusLog log;
    auto owner = std::make_unique<QObject>();
    ASSERT_TRUE((new EmulatorWatch(log, owner.get()))->start(emu, {}));
    // The newline shows that the whole process number has been written.
    ASSERT_TRUE(pumpUntil([&] { return readAll(pidFile).endsWith('\n'); }, 5000));
    const QString pid = QString::fromUtf8(readAll(pidFile)).trimmed();
    ASSERT_TRUE(QFileInfo::exists("/proc/" + pid));
    owner.reset();
    // No events run between the reset and this check. A killed process keeps its /proc entry until
    // its parent has waited for it, so destroying the owner has to do both.
    EXPECT_FALSE(QFileInfo::exists("/proc/" + pid)) << "the emulator was left running";
}
