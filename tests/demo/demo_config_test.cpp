// The demo's config files and pictures as the editor reads them, and the
// writer that puts everything on disk.
#include "core/config.h"
#include "core/status_log.h"
#include "demo/demo.h"
#include "demo/demo_pieces.h"
#include "support/demo_fixture.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace demo;

namespace {

// A file that cannot be opened reads as empty, so comparing it with a filled one fails the test
// instead of stopping it.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The level tile position the level pipeline works out from [tiles]: a
// level's own key first, else its group's start plus 1536 per level before it.
int64_t levelTileAddress(Config& c, int n) {
    const QString own = c.getText("tiles", QString("level%1map").arg(n));
    // A level's own key wins outright; the groups are not looked at.
    if (!own.isEmpty()) return int64_t(c.getNumber("tiles", QString("level%1map").arg(n), 0));
    // Starting at -1 makes the first group begin at level 0. With ends 3 and 7, level 5 falls in
    // group 2, which begins at level 4, so its tiles are at 2map + 1536 * (5 - 4).
    int previousEnd = -1;
    for (int k = 1;; ++k) {
        const int e = c.getInt("tiles", QString("%1end").arg(k), 0);
        // This test has to come before the check for a missing end, which also reads as 0. A first
        // group that holds level 0 alone has the end 0 and is still found this way.
        if (n <= e)
            return int64_t(c.getNumber("tiles", QString("%1map").arg(k), -1)) +
                   1536 * (n - (previousEnd + 1));
        // No further group: the level is not covered by the config, and -1 cannot match a real
        // position.
        if (e == 0) return -1;
        previousEnd = e;
    }
}

class DemoConfigTest : public DemoTest {
protected:
    void SetUp() override {
        DemoTest::SetUp();
        config.setConfigDir(demo.configDir());
    }
    // The log must be declared before config, because members are built in this order and config
    // is handed the log at once.
    StatusLog log;
    Config config{log};
};

} // namespace

TEST_F(DemoConfigTest, FilesOnDisk) {
    for (const char* game : {"Tumbo 2", "Vargo"}) {
        // The bytes on disk are compared with a fresh build, so a write that drops or changes
        // anything shows up here.
        const Bytes rom = demo.romBytes(game);
        EXPECT_EQ(rom, QString(game) == "Vargo" ? buildVargoDemo().rom : buildTumboDemo().rom)
            << game;
    }
    // No autoload path: the editor starts with nothing open.
    EXPECT_EQ(config.getText("config", "rom", "none"), "none");
    EXPECT_TRUE(QFile::exists(demo.configFile("config.ini")));
}

TEST_F(DemoConfigTest, TumboConfigMatchesTheRom) {
    const DemoRom d = buildTumboDemo();
    config.setGameName("Tumbo 2");
    // Positions in the config count from 1 while the layout constants are offsets from 0, hence
    // the + 1 here and for the level tiles below.
    EXPECT_EQ(config.getInt("config", "headers", -1), layout::HeaderTable + 1);
    // Zones list every level once, with a name for each.
    const int zones = config.getInt("config", "zones", 0);
    EXPECT_GE(zones, 3);
    // One counter per level; the zones have to bring each to exactly 1, so both a forgotten level
    // (0) and one listed twice (2) fail.
    std::vector<int> seen(d.levels.size(), 0);
    for (int z = 1; z <= zones; ++z) {
        const QString sec = QString("zone%1").arg(z);
        EXPECT_NE(config.getText(sec, "name"), "");
        // Without a levels key the count is -1 and the list runs on until the first missing number
        // key.
        const int count = config.getInt(sec, "levels", -1);
        for (int j = 1; count == -1 || j <= count; ++j) {
            const int n = config.getInt(sec, QString("%1num").arg(j), -1);
            if (n == -1) break;
            // Both bounds are asserted, not just expected, because n indexes seen and d.levels
            // right after.
            ASSERT_GE(n, 0);
            ASSERT_LT(n, int(d.levels.size()));
            ++seen[size_t(n)];
            EXPECT_EQ(config.getText("maps", QString::number(n)), d.levels[size_t(n)].name);
        }
    }
    for (int s : seen)
        EXPECT_EQ(s, 1);
    for (int n = 0; n < int(d.levels.size()); ++n)
        EXPECT_EQ(levelTileAddress(config, n), d.levels[size_t(n)].tileOffset + 1) << n;
    for (const DemoBank& b : d.banks) {
        const int max = config.getInt("Max", QString("Bank%1").arg(b.bank), 0);
        // The limit must be the bank's real capacity, and the next check makes sure the shipped
        // maps already fit within it.
        EXPECT_EQ(max, b.capacity);
        EXPECT_GE(max, b.used);
    }
    // Sprite-sheet substitutions name cells of the sheet.
    for (const char* key : {"4-1", "4-2", "8-1", "12-1", "12-2"})
        EXPECT_NE(config.getText("sprites", key), "") << key;
}

