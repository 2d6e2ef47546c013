// Builds of the demo ROMs, loaded again: what went in comes back out.
#include "workspace/editor.h"
#include "patch/bps_patch.h"
#include "patch/cart_checksums.h"
#include "patch/ips_patch.h"
#include "rom/rom_layout.h"
#include "rom/sprite_table.h"
#include "support/demo_fixture.h"

#include <QFile>
#include <algorithm>
#include <random>
#include <set>

namespace {

Bytes fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? toBytes(f.readAll()) : Bytes();
}

// What a reload must give back for every level; block data as the ROM holds it.
struct LevelParts {
    Bytes map, sprites, borders, blocks;
    bool operator==(const LevelParts&) const = default;
};

std::vector<LevelParts> partsOf(Editor& e) {
    e.Load_All_Levels();
    std::vector<LevelParts> out;
    const Game& g = e.game;
    for (int n = 0; n < tableLevelCount(g); ++n) {
        const Level_Info& l = g.Levels[size_t(n)];
        const int64_t at =
            g.hasHeaders() ? 0x1C000 + 256 * int64_t(l.Block_Index) : 0x2C60A + 256 * int64_t(n);
        out.push_back({l.Map_Data, l.Sprite_Data, l.Border_Data,
                       Bytes(g.Rom_Image.begin() + at, g.Rom_Image.begin() + at + 512)});
    }
    return out;
}

class DemoBuild : public DemoTest {
protected:
    std::unique_ptr<Editor> open(const QString& path) {
        auto e = demo.makeEditor();
        e->writeAutoload = false;
        e->Load_ROM(path);
        return e;
    }
    QString out() const { return demo.path() + "/out.gb"; }
    static bool build(Editor& e, const QString& path) {
        PatchOutputs o;
        o.rom = path;
        return e.Patch_Rom(o);
    }
    static QString errors(const Editor& e) {
        QStringList lines;
        for (const LogRecord& r : e.log.records())
            if (r.level >= 3) lines << r.text;
        return lines.join("\n");
    }
};

} // namespace

// Without edits only the title, version and checksums may change, and the
// output loads to the same levels.
TEST_F(DemoBuild, UneditedBuildKeepsEveryByteButTheHeader) {
    for (const QString game : {"Tumbo 2", "Vargo"}) {
        auto e = open(demo.romPath(game));
        ASSERT_TRUE(e->game.loaded()) << game.toStdString();
        const Bytes before = e->game.Rom_Image;
        const auto parts = partsOf(*e);
        ASSERT_TRUE(build(*e, out())) << errors(*e).toStdString();
        const Bytes after = fileBytes(out());
        ASSERT_EQ(after.size(), before.size());
        for (size_t i = 0; i < after.size(); ++i) {
            if (i >= 0x134 && i <= 0x14F) continue; // title, version, checksums
            ASSERT_EQ(after[i], before[i]) << game.toStdString() << " at " << i;
        }
        EXPECT_EQ(after, e->game.Rom_Image) << "the loaded image is the patched one";
        EXPECT_EQ(after[0x14D], headerChecksum(after));
        EXPECT_EQ(after[0x14E] << 8 | after[0x14F], globalChecksum(after));

        auto reloaded = open(out());
        ASSERT_TRUE(reloaded->game.loaded());
        EXPECT_EQ(reloaded->game.Game_Name, game);
        EXPECT_EQ(partsOf(*reloaded), parts) << game.toStdString();
    }
}

// One edited map rewrites its bank only.
TEST_F(DemoBuild, BanksWithoutEditsStayByteIdentical) {
    auto e = open(demo.romPath("Tumbo 2"));
    e->Load_All_Levels();
    Level_Info& l = e->game.Levels[5];
    std::fill(l.Map_Data.begin() + 300, l.Map_Data.begin() + 340, uint8_t(l.Map_Data[300] ^ 1));
    const Bytes before = e->game.Rom_Image;
    ASSERT_TRUE(build(*e, out()));
    const Bytes after = fileBytes(out());
    for (const Bank_Record& r : e->game.Bank_Usage) {
        const auto start = before.begin() + r.Bank * 0x4000;
        EXPECT_EQ(std::equal(start, start + 0x4000, after.begin() + r.Bank * 0x4000),
                  r.Bank != l.Map_Bank)
            << "bank " << int(r.Bank);
    }
}

