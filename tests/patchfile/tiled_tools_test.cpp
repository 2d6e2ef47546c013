// The exported map in the real Tiled (Debian's `tiled` package): what its
// rasterizer draws, and what comes back after Tiled has re-saved the map in
// its own way. Skipped where Tiled is not installed.
#include "support/cli_run.h"
#include "support/demo_fixture.h"
#include "support/tiled_edit.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace te = tiled_edit;

namespace {

using te::readFile;

// ASSERT_TRUE needs a void function and returns only from this helper. A failed write marks the
// test as failed, but the caller runs on.
void writeFile(const QString& path, const QByteArray& data) {
    ASSERT_TRUE(te::writeFile(path, data)) << path.toStdString();
}

// Runs one of Tiled's programs headless; its stderr on failure.
QString runTiled(const QString& program, const QStringList& args) {
    // The result is an empty string on success, so callers compare it with QString() and a failed
    // assertion prints the reason itself.
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    p.setProcessEnvironment(env);
    p.start(QStandardPaths::findExecutable(program), args);
    // The wait, up to two minutes, also returns false when the program could not be started, so
    // this message covers both cases.
    if (!p.waitForFinished(120000)) return program + " did not finish";
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return program + " failed: " + QString::fromLocal8Bit(p.readAllStandardError());
    return {};
}

// Empty when both pictures are the same size and equal in every pixel.
QString imageDifference(const QImage& theirs, const QImage& ours) {
    // The size check has to come first: the loop below takes its bounds from one picture and reads
    // both at the same coordinates.
    if (theirs.size() != ours.size())
        return QString("sizes differ: %1 x %2, %3 x %4")
            .arg(theirs.width())
            .arg(theirs.height())
            .arg(ours.width())
            .arg(ours.height());
    // Both pictures are brought to one format without alpha, so a difference in how the PNG files
    // store their pixels or transparency does not count.
    const QImage a = theirs.convertToFormat(QImage::Format_RGB32);
    const QImage b = ours.convertToFormat(QImage::Format_RGB32);
    int differing = 0;
    QPoint first(-1, -1);
    // The increment sits behind the &&, so it runs just for pixels that differ. Its old value is 0
    // once, which makes `first` the topmost differing pixel, and the leftmost in that row.
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y) && differing++ == 0) first = QPoint(x, y);
    if (differing == 0) return {};
    return QString("%1 pixels differ, the first at (%2, %3)")
        .arg(differing)
        .arg(first.x())
        .arg(first.y());
}

class TiledTools : public DemoTest {
protected:
    // The base class goes first because the tests work in its demo folder. A skip raised in SetUp
    // keeps the test body from running, and both programs have to be found because the tests call
    // one or the other.
    void SetUp() override {
        DemoTest::SetUp();
        if (QStandardPaths::findExecutable("tiled").isEmpty() ||
            QStandardPaths::findExecutable("tmxrasterizer").isEmpty())
            GTEST_SKIP() << "Tiled is not installed (Debian package tiled)";
    }
    QString path(const QString& name) const { return demo.path() + "/" + name; }
    QString rom() const { return demo.romPath("Tumbo 2"); }
    // Returns the path where the map is expected, even if the export failed. The check is an
    // EXPECT because ASSERT cannot be used in a function that returns a value.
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
    // `romFile` is a full path, while `out` is a name inside the demo folder. This lets a test
    // draw a ROM that apply() has just built.
    QString render(const QString& romFile, int level, const QString& out) {
        const CliResult r =
            runCli({"render", romFile, "--level", QString::number(level), "--no-borders", "-o",
                    path(out), "--config-dir", demo.configDir()});
        EXPECT_EQ(r.code, 0) << r.err.toStdString();
        return path(out);
    }
    // The ROM built with nothing imported. Tests compare against it both ways: equal means a map
    // changed nothing, different means that edits really arrived.
    QByteArray plainBuild() {
        const CliResult r =
            runCli({"build", rom(), "-o", path("plain.gb"), "--config-dir", demo.configDir()});
        EXPECT_EQ(r.code, 0) << r.err.toStdString();
        return readFile(path("plain.gb"));
    }
};

} // namespace

TEST_F(TiledTools, RasterizerDrawsWhatRenderDraws) {
    // Each pass writes the same two picture names. The ASSERTs on both programs stop the test
    // before a picture left by the previous level could be compared.
    for (int level : {0, 3, 12}) {
        const QString tmx = exportLevel(level);
        ASSERT_EQ(runTiled("tmxrasterizer", {tmx, path("tiled.png")}), QString());
        const CliResult r =
            runCli({"render", rom(), "--level", QString::number(level), "--no-borders", "-o",
                    path("ours.png"), "--config-dir", demo.configDir()});
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
        EXPECT_EQ(imageDifference(QImage(path("tiled.png")), QImage(path("ours.png"))), QString())
            << "level " << level;
    }
}

