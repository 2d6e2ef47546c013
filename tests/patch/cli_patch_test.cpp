// build, export, diff, apply and export-tmx, run as the program.
#include "core/bytes.h"
#include "patch/ips_patch.h"
#include "patchfile/tpf_format.h"
#include "support/cli_run.h"
#include "support/demo_fixture.h"
#include "support/test_journal.h"
#include "support/test_mounts.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <random>
#include <unistd.h>

namespace {

// Runs the command-line program as a separate process on demo ROMs and judges it from outside: by
// exit code, by the text on its two output streams and by the files it leaves. PatchCli::cli()
// starts each run and turns the result into a CliRun; the tests prepare their input files in the
// demo folder first and read the outputs back with readAll(). The checks expect exit code 0 for
// success, 1 for work that was refused or failed, and 2 for wrong usage. Tests of failing runs
// also check that no output appeared or that existing files kept their bytes.
struct CliRun {
    int code = -1;
    QString out, err;
};

// A file that cannot be opened reads as empty, the same as an empty file, so tests that care
// whether a file is there ask QFile::exists() instead.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every file below a folder with a digest of its bytes (links read through),
// as one text that a failure shows readably.
std::string filesBelow(const QString& dir) {
    QStringList files;
    // Hidden and System widen the listing to dot files and, on Unix, to broken links and special
    // files, so stray leftovers show up too. Folders themselves are not listed, only the files in
    // them.
    QDirIterator it(dir, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        files << QDir(dir).relativeFilePath(f) + " " +
                     QCryptographicHash::hash(readAll(f), QCryptographicHash::Md5).toHex();
    }
    // QDirIterator promises no order, so without the sort two snapshots of the same folder could
    // differ.
    files.sort();
    return files.join("\n").toStdString();
}

// GoogleTest makes a new fixture object for each test, and no test here depends on files written
// by another.
class PatchCli : public DemoTest {
protected:
    CliRun cli(QStringList args) const {
        // Goes after the test's own arguments, so the subcommand stays first and every run reads
        // the demo's configuration.
        args << "--config-dir" << demo.configDir();
        const CliResult r = runCli(args);
        // An EXPECT, because ASSERT macros return without a value and do not compile in a function
        // that returns one. After a crash or a run that did not finish, the test fails here but
        // still goes on with the result.
        EXPECT_TRUE(r.finished && !r.crashed);
        return {r.code, QString::fromUtf8(r.out), QString::fromUtf8(r.err)};
    }
    QString path(const QString& name) const { return demo.path() + "/" + name; }
    // The path of the ROM file, for command lines; demo.romBytes() gives the contents for
    // comparisons.
    QString rom() const { return demo.romPath("Tumbo 2"); }
};

} // namespace

TEST_F(PatchCli, BuildWithImportsAndPatches) {
    QByteArray borders(48, 0x0F);
    ASSERT_TRUE(demo.writeFile("b.tpf", tpfSection("Borders", borders, 3)));
    const CliRun r = cli({"build", rom(), "--import", path("b.tpf"), "-o", path("out.gb"), "--ips",
                          path("out.ips")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.startsWith("Patching: Started\n"));
    // Outside the program folder the file is named in full.
    EXPECT_TRUE(
        r.out.contains("Completed: Created '" + QDir::toNativeSeparators(path("out.gb")) + "'"))
        << r.out.toStdString();
    // The IPS patch starts from the untouched demo ROM, so it has to carry every difference of the
    // built ROM, the imported borders as well as whatever the build itself changes.
    const Bytes built = toBytes(readAll(path("out.gb")));
    EXPECT_EQ(applyIpsPatch(demo.romBytes("Tumbo 2"), toBytes(readAll(path("out.ips")))), built);

    // The imported borders went to level 3 (index 2), as its header says.
    const CliRun back = cli(
        {"export", path("out.gb"), "--level", "2", "--what", "borders", "-o", path("back.tpf")});
    ASSERT_EQ(back.code, 0) << back.err.toStdString();
    // The whole file is compared, header included: level 3 in the import became index 2 in the ROM
    // and must be written as 3 again.
    EXPECT_EQ(readAll(path("back.tpf")), tpfSection("Borders", borders, 3));
}

TEST_F(PatchCli, StoppedBuildWritesNoFile) {
    // The fixed seed gives the same bytes on every run, as the standard defines the sequence of
    // mt19937. Random blocks leave hardly any runs to compress, which is what makes the maps too
    // big.
    std::mt19937 rng(2);
    QByteArray map(0x3000, 0);
    for (char& c : map)
        c = char(rng() % 128); // far too big for its bank with the others
    QByteArray file;
    // A patch file is its sections one after another, so appending them makes one file that
    // imports the same map into three levels.
    for (int level : {1, 2, 4})
        file += tpfSection("Map", map, level);
    ASSERT_TRUE(demo.writeFile("big.tpf", file));
    const CliRun r = cli({"build", rom(), "--import", path("big.tpf"), "-o", path("out.gb")});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains("nothing was written")) << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(path("out.gb")));
}

