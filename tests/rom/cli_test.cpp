/*
 * Runs the command line program on small made-up ROMs and checks its exit status, its two output
 * streams and the files it leaves. Most tests build a CliWorkspace, which writes the config files
 * and a ROM, and pass their arguments through withConfig so that the program reads that config.
 * Status 1 stands for work that failed or was refused, and 2 for arguments that do not fit the
 * command's usage. Refusal tests also check that no output appeared and, where an input could be
 * overwritten, that it kept its bytes.
 */
#include "core/ini_file.h"
#include "rom_fixture.h"

#include "support/cli_run.h"
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace romtest;

namespace {

CliResult cli(const QStringList& args) {
    return runCli(args);
}

// A file that cannot be opened reads as empty, just like an empty one, so tests that care about
// the difference check exists() as well.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct CliWorkspace {
    Workspace ws;
    QString rom;
    CliWorkspace() {
        ws.writeConfig("Tumbo 2.ini", tumboIni());
        // The rom entry names a file no test creates; it is there so that a failed load can be
        // shown to leave the entry alone.
        ws.writeConfig("config.ini", "[config]\nrom=/keep.gb\n");
        rom = ws.writeRom(tumboRom().rom);
    }
    // args is taken by value, so the two extra arguments go onto a copy and a case table can be
    // passed through unchanged. They come last, after whatever the test gave.
    QStringList withConfig(QStringList args) const {
        return args << "--config-dir" << ws.configDir();
    }
};

} // namespace

TEST(CliInfo, DescribesTheCatalogue) {
    CliWorkspace w;
    const CliResult r = cli(w.withConfig({"info", w.rom}));
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QJsonObject o = QJsonDocument::fromJson(r.out).object();
    EXPECT_EQ(o["title"].toString(), "TUMBO 2");
    EXPECT_EQ(o["game"].toString(), "Tumbo 2");
    EXPECT_EQ(o["version_byte"].toInt(), 1);
    EXPECT_EQ(o["version"].toInt(), 1);
    EXPECT_EQ(o["header_table"].toInt(), 22028);

    // The table's end entry is not a level: three levels, 0 to 2.
    const QJsonArray levels = o["levels"].toArray();
    ASSERT_EQ(levels.size(), 3);
    const QJsonObject l1 = levels[1].toObject();
    EXPECT_EQ(l1["index"].toInt(), 1);
    EXPECT_EQ(l1["map_bank"].toInt(), 9);
    EXPECT_EQ(l1["sub_bank"].toInt(), 1);
    EXPECT_EQ(l1["block_index"].toInt(), 1);
    // Bank 9 starts at 9 * 0x4000 = 147456, as banks are 16 KiB. Adding 0x500 and 96 puts this
    // level's map at 148832.
    EXPECT_EQ(l1["map_offset"].toInteger(), 9 * 0x4000 + 0x500 + 96);
    EXPECT_EQ(l1["compressed_size"].toInt(), 96);
    for (const QJsonValue& l : levels)
        EXPECT_GE(l.toObject()["map_bank"].toInt(), 0) << l.toObject()["index"].toInt();

    const QJsonArray banks = o["banks"].toArray();
    ASSERT_EQ(banks.size(), 2);
    EXPECT_EQ(banks[0].toObject()["bank"].toInt(), 9);
    EXPECT_EQ(banks[0].toObject()["max_sub"].toInt(), 1);
    // Levels 0 and 1 share bank 9, which is why its highest sub-bank is 1: level 1 has sub_bank 1
    // above.
    EXPECT_EQ(banks[0].toObject()["levels"].toArray(), QJsonArray({0, 1}));

    const QJsonArray zones = o["zones"].toArray();
    ASSERT_EQ(zones.size(), 2);
    EXPECT_EQ(zones[0].toObject()["name"].toString(), "Tree");
    const QJsonArray entries = zones[0].toObject()["entries"].toArray();
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0].toObject()["text"].toString(), "Start - 0");
    EXPECT_EQ(entries[1].toObject()["level"].toInt(), 1);

    // The message is searched for by its text, since other records may stand before or after it.
    // The flag makes the test fail when the message is absent, as the checks inside the loop would
    // then never run.
    bool loaded = false;
    for (const QJsonValue& v : o["log"].toArray()) {
        const QJsonObject rec = v.toObject();
        if (rec["text"].toString() == "Loaded ROM: TUMBO 2 - Totally supported") {
            loaded = true;
            EXPECT_EQ(rec["kind"].toString(), "s");
            EXPECT_EQ(rec["level"].toInt(), 2);
        }
    }
    EXPECT_TRUE(loaded);
}