TEST_F(DemoConfigTest, TileMapCatalogueIsReadable) {
    config.setGameName("Tumbo 2");
    const int total = config.getInt("overworld", "total", -1);
    // A wrong total ends the test here, before the loop reads entries that do not exist.
    ASSERT_EQ(total, int(tileMapCatalogue().size()));
    const int version = layout::TumboVersion;
    for (int n = 1; n <= total; ++n) {
        QString p = QString::number(n);
        // An entry whose mode is "version" keeps its real settings under a key with the ROM
        // version added: entry 3 is read again as "3-" plus the version number. The mode, map and
        // tiles then come from that key, but the name stays under the plain number.
        QString mode = config.getText("overworld", p + "mode", "0").toLower();
        if (mode == "version") {
            p += "-" + QString::number(version);
            mode = config.getText("overworld", p + "mode", "0").toLower();
        }
        const int64_t map = int64_t(config.getNumber("overworld", p + "map", 0));
        const int64_t tiles = int64_t(config.getNumber("overworld", p + "tiles", 0));
        // A missing key reads as 0, and positions start at 1, so this also proves the key is
        // there.
        EXPECT_GT(map, 0) << p.toStdString();
        // The 4096 bytes from the position on must lie inside the image.
        EXPECT_LE(map + 4096, layout::RomSize);
        EXPECT_GT(tiles, 0);
        EXPECT_LE(tiles + 4096, layout::RomSize);
        EXPECT_NE(config.getText("overworld", QString::number(n) + "name", "error"), "error");
    }
}

TEST_F(DemoConfigTest, VargoLevelsComeFromTheConfig) {
    const DemoRom d = buildVargoDemo();
    config.setGameName("Vargo");
    // If the key were missing, the default 22028 would come back and fail the check, so the config
    // has to say 0 or less itself.
    EXPECT_LE(config.getInt("config", "headers", 22028), 0) << "no header table";
    ASSERT_EQ(config.getInt("config", "levels", 43), int(d.levels.size()));
    for (int n = 0; n < int(d.levels.size()); ++n) {
        // The value is a pair, bank then sub bank, such as "5,2". The default "0,0" has two parts
        // as well, so the size check catches a badly written value, while a missing key shows up
        // in the comparisons that follow.
        const QStringList bank = config.getText("maps", QString("%1bank").arg(n), "0,0").split(',');
        ASSERT_EQ(bank.size(), 2);
        EXPECT_EQ(bank[0].toInt(), d.levels[size_t(n)].bank);
        EXPECT_EQ(bank[1].toInt(), d.levels[size_t(n)].sub);
    }
    EXPECT_EQ(levelTileAddress(config, 0), layout::VargoLevelTiles + 1);
    EXPECT_GE(config.getInt("config", "zones", 0), 1);
    for (const DemoBank& b : d.banks)
        EXPECT_GE(config.getInt("Max", QString("Bank%1").arg(b.bank), 0), b.used);
}

TEST_F(DemoConfigTest, PicturesNamedByTheConfig) {
    struct Case {
        const char* game;
        const char* key;
        QSize size;
    } cases[] = {{"Tumbo 2", "blocks", {320, 128}},
                 {"Tumbo 2", "sprites", {512, 512}},
                 {"Vargo", "blocks", {320, 128}}};
    for (const Case& c : cases) {
        config.setGameName(c.game);
        const QString name = config.getText("config", c.key);
        // A picture that is missing or cannot be decoded gives a null image of size 0 x 0, so the
        // size check covers that case too.
        QImage img(config.pathInConfig(name));
        EXPECT_EQ(img.size(), c.size) << c.game << " " << c.key << " " << name.toStdString();
    }
}

TEST(DemoPictures, SpecialBlocksLayout) {
    const QImage img = drawSpecialBlocks();
    ASSERT_EQ(img.size(), QSize(320, 128));
    // Pure green means "nothing drawn here" in this picture; the helpers below test against it.
    const QRgb green = qRgb(0, 255, 0);
    auto clearRegion = [&](int x, int y, int w, int h) {
        for (int j = y; j < y + h; ++j)
            for (int i = x; i < x + w; ++i)
                if (img.pixel(i, j) != green) return false;
        return true;
    };
    // The left 256 pixels hold 16 blocks per row, each 16 x 16: block 37 is column 5 of row 2, so
    // its corner is (80, 32).
    auto at = [](int b) { return QPoint(16 * (b % 16), 16 * (b / 16)); };
    // Right of the blocks each one has a single pixel column for its colours, read 4 pixels below
    // the top of its row. For block 37 that is the pixel (261, 36).
    auto key = [&](int b) { return img.pixel(256 + b % 16, 16 * (b / 16) + 4); };
    // Sky is made of one-colour tiles too: its overlay must leave it alone.
    EXPECT_TRUE(clearRegion(at(Block::Sky).x(), at(Block::Sky).y(), 16, 16));
    for (int b : {Block::HiddenCoin, Block::HiddenLife, Block::HiddenDark, Block::HiddenSwitch})
        EXPECT_FALSE(clearRegion(at(b).x(), at(b).y(), 16, 16)) << "hidden block " << b;
    EXPECT_EQ(key(Block::Spikes), qRgb(255, 0, 0));
    EXPECT_EQ(key(Block::Water), qRgb(0, 0, 255)) << "water is coloured, not overlaid";
    EXPECT_EQ(key(Block::Sky), green);
    // Shade colours of a coloured block; pure green would mean "keep".
    EXPECT_NE(img.pixel(256 + Block::Water % 16, 16 * (Block::Water / 16) + 2), green);
    // The four border marks are stacked at x = 272, one per 16 pixels of height, and the four path
    // marks sit side by side from x = 288 to 319 in the top 8 rows.
    for (int j = 0; j < 4; ++j) {
        EXPECT_FALSE(clearRegion(272, 16 * j, 16, 16)) << "border mark " << j;
        EXPECT_FALSE(clearRegion(288 + 8 * j, 0, 8, 8)) << "path mark " << j;
        // The inner 6 x 6 pixels are tested on their own, so a mark that is only a frame around
        // its edge does not pass.
        EXPECT_FALSE(clearRegion(288 + 8 * j + 1, 1, 6, 6)) << "path mark " << j;
    }
}