// Random edits of maps, sprites, borders and block data on every level come
// back from the patched ROM, for many seeds.
TEST_F(DemoBuild, RandomEditsSurviveBuildAndReload) {
    for (unsigned seed = 1; seed <= 30; ++seed) {
        std::mt19937 rng(seed);
        auto e = open(demo.romPath("Tumbo 2"));
        Game& g = e->game;
        e->Load_All_Levels();
        e->sprites.sprites_Loaded =
            false; // the lists are changed below, not through the working list
        std::set<int> blockSlots;
        for (int n = 0; n < tableLevelCount(g); ++n) {
            Level_Info& l = g.Levels[size_t(n)];
            // A few runs of one block each keep the maps within their banks' room.
            for (int k = 0; k < 4; ++k) {
                const size_t at = rng() % 0x3000, len = 1 + rng() % 40;
                std::fill(l.Map_Data.begin() + at,
                          l.Map_Data.begin() + std::min<size_t>(0x3000, at + len),
                          uint8_t(rng() % 128));
            }
            for (auto& b : l.Border_Data)
                b = uint8_t(rng() % 16);
            // At least one sprite (a level keeps one) and at most as many as the
            // level had, so the table keeps to its room; a first byte of 0xFF
            // cannot be stored after a list's first record.
            const size_t count = 1 + rng() % (l.Sprite_Data.size() / 3);
            l.Sprite_Data.clear();
            for (size_t k = 0; k < count; ++k)
                l.Sprite_Data.insert(l.Sprite_Data.end(),
                                     {uint8_t(rng() % 0xFF), uint8_t(rng()), uint8_t(rng() % 128)});
            // Block data slots are 256 apart and 512 long: one writer per pair of slots.
            if (!blockSlots.count(l.Block_Index) && !blockSlots.count(l.Block_Index + 1) &&
                !blockSlots.count(l.Block_Index - 1)) {
                blockSlots.insert(l.Block_Index);
                l.Block_Data.resize(512);
                for (auto& b : l.Block_Data)
                    b = uint8_t(rng());
            }
        }
        std::vector<LevelParts> want;
        for (int n = 0; n < tableLevelCount(g); ++n) {
            const Level_Info& l = g.Levels[size_t(n)];
            want.push_back({l.Map_Data, l.Sprite_Data, l.Border_Data, {}});
        }
        ASSERT_TRUE(build(*e, out())) << "seed " << seed << ": " << errors(*e).toStdString();
        auto reloaded = open(out());
        ASSERT_TRUE(reloaded->game.loaded());
        const auto got = partsOf(*reloaded);
        ASSERT_EQ(got.size(), want.size());
        for (size_t n = 0; n < got.size(); ++n) {
            const Level_Info& l = g.Levels[n];
            EXPECT_EQ(got[n].map, want[n].map) << "seed " << seed << " level " << n;
            EXPECT_EQ(got[n].sprites, want[n].sprites) << "seed " << seed << " level " << n;
            EXPECT_EQ(got[n].borders, want[n].borders) << "seed " << seed << " level " << n;
            if (!l.Block_Data.empty()) {
                EXPECT_EQ(got[n].blocks, l.Block_Data) << "seed " << seed << " level " << n;
            }
        }
    }
}

TEST_F(DemoBuild, IpsAndBpsLeadFromTheRomFileToTheBuild) {
    auto e = open(demo.romPath("Tumbo 2"));
    e->game.Levels[0].Border_Data[5] ^= 3;
    PatchOutputs o;
    o.rom = out();
    o.ips = demo.path() + "/p.ips";
    o.bps = demo.path() + "/p.bps";
    ASSERT_TRUE(e->Patch_Rom(o)) << errors(*e).toStdString();
    const Bytes source = demo.romBytes("Tumbo 2"), built = fileBytes(out());
    EXPECT_EQ(applyIpsPatch(source, fileBytes(o.ips)), built);
    EXPECT_EQ(applyBpsPatch(source, fileBytes(o.bps)), built);
}

// Edited credits rows go into the credits block, padded with blank rows.
TEST_F(DemoBuild, CreditsRowsAreWritten) {
    auto e = open(demo.romPath("Tumbo 2"));
    e->credits.Credits_Rows.assign(40, 'A');
    ASSERT_TRUE(build(*e, out())) << errors(*e).toStdString();
    const Bytes after = fileBytes(out());
    Bytes want(1797, 0xFF);
    std::fill_n(want.begin(), 40, 'A');
    EXPECT_EQ(Bytes(after.begin() + 0x696CE, after.begin() + 0x696CE + 1797), want);

    e->credits.Credits_Rows.assign(20, 0xFF); // tile 255 reads as a blank row: refused
    const Bytes before = e->game.Rom_Image;
    EXPECT_FALSE(build(*e, demo.path() + "/second.gb"));
    EXPECT_TRUE(errors(*e).contains("Credits: The credits hold tile 255"))
        << errors(*e).toStdString();
    EXPECT_EQ(e->game.Rom_Image, before);
}

