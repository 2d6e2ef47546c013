// Damaged ROM images: each is refused with a message that says what is wrong,
// the file stays as it was, and the command line ends with exit 1 and the
// message on stderr, never by a signal.
#include "workspace/editor.h"
#include "hostile_fixture.h"

#include <QFile>
#include <cstring>

using namespace hostile;

namespace {

constexpr int64_t HeaderTable = 0x560B;
constexpr int64_t SpriteTable = 0xE077;

// A zero-filled cartridge with a title.
Bytes cartridge(size_t size, const char* title = "TUMBO 2") {
    Bytes rom(size, 0);
    if (size > 0x134) std::memcpy(rom.data() + 0x134, title, std::min(std::strlen(title), size - 0x134));
    return rom;
}

// Level record n: its own number, bank and sub bank; or the table's end record.
void header(Bytes& rom, int n, int bank, int sub) {
    uint8_t* r = rom.data() + HeaderTable + 20 * n;
    std::memset(r, 0, 20);
    r[10] = uint8_t(n);
    r[13] = uint8_t(bank);
    r[15] = 0xE4;
    r[18] = uint8_t(sub);
}
void endRecord(Bytes& rom, int n) {
    std::memset(rom.data() + HeaderTable + 20 * n, 0, 20);
    rom[size_t(HeaderTable + 20 * n + 11)] = 1;
}

// A sprite list of one record and its end byte.
void oneSprite(Bytes& rom) {
    const uint8_t list[] = {0x10, 0x20, 0x05, 0xFF};
    std::copy(std::begin(list), std::end(list), rom.begin() + SpriteTable);
}

// One level in `bank` with one sprite; the image ends `mapBytes` into the
// level's map, which holds `map`.
Bytes oneLevel(int bank, const Bytes& map) {
    const size_t mapAt = size_t(bank) * 0x4000 + 0x500;
    Bytes rom = cartridge(mapAt + map.size());
    header(rom, 0, bank, 0);
    endRecord(rom, 1);
    oneSprite(rom);
    std::copy(map.begin(), map.end(), rom.begin() + int64_t(mapAt));
    return rom;
}

Bytes repeated(std::initializer_list<uint8_t> item, int times) {
    Bytes out;
    for (int i = 0; i < times; ++i)
        out.insert(out.end(), item);
    return out;
}

const char* const TumboIni = "[config]\nheaders=22028\nzones=1\n[zone1]\nname=One\n1num=0\n";

struct RomCase {
    const char* name;
    Bytes image;
    const char* message; // in the load's error record and on the CLI's stderr
    // The load goes on with an empty level table (the error is only logged);
    // map then has no level to write.
    const char* mapMessage = nullptr;
};

std::vector<RomCase> loadFailures() {
    Bytes noZero = cartridge(0x8000);
    std::memset(noZero.data() + 0x134, 'A', 19);
    Bytes shortTitle = cartridge(0x140);
    std::memset(shortTitle.data() + 0x134, 'A', 0x140 - 0x134);
    // Three levels, then the image ends inside the fourth record.
    Bytes tableOffEnd = cartridge(size_t(HeaderTable + 20 * 3 + 7));
    for (int n = 0; n < 4 && HeaderTable + 20 * n + 20 <= int64_t(tableOffEnd.size()); ++n)
        header(tableOffEnd, n, 4, n);
    // Valid table, but the sprite lists run to the end of the image without 0xFF.
    Bytes spritesOffEnd = cartridge(size_t(SpriteTable + 31));
    header(spritesOffEnd, 0, 4, 0);
    endRecord(spritesOffEnd, 1);
    std::fill(spritesOffEnd.begin() + SpriteTable, spritesOffEnd.end(), 0x10);
    // Level 0's border table lies in a bank past the end.
    Bytes bankPastEnd = cartridge(0x10000);
    header(bankPastEnd, 0, 200, 0);
    endRecord(bankPastEnd, 1);
    oneSprite(bankPastEnd);
    return {
        {"EmptyFile", {}, "too short for a cartridge title"},
        {"ShorterThanTheTitle", cartridge(0x100), "too short for a cartridge title"},
        {"EndsInsideTheTitle", shortTitle, "ends inside the cartridge title"},
        {"TitleWithoutZeroByte", noZero, "has no zero byte"},
        {"UnknownTitle", cartridge(0x8000, "NOT A GAME"), "ROM not supported: 'NOT A GAME'"},
        {"HeaderEndsBeforeTheTable", cartridge(0x14F), "has no end record", "table is empty"},
        {"HeaderTableRunsOffTheEnd", tableOffEnd, "has no end record"},
        {"SpriteListWithoutEndByte", spritesOffEnd, "has no end byte"},
        {"MapBankPastTheEnd", bankPastEnd, "past the end of the ROM"},
    };
}

// The commands that open a ROM and then work on level 0 (the ROM goes after the name).
QList<QStringList> levelCommands(const QString& out) {
    return {{"map", "--level", "0", "-o", out},     {"render", "--level", "0", "-o", out},
            {"tiles", "--level", "0", "-o", out},   {"blocks", "--level", "0", "-o", out},
            {"sprites", "--level", "0"},            {"borders", "--level", "0"}};
}

bool logHasError(const Editor& e, const QString& fragment) {
    for (const LogRecord& r : e.log.records())
        if (r.level == 4 && r.text.contains(fragment)) return true;
    return false;
}

QString logText(const Editor& e) {
    QString s;
    for (const LogRecord& r : e.log.records())
        s += QString::number(r.level) + " " + r.text + "\n";
    return s;
}

} // namespace

