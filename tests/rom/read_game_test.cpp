/*
 * Reads small ROM images built in memory through readGame, with a config folder and a log but no
 * editor, and checks the game or the error that comes back. A Reader holds the folder, log and
 * configuration; a test shapes an image with RomBuilder, has the Reader write it to disk and read
 * it, then looks at both the result and the log records. The log matters as much as the result,
 * since warnings and errors are told apart by record level there. One test hands the game it read
 * on to a Document, to drive a LevelChooser.
 */
#include "core/config.h"
#include "doc/document.h"
#include "level/level_chooser.h"
#include "rom/read_game.h"
#include "rom_fixture.h"

using namespace romtest;

namespace {

// A config folder and a log, as readGame needs them, with no editor around.
struct Reader {
    Workspace ws;
    StatusLog log;
    // Built from log, so log has to stay declared above it.
    Config config{log};

    // The game file is written before config is pointed at the folder, so it is there whenever the
    // folder is read.
    explicit Reader(const char* tumboConfig = tumboIni()) {
        ws.writeConfig("Tumbo 2.ini", tumboConfig);
        config.setConfigDir(ws.configDir());
    }
    Result<GameRead, GameReadError> read(const Bytes& rom) {
        return readGame(ws.writeRom(rom), config, log);
    }
    // Texts of the records at minLevel or above: 3 takes in the warnings and also the errors, 4
    // the errors.
    QStringList lines(int minLevel) const {
        QStringList out;
        for (const LogRecord& r : log.records())
            if (r.level >= minLevel) out << r.text;
        return out;
    }
};

} // namespace

// The fixture's image ends at 0x40000, below the credits at 0x696CE, so it is enlarged first; the
// levels already in it stay where they are.
TEST(ReadGame, GivesTheGameAndItsCredits) {
    Reader r;
    RomBuilder b = tumboRom();
    b.rom.resize(0x80000);
    b.fill(0x696CE, 1797, 0x42);
    auto read = r.read(b.rom);
    ASSERT_TRUE(read.ok()) << read.error().logText().toStdString();
    const Game& g = read.value().game;
    EXPECT_EQ(g.Game_Name, "Tumbo 2");
    EXPECT_EQ(g.romPath, r.ws.path("game.gb"));
    ASSERT_EQ(g.Levels.size(), 4u);
    // The 0xFF in the middle is sprite data. The list ends at the 0xFF that follows 0x07; stopping
    // at the first one would leave a single byte.
    EXPECT_EQ(g.Levels[2].Sprite_Data, (Bytes{0x12, 0xFF, 0x07}));
    EXPECT_EQ(g.Levels[0].Border_Data.size(), 48u);
    EXPECT_EQ(read.value().creditsBlock, Bytes(1797, 0x42));
    EXPECT_TRUE(r.lines(2).contains("Loaded ROM: TUMBO 2 - Totally supported"));
    EXPECT_TRUE(r.lines(4).isEmpty());
}