// A patch file that does not import as written stops apply and build: every
// problem of the file on stderr, exit 1, nothing written.
TEST_F(PatchCli, ImportProblemsStopTheBuild) {
    const QByteArray borders = tpfSection("Borders", QByteArray(48, 3), 1);
    // Each case lists texts that must all appear on stderr. Sections are counted from 1 and good
    // ones count too: with borders first, Music is section 2 and Video section 3. "Verion" is how
    // the format spells the word, and exported headers are checked for the same spelling, so it
    // must not be corrected here. The Block cases give 100 bytes where the message has to name
    // 512.
    const struct {
        const char* name;
        QByteArray file;
        QStringList errors;
    } cases[] = {
        {"no type word", "<Size=3 Verion=10>abc", {"Invalid Import File"}},
        {"unknown type word", "<Type=Music Size=3 Verion=10 Level=1>abc", {"section 1 (Music)"}},
        {"every unknown section",
         borders + tpfSection("Music", "a", 1) + tpfSection("Video", "b", 1),
         {"section 2 (Music)", "section 3 (Video)"}},
        // A log section replaces the log the errors are read from.
        {"no type word, then a log",
         "<Size=3 Verion=10>abc" + tpfSection("Log", "s~2~10:00:00~Log: Started|", 0),
         {"Invalid Import File"}},
        {"a log, then a bad section",
         tpfSection("Log", "s~2~10:00:00~Log: Started|", 0) +
             tpfSection("Block", QByteArray(100, 1), 1),
         {"section 2 (Block)", "512"}},
        {"a bad section after a good one",
         borders + tpfSection("Block", QByteArray(100, 1), 1),
         {"section 2 (Block)", "512"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(demo.writeFile("bad.tpf", c.file));
        // The same file goes in both ways, as the patch of apply and as an import of build, and
        // both must report the same problems.
        const QList<QStringList> runs{
            {"apply", rom(), path("bad.tpf"), "-o", path("out.gb")},
            {"build", rom(), "--import", path("bad.tpf"), "-o", path("out.gb")}};
        for (const QStringList& run : runs) {
            const CliRun r = cli(run);
            EXPECT_EQ(r.code, 1) << run[0].toStdString();
            // Looks for all texts instead of stopping at the first, so a program that gives up
            // after one bad section fails the case with two.
            for (const QString& e : c.errors)
                EXPECT_TRUE(r.err.contains(e))
                    << run[0].toStdString() << ": " << r.err.toStdString();
            EXPECT_FALSE(QFile::exists(path("out.gb"))) << run[0].toStdString();
        }
    }
}

// Several outputs of one build are written all or none.
TEST_F(PatchCli, BuildWritesAllOutputsOrNone) {
    ASSERT_TRUE(demo.writeFile("old.gb", "old contents"));
    ASSERT_TRUE(QFile::link(path("old.gb"), path("link.gb")));
    ASSERT_TRUE(QDir(demo.path()).mkdir("a-folder"));
    // Taken after the setup, so the file, the link and the folder made above belong to the
    // expected state.
    const QStringList filesBefore =
        QDir(demo.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    // In the first four cases one output could be written and the other cannot, with the bad one
    // in either place. In the last two both outputs end in the same file: link.gb leads to old.gb,
    // so different names alone do not make different files.
    const struct {
        const char* name;
        QStringList outputs;
    } cases[] = {
        {"IPS into a missing folder", {"-o", path("out.gb"), "--ips", path("none/out.ips")}},
        {"BPS onto a folder", {"-o", path("out.gb"), "--bps", path("a-folder")}},
        {"ROM into a missing folder", {"-o", path("none/out.gb"), "--ips", path("out.ips")}},
        {"existing ROM kept", {"-o", path("old.gb"), "--ips", path("none/out.ips")}},
        {"one file named twice", {"-o", path("out.gb"), "--ips", path("out.gb")}},
        {"one file named through a link", {"-o", path("link.gb"), "--ips", path("old.gb")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CliRun r = cli(QStringList{"build", rom()} + c.outputs);
        EXPECT_EQ(r.code, 1);
        EXPECT_TRUE(r.err.contains("nothing was written")) << r.err.toStdString();
        EXPECT_FALSE(QFile::exists(path("out.gb")));
        EXPECT_FALSE(QFile::exists(path("out.ips")));
        EXPECT_EQ(readAll(path("old.gb")), "old contents");
        // Replacing the link with a regular file would destroy it even if old.gb kept its
        // contents.
        EXPECT_TRUE(QFileInfo(path("link.gb")).isSymLink());
    }
    EXPECT_EQ(QDir(demo.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              filesBefore); // no temporary or backup file is left behind
    // The same existing file is now a valid target: that old.gb exists was never the reason for a
    // refusal. The patch still leads from the demo ROM, not from what old.gb held before.
    const CliRun ok = cli(
        {"build", rom(), "-o", path("old.gb"), "--ips", path("out.ips"), "--bps", path("out.bps")});
    ASSERT_EQ(ok.code, 0) << ok.err.toStdString();
    EXPECT_EQ(applyIpsPatch(demo.romBytes("Tumbo 2"), toBytes(readAll(path("out.ips")))),
              toBytes(readAll(path("old.gb"))));
    EXPECT_TRUE(QFile::exists(path("out.bps")));

    // A link is written through: the file behind it gets the ROM, the link stays.
    ASSERT_TRUE(demo.writeFile("old.gb", "old contents"));
    // old.gb was set back to its short text just before, so finding the ROM in it afterwards
    // proves that this run wrote through the link.
    const CliRun linked = cli({"build", rom(), "-o", path("link.gb"), "--ips", path("out.ips")});
    ASSERT_EQ(linked.code, 0) << linked.err.toStdString();
    EXPECT_TRUE(QFileInfo(path("link.gb")).isSymLink());
    EXPECT_EQ(toBytes(readAll(path("old.gb"))),
              applyIpsPatch(demo.romBytes("Tumbo 2"), toBytes(readAll(path("out.ips")))));
    // entryList() returns its names sorted, so the two new names must be sorted into place before
    // the lists can match. No out.gb is expected, since each run that named it failed.
    QStringList expected = filesBefore + QStringList{"out.bps", "out.ips"};
    expected.sort();
    EXPECT_EQ(QDir(demo.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              expected);
}

// The last output cannot replace its target (a mount point) after the ROM was
// written through a link: the file behind the link gets its old contents
// back, and no backup is left beside it.
TEST_F(PatchCli, FailedCommitPutsBackAFileBehindALink) {
    ASSERT_TRUE(demo.writeFile("old.gb", "old contents"));
    ASSERT_TRUE(QFile::link(path("old.gb"), path("link.gb")));
    BusyFile busy(path("busy.bps"));
    // Where the mount cannot be made, the situation under test does not exist, so the test is
    // skipped with the reason instead of failing.
    if (!busy.mounted()) GTEST_SKIP() << busy.why().toStdString();
    // Listed only after the mount is set up, so what that put into the folder does not count as a
    // leftover of the run.
    const QStringList filesBefore =
        QDir(demo.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    const CliRun r = cli({"build", rom(), "-o", path("link.gb"), "--bps", path("busy.bps")});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains("nothing was written")) << r.err.toStdString();
    EXPECT_EQ(readAll(path("old.gb")), "old contents");
    EXPECT_TRUE(QFileInfo(path("link.gb")).isSymLink());
    // Compared as one line of text so that a failure prints the names readably.
    EXPECT_EQ(QDir(demo.path())
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                  .join(" ")
                  .toStdString(),
              filesBefore.join(" ").toStdString());
}

// No output may be a file the command reads (an import, a patch, a journal:
// by its name, through a link or a hard link) or a file of the configuration.
TEST_F(PatchCli, NeverWritesWhatItReads) {
    ASSERT_TRUE(demo.writeFile("b.tpf", tpfSection("Borders", QByteArray(48, 3), 1)));
    ASSERT_TRUE(QFile::link(path("b.tpf"), path("link.tpf")));
    // QFile::link() makes a symbolic link on Unix, while the POSIX call makes a hard link: a
    // second name for the same file. Resolving paths cannot show that hard.tpf and b.tpf are one
    // file; only the identity of the file can.
    ASSERT_EQ(::link(QFile::encodeName(path("b.tpf")).constData(),
                     QFile::encodeName(path("hard.tpf")).constData()),
              0);
    ASSERT_TRUE(
        demo.writeFile("j.tpf", journalFor(rom(), tpfSection("Borders", QByteArray(48, 3), 1))));
    ASSERT_TRUE(QFile::link(path("j.tpf"), path("j-link.tpf")));
    const QString ini = demo.configFile("Tumbo 2.ini"), mainIni = demo.configFile("config.ini");
    // The cases pair the ways of reading a file with the ways of naming it as output. The hardest
    // reads link.tpf, which resolves to b.tpf, and writes hard.tpf: the two paths differ even when
    // resolved, yet the bytes are the same file's.
    const struct {
        const char* name;
        QStringList args;
    } cases[] = {
        {"build over its import", {"build", rom(), "--import", path("b.tpf"), "-o", path("b.tpf")}},
        {"BPS over the import",
         {"build", rom(), "--import", path("b.tpf"), "--bps", path("b.tpf")}},
        {"IPS over a hard link of the import",
         {"build", rom(), "--import", path("b.tpf"), "--ips", path("hard.tpf")}},
        {"ROM over a link to the import",
         {"build", rom(), "--import", path("link.tpf"), "-o", path("hard.tpf")}},
        {"build over the game's config", {"build", rom(), "-o", ini}},
        {"IPS over config.ini", {"build", rom(), "-o", path("out.gb"), "--ips", mainIni}},
        {"export over the game's config",
         {"export", rom(), "--level", "1", "--what", "map", "-o", ini}},
        {"diff over config.ini", {"diff", rom(), path("b.tpf"), "--ips", mainIni}},
        {"apply over a link to the patch", {"apply", rom(), path("b.tpf"), "-o", path("link.tpf")}},
        {"apply over the game's config", {"apply", rom(), path("b.tpf"), "-o", ini}},
        {"recover over its journal's link", {"recover", path("j.tpf"), "-o", path("j-link.tpf")}},
        {"recover over config.ini", {"recover", path("j.tpf"), "-o", mainIni}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Taken anew for each case. The digests catch a file rewritten under its old name, and the
        // names catch an extra file, neither of which the exit code would show.
        const auto before = filesBelow(demo.path());
        const CliRun r = cli(c.args);
        EXPECT_EQ(r.code, 1) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains("refusing to write")) << r.err.toStdString();
        EXPECT_EQ(filesBelow(demo.path()), before);
    }
}

// The command line writes the outputs it is given and nothing else: not the
// window's "<game> Patched.gb" beside the program. With none it is a usage error.
TEST_F(PatchCli, BuildWritesOnlyTheOutputsNamed) {
    // The file may already be there from earlier use of the program, so the test compares its
    // state before and after the run instead of demanding that it is absent.
    const QFileInfo standard(QFileInfo(cliPath()).absolutePath() + "/Tumbo 2 Patched.gb");
    const bool existed = standard.exists();
    const QDateTime modified = existed ? standard.lastModified() : QDateTime();
    const CliRun r = cli({"build", rom(), "--ips", path("p.ips")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(QFile::exists(path("p.ips")));
    EXPECT_FALSE(r.out.contains("Patched.gb")) << r.out.toStdString();
    // A new object, because QFileInfo caches what it has read and the first one could answer with
    // the state from before the run.
    QFileInfo after(standard.absoluteFilePath());
    EXPECT_EQ(after.exists(), existed);
    if (existed) EXPECT_EQ(after.lastModified(), modified);

    // Without an output the command line itself is incomplete, hence code 2 and the usage text
    // instead of 1.
    const CliRun none = cli({"build", rom()});
    EXPECT_EQ(none.code, 2);
    EXPECT_TRUE(none.err.contains("usage: quorvel-cli build")) << none.err.toStdString();
}

// An export that writes nothing gives its one true reason.
TEST_F(PatchCli, ExportRefusalsGiveOneReason) {
    const struct {
        const char* name;
        QStringList args;
        const char* reason;
    } cases[] = {
        {"cannot write",
         {"export", rom(), "--level", "1", "--what", "map", "-o", path("none/e.tpf")},
         "Cannot write"},
        {"a game without credits",
         {"export", demo.romPath("Vargo"), "--what", "credits", "-o", path("e.tpf")},
         "Vargo has no credits"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CliRun r = cli(c.args);
        EXPECT_EQ(r.code, 1);
        // The program's name opens an error message, so counting it shows that exactly one was
        // given; the next check shows that it is the right one.
        EXPECT_EQ(r.err.count("quorvel-cli:"), 1) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(c.reason)) << r.err.toStdString();
        EXPECT_FALSE(QFile::exists(path("e.tpf")));
    }
}

TEST_F(PatchCli, NeverWritesTheRomItReads) {
    // Read before the first run and compared once after the last, so a write by any of the three
    // commands shows.
    const QByteArray before = readAll(rom());
    EXPECT_EQ(cli({"build", rom(), "-o", rom()}).code, 1);
    EXPECT_EQ(cli({"apply", rom(), path("none.ips"), "-o", rom()}).code, 1);
    EXPECT_EQ(cli({"diff", rom(), rom(), "--bps", rom()}).code, 1);
    EXPECT_EQ(readAll(rom()), before);
}

TEST_F(PatchCli, DiffAndApply) {
    QByteArray modified = readAll(rom());
    // One byte changed in place and 100 bytes added at the end, so each patch format has to handle
    // both a replacement and a longer file.
    modified[0x20000] = 0x55;
    modified.append(100, 0x11);
    ASSERT_TRUE(demo.writeFile("mod.gb", modified));
    for (const char* kind : {"--ips", "--bps"}) {
        // Gives the names "p--ips" and "p--bps". They have no file extension, so apply cannot tell
        // the format from one.
        const QString patch = path(QString("p") + kind);
        ASSERT_EQ(cli({"diff", rom(), path("mod.gb"), kind, patch}).code, 0) << kind;
        const CliRun r = cli({"apply", rom(), patch, "-o", path("applied.gb")});
        ASSERT_EQ(r.code, 0) << kind << r.err.toStdString();
        // The result must be the modified file byte for byte: apply may not touch up the header or
        // checksums, which still are those of the original ROM.
        EXPECT_EQ(readAll(path("applied.gb")), modified) << kind;
    }
    // A BPS patch checks its source.
    QFile::remove(path("applied.gb"));
    // mod.gb is what the patch produces, not what it starts from, so its checksum does not match
    // the source checksum that a BPS patch stores. applied.gb was removed first, as the loop's
    // output would otherwise still be there for the last check.
    const CliRun wrong = cli({"apply", path("mod.gb"), path("p--bps"), "-o", path("applied.gb")});
    EXPECT_EQ(wrong.code, 1);
    EXPECT_TRUE(wrong.err.contains("different file")) << wrong.err.toStdString();
    EXPECT_FALSE(QFile::exists(path("applied.gb")));
}

// Junk after an IPS patch's "EOF" is refused: nothing is written.
TEST_F(PatchCli, ApplyRefusesIpsTailAfterEof) {
    QByteArray patch("PATCH");
    // An IPS record: three bytes of offset (02 00 00), two of length (00 01), then the data (55).
    patch += QByteArray::fromHex("020000000155"); // one byte at 0x20000
    patch += "EOF";
    // Three bytes after "EOF" are a known extension that gives a size to cut the output to. The
    // text behind them makes the tail longer than that, so it cannot be read as one.
    patch += QByteArray::fromHex("000010") + "trailing junk";
    ASSERT_TRUE(demo.writeFile("junk-tail.ips", patch));
    const CliRun r = cli({"apply", rom(), path("junk-tail.ips"), "-o", path("out.gb")});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains("after its \"EOF\"")) << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(path("out.gb")));
}

TEST_F(PatchCli, ApplyPatchFileBuildsTheRom) {
    ASSERT_TRUE(demo.writeFile("b.tpf", tpfSection("Borders", QByteArray(48, 3), 1)));
    const CliRun r = cli({"apply", rom(), path("b.tpf"), "-o", path("out.gb")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    // The section header counts levels from 1 and --level counts from 0, so Level=1 is read back
    // with 0.
    const CliRun back = cli(
        {"export", path("out.gb"), "--level", "0", "--what", "borders", "-o", path("back.tpf")});
    EXPECT_EQ(readAll(path("back.tpf")), tpfSection("Borders", QByteArray(48, 3), 1));
    ASSERT_TRUE(demo.writeFile("junk.bin", "junk"));
    // A file of no known patch format fails as a whole, with code 1, as the command line itself
    // was correct.
    EXPECT_EQ(cli({"apply", rom(), path("junk.bin"), "-o", path("x.gb")}).code, 1);
}

TEST_F(PatchCli, ExportKindsAndUsage) {
    // Only the start of each file is compared. A map has 256 * 48 = 12288 bytes and block data
    // 512, so those sizes are fixed; for the other kinds the check stops before the number.
    // "level" begins with the same header as "map", so the map section must come first in it.
    // --level 1 shows up as Level=2.
    const struct {
        const char* what;
        const char* header;
    } cases[] = {{"map", "<Type=Map Size=12288 Verion=10 Level=2>"},
                 {"level", "<Type=Map Size=12288 Verion=10 Level=2>"},
                 {"block", "<Type=Block Size=512 Verion=10 Level=2>"},
                 {"sprites", "<Type=Sprites Size="},
                 {"credits", "<Type=Credits Size="},
                 {"log", "<Type=Log Size="}};
    for (const auto& c : cases) {
        const CliRun r =
            cli({"export", rom(), "--level", "1", "--what", c.what, "-o", path("e.tpf")});
        ASSERT_EQ(r.code, 0) << c.what << r.err.toStdString();
        EXPECT_TRUE(readAll(path("e.tpf")).startsWith(c.header)) << c.what;
    }
    // An unknown kind is wrong usage, code 2. Level 99 below is well formed but not in the game,
    // so it gives code 1.
    EXPECT_EQ(
        cli({"export", rom(), "--level", "1", "--what", "everything", "-o", path("e.tpf")}).code,
        2);
    EXPECT_EQ(cli({"export", rom(), "--level", "99", "--what", "map", "-o", path("e.tpf")}).code,
              1);
}

TEST_F(PatchCli, ExportTmx) {
    // Here -o names a folder, and the files in it carry the level number just as it was given.
    const CliRun r = cli({"export-tmx", rom(), "--level", "3", "-o", path("tmx")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QByteArray tmx = readAll(path("tmx/level-3.tmx"));
    EXPECT_TRUE(tmx.contains("width=\"256\" height=\"48\" tilewidth=\"16\""));
    EXPECT_TRUE(tmx.contains("level-3-blocks.png"));
    // An image that is missing or does not decode loads as a null QImage of size 0 by 0, so the
    // size check covers that as well. 256 by 128 pixels hold 16 * 8 = 128 blocks of 16 pixels.
    EXPECT_EQ(QImage(path("tmx/level-3-blocks.png")).size(), QSize(256, 128));
    EXPECT_EQ(QImage(path("tmx/level-3-sprites.png")).size(), QSize(256, 512));
}
