// quorvel-cli compare as a user runs it: 0 the same, 1 different, 2 an error,
// and a patch made for another ROM refused where the patch can tell.
#include "support/cli_run.h"
#include "support/demo_fixture.h"
#include "support/test_journal.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

struct CliRun {
    // -1 is none of the exit codes 0, 1 and 2 that the tests expect, so a result that was never
    // filled in cannot pass for one.
    int code = -1;
    QByteArray out;
    QString err;
};

class CompareCli : public DemoTest {
protected:
    CliRun cli(QStringList args) const {
        // Added to every command here, so that a run is pointed at the demo's config folder
        // without each test having to name it.
        args << "--config-dir" << demo.configDir();
        const CliResult r = runCli(args);
        EXPECT_TRUE(r.finished && !r.crashed);
        return {r.code, r.out, QString::fromUtf8(r.err)};
    }
    QString path(const QString& name) const { return demo.path() + "/" + name; }
    QString tumbo() const { return demo.romPath("Tumbo 2"); }
    // One of the example patch files, made into the demo folder.
    QString example(const QString& name) const {
        const QString dir = demo.path() + "/help/examples";
        // The examples are made at the first call in a demo folder; later calls find the folder
        // and only put the path together.
        if (!QDir(dir).exists()) {
            const CliResult r = runCli({"make-examples", demo.path()});
            // EXPECT and not ASSERT, because a fatal GoogleTest assertion can only stand in a
            // function that returns void.
            EXPECT_EQ(r.code, 0) << r.err.toStdString();
        }
        return dir + "/" + name;
    }
    // The demo ROM built with one patch file, with its IPS and BPS patches.
    void buildWith(const QString& rom, const QStringList& imports, const QString& name) const {
        QStringList args{"build", rom};
        for (const QString& f : imports)
            args << "--import" << f;
        args << "-o" << path(name + ".gb") << "--ips" << path(name + ".ips") << "--bps"
             << path(name + ".bps");
        // A failed ASSERT leaves only this function, not the test that called it. Callers
        // therefore wrap the call in ASSERT_NO_FATAL_FAILURE, or they would go on with a ROM that
        // was not built.
        const CliRun r = cli(args);
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
    }
    // Output that is not a JSON object gives an empty object, not an error: "equal" then reads as
    // false and "levels" as an empty array.
    static QJsonObject json(const CliRun& r) { return QJsonDocument::fromJson(r.out).object(); }
    // The comparison without the names of its two sides.
    static QJsonObject changes(const CliRun& r) {
        QJsonObject o = json(r);
        for (const char* side : {"before", "after"}) {
            // toObject() gives a copy, so the side has to be put back once its file name is
            // removed.
            QJsonObject s = o[side].toObject();
            s.remove("file");
            o[side] = s;
        }
        return o;
    }
};

} // namespace

TEST_F(CompareCli, ARomIsEqualToItselfAndABuildDiffers) {
    const CliRun same = cli({"compare", tumbo(), tumbo()});
    EXPECT_EQ(same.code, 0) << same.err.toStdString();
    EXPECT_TRUE(json(same)["equal"].toBool());
    EXPECT_TRUE(same.err.isEmpty()) << same.err.toStdString();

    // The bridge: ground blocks across row 40, columns 16 to 47 of the first level.
    ASSERT_NO_FATAL_FAILURE(buildWith(tumbo(), {example("Level 1 - bridge.tpf")}, "b"));
    const CliRun differ = cli({"compare", tumbo(), path("b.gb")});
    EXPECT_EQ(differ.code, 1) << differ.err.toStdString();
    const QJsonArray levels = json(differ)["levels"].toArray();
    // The example's name counts levels from 1 and the JSON from 0, so the one level listed is
    // number 0.
    ASSERT_EQ(levels.size(), 1);
    EXPECT_EQ(levels[0]["level"].toInt(), 0);
    const QJsonArray cells = levels[0]["cells"].toArray();
    // Without this the loop below would pass on an empty list. The number of cells is not fixed,
    // only that each lies within the 32 columns 16 to 47.
    EXPECT_FALSE(cells.isEmpty());
    for (const QJsonValue c : cells) {
        EXPECT_EQ(c["y"].toInt(), 40);
        EXPECT_TRUE(c["x"].toInt() >= 16 && c["x"].toInt() <= 47) << c["x"].toInt();
        EXPECT_NE(c["before"].toInt(), c["after"].toInt());
    }
}