TEST(CliInfo, FailedLoadExitsWithTheLogError) {
    CliWorkspace w;
    // A Game Boy cartridge has its title at 0x134, and these 256 bytes end before that.
    const QString bad = w.ws.writeRom(Bytes(0x100), "bad.gb");
    const CliResult r = cli(w.withConfig({"info", bad}));
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.out.isEmpty());
    EXPECT_TRUE(r.err.contains("too short for a cartridge title")) << r.err.toStdString();
    // The command line never clears the window's autoload path.
    EXPECT_EQ(IniFile::load(QDir(w.ws.configDir()).filePath("config.ini")).value("config", "rom"),
              "/keep.gb");
    // A ROM that is named but missing is a failure of the work, status 1; naming no ROM at all is
    // a usage error, status 2.
    EXPECT_EQ(cli(w.withConfig({"info", w.ws.path("missing.gb")})).code, 1);
    EXPECT_EQ(cli({"info"}).code, 2);
}

// Errors the read logged on its way are printed before the one that stopped it.
TEST(CliInfo, ErrorsBeforeTheFailureComeFirst) {
    CliWorkspace w;
    // A header table that runs off the end of the ROM, which is too short for the sprite table.
    RomBuilder b(HeaderBase + 20 * 4 + 8);
    b.title("TUMBO 2");
    // Fills entries 0 to 3, bytes 0 to 79 of the table. Of the 20 bytes a fifth entry needs, the
    // ROM has only 8 left, so reading the table runs off the end.
    for (int n = 0; n < 4; ++n) {
        b.rom[HeaderBase + 20 * n + 13] = 9;
        b.rom[HeaderBase + 20 * n + 10] = uint8_t(n);
    }
    const CliResult r = cli(w.withConfig({"info", w.ws.writeRom(b.rom, "cut.gb")}));
    EXPECT_EQ(r.code, 1);
    const QStringList lines = QString::fromUtf8(r.err).split('\n', Qt::SkipEmptyParts);
    // Exactly two lines are expected: the table error, which did not stop the load, and then the
    // sprite table error, which did.
    ASSERT_EQ(lines.size(), 2) << r.err.toStdString();
    EXPECT_TRUE(lines[0].startsWith("quorvel-cli: *ERROR* - ")) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].endsWith("Caught in: 'Load_Headers'")) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].startsWith("quorvel-cli: *ERROR* - Sprite table"))
        << lines[1].toStdString();
    EXPECT_TRUE(lines[1].endsWith("Caught in: 'Loading ROM' More info: 'Tumbo 2'"))
        << lines[1].toStdString();
}

TEST(CliMap, WritesTheLevelMap) {
    CliWorkspace w;
    const QString out = w.ws.path("map.bin");
    CliResult r = cli(w.withConfig({"map", w.rom, "--level", "1", "-o", out}));
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    // In this ROM the map of level n is filled with block n + 1: level 1 holds 0x3000 bytes of 2,
    // and level 2, read next, holds 3.
    EXPECT_EQ(readAll(out), QByteArray(0x3000, 2));
    // Writes to the same file again, so the shorter packed map must replace the 0x3000 bytes of
    // the first run entirely. With --compressed the packed bytes come out as they are.
    r = cli(w.withConfig({"map", w.rom, "--level", "2", "-o", out, "--compressed"}));
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(toBytes(readAll(out)), RomBuilder::flatMap(3));
}

