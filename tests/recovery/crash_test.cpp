// The real window process killed with SIGKILL after its journal was written:
// started again, it restores exactly the work that was there before the kill.
#include "recovery_fixture.h"

#include "core/run_error.h"
#include "demo/demo_layout.h"
#include "patchfile/rom_bytes_section.h"
#include "patchfile/tpf_format.h"
#include "support/cli_run.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <sys/stat.h>

namespace {

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

ino_t inode(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

// Waits until the file exists as another file than `old` (a journal written
// anew is a new file) and holds a whole journal; its bytes then.
QByteArray waitForJournal(const QString& path, QProcess& window, ino_t old = 0) {
    QByteArray bytes;
    waitUntil(
        [&] {
            if (window.state() == QProcess::NotRunning || !QFile::exists(path)) return false;
            if (old != 0 && inode(path) == old) return false;
            bytes = readAll(path);
            try {
                checkJournal(bytes, path);
                return true;
            } catch (const RunError&) {
                return false;
            }
        },
        90000);
    return bytes;
}

} // namespace

class CrashTest : public RecoveryTest {
protected:
    // The window program copied into the demo folder, so that the folder is
    // its program folder (config/ beside it).
    bool installWindow() {
        const QString built = QFileInfo(cliPath()).absolutePath() + "/quorvel";
        program = demo.path() + "/quorvel";
        return QFile::exists(built) && QFile::copy(built, program) &&
               QFile::setPermissions(program, QFile::permissions(built));
    }
    void startWindow(QProcess& p, const QStringList& args, const QString& answers) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("QUORVEL_TEST_ANSWERS", answers);
        env.insert("XDG_RUNTIME_DIR", runtime.path()); // its own single-instance lock
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.setStandardOutputFile(QProcess::nullDevice());
        p.start(program, args);
        ASSERT_TRUE(p.waitForStarted(30000));
    }
    static void killHard(QProcess& p) {
        p.kill(); // SIGKILL
        p.waitForFinished(30000);
    }
    // Edits of every kind of part, as a patch file the window imports at start.
    QString editsFile() {
        EditBaseline rom;
        rom.take(editor->game);
        LevelParts two = rom.parts(1), three = rom.parts(2), four = rom.parts(3);
        two.map[500] = uint8_t((two.map[500] + 1) % 128);
        three.blocks[9] ^= 1;
        four.sprites.resize(four.sprites.size() - 3);
        four.borders[2] ^= 1;
        const QByteArray credits = swappedCredits(*editor);
        const int64_t tile = demo::layout::CastleMap + 69;
        return writeFile(
            "edits.tpf",
            tpfSection("Map", toQByteArray(two.map), 2) +
                tpfSection("Block", toQByteArray(three.blocks), 3) +
                tpfSection("Sprites", toQByteArray(four.sprites), 4) +
                tpfSection("Borders", toQByteArray(four.borders), 4) +
                tpfSection("Credits", credits, 0) +
                tpfSection("TileMaps",
                           encodeRomBytes({{tile, uint8_t(editor->game.Rom_Image[tile] ^ 0x55)}}),
                           0));
    }
    QString program;
    QTemporaryDir runtime;
};

TEST_F(CrashTest, KilledWindowIsRestoredByteForByte) {
    if (!installWindow()) GTEST_SKIP() << "the window program is not built";
    const QString rom = demo.romPath("Tumbo 2");
    ASSERT_TRUE(editor->config.setAutoload(rom));
    const QString edits = editsFile();
    const QString journal = demo.configDir() + "/recovery.tpf";

    QProcess first;
    startWindow(first, {edits}, "Yes");
    const QByteArray before = waitForJournal(journal, first);
    killHard(first);
    ASSERT_FALSE(before.isEmpty()) << "no journal was written";
    EXPECT_EQ(readAll(journal), before);

    QProcess second;
    const ino_t killed = inode(journal);
    startWindow(second, {}, "Restore");
    // The restored work is written again, as a new file under the live name.
    const QByteArray after = waitForJournal(journal, second, killed);
    killHard(second);
    EXPECT_TRUE(QDir(demo.configDir()).entryList({"recovery-*"}).isEmpty());
    EXPECT_EQ(after, before); // every changed level, the credits and the tile maps

    // Built, the restored work is the edits applied to the ROM, byte for byte.
    const QString recovered = demo.path() + "/recovered.gb",
                  expected = demo.path() + "/expected.gb";
    const QStringList config{"--config-dir", demo.configDir()};
    CliResult r = runCli(QStringList{"recover", journal, "-o", recovered} + config);
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    r = runCli(QStringList{"build", rom, "--import", edits, "-o", expected} + config);
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(readAll(recovered), readAll(expected));
    EXPECT_NE(toBytes(readAll(recovered)), demo.romBytes("Tumbo 2"));
}
