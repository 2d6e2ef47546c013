// Whole-program round trips: random journeys of edits through the editor
// object on the demo ROMs and on ROMs made from them with the awkward cases
// (a map whose last run reaches past its end, with more maps after it, a sprite table without room
// to spare, maps and credits stored in forms the editor does not write), with a second ROM opened
// in between and the build reopened for more edits. Each build must hold exactly what was edited
// and nothing else.
//
// QUORVEL_JOURNEY_SEEDS=N runs seeds 1..N (default 12); QUORVEL_JOURNEY_SEED=N
// runs seed N alone, to follow a failure.
#include "journey/journey.h"

#include "workspace/editor.h"
#include "rom/map_storage.h"
#include "rom/rom_layout.h"
#include "rom/sprite_record.h"
#include "rom/sprite_table.h"
#include "support/demo_fixture.h"
#include "support/rom_builder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdio>

namespace {

// The recovery journal's keeper runs timers, which want an application.
void ensureApp() {
    static int argc = 1;
    static char name[] = "test_journey";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);
}

std::unique_ptr<Editor> loaded(const DemoFolder& demo, const QString& path) {
    auto e = demo.makeEditor();
    e->writeAutoload = false;
    e->Load_ROM(path);
    e->Load_All_Levels();
    return e;
}

// The first map of a bank stored with its final block as a run of five: four
// copies lie past the map's 0x3000 blocks, and the bank's other maps follow
// it one byte later. Every map reads the same.
Bytes longMapRom(const DemoFolder& demo, int* level) {
    auto e = loaded(demo, demo.romPath("Tumbo 2"));
    const Game& g = e->game;
    Bytes rom = g.Rom_Image;
    for (const Bank_Record& b : g.Bank_Usage) {
        const int first = findBankLevel(g, b.Bank, 0);
        if (first < 0 || b.Max_Sub < 1) continue;
        Bytes maps = g.Levels[size_t(first)].Map_Stored;
        if (maps.empty() || maps.back() >= 0x80) continue;
        maps.back() |= 0x80;
        maps.push_back(4);
        for (int sub = 1; sub <= b.Max_Sub; ++sub) {
            const Bytes& m = g.Levels[size_t(findBankLevel(g, b.Bank, sub))].Map_Stored;
            maps.insert(maps.end(), m.begin(), m.end());
        }
        const int64_t at = Map_Address(g, b.Bank, 0);
        if (at + int64_t(maps.size()) >= int64_t(b.Bank + 1) * Bank_Size) continue;
        std::copy(maps.begin(), maps.end(), rom.begin() + at);
        fixRomChecksums(rom);
        *level = first;
        return rom;
    }
    return {};
}

// The sprite table filled up to its room (key Sprites of [Max]) with more
// sprites, every list sorted as the editor stores it.
Bytes fullSpriteRom(const DemoFolder& demo, int64_t* room) {
    auto e = loaded(demo, demo.romPath("Tumbo 2"));
    const Game& g = e->game;
    *room = e->config.getInt("Max", "Sprites", 0);
    std::vector<std::vector<Sprite_Entry>> lists;
    int64_t used = 0;
    for (int n = 0; n < tableLevelCount(g); ++n) {
        const Bytes& s = g.Levels[size_t(n)].Sprite_Data;
        std::vector<Sprite_Entry> list(1); // entry 0: the start, never stored
        for (size_t k = 0; k + 2 < s.size(); k += 3)
            list.push_back(decodeSprite(s[k], s[k + 1], s[k + 2]));
        used += int64_t(s.size()) + 1;
        lists.push_back(std::move(list));
    }
    std::mt19937 rng(7);
    for (int64_t k = 0; used + 3 <= *room; ++k, used += 3) {
        Sprite_Entry s;
        const int type = int(rng() % 120);
        s.Type_Row = uint8_t(type / 8);
        s.Type_Column = uint8_t(type % 8);
        s.X = int16_t(1 + rng() % 512);
        s.Y = int16_t(2 + rng() % 96);
        lists[size_t(k) % lists.size()].push_back(s);
    }
    Bytes table;
    for (auto& list : lists) {
        const Bytes stored = encodeSpriteList(list);
        table.insert(table.end(), stored.begin(), stored.end());
        table.push_back(0xFF);
    }
    table.resize(size_t(*room), 0xFF);
    Bytes rom = g.Rom_Image;
    std::copy(table.begin(), table.end(), rom.begin() + Sprite_Table);
    fixRomChecksums(rom);
    return rom;
}