TEST(CliMap, Refusals) {
    CliWorkspace w;
    const QByteArray romBefore = readAll(w.rom);
    // The code tells the two kinds of refusal apart. A level that is a number but not in the ROM
    // gives 1, even -1, which is taken as the value of --level and not as an option; a level that
    // is missing or no number gives 2.
    struct Case {
        const char* name;
        QStringList args;
        int code;
        const char* err;
    } cases[] = {
        {"output is the ROM", {"map", w.rom, "--level", "0", "-o", w.rom}, 1, "refusing"},
        {"end entry", {"map", w.rom, "--level", "3", "-o", w.ws.path("x")}, 1, "(0 to 2;"},
        {"negative level", {"map", w.rom, "--level", "-1", "-o", w.ws.path("x")}, 1, "not a level"},
        {"no level", {"map", w.rom, "-o", w.ws.path("x")}, 2, "--level"},
        {"level not a number",
         {"map", w.rom, "--level", "x", "-o", w.ws.path("x")},
         2,
         "whole number"},
        {"no output", {"map", w.rom, "--level", "0"}, 2, "usage"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CliResult r = cli(w.withConfig(c.args));
        EXPECT_EQ(r.code, c.code);
        EXPECT_TRUE(r.err.contains(c.err)) << r.err.toStdString();
    }
    // The first case names the ROM as its own output, so its bytes are compared after all cases
    // have run.
    EXPECT_EQ(readAll(w.rom), romBefore);
    EXPECT_FALSE(QFile::exists(w.ws.path("x")));
}

// Every command that takes --level names the same range, the levels info lists.
TEST(CliLevelRange, EveryCommandNamesZeroToLast) {
    CliWorkspace w;
    const QString out = w.ws.path("x");
    const QList<QStringList> commands{{"map", "-o", out},
                                      {"render", "-o", out},
                                      {"tiles", "-o", out},
                                      {"blocks", "-o", out},
                                      {"sprites"},
                                      {"borders"},
                                      {"export", "--what", "map", "-o", out},
                                      {"export-tmx", "-o", w.ws.path("tmx")}};
    for (const QStringList& c : commands) {
        SCOPED_TRACE(c.join(' ').toStdString());
        // The ROM has levels 0 to 2, so 3 is the table's end entry, the nearest number that must
        // be refused.
        for (const char* level : {"3", "-1", "99"}) {
            // Puts the ROM and level between the command and its own options: map with level 3
            // becomes map ROM --level 3 -o x.
            const CliResult r =
                cli(w.withConfig(QStringList{c[0], w.rom, "--level", level} + c.mid(1)));
            EXPECT_EQ(r.code, 1) << level;
            EXPECT_TRUE(r.err.contains("0 to 2")) << level << ": " << r.err.toStdString();
        }
        // Level 2 must work for the same command, which shows that the upper end of the range is
        // included and that the refusals above were about the level alone.
        const CliResult last =
            cli(w.withConfig(QStringList{c[0], w.rom, "--level", "2"} + c.mid(1)));
        EXPECT_EQ(last.code, 0) << last.err.toStdString();
    }
}

// Tiles the config places past the end of the ROM: the pictures of that
// level would show placeholders, so the load's errors go to stderr and no
// picture is written; another level still draws.
TEST(CliPictures, LoadErrorsAreReported) {
    CliWorkspace w;
    // Replaces the config CliWorkspace wrote with the same text plus an offset of 16000000 for
    // level 0, far past the end of this ROM. Level 1 has no such entry and is unaffected.
    w.ws.writeConfig("Tumbo 2.ini", QByteArray(tumboIni()) + "[tiles]\nlevel0map=16000000\n");
    const QString out = w.ws.path("x.png");
    for (const char* command : {"render", "tiles", "blocks"}) {
        SCOPED_TRACE(command);
        CliResult r = cli(w.withConfig({command, w.rom, "--level", "0", "-o", out}));
        EXPECT_EQ(r.code, 1);
        EXPECT_TRUE(r.err.contains("past the end of the ROM")) << r.err.toStdString();
        EXPECT_FALSE(QFile::exists(out));
        r = cli(w.withConfig({command, w.rom, "--level", "1", "-o", out}));
        EXPECT_EQ(r.code, 0) << r.err.toStdString();
        // Removing the picture proves it was written and also clears the way for the next command,
        // whose first check is that no picture exists.
        EXPECT_TRUE(QFile::remove(out));
    }
}

TEST(CliCodec, RoundTripAndErrors) {
    Workspace ws;
    Bytes map(0x3000);
    // Makes runs of 37 equal blocks counting up from 0 and starting over after 127, at byte 37 *
    // 128 = 4736. Each value stays a legal block number, and the map has many runs to pack.
    for (size_t i = 0; i < map.size(); ++i)
        map[i] = uint8_t((i / 37) % 128);
    const QString mapFile = ws.writeRom(map, "map.bin");
    const QString packed = ws.path("map.pak");
    ASSERT_EQ(cli({"compress", mapFile, "-o", packed}).code, 0);
    // Put the packed map at an offset inside a bigger file.
    Bytes container(5, 0x55);
    const Bytes p = toBytes(readAll(packed));
    container.insert(container.end(), p.begin(), p.end());
    // This byte serves two checks. Standing after the packed map, it must not end up in the
    // unpacked one; and as the last byte of the file it is a run byte with no count after it, used
    // by the first case below.
    container.push_back(0x81);
    const QString containerFile = ws.writeRom(container, "container.bin");
    const QString back = ws.path("back.bin");
    CliResult r = cli({"decompress", containerFile, "--offset", "5", "-o", back});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(toBytes(readAll(back)), map);
    // The same offset in hexadecimal must be accepted too.
    r = cli({"decompress", containerFile, "--offset", "0x5", "-o", back});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();

    // Block numbers end at 127, so 0x80 in a map to be packed is refused. The offset
    // container.size() - 1 points at the lone 0x81.
    struct Case {
        const char* name;
        QStringList args;
        int code;
        const char* err;
    } cases[] = {
        {"map ends in a run byte",
         {"decompress", containerFile, "--offset", QString::number(container.size() - 1), "-o",
          ws.path("y")},
         1,
         "count byte is missing"},
        {"offset past the end",
         {"decompress", containerFile, "--offset", "99999", "-o", ws.path("y")},
         1,
         "past the end"},
        {"output is the input",
         {"decompress", containerFile, "--offset", "5", "-o", containerFile},
         1,
         "refusing"},
        {"no offset", {"decompress", containerFile, "-o", ws.path("y")}, 2, "--offset"},
        {"empty map", {"compress", ws.writeRom({}, "empty.bin"), "-o", ws.path("y")}, 1, "empty"},
        {"block 128",
         {"compress", ws.writeRom({1, 2, 0x80}, "bad.bin"), "-o", ws.path("y")},
         1,
         "not a block number"},
        {"compress onto itself", {"compress", mapFile, "-o", mapFile}, 1, "refusing"},
        {"missing input", {"compress", ws.path("nothing"), "-o", ws.path("y")}, 1, "cannot read"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CliResult e = cli(c.args);
        EXPECT_EQ(e.code, c.code);
        EXPECT_TRUE(e.err.contains(c.err)) << e.err.toStdString();
    }
    EXPECT_FALSE(QFile::exists(ws.path("y")));
    // One case asks to compress the map onto itself, so its bytes must still be those written at
    // the start.
    EXPECT_EQ(toBytes(readAll(mapFile)), map);
}

// Every command's arguments are checked against its usage line: what it does
// not know, or finds where it does not belong, is a usage error (status 2,
// the command's usage on stderr) and nothing is written.
TEST(CliUsage, WrongArgumentsAreUsageErrors) {
    CliWorkspace w;
    const QString out = w.ws.path("x.png");
    // No status is listed per case because all of them must give 2. The err text is the part of
    // the message that names the offending argument or rule.
    struct Case {
        const char* name;
        QStringList args;
        const char* err;
    } cases[] = {
        {"misspelt flag", {"render", w.rom, "--level", "0", "--smoothh", "-o", out}, "'--smoothh'"},
        {"option of another command", {"info", w.rom, "--compressed"}, "'--compressed'"},
        {"extra positional", {"render", w.rom, "more.gb", "--level", "0", "-o", out}, "'more.gb'"},
        {"flag with a value",
         {"render", w.rom, "--level", "0", "--smooth=yes", "-o", out},
         "no value"},
        {"value missing at the end", {"render", w.rom, "--level", "0", "-o"}, "-o wants a value"},
        {"next option taken for a value",
         {"render", w.rom, "--level", "0", "-o", "--smooth"},
         "-o wants a value"},
        {"empty value", {"render", w.rom, "--level=", "-o", out}, "--level wants a value"},
        {"number expected", {"tiles", w.rom, "--level=one", "-o", out}, "whole number"},
        {"given twice",
         {"render", w.rom, "--level", "0", "--level", "1", "-o", out},
         "more than once"},
        {"zoom and size",
         {"render", w.rom, "--level", "0", "--zoom", "2", "--size", "64", "-o", out},
         "exclude"},
        {"size out of range",
         {"render", w.rom, "--level", "0", "--size", "0", "-o", out},
         "--size"},
        {"unknown command", {"paint", w.rom}, "unknown command"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CliResult r = cli(w.withConfig(c.args));
        EXPECT_EQ(r.code, 2);
        EXPECT_TRUE(r.err.contains(c.err)) << r.err.toStdString();
        // An unknown command has no usage line of its own, so that case is let off. The name is
        // wrapped in a QByteArray to compare text, since == on two char pointers would compare
        // addresses.
        EXPECT_TRUE(r.err.contains("usage: quorvel-cli " + c.args[0].toUtf8()) ||
                    QByteArray(c.name) == "unknown command")
            << r.err.toStdString();
    }
    EXPECT_FALSE(QFile::exists(out));
}

// "--opt=value" is "--opt value" for every option that takes a value.
TEST(CliUsage, ValuesAfterAnEqualsSign) {
    CliWorkspace w;
    const QString a = w.ws.path("a.png"), b = w.ws.path("b.png");
    ASSERT_EQ(cli(w.withConfig({"render", w.rom, "--level", "1", "--zoom", "2", "-o", a})).code, 0);
    // Spells out --config-dir= instead of calling withConfig, so that this option is tried with an
    // equals sign as well. Equal pictures then show that level and zoom were read the same in both
    // forms.
    const CliResult r = cli(
        {"render", w.rom, "--level=1", "--zoom=2", "-o", b, "--config-dir=" + w.ws.configDir()});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(readAll(a), readAll(b));
    const CliResult map = cli(w.withConfig({"map", w.rom, "--level=0x1", "-o=" + w.ws.path("m")}));
    EXPECT_EQ(map.code, 2) << "-o is a short option: no '='";
}

TEST(CliUsage, HelpIsOrdinaryOutput) {
    for (const QStringList& args : {QStringList{"--help"}, QStringList{"-h"}}) {
        const CliResult r = cli(args);
        EXPECT_EQ(r.code, 0);
        EXPECT_TRUE(r.out.contains("Exit status:")) << r.out.toStdString();
        EXPECT_TRUE(r.out.contains("render ROM --level N")) << r.out.toStdString();
    }
    // Help wins over the missing ROM and --level, which would otherwise be a usage error. It goes
    // to standard output and starts with this command's own usage line.
    const CliResult r = cli({"render", "--help"});
    EXPECT_EQ(r.code, 0);
    EXPECT_TRUE(r.out.startsWith("usage: quorvel-cli render ")) << r.out.toStdString();
    EXPECT_TRUE(r.err.isEmpty());
}

// A thumbnail: the level drawn to fit a square of the size asked.
TEST(CliRender, SizeFitsTheLongerSide) {
    CliWorkspace w;
    const QString out = w.ws.path("thumb.png");
    // The level is wider than high, so the size asked becomes the width: 128 gives 128 x 24 and
    // 256 gives 256 x 48. For 1000 the height would be 187.5, and the tolerance of 0.1 on the
    // ratio leaves room for rounding it either way.
    for (int size : {128, 256, 1000}) {
        SCOPED_TRACE(size);
        const CliResult r = cli(w.withConfig(
            {"render", w.rom, "--level", "0", "--size", QString::number(size), "-o", out}));
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
        const QImage picture(out);
        EXPECT_EQ(std::max(picture.width(), picture.height()), size);
        // The level's shape is kept: 256 x 48 blocks.
        EXPECT_NEAR(double(picture.width()) / picture.height(), 256.0 / 48, 0.1);
    }
}