TEST(HostileRom, LoadFailuresAreReportedAndLeaveTheFileAlone) {
    for (const RomCase& c : loadFailures()) {
        SCOPED_TRACE(c.name);
        Scratch s;
        s.write("config/Tumbo 2.ini", QByteArray(TumboIni));
        const QString rom = s.write("game.gb", c.image);
        const Snapshot before = snapshot(s.path());

        Editor editor(s.path(), s.configDir());
        editor.writeAutoload = false;
        editor.Load_ROM(rom);
        const bool loads = c.mapMessage != nullptr;
        EXPECT_EQ(editor.game.loaded(), loads);
        if (loads) {
            EXPECT_EQ(editor.game.Levels.size(), 1u);
        }
        EXPECT_TRUE(logHasError(editor, c.message)) << logText(editor).toStdString();
        EXPECT_TRUE(unchanged(before, s.path()));

        const CliResult info = runCli({"info", rom, "--config-dir", s.configDir()});
        const QString out = s.path("out.bin");
        if (loads) {
            EXPECT_EQ(info.code, 0) << info.err.toStdString();
            EXPECT_TRUE(info.out.contains(c.message)) << info.out.toStdString();
        } else {
            EXPECT_TRUE(refused(info, {c.message}));
            for (const QStringList& command : QList<QStringList>{{"credits"},
                                                                 {"credits", "-o", out},
                                                                 {"tilemap", "--map", "1", "-o", out}}) {
                SCOPED_TRACE(command.join(' ').toStdString());
                EXPECT_TRUE(refused(runCli(QStringList{command[0], rom} + command.mid(1) +
                                           QStringList{"--config-dir", s.configDir()}),
                                    {c.message}));
            }
        }
        for (const QStringList& command : levelCommands(out)) {
            SCOPED_TRACE(command.join(' ').toStdString());
            EXPECT_TRUE(refused(runCli(QStringList{command[0], rom} + command.mid(1) +
                                       QStringList{"--config-dir", s.configDir()}),
                                {loads ? (command[0] == "map" ? c.mapMessage : "level 0") : c.message}));
        }
        EXPECT_TRUE(unchanged(before, s.path()));
    }
}

TEST(HostileRom, MapsRunningOffTheImageAreRefused) {
    const struct {
        const char* name;
        Bytes map;
        const char* message;
    } cases[] = {
        // 20 full rows, then the image ends.
        {"RunsEndEarly", repeated({0x81, 0xFF}, 20), "past the end of the ROM"},
        {"LiteralsEndEarly", Bytes(100, 0x05), "past the end of the ROM"},
        {"LastByteIsARunByte", [] { Bytes m = repeated({0x81, 0xFF}, 10); m.push_back(0x83); return m; }(),
         "count byte is missing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Scratch s;
        s.write("config/Tumbo 2.ini", QByteArray(TumboIni));
        const QString rom = s.write("game.gb", oneLevel(4, c.map));
        const Snapshot before = snapshot(s.path());
        const QString out = s.path("map.bin");
        EXPECT_TRUE(refused(runCli({"map", rom, "--level", "0", "-o", out, "--config-dir", s.configDir()}),
                            {c.message}));
        EXPECT_TRUE(refused(runCli({"render", rom, "--level", "0", "-o", out, "--config-dir", s.configDir()}),
                            {c.message}));
        EXPECT_TRUE(refused(runCli({"decompress", rom, "--offset", QString::number(4 * 0x4000 + 0x500),
                                    "-o", out}),
                            {c.message}));
        EXPECT_TRUE(unchanged(before, s.path()));
    }
}