TEST_F(TiledTools, MapResavedByTiledChangesNothing) {
    const QString tmx = exportLevel(3);
    // The map goes from TMX to JSON and from that JSON back to TMX, so the last file has been
    // through Tiled's reader and writer twice.
    ASSERT_EQ(runTiled("tiled", {"--export-map", "json", tmx, path("tiled/a.json")}), QString());
    ASSERT_EQ(runTiled("tiled", {"--export-map", "tmx", path("tiled/a.json"), path("tiled/b.tmx")}),
              QString());
    const QByteArray plain = plainBuild();
    // apply() gives back whatever it could read, which is nothing if no file was written. Without
    // this check two empty results would count as equal.
    ASSERT_FALSE(plain.isEmpty());
    for (const QString& map : {tmx, path("tiled/a.json"), path("tiled/b.tmx")})
        EXPECT_EQ(apply(map, "out.gb"), plain) << map.toStdString();
}

TEST_F(TiledTools, EditsPassedThroughTiledReachTheRom) {
    const QString tmx = exportLevel(3);
    std::vector<uint32_t> cells = te::cells(readFile(tmx));
    // Row 4, column 40 in rows of 256 cells, which is index 4 * 256 + 40 = 1064.
    cells[4 * 256 + 40] = 9;
    QByteArray t = te::withCells(readFile(tmx), cells);
    t = te::withObjectAttribute(t, 2, "x", "400");
    // The picture and the type are changed together: gid 141 is 129 + 12, and the `type` property
    // below gets the same 12.
    t = te::withObjectAttribute(t, 3, "gid", QString::number(129 + 12));
    t = te::withProperty(t, 3, "type", "12");
    // The screen's object id is looked up by its name, because withProperty() needs the number and
    // the test does not fix which one the export hands out.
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
    // The direct result is the yardstick for both files saved by Tiled, so it must hold a ROM
    // before anything is compared with it.
    ASSERT_FALSE(direct.isEmpty());
    ASSERT_EQ(runTiled("tiled", {"--export-map", "tmx", path("tiled/edited.json"),
                                 path("tiled/edited-again.tmx")}),
              QString());
    EXPECT_EQ(apply(path("tiled/edited.json"), "through-tiled.gb"), direct);
    EXPECT_EQ(apply(path("tiled/edited-again.tmx"), "through-tiled-twice.gb"), direct);
    // The comparisons above would also hold if the edits were dropped on every route. This one
    // shows that they changed the ROM.
    EXPECT_NE(direct, plainBuild());
}

// Offsets of a layer and of a group around it, and the tileset's object
// alignment, in a map Tiled itself wrote: the built level looks as Tiled draws
// the map.
TEST_F(TiledTools, OffsetsAndAlignmentLandWhereTiledDrawsThem) {
    QByteArray t = readFile(exportLevel(3));
    const auto edit = [&t](const QByteArray& from, const QByteArray& to) {
        // A replace that finds nothing would leave the map as it was without a word, so the text
        // is required first. The ASSERT leaves just the lambda; the test goes on, marked as
        // failed.
        ASSERT_TRUE(t.contains(from)) << from.toStdString();
        t.replace(from, to);
    };
    // Aligned at their bottom centre, objects are drawn 16 pixels further left;
    // the start's layer takes that back, the sprites' layers move them on.
    edit("name=\"sprites\" tilewidth=\"32\" tileheight=\"32\"",
         "name=\"sprites\" tilewidth=\"32\" tileheight=\"32\" objectalignment=\"bottom\"");
    // Half of the 32 pixel width is 16, so the start moves 16 left by alignment and 16 right by
    // this offset, and ends where it was.
    edit("<objectgroup id=\"2\" name=\"start\"",
         "<objectgroup id=\"2\" name=\"start\" offsetx=\"16\"");
    // The group's offset adds to the layer's: 8 + 16 - 16 for the alignment leaves the sprites 8
    // pixels further right, and offsety puts them 8 lower.
    edit("<objectgroup id=\"3\" name=\"sprites\"",
         "<group id=\"9\" name=\"moved\" offsetx=\"8\"><objectgroup id=\"3\" name=\"sprites\" "
         "offsetx=\"16\" offsety=\"8\"");
    // Closes the group opened above. The match relies on layer 4 following layer 3 directly, with
    // exactly this line break and indentation in the exported text.
    edit("</objectgroup>\n    <objectgroup id=\"4\"",
         "</objectgroup></group>\n    <objectgroup id=\"4\"");
    writeFile(path("tiled/edited.tmx"), t);
    ASSERT_EQ(runTiled("tiled", {"--export-map", "json", path("tiled/edited.tmx"),
                                 path("tiled/saved.json")}),
              QString());
    ASSERT_EQ(runTiled("tiled",
                       {"--export-map", "tmx", path("tiled/saved.json"), path("tiled/saved.tmx")}),
              QString());
    ASSERT_EQ(runTiled("tmxrasterizer", {path("tiled/saved.tmx"), path("tiled.png")}), QString());

    const QByteArray built = apply(path("tiled/saved.tmx"), "from-tmx.gb");
    ASSERT_FALSE(built.isEmpty());
    EXPECT_EQ(apply(path("tiled/saved.json"), "from-json.gb"), built);
    // The sprites end up 8 pixels away from their old place on both axes, so the ROM has to differ
    // from the plain one.
    EXPECT_NE(built, plainBuild());
    // The offsets widen Tiled's picture to the right and below; the map is its top left.
    const QImage ours(render(path("from-tmx.gb"), 3, "ours.png"));
    const QImage theirs = QImage(path("tiled.png")).copy(QRect(QPoint(0, 0), ours.size()));
    EXPECT_EQ(imageDifference(theirs, ours), QString());
}

