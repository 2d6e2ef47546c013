// The exported game in the real Tiled (Debian's `tiled` package): every map
// re-saved by Tiled, drawn by its rasterizer, and edited by a script running
// inside Tiled itself. Skipped where Tiled is not installed.
#include "doc/document.h"
#include "patchfile/tiled_project.h"
#include "patchfile/tmx_format.h"
#include "support/cli_run.h"
#include "support/demo_fixture.h"
#include "support/tiled_edit.h"
#include "workspace/editor.h"

#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <gtest/gtest.h>
#include <set>
#include <tuple>

namespace te = tiled_edit;

namespace {

using te::readFile;

// Checks that a game exported as Tiled maps survives a trip through the real Tiled programs. A
// fixture exports a demo ROM with the command-line tool, Tiled converts, draws or edits the maps
// as a separate process, and the result is compared with a plain build, the tool's own rendering
// or the levels held by an editor. Helpers that can fail return the reason as text and an empty
// string on success, so tests compare with QString(). Tiled's processes start from the environment
// made here, which needs no display.
QProcessEnvironment headless() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    return env;
}

// Runs one of Tiled's programs; its stderr on failure.
QString runTiled(const QString& program, const QStringList& args) {
    QProcess p;
    p.setProcessEnvironment(headless());
    p.start(QStandardPaths::findExecutable(program), args);
    // waitForFinished also returns false when the program never started, so a failed start is
    // reported here as well as a run longer than two minutes.
    if (!p.waitForFinished(120000)) return program + " did not finish";
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return program + " failed: " + QString::fromLocal8Bit(p.readAllStandardError());
    return {};
}

QString imageDifference(const QImage& theirs, const QImage& ours) {
    if (theirs.size() != ours.size()) return "the sizes differ";
    // Both become RGB32, which has no alpha, so pixels differ only by colour and not by how each
    // PNG stored them.
    const QImage a = theirs.convertToFormat(QImage::Format_RGB32);
    const QImage b = ours.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) return QString("(%1, %2) differs").arg(x).arg(y);
    return {};
}

using Sprite = std::tuple<int, int, int>; // h, v, type
// A multiset ignores the order of the records but still counts duplicates, so two identical
// sprites are not taken for one.
std::multiset<Sprite> spritesOf(const Bytes& data) {
    std::multiset<Sprite> out;
    for (const TmxSprite& s : decodeSpriteRecords(data))
        out.insert({s.h, s.v, s.type});
    return out;
}

class TiledProjectTools : public ::testing::Test {
protected:
    void SetUp() override {
        if (QStandardPaths::findExecutable("tiled").isEmpty() ||
            QStandardPaths::findExecutable("tmxrasterizer").isEmpty())
            GTEST_SKIP() << "Tiled is not installed (Debian package tiled)";
        ASSERT_TRUE(demo.error().isEmpty()) << demo.error().toStdString();
    }
    QString path(const QString& name) const { return demo.path() + "/" + name; }
    QString rom() const { return demo.romPath("Tumbo 2"); }
    QString exportGame() {
        const CliResult r =
            runCli({"export-tiled", rom(), "-o", path("tiled"), "--config-dir", demo.configDir()});
        EXPECT_EQ(r.code, 0) << r.err.toStdString();
        return path("tiled");
    }
    QByteArray build(const QStringList& imports, const QString& out) {
        QStringList args{"build", rom(), "-o", path(out), "--config-dir", demo.configDir()};
        for (const QString& i : imports)
            args << "--import-tiled" << i;
        const CliResult r = runCli(args);
        EXPECT_EQ(r.code, 0) << r.err.toStdString();
        return readFile(path(out));
    }
    QStringList maps(const QString& dir, const QString& pattern = "level-*.tmx") const {
        QStringList out;
        for (const QString& m : QDir(dir).entryList({pattern}, QDir::Files, QDir::Name))
            out << dir + "/" + m;
        return out;
    }

    // gtest makes a new fixture for each test, so every test has its own demo folder and may
    // overwrite the exported maps.
    DemoFolder demo;
};

} // namespace

// Each map saved by Tiled as JSON and back as TMX, and each map of the JSON
// export saved by Tiled as TMX: every build is the plain one.
TEST_F(TiledProjectTools, MapsResavedByTiledBuildThePlainRom) {
    const QString dir = exportGame();
    const QByteArray plain = build({}, "plain.gb");
    // Without this, two failed builds that both read back empty would compare as equal.
    ASSERT_FALSE(plain.isEmpty());
    for (const QString& tmx : maps(dir)) {
        const QString json = QString(tmx).replace(".tmx", ".tmj");
        ASSERT_EQ(runTiled("tiled", {"--export-map", "json", tmx, json}), QString());
        // Overwrites the exported map, so the folder import below reads what Tiled wrote and not
        // the export.
        ASSERT_EQ(runTiled("tiled", {"--export-map", "tmx", json, tmx}), QString());
    }
    EXPECT_EQ(build({dir}, "resaved-tmx.gb"), plain);
    EXPECT_EQ(build(maps(dir, "level-*.tmj"), "resaved-json.gb"), plain);

    // Our own JSON export as Tiled reads it.
    const QString json = path("json");
    const CliResult r = runCli(
        {"export-tiled", rom(), "-o", json, "--format", "json", "--config-dir", demo.configDir()});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    for (const QString& tmj : maps(json, "level-*.tmj"))
        ASSERT_EQ(
            runTiled("tiled", {"--export-map", "tmx", tmj, QString(tmj).replace(".tmj", ".tmx")}),
            QString());
    EXPECT_EQ(build(maps(json), "from-json.gb"), plain);
}

