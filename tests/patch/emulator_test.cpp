// File > Test in emulator: the build goes to a temporary folder and the
// emulator gets that one file as its one argument.
#include "patch/emulator_launch.h"
#include "rom/rom_fixture.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <random>

using namespace romtest;

namespace {

struct TestRun {
    Workspace ws;
    std::unique_ptr<Editor> e;
    QString rom;

    explicit TestRun(const QByteArray& configIni) {
        ws.writeConfig("Tumbo 2.ini", tumboIni());
        ws.writeConfig("config.ini", configIni);
        rom = ws.writeRom(tumboRom().rom);
        e = ws.editor();
        e->writeAutoload = false;
        e->Load_ROM(rom);
    }
    QString errors() const {
        QStringList lines;
        for (const LogRecord& r : e->log.records())
            if (r.level == 4) lines << r.text;
        return lines.join("\n");
    }
};

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Waits for a file the detached stand-in writes.
QByteArray waitForFile(const QString& path) {
    QDeadlineTimer deadline(10000);
    while (!deadline.hasExpired()) {
        const QByteArray data = readAll(path);
        if (data.endsWith("end\n")) return data;
        QThread::msleep(20);
    }
    return {};
}

} // namespace

TEST(TestInEmulator, StartsTheConfiguredProgramOnATemporaryBuild) {
    QTemporaryDir tools;
    // A name with a space and a quote: it must reach the program unsplit and unread by any shell.
    const QString script = tools.filePath("stand in's emulator");
    const QString record = tools.filePath("args.txt");
    Workspace::writeFile(script,
                         QByteArray("#!/bin/sh\n{ echo \"$#\"; for a in \"$@\"; do echo \"$a\"; "
                                    "done; echo end; } > '") +
                             record.toUtf8() + "'\n");
    QFile::setPermissions(script,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    TestRun t("[config]\nemulator=" + script.toUtf8() + "\n");
    const QByteArray original = readAll(t.rom);

    ASSERT_TRUE(t.e->Test_In_Emulator()) << t.errors().toStdString();
    const QStringList lines = QString::fromUtf8(waitForFile(record)).split('\n');
    ASSERT_GE(lines.size(), 3) << "the stand-in emulator did not run";
    EXPECT_EQ(lines[0], "1");
    const QString built = lines[1];
    EXPECT_TRUE(built.startsWith(QDir::tempPath() + "/")) << built.toStdString();
    EXPECT_FALSE(built.startsWith(t.ws.dir.path())) << "not in the program folder";
    EXPECT_EQ(readAll(built), toQByteArray(t.e->game.Rom_Image));
    EXPECT_EQ(readAll(t.rom), original) << "the opened ROM is never written";
    EXPECT_FALSE(QFile::exists(t.e->Patched_File_Name()));
}

TEST(TestInEmulator, NoEmulatorOrAFailedBuildStartsNothing) {
    QTemporaryDir emptyPath;
    const QByteArray oldPath = qgetenv("PATH");
    qputenv("PATH", emptyPath.path().toUtf8()); // no mgba-qt to fall back on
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
        TestRun t(c.configIni);
        int started = 0;
        t.e->startProgram = [&](const QString&, const QStringList&) { return ++started, true; };
        if (c.breakBuild) { // maps that cannot be compressed into their bank
            t.e->Load_All_Levels();
            std::mt19937 rng(1);
            for (int n : {0, 1})
                for (auto& cell : t.e->game.Levels[size_t(n)].Map_Data)
                    cell = uint8_t(rng() % 128);
        }
        EXPECT_FALSE(t.e->Test_In_Emulator()) << c.name;
        EXPECT_EQ(started, 0) << c.name;
        EXPECT_TRUE(t.errors().contains(c.want)) << c.name << ": " << t.errors().toStdString();
    }
    qputenv("PATH", oldPath);
}
