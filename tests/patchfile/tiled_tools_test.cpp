// The exported map in the real Tiled (Debian's `tiled` package): what its
// rasterizer draws, and what comes back after Tiled has re-saved the map in
// its own way. Skipped where Tiled is not installed.
#include "support/cli_run.h"
#include "support/demo_fixture.h"
#include "support/tiled_edit.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace te = tiled_edit;

namespace {

using te::readFile;

void writeFile(const QString& path, const QByteArray& data) {
    ASSERT_TRUE(te::writeFile(path, data)) << path.toStdString();
}

// Runs one of Tiled's programs headless; its stderr on failure.
QString runTiled(const QString& program, const QStringList& args) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    p.setProcessEnvironment(env);
    p.start(QStandardPaths::findExecutable(program), args);
    if (!p.waitForFinished(120000)) return program + " did not finish";
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return program + " failed: " + QString::fromLocal8Bit(p.readAllStandardError());
    return {};
}

class TiledTools : public DemoTest {
protected:
    void SetUp() override {
        DemoTest::SetUp();
        if (QStandardPaths::findExecutable("tiled").isEmpty() ||
            QStandardPaths::findExecutable("tmxrasterizer").isEmpty())
            GTEST_SKIP() << "Tiled is not installed (Debian package tiled)";
    }
    QString path(const QString& name) const { return demo.path() + "/" + name; }
    QString rom() const { return demo.romPath("Tumbo 2"); }
    QString exportLevel(int level) {
        const CliResult r = runCli({"export-tmx", rom(), "--level", QString::number(level), "-o",
                                    path("tiled"), "--config-dir", demo.configDir()});
        EXPECT_EQ(r.code, 0) << r.err.toStdString();
        return path(QString("tiled/level-%1.tmx").arg(level));
    }
    // `apply` of a map; the built ROM's bytes, empty when it failed.
    QByteArray apply(const QString& map, const QString& out) {
        const CliResult r =
            runCli({"apply", rom(), map, "-o", path(out), "--config-dir", demo.configDir()});
        EXPECT_EQ(r.code, 0) << map.toStdString() << ": " << r.err.toStdString();
        return readFile(path(out));
    }
    QByteArray plainBuild() {
        const CliResult r =
            runCli({"build", rom(), "-o", path("plain.gb"), "--config-dir", demo.configDir()});
        EXPECT_EQ(r.code, 0) << r.err.toStdString();
        return readFile(path("plain.gb"));
    }
};

} // namespace

TEST_F(TiledTools, RasterizerDrawsWhatRenderDraws) {
    for (int level : {0, 3, 12}) {
        const QString tmx = exportLevel(level);
        ASSERT_EQ(runTiled("tmxrasterizer", {tmx, path("tiled.png")}), QString());
        const CliResult r =
            runCli({"render", rom(), "--level", QString::number(level), "--no-borders", "-o",
                    path("ours.png"), "--config-dir", demo.configDir()});
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
        const QImage theirs = QImage(path("tiled.png")).convertToFormat(QImage::Format_RGB32);
        const QImage ours = QImage(path("ours.png")).convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(theirs.size(), ours.size()) << "level " << level;
        int differing = 0;
        QPoint first(-1, -1);
        for (int y = 0; y < ours.height(); ++y)
            for (int x = 0; x < ours.width(); ++x)
                if (ours.pixel(x, y) != theirs.pixel(x, y) && differing++ == 0)
                    first = QPoint(x, y);
        EXPECT_EQ(differing, 0) << "level " << level << ": first at (" << first.x() << ", "
                                << first.y() << ")";
    }
}

TEST_F(TiledTools, MapResavedByTiledChangesNothing) {
    const QString tmx = exportLevel(3);
    ASSERT_EQ(runTiled("tiled", {"--export-map", "json", tmx, path("tiled/a.json")}), QString());
    ASSERT_EQ(runTiled("tiled", {"--export-map", "tmx", path("tiled/a.json"), path("tiled/b.tmx")}),
              QString());
    const QByteArray plain = plainBuild();
    ASSERT_FALSE(plain.isEmpty());
    for (const QString& map : {tmx, path("tiled/a.json"), path("tiled/b.tmx")})
        EXPECT_EQ(apply(map, "out.gb"), plain) << map.toStdString();
}

TEST_F(TiledTools, EditsPassedThroughTiledReachTheRom) {
    const QString tmx = exportLevel(3);
    std::vector<uint32_t> cells = te::cells(readFile(tmx));
    cells[4 * 256 + 40] = 9;
    QByteArray t = te::withCells(readFile(tmx), cells);
    t = te::withObjectAttribute(t, 2, "x", "400");
    t = te::withObjectAttribute(t, 3, "gid", QString::number(129 + 12));
    t = te::withProperty(t, 3, "type", "12");
    const auto screen =
        QRegularExpression("<object id=\"(\\d+)\" name=\"screen 1,1\"").match(QString::fromUtf8(t));
    ASSERT_TRUE(screen.hasMatch());
    t = te::withProperty(t, screen.captured(1).toInt(), "border", "15");
    writeFile(path("tiled/edited.tmx"), t);
    ASSERT_EQ(runTiled("tiled", {"--export-map", "json", path("tiled/edited.tmx"),
                                 path("tiled/edited.json")}),
              QString());
    // The same edits straight from our own file, and after Tiled re-saved them.
    const QByteArray direct = apply(path("tiled/edited.tmx"), "direct.gb");
    ASSERT_FALSE(direct.isEmpty());
    ASSERT_EQ(runTiled("tiled", {"--export-map", "tmx", path("tiled/edited.json"),
                                 path("tiled/edited-again.tmx")}),
              QString());
    EXPECT_EQ(apply(path("tiled/edited.json"), "through-tiled.gb"), direct);
    EXPECT_EQ(apply(path("tiled/edited-again.tmx"), "through-tiled-twice.gb"), direct);
    EXPECT_NE(direct, plainBuild());
}
