// Journals that must not be restored: damaged, written for another ROM, or
// naming places the ROM does not have. Each is refused with a message that
// says why; the editor, its undo stack and the ROM file stay as they were.
#include "recovery_fixture.h"

#include "patchfile/rom_bytes_section.h"
#include "patchfile/tpf_format.h"
#include "support/cli_run.h"

#include <QCryptographicHash>
#include <QFile>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Makes the Journal section that heads a journal: the ROM's path, its SHA-256 as hex text and its
// size in bytes, one to a line. With a wrong hash the head is still well formed but belongs to
// another ROM. The level 0 at the end stands for a section tied to no level.
QByteArray header(const QString& rom, const QByteArray& hash, qint64 size) {
    return tpfSection("Journal",
                      "rom=" + rom.toUtf8() + "\nsha256=" + hash.toHex() +
                          "\nsize=" + QByteArray::number(size) + "\n",
                      0);
}

// One way to spoil a journal. make gets the bytes of a real journal to damage, and a valid head to
// put a bad section after, so that what is refused is that section and not the head.
struct HostileCase {
    const char* name;
    std::function<QByteArray(const QByteArray& good, const QByteArray& head)> make;
    const char* why; // part of the message
};

} // namespace

TEST_F(RecoveryTest, HostileJournalsAreRefused) {
    // Adding 1 modulo 128 gives a different block that stays in the range 0 to 127: 5 becomes 6,
    // and 127 becomes 0.
    penStroke(*editor, 10, 10, (editor->Get_Map_Block(10, 10) + 1) % 128);
    keeper->update();
    QFile f(keeper->journalPath());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray good = f.readAll();
    const QString rom = QFileInfo(demo.romPath("Tumbo 2")).absoluteFilePath();
    const Bytes romBytes = demo.romBytes("Tumbo 2");
    const QByteArray hash =
        QCryptographicHash::hash(toQByteArray(romBytes), QCryptographicHash::Sha256);
    const QByteArray head = header(rom, hash, qint64(romBytes.size()));
    const QByteArray map(Map_Size, 1);

    const std::vector<HostileCase> cases{
        {"empty", [](auto&, auto&) { return QByteArray(); }, "it is empty"},
        {"garbage", [](auto&, auto&) { return QByteArray("\x01\xffGARBAGE<<>>\0\0", 14); },
         "refused"},
        {"truncated", [](auto& g, auto&) { return g.left(g.size() - 100); }, "follow its header"},
        {"other ROM",
         [&](auto&, auto&) {
             // Path and size are right here and the hash has the proper 32 bytes, so only its
             // value can give the journal away.
             return header(rom, QByteArray(32, 'x'), qint64(romBytes.size())) +
                    tpfSection("Map", map, 1);
         },
         "not the one it was written for"},
        {"no level", [&](auto&, auto& h) { return h + tpfSection("Map", map, 0); },
         "names no level"},
        {"level 99", [&](auto&, auto& h) { return h + tpfSection("Map", map, 99); },
         "level 99 does not exist"},
        {"short map", [&](auto&, auto& h) { return h + tpfSection("Map", map.left(100), 1); },
         "12288"},
        {"tile bytes past the ROM",
         [&](auto&, auto& h) {
             return h + tpfSection("TileMaps", encodeRomBytes({{int64_t(romBytes.size()), 1}}), 0);
         },
         "past the end of the ROM"},
        // Nothing of a journal is stored when a later section is refused.
        {"a map, then tile bytes outside every tile map",
         [&](auto&, auto& h) {
             // Both offsets lie inside the ROM, so the range check of the case above does not
             // catch them; they fail for belonging to no tile map. The valid map in front must be
             // dropped with them.
             return h + tpfSection("Map", map, 1) +
                    tpfSection("TileMaps", encodeRomBytes({{0x104, 0}, {0x105, 0}}), 0);
         },
         "no cell of a tile map"},
        {"line break after a header",
         [&](auto&, auto& h) { return h + "<Type=Map Size=12288 Verion=10 Level=1>\r\n" + map; },
         "its data begins with a line break"},
        {"huge size", [&](auto&, auto& h) { return h + "<Type=Map Size=99999999999 Level=1>"; },
         "section 2"},
        {"unknown part", [&](auto&, auto& h) { return h + tpfSection("Log", "x", 0); },
         "no such section"},
    };
    for (const HostileCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh editor for each case keeps the log, undo steps and ROM image of one case from
        // deciding the next.
        auto e = openEditor();
        const QString path = writeFile("hostile.tpf", c.make(good, head));
        EXPECT_FALSE(restoreJournal(*e, path));
        EXPECT_TRUE(e->log.text().contains(c.why)) << e->log.text().toStdString();
        EXPECT_EQ(e->undo.count(), 0);
        EXPECT_EQ(e->game.Rom_Image, romBytes);
        // The command line refuses it too, and writes nothing.
        const QString out = demo.path() + "/out.gb";
        const CliResult r = runCli({"recover", path, "-o", out, "--config-dir", demo.configDir()});
        EXPECT_EQ(r.code, 1) << r.err.toStdString();
        EXPECT_FALSE(QFile::exists(out));
    }
    EXPECT_EQ(demo.romBytes("Tumbo 2"), romBytes);
}