// The demo's config gives the sprite table's real room: a level can get more
// sprites than the demo has, and a build with fewer keeps the room for the
// next load of its output.
TEST_F(DemoBuild, SpriteRoomOfTheDemo) {
    auto e = open(demo.romPath("Tumbo 2"));
    e->Load_All_Levels();
    e->Load_Level(3, 1);
    Sprite_Entry added = e->sprites.Sprite_List.back();
    added.X = 40;
    e->sprites.Sprite_List.push_back(added);
    e->Set_Map_Block(1, 1, 7, false);
    ASSERT_TRUE(build(*e, out())) << errors(*e).toStdString();
    auto back = open(out());
    back->Load_All_Levels();
    EXPECT_EQ(back->game.Levels[3].Sprite_Data, e->game.Levels[3].Sprite_Data);
    EXPECT_EQ(back->game.Levels[3].Map_Data, e->game.Levels[3].Map_Data);

    // Fewer sprites, then more again on the reloaded output.
    back->sprites.sprites_Loaded =
        false; // the lists are changed below, not through the working list
    std::vector<Bytes> lists;
    for (int n = 0; n < tableLevelCount(back->game); ++n)
        lists.push_back(back->game.Levels[size_t(n)].Sprite_Data);
    back->game.Levels[0].Sprite_Data.resize(3); // a level keeps one sprite
    const QString smaller = demo.path() + "/smaller.gb";
    ASSERT_TRUE(build(*back, smaller)) << errors(*back).toStdString();
    auto again = open(smaller);
    again->sprites.sprites_Loaded = false;
    for (int n = 0; n < int(lists.size()); ++n)
        again->game.Levels[size_t(n)].Sprite_Data = lists[size_t(n)];
    Bytes& more = again->game.Levels[5].Sprite_Data;
    for (int k = 0; k < 20; ++k)
        more.insert(more.end(), {0x7A, uint8_t(k), 0x20});
    EXPECT_TRUE(build(*again, demo.path() + "/more.gb")) << errors(*again).toStdString();
}

// Without the key the room is the table as loaded with its padding; the
// refusal names the key that gives the real room.
TEST_F(DemoBuild, SpriteRoomWithoutTheKey) {
    QFile ini(demo.configFile("Tumbo 2.ini"));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    QByteArray text = ini.readAll();
    ini.close();
    text.replace("Sprites=2048", "");
    ASSERT_TRUE(demo.writeFile("config/Tumbo 2.ini", text));

    auto e = open(demo.romPath("Tumbo 2"));
    e->sprites.sprites_Loaded = false;
    const Bytes kept = e->game.Levels[2].Sprite_Data;
    e->game.Levels[2].Sprite_Data.resize(3); // a level keeps one sprite
    ASSERT_TRUE(build(*e, out())) << errors(*e).toStdString();
    auto back = open(out());
    back->sprites.sprites_Loaded = false;
    back->game.Levels[2].Sprite_Data = kept;
    Bytes& more = back->game.Levels[2].Sprite_Data;
    for (int k = 0; k < 100; ++k)
        more.insert(more.end(), {0x7A, uint8_t(k), 0x20});
    EXPECT_TRUE(build(*back, demo.path() + "/more.gb")) << errors(*back).toStdString();

    more.resize(3 * 1000, 0x10);
    EXPECT_FALSE(build(*back, demo.path() + "/toomany.gb"));
    EXPECT_TRUE(errors(*back).contains("key Sprites of section [Max] gives the real room"))
        << errors(*back).toStdString();
}

