// quorvel-cli overview: the sheet as the overview draws it, written whole or
// not at all, and the options it refuses.
#include "level/level_overview.h"
#include "support/cli_run.h"
#include "support/demo_fixture.h"
#include "workspace/level_session.h"

#include <QFile>
#include <QImage>

namespace {

// Runs the command line program with the demo's configuration, so results do not depend on
// settings elsewhere.
class OverviewCli : public DemoTest {
protected:
    CliResult cli(QStringList args) {
        args << "--config-dir" << demo.configDir();
        const CliResult r = runCli(args);
        // An exit code means something only if the program ended by itself.
        EXPECT_TRUE(r.finished && !r.crashed);
        return r;
    }
    QString out() const { return demo.path() + "/sheet.png"; }
};

TEST_F(OverviewCli, WritesTheSheetTheOverviewDraws) {
    for (const QString game : {"Tumbo 2", "Vargo"})
        for (int zoom : {1, 2}) {
            SCOPED_TRACE(game.toStdString() + " at zoom " + std::to_string(zoom));
            // Without this a sheet left from the previous round could pass for this one.
            QFile::remove(out());
            const CliResult r =
                cli({"overview", demo.romPath(game), "--zoom", QString::number(zoom), "-o", out()});
            ASSERT_EQ(r.code, 0) << r.err.toStdString();
            EXPECT_TRUE(r.out.isEmpty());
            LevelSession session(demo.configDir());
            ASSERT_FALSE(session.opener.load(demo.romPath(game)).has_value());
            // Built on a bare session without an editor, and drawn with the same zoom as the
            // command.
            LevelOverview overview(session.document, session.config, session.options,
                                   session.levelChooser, session.levelView);
            overview.setZoom(zoom);
            overview.ensureDrawn();
            // A loaded PNG can have another pixel format, and images of different formats do not
            // compare equal.
            EXPECT_EQ(QImage(out()).convertToFormat(QImage::Format_RGB32), overview.sheet());
        }
}

TEST_F(OverviewCli, RefusesBadOptionsAndWritesNothing) {
    const QString rom = demo.romPath("Tumbo 2");
    struct Case {
        const char* name;
        QStringList args;
        int code;
    };
    // Code 2 stands for arguments refused as such, code 1 for a well-formed command that fails on
    // its files.
    const std::vector<Case> cases{
        {"zoom 0", {"overview", rom, "--zoom", "0", "-o", out()}, 2},
        {"zoom 5", {"overview", rom, "--zoom", "5", "-o", out()}, 2},
        {"zoom not a number", {"overview", rom, "--zoom", "two", "-o", out()}, 2},
        {"an option it does not use", {"overview", rom, "--level", "1", "-o", out()}, 2},
        {"no output", {"overview", rom}, 2},
        {"no ROM", {"overview", "-o", out()}, 2},
        {"two ROMs", {"overview", rom, rom, "-o", out()}, 2},
        {"a ROM that is not there", {"overview", rom + ".missing", "-o", out()}, 1},
        {"output over the ROM", {"overview", rom, "-o", rom}, 1},
    };
    const Bytes romBefore = demo.romBytes("Tumbo 2");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CliResult r = cli(c.args);
        EXPECT_EQ(r.code, c.code) << r.err.toStdString();
        EXPECT_FALSE(r.err.isEmpty());
        // In the last case the output is the ROM itself, so this check alone cannot show it was
        // spared; the byte comparison after the loop does.
        EXPECT_FALSE(QFile::exists(out()));
    }
    // Read from disk again after all cases, so a write by any of them would show.
    QFile f(rom);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(toBytes(f.readAll()), romBefore);
}

} // namespace