// A map's items with consecutive runs of one block merged across row ends
// (up to 256 blocks a run): the same blocks in fewer bytes than the editor's
// encoder writes.
Bytes mergedRuns(const Bytes& map) {
    Bytes out;
    bool lastIsRun = false;
    for (size_t p = 0; p < map.size();) {
        if (map[p] < 0x80) {
            out.push_back(map[p++]);
            lastIsRun = false;
            continue;
        }
        const size_t n = out.size();
        const int count = map[p + 1] + 1;
        if (lastIsRun && out[n - 2] == map[p] && out[n - 1] + 1 + count <= 256)
            out[n - 1] = uint8_t(out[n - 1] + count);
        else
            out.insert(out.end(), {map[p], map[p + 1]});
        lastIsRun = true;
        p += 2;
    }
    return out;
}

// The demo with forms the editor would not write: the maps of one bank
// stored with runs across row ends, and a credits block whose first 0xFF
// blanks the end of one row and the start of the next.
Bytes storedFormsRom(const DemoFolder& demo, int* bank) {
    auto e = loaded(demo, demo.romPath("Tumbo 2"));
    const Game& g = e->game;
    Bytes rom = g.Rom_Image;
    const Bank_Record& b = g.Bank_Usage.front();
    Bytes maps;
    for (int sub = 0; sub <= b.Max_Sub; ++sub) {
        const Bytes m = mergedRuns(g.Levels[size_t(findBankLevel(g, b.Bank, sub))].Map_Stored);
        maps.insert(maps.end(), m.begin(), m.end());
    }
    std::copy(maps.begin(), maps.end(), rom.begin() + Map_Address(g, b.Bank, 0));
    *bank = b.Bank;
    Bytes credits(5, 'Q');
    credits.push_back(0xFF);
    credits.insert(credits.end(), 15, 'R');
    for (int r = 0; r < 12; ++r)
        credits.insert(credits.end(), 20, uint8_t('A' + r));
    credits.resize(size_t(PatchPlaces::CreditsBlockSize), 0xFF);
    std::copy(credits.begin(), credits.end(), rom.begin() + PatchPlaces::CreditsBlock);
    fixRomChecksums(rom);
    return rom;
}

class JourneyTest : public DemoTest {
protected:
    void SetUp() override {
        ensureApp();
        DemoTest::SetUp();
    }
    QString write(const QString& name, const Bytes& rom) {
        EXPECT_FALSE(rom.empty()) << name.toStdString();
        EXPECT_TRUE(demo.writeFile("demo/" + name, toQByteArray(rom)));
        return demo.demoDir() + "/" + name;
    }
    QStringList roms() {
        int level = -1;
        int64_t room = 0;
        return {demo.romPath("Tumbo 2"), demo.romPath("Vargo"),
                write("Tumbo2-long.gb", longMapRom(demo, &level)),
                write("Tumbo2-full.gb", fullSpriteRom(demo, &room)),
                write("Tumbo2-stored.gb", storedFormsRom(demo, &level))};
    }
};

int seedCount() {
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("QUORVEL_JOURNEY_SEEDS", &ok);
    return ok && n > 0 ? n : 12;
}

} // namespace