// Tiled draws the objects of both layers; a level has one sprite list.
TEST_F(TiledTools, SecondSpriteLayerIsRefused) {
    QByteArray t = readFile(exportLevel(3));
    const qsizetype at = t.indexOf("<objectgroup id=\"3\" name=\"sprites\"");
    // 14 is the length of "</objectgroup>", which puts `end` just behind the layer: the copy takes
    // in the closing tag and is inserted after it.
    const qsizetype end = t.indexOf("</objectgroup>", at) + 14;
    QByteArray copy = t.mid(at, end - at);
    // The copy gets ids of its own: layer 3 becomes 9, and a 9 is put before each object id, so
    // object 2 turns into 92.
    copy.replace("<objectgroup id=\"3\"", "<objectgroup id=\"9\"");
    copy.replace("<object id=\"", "<object id=\"9");
    t.insert(end, "\n" + copy);
    writeFile(path("tiled/twice.tmx"), t);
    ASSERT_EQ(runTiled("tiled",
                       {"--export-map", "tmx", path("tiled/twice.tmx"), path("tiled/saved.tmx")}),
              QString());
    // The command is run directly because apply() expects exit code 0, and here the refusal is the
    // wanted result.
    const CliResult r = runCli({"apply", rom(), path("tiled/saved.tmx"), "-o", path("out.gb"),
                                "--config-dir", demo.configDir()});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains("layer 9 \"sprites\": a second object layer named \"sprites\""))
        << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(path("out.gb")));
}

// A template instance means what Tiled writes when it detaches it, in either
// format Tiled saves the map in.
TEST_F(TiledTools, TemplateInstancesReadAsTiledDetachesThem) {
    QByteArray tsx;
    // Fills `tsx` with the tileset taken out of the map, so it has to run before that file is
    // written.
    QByteArray t = te::withExternalTileset(readFile(exportLevel(3)), "sprites", tsx, "sprites.tsx");
    writeFile(path("tiled/sprites.tsx"), tsx);
    ASSERT_TRUE(QDir(path("tiled")).mkpath("templates"));
    // The template numbers its tiles by its own firstgid, so type 12 is gid 1 + 12 = 13 here. Its
    // tileset path starts from the templates folder, hence the "../".
    writeFile(path("tiled/templates/walker.tx"),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<template>\n"
              " <tileset firstgid=\"1\" source=\"../sprites.tsx\"/>\n"
              " <object name=\"walker\" gid=\"13\" width=\"32\" height=\"32\">\n"
              "  <properties><property name=\"type\" type=\"int\" value=\"12\"/></properties>\n"
              " </object>\n</template>\n");
    // Replaces the whole element, up to and including the 9 characters of "</object>". The
    // instance keeps only its id and position; name, gid, size and type now come from the
    // template.
    const qsizetype at = t.indexOf("<object id=\"2\"");
    t.replace(at, t.indexOf("</object>", at) + 9 - at,
              "<object id=\"2\" template=\"templates/walker.tx\" x=\"400\" y=\"704\"/>");
    writeFile(path("tiled/instances.tmx"), t);
    ASSERT_EQ(runTiled("tiled", {"--export-map", "json", path("tiled/instances.tmx"),
                                 path("tiled/instances.json")}),
              QString());
    // Makes sure that the JSON still refers to the template. Had Tiled resolved it while saving,
    // the JSON comparison below would not test instances.
    ASSERT_TRUE(readFile(path("tiled/instances.json")).contains("\"template\""));
    ASSERT_EQ(runTiled("tiled", {"--export-map", "tmx", "--detach-templates",
                                 path("tiled/instances.tmx"), path("tiled/detached.tmx")}),
              QString());
    // The reference map must hold no instance, or the comparisons below would set template reading
    // against itself.
    ASSERT_FALSE(readFile(path("tiled/detached.tmx")).contains("template="));

    const QByteArray detached = apply(path("tiled/detached.tmx"), "detached.gb");
    ASSERT_FALSE(detached.isEmpty());
    EXPECT_NE(detached, plainBuild());
    EXPECT_EQ(apply(path("tiled/instances.tmx"), "instances.gb"), detached);
    EXPECT_EQ(apply(path("tiled/instances.json"), "instances-json.gb"), detached);
}
