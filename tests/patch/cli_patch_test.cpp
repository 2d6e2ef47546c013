// build, export, diff, apply and export-tmx, run as the program.
#include "core/bytes.h"
#include "patch/ips_patch.h"
#include "patchfile/tpf_format.h"
#include "support/cli_run.h"
#include "support/demo_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <random>

namespace {

struct CliRun {
    int code = -1;
    QString out, err;
};

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class PatchCli : public DemoTest {
protected:
    CliRun cli(QStringList args) const {
        args << "--config-dir" << demo.configDir();
        const CliResult r = runCli(args);
        EXPECT_TRUE(r.finished && !r.crashed);
        return {r.code, QString::fromUtf8(r.out), QString::fromUtf8(r.err)};
    }
    QString path(const QString& name) const { return demo.path() + "/" + name; }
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
    const Bytes built = toBytes(readAll(path("out.gb")));
    EXPECT_EQ(applyIpsPatch(demo.romBytes("Tumbo 2"), toBytes(readAll(path("out.ips")))), built);

    // The imported borders went to level 3 (index 2), as its header says.
    const CliRun back = cli(
        {"export", path("out.gb"), "--level", "2", "--what", "borders", "-o", path("back.tpf")});
    ASSERT_EQ(back.code, 0) << back.err.toStdString();
    EXPECT_EQ(readAll(path("back.tpf")), tpfSection("Borders", borders, 3));
}

TEST_F(PatchCli, StoppedBuildWritesNoFile) {
    std::mt19937 rng(2);
    QByteArray map(0x3000, 0);
    for (char& c : map)
        c = char(rng() % 128); // far too big for its bank with the others
    QByteArray file;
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
        const QList<QStringList> runs{
            {"apply", rom(), path("bad.tpf"), "-o", path("out.gb")},
            {"build", rom(), "--import", path("bad.tpf"), "-o", path("out.gb")}};
        for (const QStringList& run : runs) {
            const CliRun r = cli(run);
            EXPECT_EQ(r.code, 1) << run[0].toStdString();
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
    ASSERT_TRUE(QDir(demo.path()).mkdir("a-folder"));
    const QStringList filesBefore =
        QDir(demo.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    const struct {
        const char* name;
        QStringList outputs;
    } cases[] = {
        {"IPS into a missing folder", {"-o", path("out.gb"), "--ips", path("none/out.ips")}},
        {"BPS onto a folder", {"-o", path("out.gb"), "--bps", path("a-folder")}},
        {"ROM into a missing folder", {"-o", path("none/out.gb"), "--ips", path("out.ips")}},
        {"existing ROM kept", {"-o", path("old.gb"), "--ips", path("none/out.ips")}},
        {"one file named twice", {"-o", path("out.gb"), "--ips", path("out.gb")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CliRun r = cli(QStringList{"build", rom()} + c.outputs);
        EXPECT_EQ(r.code, 1);
        EXPECT_TRUE(r.err.contains("nothing was written")) << r.err.toStdString();
        EXPECT_FALSE(QFile::exists(path("out.gb")));
        EXPECT_FALSE(QFile::exists(path("out.ips")));
        EXPECT_EQ(readAll(path("old.gb")), "old contents");
    }
    EXPECT_EQ(QDir(demo.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              filesBefore); // no temporary file is left behind
    const CliRun ok = cli(
        {"build", rom(), "-o", path("old.gb"), "--ips", path("out.ips"), "--bps", path("out.bps")});
    ASSERT_EQ(ok.code, 0) << ok.err.toStdString();
    EXPECT_EQ(applyIpsPatch(demo.romBytes("Tumbo 2"), toBytes(readAll(path("out.ips")))),
              toBytes(readAll(path("old.gb"))));
    EXPECT_TRUE(QFile::exists(path("out.bps")));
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
        EXPECT_EQ(r.err.count("quorvel-cli:"), 1) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(c.reason)) << r.err.toStdString();
        EXPECT_FALSE(QFile::exists(path("e.tpf")));
    }
}

TEST_F(PatchCli, NeverWritesTheRomItReads) {
    const QByteArray before = readAll(rom());
    EXPECT_EQ(cli({"build", rom(), "-o", rom()}).code, 1);
    EXPECT_EQ(cli({"apply", rom(), path("none.ips"), "-o", rom()}).code, 1);
    EXPECT_EQ(cli({"diff", rom(), rom(), "--bps", rom()}).code, 1);
    EXPECT_EQ(readAll(rom()), before);
}

TEST_F(PatchCli, DiffAndApply) {
    QByteArray modified = readAll(rom());
    modified[0x20000] = 0x55;
    modified.append(100, 0x11);
    ASSERT_TRUE(demo.writeFile("mod.gb", modified));
    for (const char* kind : {"--ips", "--bps"}) {
        const QString patch = path(QString("p") + kind);
        ASSERT_EQ(cli({"diff", rom(), path("mod.gb"), kind, patch}).code, 0) << kind;
        const CliRun r = cli({"apply", rom(), patch, "-o", path("applied.gb")});
        ASSERT_EQ(r.code, 0) << kind << r.err.toStdString();
        EXPECT_EQ(readAll(path("applied.gb")), modified) << kind;
    }
    // A BPS patch checks its source.
    QFile::remove(path("applied.gb"));
    const CliRun wrong = cli({"apply", path("mod.gb"), path("p--bps"), "-o", path("applied.gb")});
    EXPECT_EQ(wrong.code, 1);
    EXPECT_TRUE(wrong.err.contains("different file")) << wrong.err.toStdString();
    EXPECT_FALSE(QFile::exists(path("applied.gb")));
}

// Junk after an IPS patch's "EOF" is refused: nothing is written.
TEST_F(PatchCli, ApplyRefusesIpsTailAfterEof) {
    QByteArray patch("PATCH");
    patch += QByteArray::fromHex("020000000155"); // one byte at 0x20000
    patch += "EOF";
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
    const CliRun back = cli(
        {"export", path("out.gb"), "--level", "0", "--what", "borders", "-o", path("back.tpf")});
    EXPECT_EQ(readAll(path("back.tpf")), tpfSection("Borders", QByteArray(48, 3), 1));
    ASSERT_TRUE(demo.writeFile("junk.bin", "junk"));
    EXPECT_EQ(cli({"apply", rom(), path("junk.bin"), "-o", path("x.gb")}).code, 1);
}

TEST_F(PatchCli, ExportKindsAndUsage) {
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
    EXPECT_EQ(
        cli({"export", rom(), "--level", "1", "--what", "everything", "-o", path("e.tpf")}).code,
        2);
    EXPECT_EQ(cli({"export", rom(), "--level", "99", "--what", "map", "-o", path("e.tpf")}).code,
              1);
}

TEST_F(PatchCli, ExportTmx) {
    const CliRun r = cli({"export-tmx", rom(), "--level", "3", "-o", path("tmx")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QByteArray tmx = readAll(path("tmx/level-3.tmx"));
    EXPECT_TRUE(tmx.contains("width=\"256\" height=\"48\" tilewidth=\"16\""));
    EXPECT_TRUE(tmx.contains("level-3-blocks.png"));
    EXPECT_EQ(QImage(path("tmx/level-3-blocks.png")).size(), QSize(256, 128));
    EXPECT_EQ(QImage(path("tmx/level-3-sprites.png")).size(), QSize(256, 512));
}