// The made ROMs are what they claim, or the journeys on them prove little.
TEST_F(JourneyTest, TheMadeRomsHoldTheirAwkwardCases) {
    int level = -1;
    int64_t room = 0;
    const QString longPath = write("Tumbo2-long.gb", longMapRom(demo, &level));
    const QString fullPath = write("Tumbo2-full.gb", fullSpriteRom(demo, &room));
    ASSERT_GE(level, 0);
    auto plain = loaded(demo, demo.romPath("Tumbo 2"));
    auto longMap = loaded(demo, longPath);
    for (int n = 0; n < tableLevelCount(plain->game); ++n)
        EXPECT_EQ(longMap->game.Levels[size_t(n)].Map_Data, plain->game.Levels[size_t(n)].Map_Data)
            << "level " << n;
    const Level_Info& l = longMap->game.Levels[size_t(level)];
    EXPECT_EQ(l.Map_Stored.size(), plain->game.Levels[size_t(level)].Map_Stored.size() + 1);
    EXPECT_EQ(l.Map_Stored.back(), 4) << "the last run reaches four blocks past the map";

    auto full = loaded(demo, fullPath);
    int64_t table = 0;
    for (int n = 0; n < tableLevelCount(full->game); ++n)
        table += int64_t(full->game.Levels[size_t(n)].Sprite_Data.size()) + 1;
    EXPECT_GT(table + 3, room) << "no room for one more sprite";
    EXPECT_LE(table, room);

    int bank = -1;
    auto stored = loaded(demo, write("Tumbo2-stored.gb", storedFormsRom(demo, &bank)));
    bool shorter = false;
    for (int n = 0; n < tableLevelCount(plain->game); ++n) {
        const Level_Info& s = stored->game.Levels[size_t(n)];
        EXPECT_EQ(s.Map_Data, plain->game.Levels[size_t(n)].Map_Data) << "level " << n;
        shorter = shorter ||
                  (s.Map_Bank == bank && s.Map_Stored.size() < Compress_map(s.Map_Data).size());
    }
    EXPECT_TRUE(shorter) << "a map of bank " << bank
                         << " is stored shorter than the encoder writes it";
    const Bytes rows = stored->Current_Credits_Rows();
    ASSERT_GE(rows.size(), 40u);
    EXPECT_EQ(Bytes(rows.begin(), rows.begin() + 40),
              Bytes({'Q', 'Q', 'Q', 'Q', 'Q', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ',
                     ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', 'R', 'R', 'R',
                     'R', 'R', 'R', 'R', 'R', 'R', 'R', 'R', 'R', 'R', 'R', 'R'}));
}

TEST_F(JourneyTest, EveryEditReachesTheBuildAndNothingElseChanges) {
    const QStringList files = roms();
    auto fresh = [this] { return demo.makeEditor(); };
    bool one = false;
    const int only = qEnvironmentVariableIntValue("QUORVEL_JOURNEY_SEED", &one);
    const int seeds = one ? only : seedCount();
    for (int seed = one ? only : 1; seed <= seeds; ++seed) {
        std::mt19937 rng{unsigned(seed)};
        const QString dir = demo.path() + QString("/seed%1").arg(seed);
        ASSERT_TRUE(QDir().mkpath(dir));
        auto editor = demo.makeEditor();
        // A first ROM with edits of its own, built or just left behind.
        Journey first(*editor, rng, files[int(rng() % files.size())], dir, fresh);
        first.run(10 + int(rng() % 20));
        if (rng() % 2) first.buildAndCheck(dir + "/first.gb");
        // The ROM the journey is about, then its build reopened for more.
        Journey second(*editor, rng, files[int(rng() % files.size())], dir, fresh);
        if (first.failure().isEmpty()) {
            second.run(30 + int(rng() % 30));
            second.buildAndCheck(dir + "/second.gb");
        }
        Journey third(*editor, rng, dir + "/second.gb", dir, fresh);
        if (first.failure().isEmpty() && second.failure().isEmpty()) {
            third.run(10 + int(rng() % 20));
            third.buildAndCheck(dir + "/third.gb");
        }
        if (qEnvironmentVariableIsSet("QUORVEL_JOURNEY_TRACE"))
            for (const Journey* j : {&first, &second, &third})
                std::printf("seed %d:\n%s\n", seed, qPrintable(j->trace()));
        for (const Journey* j : {&first, &second, &third})
            if (!j->failure().isEmpty()) {
                ADD_FAILURE() << "seed " << seed << ": " << j->failure().toStdString() << "\n"
                              << j->trace().right(3000).toStdString();
                break;
            }
    }
}