// A sprite dragged past the right edge of the map is stored in the last
// half-block column and comes back from the build there.
TEST_F(DemoBuild, SpriteMovedPastTheRightEdgeComesBack) {
    auto e = open(demo.romPath("Tumbo 2"));
    ASSERT_EQ(e->game.CL, 0);
    e->Select_Tool(10);
    const size_t last = e->sprites.Sprite_List.size() - 1;
    ASSERT_GE(last, 1u);
    const Sprite_Entry moved = e->sprites.Sprite_List[last];
    ASSERT_LT(moved.type(), 120);
    const double z = e->Map_Zoom();
    const int bx = moved.X / 2, by = (moved.Y - 1) / 2; // a block the sprite covers
    const double y = z * by + z / 2;
    e->TileMap1_MouseDown(Qt::LeftButton, {}, QPointF(z * bx + z / 2, y));
    ASSERT_EQ(e->sprites.Selected_Sprite, int(last));
    e->TileMap1_MouseUp(Qt::LeftButton, {}, QPointF(256 * z + 40, y));
    ASSERT_TRUE(build(*e, out())) << errors(*e).toStdString();

    auto reloaded = open(out());
    const Bytes& s = reloaded->game.Levels[0].Sprite_Data;
    ASSERT_GE(s.size(), 3u);
    const Sprite_Entry back = decodeSprite(s[s.size() - 3], s[s.size() - 2], s[s.size() - 1]);
    EXPECT_EQ(back.X, 512) << "sorted last, in the last stored column";
    EXPECT_EQ(back.type(), moved.type());
    EXPECT_EQ(back.Y, 2 * by + 3); // the half block under the release, plus 2
    EXPECT_EQ(partsOf(*reloaded), partsOf(*e));
}

// Level 3's first record made to start with 0xFF (type 121 at H 499): the
// level and the ones after it read with all their sprites, and a sprite
// deleted from level 4 with the sprite tool builds a table that reads back
// the same way, every other list unchanged.
TEST_F(DemoBuild, FirstRecordStartingWith0xFF) {
    Bytes rom = demo.romBytes("Tumbo 2");
    std::vector<Bytes> lists;
    {
        auto plain = open(demo.romPath("Tumbo 2"));
        for (int n = 0; n < tableLevelCount(plain->game); ++n)
            lists.push_back(plain->game.Levels[size_t(n)].Sprite_Data);
    }
    ASSERT_EQ(lists[3].size(), 3 * 7u);
    ASSERT_EQ(lists[4].size(), 3 * 14u);
    const int64_t at = Find_Sprite_List(rom, 3);
    rom[size_t(at)] = 0xFF, rom[size_t(at + 1)] = 0x33, rom[size_t(at + 2)] = 0x28;
    lists[3][0] = 0xFF, lists[3][1] = 0x33, lists[3][2] = 0x28;
    const QString path = demo.path() + "/ff.gb";
    ASSERT_TRUE(demo.writeFile("ff.gb", toQByteArray(rom)));

    auto e = open(path);
    for (int n = 0; n < int(lists.size()); ++n)
        EXPECT_EQ(e->game.Levels[size_t(n)].Sprite_Data, lists[size_t(n)]) << "level " << n;

    e->Load_Level(4, 1);
    ASSERT_EQ(e->sprites.Sprite_List.size(), 15u);
    const Sprite_Entry gone = e->sprites.Sprite_List[5];
    e->Select_Tool(10);
    const double z = e->Map_Zoom();
    const QPointF press(z * std::min(255, gone.X / 2) + z / 2,
                        z * std::clamp((gone.Y - 1) / 2, 0, 47) + z / 2);
    e->TileMap1_MouseDown(Qt::RightButton, {}, press);
    e->TileMap1_MouseUp(Qt::RightButton, {}, press);
    ASSERT_GE(e->sprites.Selected_Sprite, 1);
    ASSERT_TRUE(build(*e, out())) << errors(*e).toStdString();
    // Only the sprite table (from level 4 on) and the header changed.
    const Bytes built = fileBytes(out());
    ASSERT_EQ(built.size(), rom.size());
    const int64_t level4 = Find_Sprite_List(rom, 4);
    for (size_t k = 0; k < built.size(); ++k) {
        const bool header = k >= 0x134 && k < 0x150;
        const bool table = int64_t(k) >= level4 && k < 0xE077 + 0x800;
        if (built[k] != rom[k]) {
            ASSERT_TRUE(header || table) << std::hex << k;
        }
    }

    auto back = open(out());
    EXPECT_EQ(back->game.Levels[4].Sprite_Data.size(), 3 * 13u);
    for (int n = 0; n < int(lists.size()); ++n) {
        if (n != 4) {
            EXPECT_EQ(back->game.Levels[size_t(n)].Sprite_Data, lists[size_t(n)]) << "level " << n;
        }
    }
}