TEST_F(TiledProjectTools, RasterizerDrawsEveryLevelAsRenderDoes) {
    const QString dir = exportGame();
    for (const QString& tmx : maps(dir)) {
        // baseName gives "level-3"; dropping the six characters of "level-" leaves "3" for
        // --level.
        const QString level = QFileInfo(tmx).baseName().mid(6);
        ASSERT_EQ(runTiled("tmxrasterizer", {tmx, path("tiled.png")}), QString());
        const CliResult r = runCli({"render", rom(), "--level", level, "--no-borders", "-o",
                                    path("ours.png"), "--config-dir", demo.configDir()});
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
        EXPECT_EQ(imageDifference(QImage(path("tiled.png")), QImage(path("ours.png"))), QString())
            << "level " << level.toStdString();
    }
}

// A script inside Tiled opens level 3, paints one block, gives its first
// sprite another type by the enum's name and moves it, saves, and says so.
// Exactly those edits arrive; every other level stays as it was.
TEST_F(TiledProjectTools, EditsMadeByTiledItselfArrive) {
    const QString dir = exportGame();
    std::unique_ptr<Editor> e = demo.makeEditor();
    e->writeAutoload = false;
    e->Open_ROM(rom());
    e->Load_All_Levels();
    e->Load_Level(1, 1);
    const int newType = 12;
    const QString typeName = e->game.spriteNames.nameOrNumber(newType);
    const QString marker = path("tiled-done.txt");

    // The multi-argument arg() fills %1 to %3 in one pass, so a percent sign inside a path is not
    // taken for a placeholder. The script finds the type number by looking up the name in the
    // exported enum, so the enum's order must match the game's numbers for the result to be 12
    // again.
    const QString script = QString(R"(
const marker = new TextFile("%1", TextFile.WriteOnly);
try {
    const pf = new TextFile("%2/game.tiled-project", TextFile.ReadOnly);
    const project = JSON.parse(pf.readAll());
    pf.close();
    const types = project.propertyTypes.find(t => t.name === "SpriteType").values;
    const map = tiled.open("%2/level-3.tmx");
    const blocks = map.layers.find(l => l.name === "blocks");
    const edit = blocks.edit();
    edit.setTile(5, 10, map.tilesets[0].tile(7));
    edit.apply();
    const sprite = map.layers.find(l => l.name === "sprites").objects[0];
    const type = types.indexOf("%3");
    sprite.tile = map.tilesets[1].tile(type);
    sprite.setProperty("type", type);
    sprite.x += 16;
    const error = tiled.mapFormatForFile(map.fileName).write(map, map.fileName);
    marker.writeLine(error ? "error " + error : "done");
} catch (e) {
    marker.writeLine("error " + e);
}
marker.commit();
)")
                               .arg(marker, dir, typeName);
    // A home of its own lets Tiled load the script from the extensions folder at startup and
    // leaves the user's settings alone. XDG_CONFIG_HOME is set below as well, since an inherited
    // value would take precedence over HOME.
    const QString home = path("home");
    ASSERT_TRUE(QDir().mkpath(home + "/.config/tiled/extensions"));
    ASSERT_TRUE(te::writeFile(home + "/.config/tiled/extensions/edit.js", script.toUtf8()));

    QProcess tiled;
    QProcessEnvironment env = headless();
    env.insert("HOME", home);
    env.insert("XDG_CONFIG_HOME", home + "/.config");
    tiled.setProcessEnvironment(env);
    tiled.start(QStandardPaths::findExecutable("tiled"), {"--new-instance"});
    QElapsedTimer clock;
    clock.start();
    // The script commits the marker after writing the map, so a marker with text means the script
    // is through. After 60 seconds the loop gives up and the check of the marker's text fails.
    while (readFile(marker).isEmpty() && clock.elapsed() < 60000)
        QThread::msleep(100);
    tiled.kill(); // the script has saved; Tiled itself need not stay
    tiled.waitForFinished();
    ASSERT_EQ(readFile(marker).trimmed(), "done") << readFile(marker).toStdString();

    const std::vector<Level_Info> before = e->game.Levels;
    ASSERT_TRUE(e->tiledProject.importFiles({dir}));
    for (size_t n = 0; n < before.size(); ++n) {
        const Level_Info& now = e->game.Levels[n];
        // Borders are checked before level 3 is skipped, because the script leaves them alone
        // there too.
        EXPECT_EQ(now.Border_Data, before[n].Border_Data) << n;
        if (n == 3) continue;
        EXPECT_EQ(now.Map_Data, before[n].Map_Data) << n;
        EXPECT_EQ(now.Sprite_Data, before[n].Sprite_Data) << n;
    }
    Bytes map = before[3].Map_Data;
    // A map row is 256 blocks wide, so column 5 of row 10 is byte 10 * 256 + 5 = 2565, the cell
    // the script set to tile 7.
    map[10 * 256 + 5] = 7;
    EXPECT_EQ(e->game.Levels[3].Map_Data, map);
    const TmxSprite first = decodeSpriteRecords(before[3].Sprite_Data).front();
    std::multiset<Sprite> sprites = spritesOf(before[3].Sprite_Data);
    // Erasing through the iterator removes one sprite; erasing by value would remove every
    // identical one.
    sprites.erase(sprites.find(Sprite{first.h, first.v, first.type}));
    // The script moved the sprite by 16 pixels and h counts steps of 8, hence + 2.
    sprites.insert(Sprite{first.h + 2, first.v, newType});
    EXPECT_EQ(spritesOf(e->game.Levels[3].Sprite_Data), sprites);
}