// Each patch applied in memory compares as the ROM it makes; an IPS patch,
// which cannot say what it was made for, and a patch file are warned of.
TEST_F(CompareCli, APatchComparesAsTheRomItMakes) {
    const QString tpf = example("Level 2 - sprites.tpf");
    ASSERT_NO_FATAL_FAILURE(buildWith(tumbo(), {tpf}, "b"));
    QFile sections(tpf);
    ASSERT_TRUE(sections.open(QIODevice::ReadOnly));
    // The journal holds the same sections as the patch file, so both must lead to the same
    // comparison; only what they say about their ROM differs.
    ASSERT_TRUE(demo.writeFile("journal.tpf", journalFor(tumbo(), sections.readAll())));
    // Comparing the built ROM itself gives the reference that all four patches are measured
    // against.
    const CliRun built = cli({"compare", tumbo(), path("b.gb")});
    ASSERT_EQ(built.code, 1) << built.err.toStdString();
    const struct {
        QString patch;
        const char* warning; // empty: none
    } cases[] = {
        {path("b.ips"), "an IPS patch does not say which ROM"},
        {path("b.bps"), ""},
        {tpf, "a patch file does not say which ROM"},
        {path("journal.tpf"), ""}, // a recovery journal names its ROM
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.patch.toStdString());
        // Taken again for each case, so that a file left behind is blamed on the patch that caused
        // it. Only the names of files directly in the demo folder are compared, not their
        // contents.
        const QStringList before = QDir(demo.path()).entryList(QDir::Files);
        const CliRun r = cli({"compare", tumbo(), "--patch", c.patch});
        EXPECT_EQ(r.code, 1) << r.err.toStdString();
        // The sides name different files here, a ROM in one run and a patch in the other, so the
        // names are left out.
        EXPECT_EQ(changes(r), changes(built));
        // Looks at the first character: an empty warning means that nothing at all may be printed
        // on the error stream.
        if (*c.warning)
            EXPECT_TRUE(r.err.contains(c.warning)) << r.err.toStdString();
        else
            EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
        EXPECT_EQ(QDir(demo.path()).entryList(QDir::Files), before) << "a file was written";
    }
}

TEST_F(CompareCli, APatchForAnotherRomIsRefused) {
    const QString vargo = demo.romPath("Vargo");
    // Built without imports: only the BPS patch is needed, as one whose source is Vargo and not
    // Tumbo 2.
    ASSERT_NO_FATAL_FAILURE(buildWith(vargo, {}, "v"));
    ASSERT_EQ(cli({"export-tmx", tumbo(), "--level", "2", "-o", path("tmx")}).code, 0);
    QFile tmx(path("tmx/level-2.tmx"));
    ASSERT_TRUE(tmx.open(QIODevice::ReadOnly));
    QByteArray text = tmx.readAll();
    const qsizetype at = text.indexOf("name=\"title\" value=\"");
    ASSERT_GE(at, 0);
    // The text searched for is 20 characters long, so at + 20 is just past the opening quote of
    // the value. A title X becomes "NOT X", which no longer matches the ROM the level was exported
    // from.
    text.insert(at + 20, "NOT ");
    ASSERT_TRUE(demo.writeFile("tmx/other.tmx", text));
    QFile sprites(example("Level 2 - sprites.tpf"));
    ASSERT_TRUE(sprites.open(QIODevice::ReadOnly));
    ASSERT_TRUE(demo.writeFile("vargo-journal.tpf", journalFor(vargo, sprites.readAll())));
    const struct {
        QString patch;
        const char* reason;
    } cases[] = {
        {path("v.bps"), "made for a different file"},
        {path("tmx/other.tmx"), "was exported from a ROM titled \"NOT "},
        {path("vargo-journal.tpf"), "their contents differ"},
    };
    for (const auto& c : cases) {
        const CliRun r = cli({"compare", tumbo(), "--patch", c.patch});
        EXPECT_EQ(r.code, 2) << c.patch.toStdString();
        // A refusal must leave the output empty, so that a script reading JSON never gets half a
        // comparison.
        EXPECT_TRUE(r.out.isEmpty());
        EXPECT_TRUE(r.err.contains(c.reason)) << r.err.toStdString();
        // The command line itself is well formed, so the reason must stand alone, without the
        // usage text.
        EXPECT_FALSE(r.err.contains("usage:")) << r.err.toStdString();
    }
}

TEST_F(CompareCli, ErrorsAndUsageExitWithTwo) {
    ASSERT_TRUE(demo.writeFile("not-a-patch.txt", "hello"));
    // After the five letters of PATCH come a three-byte offset, 0x000010, and just one byte of the
    // two-byte size, so the record is cut short. The length 9 is given because the text would
    // otherwise end at its first zero byte.
    ASSERT_TRUE(demo.writeFile("cut.ips", QByteArray("PATCH\0\0\x10\0", 9)));
    const Bytes rom = demo.romBytes("Tumbo 2");
    // Only the first 0x8000 bytes, 32 KiB, to stand for a ROM file that was cut off.
    ASSERT_TRUE(demo.writeFile("short.gb", toQByteArray(Bytes(rom.begin(), rom.begin() + 0x8000))));
    // The first three are wrong as command lines: no second side, two of them at once, and an
    // option that compare does not take. The others are well formed but name a file that is
    // missing or cannot be used.
    const struct {
        QStringList args;
        const char* says;
    } cases[] = {
        {{"compare", tumbo()}, "usage:"},
        {{"compare", tumbo(), tumbo(), "--patch", tumbo()}, "usage:"},
        {{"compare", tumbo(), tumbo(), "--level", "1"}, "usage:"},
        {{"compare", tumbo(), path("missing.gb")}, "File not found"},
        {{"compare", tumbo(), path("short.gb")}, "before the end of the ROM"},
        {{"compare", tumbo(), "--patch", path("cut.ips")}, "ends in the middle of a record"},
        {{"compare", tumbo(), "--patch", path("not-a-patch.txt")}, "is neither an IPS"},
        {{"compare", tumbo(), "--patch", path("missing.ips")}, "missing.ips"},
    };
    for (const auto& c : cases) {
        const CliRun r = cli(c.args);
        EXPECT_EQ(r.code, 2) << c.args.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains(c.says)) << r.err.toStdString();
    }
}