TEST_F(RecoveryTest, JournalOfAChangedOrVanishedRomIsNotUsed) {
    penStroke(*editor, 10, 10, (editor->Get_Map_Block(10, 10) + 1) % 128);
    keeper->update();
    // The header is read once, while the ROM is whole. journalRomProblem looks at the ROM file as
    // it is at each call, so the same header gives three different answers below.
    const JournalHeader h = readJournal(keeper->journalPath());
    EXPECT_EQ(journalRomProblem(h), "");
    Bytes changed = demo.romBytes("Tumbo 2");
    // One flipped bit leaves the size as the header has it, so comparing sizes would not notice
    // the change.
    changed[0x150] ^= 1;
    ASSERT_TRUE(demo.writeFile("demo/Tumbo2-demo.gb", toQByteArray(changed)));
    EXPECT_TRUE(journalRomProblem(h).contains("changed since"));
    QFile::remove(demo.romPath("Tumbo 2"));
    EXPECT_TRUE(journalRomProblem(h).contains("is gone"));
    const CliResult r = runCli({"recover", keeper->journalPath(), "-o", demo.path() + "/out.gb",
                                "--config-dir", demo.configDir()});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains("is gone")) << r.err.toStdString();
}

TEST_F(RecoveryTest, CommandLineRecoverBuildsTheRestoredWork) {
    editEverything();
    keeper->update();
    const QString out = demo.path() + "/recovered.gb";
    const CliResult r =
        runCli({"recover", keeper->journalPath(), "-o", out, "--config-dir", demo.configDir()});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(toBytes(f.readAll()), builtImage(*editor));
}

// A journal write killed at any moment leaves the journal before it whole.
TEST_F(RecoveryTest, KillDuringJournalWriteKeepsThePreviousJournal) {
    penStroke(*editor, 1, 1, (editor->Get_Map_Block(1, 1) + 1) % 128);
    for (int level = 1; level < 14; ++level)
        editor->game.Levels[size_t(level)].Map_Data.assign(Map_Size, uint8_t(level));
    keeper->update();
    const QString path = keeper->journalPath();
    // This journal is there before the first fork, so a child killed before it finishes a write
    // still leaves one to read.
    const JournalHeader first = readJournal(path);
    for (int round = 0; round < 6; ++round) {
        const pid_t child = fork();
        // A failed fork returns -1, and kill(-1, SIGKILL) below would go to every process this
        // user may signal, so the test has to stop here.
        ASSERT_GE(child, 0);
        // The child edits its own copy of the editor, so nothing it does reaches the parent's
        // maps. The loop has no exit, which keeps the child from returning into the test runner.
        if (child == 0) {
            // Rewrites the journal with ever other content until killed.
            for (int i = 0;; ++i) {
                editor->game.Levels[0].Map_Data.assign(Map_Size, uint8_t(i % 100));
                keeper->update();
            }
        }
        // The waits are 20, 57, 94, 131, 168 and 205 ms, so the kills fall at different moments of
        // the rewriting.
        usleep(useconds_t(20000 + 37000 * round));
        kill(child, SIGKILL);
        // Once this returns the child is gone, so no write is under way when the journal is read.
        waitpid(child, nullptr, 0);
        const JournalHeader after = readJournal(path); // throws when damaged
        EXPECT_EQ(after.romHash, first.romHash);
    }
}
