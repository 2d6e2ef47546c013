// quorvel-cli find on the small ROM of the fixture: three flat maps (blocks
// 1, 2 and 3) of blocks whose tiles are all 0, sprites of types 26, 9, 9 and 15, level 0's border
// table 0..47.
#include "rom_fixture.h"
#include "support/cli_run.h"

#include <QJsonDocument>
#include <QJsonObject>

using namespace romtest;

namespace {

// The ROM and its config folder sit in the temporary folder ws owns, so the path in rom is good
// only while this object lives.
struct FindRom {
    Workspace ws;
    QString rom;
    FindRom() {
        ws.writeConfig("Tumbo 2.ini", tumboIni());
        rom = ws.writeRom(tumboRom().rom);
    }
    CliResult find(const QStringList& what) const {
        return runCli(QStringList{"find", rom} << what << "--config-dir" << ws.configDir());
    }
};

// Parses the output as one JSON object per line. The newline at the end leaves an empty last piece
// after the split, which is skipped; a line that is not JSON still counts, as an empty object.
std::vector<QJsonObject> lines(const QByteArray& out) {
    std::vector<QJsonObject> hits;
    for (const QByteArray& line : out.split('\n'))
        if (!line.isEmpty()) hits.push_back(QJsonDocument::fromJson(line).object());
    return hits;
}

} // namespace

TEST(CliFind, OneLinePerPlace) {
    FindRom f;
    const struct {
        QStringList what;
        // Each flat map gives 0x3000 (12288) cells. A tile search reports a cell once, however
        // often its block draws the tile, hence 3 * 0x3000. Level 0's border table holds 15, 31
        // and 47, the three values whose low four bits are 15.
        int hits;
        QJsonObject first; // the fields the first line holds, among others
    } cases[] = {
        {{"--block", "2"}, 0x3000, {{"kind", "block"}, {"level", 1}, {"x", 0}, {"y", 0}}},
        {{"--block", "0x03"}, 0x3000, {{"level", 2}, {"x", 0}, {"y", 0}}},
        {{"--block", "4"}, 0, {}},
        // The fixture's block data is all 0: every cell draws tile 0, none tile 1.
        {{"--tile", "0"}, 3 * 0x3000, {{"kind", "tile"}, {"level", 0}, {"block", 1}}},
        {{"--tile", "1"}, 0, {}},
        {{"--sprite", "9"},
         2,
         {{"kind", "sprite"}, {"level", 1}, {"x", 0}, {"y", 5}, {"entry", 1}}},
        {{"--sprite", "0x1A"}, 1, {{"level", 0}, {"x", 170}, {"y", 12}}},
        {{"--border", "15"},
         3,
         {{"kind", "border"}, {"level", 0}, {"screen", 15}, {"x", 15}, {"y", 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what.join(' ').toStdString());
        const CliResult r = f.find(c.what);
        // A search that finds nothing also exits with 0, as blocks 4 and tile 1 show.
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
        const std::vector<QJsonObject> hits = lines(r.out);
        ASSERT_EQ(int(hits.size()), c.hits);
        // A case without hits lists no fields, so front() is not reached on an empty vector.
        for (auto it = c.first.begin(); it != c.first.end(); ++it)
            EXPECT_EQ(hits.front()[it.key()], it.value()) << it.key().toStdString();
    }
}

// The numbers refused at the top lie one past the range: 128, 0x100 (256) and 16. A refusal exits
// with 2 and writes to the error output alone.
TEST(CliFind, ExactlyOneKindWithAValueInItsRange) {
    FindRom f;
    const struct {
        QStringList what;
        const char* says;
    } cases[] = {
        {{}, "exactly one"},
        {{"--block", "1", "--tile", "2"}, "exactly one"},
        {{"--block", "128"}, "--block wants a number from 0 to 127"},
        {{"--block", "-1"}, "--block wants"},
        {{"--tile", "0x100"}, "--tile wants a number from 0 to 255"},
        {{"--sprite", "128"}, "--sprite wants a number from 0 to 127"},
        {{"--border", "16"}, "--border wants a number from 0 to 15"},
        {{"--border", "top"}, "--border wants"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what.join(' ').toStdString());
        const CliResult r = f.find(c.what);
        EXPECT_EQ(r.code, 2);
        EXPECT_TRUE(r.out.isEmpty());
        EXPECT_TRUE(r.err.contains(c.says)) << r.err.toStdString();
    }
}