TEST(DemoPictures, SpriteSheetHasEveryType) {
    const QImage img = drawSpriteSheet();
    ASSERT_EQ(img.size(), QSize(512, 512));
    for (int cell = 0; cell < 256; ++cell) {
        const int x = 32 * (cell % 16), y = 32 * (cell / 16);
        // White is the empty colour. Both loops stop at the first pixel of another colour, since
        // one is enough to count the cell as drawn.
        bool drawn = false;
        for (int j = 0; j < 32 && !drawn; ++j)
            for (int i = 0; i < 32 && !drawn; ++i)
                drawn = img.pixel(x + i, y + j) != qRgb(255, 255, 255);
        EXPECT_TRUE(drawn) << "cell " << cell;
    }
}

TEST(DemoWriter, FailsCleanlyWhereItCannotWrite) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A plain file stands where writeDemo needs a folder, which makes the write fail whatever
    // rights the user has.
    QFile blocker(dir.filePath("file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QString error;
    EXPECT_FALSE(writeDemo(dir.filePath("file"), &error));
    EXPECT_FALSE(error.isEmpty());
    // A config folder that is a file: nothing half-written is left beside it.
    QDir(dir.path()).mkpath("root/demo");
    // The demo folder exists and only the name "config" is taken by a file, so this failure comes
    // from a different step than the first one.
    QFile cfg(dir.filePath("root/config"));
    ASSERT_TRUE(cfg.open(QIODevice::WriteOnly));
    cfg.close();
    // Emptied so that the text checked below can only come from the second call.
    error.clear();
    EXPECT_FALSE(writeDemo(dir.filePath("root"), &error));
    EXPECT_TRUE(error.contains("config")) << error.toStdString();
}

TEST(DemoWriter, RewritesAnExistingDemoIdentically) {
    DemoFolder first;
    ASSERT_TRUE(first.ok());
    // The first folder is written over once more while the second is left as it was made; equal
    // contents mean a rewrite leaves nothing old behind and adds nothing.
    ASSERT_TRUE(writeDemo(first.path()));
    DemoFolder second;
    ASSERT_TRUE(second.ok());
    const QStringList names = QDir(first.configDir()).entryList(QDir::Files);
    EXPECT_EQ(names.size(), 5);
    for (const QString& n : names)
        EXPECT_EQ(readAll(first.configFile(n)), readAll(second.configFile(n))) << n.toStdString();
}

TEST(DemoCli, MakeDemoWritesTheSameFiles) {
    const QByteArray cli = qgetenv("QUORVEL_CLI");
    // The program's path comes from the environment, so a run without it counts as skipped and not
    // as failed.
    if (cli.isEmpty()) GTEST_SKIP() << "QUORVEL_CLI names the command-line program";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QProcess p;
    p.start(QString::fromLocal8Bit(cli), {"make-demo", dir.path()});
    // Also false when the program could not be started at all, so a wrong path ends the test here.
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    DemoFolder ref;
    ASSERT_TRUE(ref.ok());
    for (const char* f : {"demo/Tumbo2-demo.gb", "demo/Vargo-demo.gb", "config/Tumbo 2.ini",
                          "config/Vargo.ini", "config/config.ini"})
        EXPECT_EQ(readAll(dir.filePath(f)), readAll(ref.path() + "/" + f)) << f;

    // Exit code 2 answers a wrong number of arguments and 1 a write that failed. The last case
    // relies on the successful run above: it names the ROM file written there as the target
    // folder.
    struct Case {
        QStringList args;
        int exit;
    } cases[] = {{{"make-demo"}, 2},
                 {{"make-demo", "a", "b"}, 2},
                 {{"make-demo", dir.filePath("demo/Tumbo2-demo.gb")}, 1}};
    for (const Case& c : cases) {
        p.start(QString::fromLocal8Bit(cli), c.args);
        ASSERT_TRUE(p.waitForFinished(30000));
        EXPECT_EQ(p.exitCode(), c.exit) << c.args.join(' ').toStdString();
        EXPECT_FALSE(p.readAllStandardError().isEmpty());
    }
}