// The read returns the error that stopped it and leaves reporting it to the
// caller; it says how far it got and which game the file was by then.
TEST(ReadGame, FailuresSayHowFarTheReadGot) {
    // gameName is the cartridge title until the game is recognised, then the configured name:
    // "TUMBO 2" becomes "Tumbo 2". An image of 0x14C bytes ends just before the version byte, yet
    // its title can be read. The trailing space in "TUMBO 2 " counts, so that title matches no
    // game.
    struct Case {
        const char* name;
        Bytes rom; // empty: no file at all
        ReadStage reached;
        bool unsupported;
        const char* gameName;
        const char* logText; // part of it
    } cases[] = {
        {"no file", {}, ReadStage::Started, false, "", "File not found"},
        {"no version byte", RomBuilder(0x14C).title("TUMBO 2").rom, ReadStage::Started, false,
         "TUMBO 2", "Version byte at 0x14C"},
        {"unsupported title", RomBuilder(0x200).title("TUMBO 2 ").rom, ReadStage::Cartridge, true,
         "TUMBO 2 ", "ROM not supported: 'TUMBO 2 '"},
        {"sprite table without an end",
         [] {
             // The image stops right after the ten 0x11 bytes, so the sprite list runs to the end
             // of the ROM without meeting 0xFF.
             RomBuilder b(0xE077 + 10);
             b.title("TUMBO 2").headers({{0, 0, 0}}).fill(0xE077, 10, 0x11);
             return b.rom;
         }(),
         ReadStage::Recognised, false, "Tumbo 2",
         "[9] Caught in: 'Loading ROM' More info: 'Tumbo 2'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Reader r;
        auto read =
            c.rom.empty() ? readGame(r.ws.path("missing.gb"), r.config, r.log) : r.read(c.rom);
        ASSERT_FALSE(read.ok());
        const GameReadError& e = read.error();
        EXPECT_EQ(e.reached, c.reached);
        EXPECT_EQ(e.unsupported, c.unsupported);
        EXPECT_EQ(e.gameName, c.gameName);
        EXPECT_TRUE(e.logText().contains(c.logText)) << e.logText().toStdString();
        // Here the whole text has to match, not just a part.
        if (c.unsupported) {
            EXPECT_EQ(e.logText(), c.logText);
        }
        EXPECT_TRUE(r.lines(4).isEmpty()) << r.lines(4).join("\n").toStdString();
    }
}

TEST(ReadGame, FailureKeepsWhatWasReadBeforeIt) {
    Reader r;
    RomBuilder b(0xE077 + 10);
    b.title("TUMBO 2").version(1).headers({{0, 0, 0}}).fill(0xE077, 10, 0x11);
    auto read = r.read(b.rom);
    ASSERT_FALSE(read.ok());
    // Refers into the error held by read, which must outlive it.
    const Game& g = read.error().partial.game;
    EXPECT_EQ(g.title, "TUMBO 2");
    EXPECT_EQ(g.Rom_Version, 1);
    // The "headers" value as the game file gives it; record 0 itself lies one lower, at 0x560B
    // (22027).
    EXPECT_EQ(g.Header_Table, 22028);
    EXPECT_EQ(g.Levels[0].Map_Bank, 0);
}

// The chooser works on a document and the configuration alone: a chosen
// entry is announced, not loaded.
TEST(LevelChooser, AnnouncesTheChosenLevel) {
    // There is no 2num, and 3num=40 is what entry 2 picks below: entries follow the keys present,
    // not their numbers.
    Reader r("[config]\nheaders=22028\nzones=1\n[zone1]\nlevels=3\n1num=2\n3num=40\n");
    Document doc;
    auto read = r.read(tumboRom().rom);
    ASSERT_TRUE(read.ok());
    doc.game = std::move(read.value().game);
    LevelChooser chooser(doc, r.config);
    QList<int> chosen;
    QList<bool> locked;
    // The lock is sampled inside the signal because it holds only during the announcement; by the
    // time chooseLevelEntry returns it is off again.
    QObject::connect(&chooser, &LevelChooser::levelChosen, [&](int level) {
        chosen << level;
        locked << chooser.lists.levelListLocked;
    });
    chooser.fillZones();
    chooser.chooseLevelEntry(1); // a submap
    chooser.chooseLevelEntry(2); // level 40 is not in the table: refused
    // A refused entry is announced too, as -1.
    EXPECT_EQ(chosen, QList<int>({2, -1}));
    EXPECT_EQ(locked, QList<bool>({true, true}));
    EXPECT_FALSE(chooser.lists.levelListLocked);
    QStringList errors;
    // The chooser reports to the document's log, not to the Reader's.
    for (const LogRecord& rec : doc.log.records())
        if (rec.level == 4) errors << rec.text;
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains("Level 40")) << errors[0].toStdString();
    EXPECT_TRUE(errors[0].contains("Caught in: 'Combo2'"));
}

// Sprite names come from the game file; a line that names no type, a type
// named by two lines, or an empty name is warned about with its file and key,
// and the rest stand.
TEST(ReadGame, ReadsSpriteNamesAndWarnsOfBadLines) {
    // 5 and 0x05 are the same type, so neither name stands and both lines are warned about. With
    // 128, x and the empty 9 that makes five warnings.
    const QByteArray ini = QByteArray(tumboIni()) +
                           "\n[Sprite Names]\n5=Spiky\n0x2A=Bat\n0x7F=Last\n128=Past the end\n"
                           "x=Not a number\n0x05=Again\n9=\n";
    Reader r(ini.constData());
    auto read = r.read(tumboRom().rom);
    ASSERT_TRUE(read.ok()) << read.error().logText().toStdString();
    const SpriteNames& names = read.value().game.spriteNames;
    struct Case {
        int type;
        const char* name;
        const char* label;
    } cases[] = {{5, "", "0x05"}, {42, "Bat", "0x2A Bat"}, {127, "Last", "0x7F Last"},
                 {9, "", "0x09"}, {0, "", "0x00"},         {128, "", "0x80"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(names.name(c.type), c.name);
        EXPECT_EQ(names.label(c.type), c.label);
    }
    EXPECT_EQ(names.nameOrNumber(9), "Type 0x09");
    const QStringList warnings = r.lines(3).filter("[Sprite Names]");
    EXPECT_EQ(warnings.size(), 5) << warnings.join("\n").toStdString();
    // The key is matched right behind the section name, so "5:" does not also find the warning for
    // "0x05:".
    for (const char* key : {"128:", "x:", "0x05:", "5:", "9:"})
        EXPECT_EQ(warnings.filter(QString("Tumbo 2.ini [Sprite Names] ") + key).size(), 1) << key;
}

// A missing section is no mistake: no names, and no warning either.
TEST(ReadGame, AGameFileWithoutSpriteNamesNamesNone) {
    Reader r;
    auto read = r.read(tumboRom().rom);
    ASSERT_TRUE(read.ok());
    EXPECT_TRUE(read.value().game.spriteNames.empty());
    EXPECT_TRUE(r.lines(3).filter("Sprite Names").isEmpty());
}
