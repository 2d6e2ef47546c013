// Find and replace across levels, on the demo ROMs: what a search counts
// against a fresh load counted by hand, and replacements through the build.
#include "find/level_search.h"
#include "journey/rom_parts.h"
#include "rom/bank_meter.h"
#include "rom/map_storage.h"
#include "rom/sprite_record.h"
#include "support/demo_fixture.h"
#include "support/scripted_prompts.h"
#include "workspace/workspace.h"

#include <QFile>

namespace {

using workspace::Workspace;

// What a search of `kind` for `value` must find in each level of `loaded`.
std::vector<int> countByHand(const RomParts& loaded, FindKind kind, int value) {
    std::vector<int> counts(size_t(loaded.levels()), 0);
    for (int L = 0; L < loaded.levels(); ++L) {
        int& n = counts[size_t(L)];
        const Bytes& map = loaded.maps[size_t(L)];
        const Bytes blocks = loaded.blocks(L);
        switch (kind) {
        case FindKind::Block:
            n = int(std::count(map.begin(), map.end(), value));
            break;
        case FindKind::Tile:
            for (uint8_t b : map)
                n += std::find(blocks.begin() + 4 * b, blocks.begin() + 4 * b + 4, value) !=
                     blocks.begin() + 4 * b + 4;
            break;
        case FindKind::Sprite:
            for (const SpriteKey& s : loaded.sprites[size_t(L)])
                n += std::get<0>(s) == value;
            break;
        case FindKind::Border:
            for (uint8_t v : loaded.borders[size_t(L)])
                n += value == 0 ? v == 0 : (v & value) == value;
            break;
        }
    }
    return counts;
}

class LevelSearchTest : public DemoTest {
protected:
    std::unique_ptr<Workspace> fresh() const {
        auto w = std::make_unique<Workspace>(demo.path(), demo.configDir());
        w->romOpener.writeAutoload = false;
        return w;
    }
    std::unique_ptr<Workspace> open(const QString& game) {
        auto w = fresh();
        w->setPrompts(&prompts);
        w->romOpener.open(demo.romPath(game));
        EXPECT_TRUE(w->document.game.loaded());
        return w;
    }
    // The most used block of the level's map.
    static int commonBlock(const Bytes& map) {
        std::vector<int> n(256, 0);
        for (uint8_t b : map)
            ++n[b];
        return int(std::max_element(n.begin(), n.end()) - n.begin());
    }
    Bytes build(Workspace& w, const QString& name) {
        const QString out = demo.path() + "/" + name;
        PatchOutputs outputs;
        outputs.rom = out;
        EXPECT_TRUE(w.build.build(outputs));
        QFile f(out);
        if (!f.open(QIODevice::ReadOnly)) return {};
        const QByteArray bytes = f.readAll();
        return Bytes(bytes.begin(), bytes.end());
    }
    ScriptedPrompts prompts;
};

} // namespace

TEST_F(LevelSearchTest, CountsWhatEachLevelHolds) {
    for (const char* game : {"Tumbo 2", "Vargo"}) {
        const RomParts loaded = readParts(*fresh(), demo.romPath(game));
        auto w = open(game);
        const int block = commonBlock(loaded.maps[1]);
        const int sprite = loaded.sprites[1].empty() ? 0 : std::get<0>(*loaded.sprites[1].begin());
        const struct {
            FindKind kind;
            int value;
        } cases[] = {
            {FindKind::Block, block},   {FindKind::Block, 0},
            {FindKind::Block, 127},     {FindKind::Tile, loaded.blocks(1)[4 * block + 3]},
            {FindKind::Tile, 0},        {FindKind::Tile, 255},
            {FindKind::Sprite, sprite}, {FindKind::Sprite, 127},
            {FindKind::Border, 0},      {FindKind::Border, 1},
            {FindKind::Border, 8 | 2},  {FindKind::Border, 15},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(game) + " " + LevelSearch::kindName(c.kind).toStdString() +
                         " " + std::to_string(c.value));
            const FindResult& r = w->levelSearch.find(c.kind, c.value);
            EXPECT_TRUE(r.problems.isEmpty()) << r.problems.join("\n").toStdString();
            EXPECT_EQ(r.countsPerLevel, countByHand(loaded, c.kind, c.value));
            std::vector<int> fromHits(r.countsPerLevel.size(), 0);
            for (const FindHit& h : r.hits) {
                ++fromHits[size_t(h.level)];
                if (c.kind == FindKind::Block) {
                    EXPECT_EQ(loaded.maps[size_t(h.level)][size_t(256 * h.y + h.x)], c.value);
                }
            }
            EXPECT_EQ(fromHits, r.countsPerLevel);
        }
        // The table finds something: level 1 uses its most common block.
        EXPECT_GT(w->levelSearch.find(FindKind::Block, block).countsPerLevel[1], 0);
    }
    EXPECT_EQ(prompts.messages.size(), 0);
}

// Hits name the zone entry of their level, and searching reads no map into
// the document (nothing a build or the work keeper would see changes).
TEST_F(LevelSearchTest, HitsNameTheirZoneEntryAndLeaveTheLevelsUnread) {
    auto w = open("Tumbo 2");
    const Game before = w->document.game;
    const FindResult& r = w->levelSearch.find(FindKind::Block, 0);
    ASSERT_FALSE(r.hits.empty());
    for (const FindHit& h : r.hits)
        EXPECT_FALSE(h.zoneEntry.isEmpty()) << "level " << h.level;
    for (size_t L = 0; L < before.Levels.size(); ++L) {
        EXPECT_EQ(w->document.game.Levels[L].Map_Data, before.Levels[L].Map_Data) << L;
        EXPECT_EQ(w->document.game.Levels[L].Sprite_Data, before.Levels[L].Sprite_Data) << L;
    }
}

// A replace is one undo step; undone, the build is byte for byte the build
// without it. Built, exactly the replaced places differ from the ROM.
TEST_F(LevelSearchTest, ReplaceBuildsWhatItChangedAndUndoesToTheRom) {
    const RomParts input = readParts(*fresh(), demo.romPath("Tumbo 2"));
    const int from = commonBlock(input.maps[1]), to = (from + 1) % 128;
    const int type = std::get<0>(*input.sprites[1].begin()), newType = (type + 3) % 100;
    const struct {
        const char* name;
        bool sprites;
        std::vector<int> levels;
    } cases[] = {{"blocks, all levels", false, {}},
                 {"blocks, two levels", false, {1, 3}},
                 {"sprites, all levels", true, {}},
                 {"sprites, the current level", true, {1}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto w = open("Tumbo 2");
        w->levelChooser.chooseZone(0);
        w->levelChooser.chooseLevelEntry(1);
        ASSERT_EQ(w->document.game.CL, 1);
        const Bytes unedited = build(*w, "unedited.gb");
        const ReplaceOutcome out = c.sprites
                                       ? w->levelSearch.replaceSpriteType(type, newType, c.levels)
                                       : w->levelSearch.replaceBlock(from, to, c.levels);
        ASSERT_TRUE(out.replaced) << out.message.toStdString();
        EXPECT_EQ(w->document.undo.count(), 1);
        EXPECT_TRUE(w->document.log.text().contains(out.message));

        RomParts want = input;
        int count = 0, levels = 0;
        for (int L = 0; L < input.levels(); ++L) {
            if (!c.levels.empty() &&
                std::find(c.levels.begin(), c.levels.end(), L) == c.levels.end())
                continue;
            const int before = count;
            if (c.sprites) {
                SpriteSet retyped;
                for (SpriteKey s : want.sprites[size_t(L)]) {
                    if (std::get<0>(s) == type) std::get<0>(s) = newType, ++count;
                    retyped.insert(s);
                }
                want.sprites[size_t(L)] = retyped;
            } else {
                for (uint8_t& b : want.maps[size_t(L)])
                    if (b == from) b = uint8_t(to), ++count;
            }
            levels += count > before;
        }
        EXPECT_EQ(out.count, count);
        EXPECT_EQ(out.levels, levels);

        const Bytes replaced = build(*w, "replaced.gb");
        const QString why =
            compareBuild(input, want, readParts(*fresh(), demo.path() + "/replaced.gb"), c.sprites);
        EXPECT_TRUE(why.isEmpty()) << why.toStdString();

        w->document.undo.undo();
        EXPECT_EQ(build(*w, "undone.gb"), unedited);
        w->document.undo.redo();
        EXPECT_EQ(build(*w, "redone.gb"), replaced);
    }
}

// A replace the game could not store is refused before anything changes,
// saying why: a bank the maps would overflow, a sprite record that would end
// its list. Values outside their range are refused too.
TEST_F(LevelSearchTest, RefusesWhatCouldNotBeStoredAndChangesNothing) {
    auto w = open("Tumbo 2");
    Game& game = w->document.game;
    // The maps of level 0's bank made unpackable (as earlier edits could): the bank is full.
    const int bank = game.Levels[0].Map_Bank;
    int other = -1;
    for (int L = 0; L < int(game.Levels.size()); ++L) {
        Level_Info& l = game.Levels[size_t(L)];
        if (!game.validLevel(L) || l.Map_Bank != bank) continue;
        if (l.Map_Data.empty()) Parse_Map(game, Map_Address(game, l.Map_Bank, l.Sub_Bank), L);
        for (size_t i = 0; i < l.Map_Data.size(); ++i)
            l.Map_Data[i] = uint8_t(i % 2 ? 5 : 6);
        other = L;
    }
    ASSERT_EQ(measureBank(game, w->config, 0).state(), BankMeter::OverBank);

    // A sprite at H 480 or more cannot take a type of 120-127: level 2's first moved there.
    ASSERT_TRUE(w->document.loadSpriteData(2));
    Bytes& sprites2 = game.Levels[2].Sprite_Data;
    ASSERT_GE(sprites2.size(), 3u);
    Sprite_Entry far = decodeSprite(sprites2[0], sprites2[1], sprites2[2]);
    far.X = 500 + 1;
    const auto record = encodeSprite(far);
    std::copy(record.begin(), record.end(), sprites2.begin());

    const Game before = game;
    const struct {
        const char* name;
        std::function<ReplaceOutcome()> replace;
        QString says;
    } cases[] = {
        {"bank", [&] { return w->levelSearch.replaceBlock(5, 7, {other}); },
         QString("bank %1").arg(bank)},
        {"block out of range", [&] { return w->levelSearch.replaceBlock(0, 128); }, "0 to 127"},
        {"type out of range", [&] { return w->levelSearch.replaceSpriteType(-1, 3); }, "0 to 127"},
        // Every level: those before level 2 are not retyped either.
        {"sprite list end", [&] { return w->levelSearch.replaceSpriteType(far.type(), 121); },
         "Level 2, sprite 1: a sprite of type 121 cannot stand at H 500"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ReplaceOutcome out = c.replace();
        EXPECT_FALSE(out.replaced);
        EXPECT_TRUE(out.message.contains(c.says)) << out.message.toStdString();
        ASSERT_FALSE(prompts.messages.empty());
        EXPECT_TRUE(prompts.messages.back().contains(c.says));
        EXPECT_EQ(w->document.undo.count(), 0);
        for (size_t L = 0; L < game.Levels.size(); ++L) {
            EXPECT_EQ(game.Levels[L].Map_Data, before.Levels[L].Map_Data) << L;
            EXPECT_EQ(game.Levels[L].Sprite_Data, before.Levels[L].Sprite_Data) << L;
        }
    }
}

// A replace that finds nothing to change makes no step and says so; the
// places of one ROM are forgotten when another one is opened.
TEST_F(LevelSearchTest, NothingToReplaceAndAnotherRom) {
    auto w = open("Tumbo 2");
    LevelSearch& search = w->levelSearch;
    int unused = -1;
    for (int b = 127; b >= 0 && unused < 0; --b)
        if (search.find(FindKind::Block, b).hits.empty()) unused = b;
    ASSERT_GE(unused, 0) << "the demo uses every block";
    const int used = w->document.game.Levels[0].Map_Backup.empty()
                         ? 0
                         : w->document.game.Levels[0].Map_Backup[0];
    const struct {
        std::function<ReplaceOutcome()> replace;
        QString says;
    } cases[] = {
        {[&] { return search.replaceBlock(unused, 3); },
         QString("No cell of the chosen levels holds block %1").arg(unused)},
        {[&] { return search.replaceBlock(used, used); },
         QString("Block %1 replaced by itself changes nothing").arg(used)},
        {[&] { return search.replaceSpriteType(127, 3); },
         "No sprite of the chosen levels has type 127"},
    };
    for (const auto& c : cases) {
        const ReplaceOutcome out = c.replace();
        EXPECT_FALSE(out.replaced);
        EXPECT_EQ(out.message, c.says);
        EXPECT_EQ(w->document.undo.count(), 0);
    }
    EXPECT_TRUE(prompts.messages.isEmpty()) << "nothing to replace is no refusal";

    ASSERT_FALSE(search.find(FindKind::Block, used).hits.empty());
    w->romOpener.open(demo.romPath("Vargo"));
    EXPECT_TRUE(search.last().hits.empty());
    EXPECT_TRUE(search.countsPerLevel().empty());
}

// A search reads the levels as edited: a painted cell, a retyped sprite of
// the working list not stored yet, a flipped border.
TEST_F(LevelSearchTest, FindsTheEditsNotYetBuilt) {
    auto w = open("Tumbo 2");
    Document& doc = w->document;
    LevelSearch& search = w->levelSearch;
    ASSERT_EQ(doc.game.CL, 0);
    ASSERT_TRUE(doc.sprites.sprites_Loaded);
    ASSERT_GT(doc.sprites.Sprite_List.size(), 1u);
    int unusedBlock = -1, unusedType = -1;
    for (int v = 127; v >= 0; --v) {
        if (unusedBlock < 0 && search.find(FindKind::Block, v).hits.empty()) unusedBlock = v;
        if (unusedType < 0 && search.find(FindKind::Sprite, v).hits.empty()) unusedType = v;
    }
    ASSERT_GE(unusedBlock, 0);
    ASSERT_GE(unusedType, 0);
    const int bordersBefore = search.find(FindKind::Border, 15).countsPerLevel[0];

    ASSERT_TRUE(doc.setMapCell(0, 17, 9, unusedBlock));
    doc.setSpriteType(1, unusedType / 8, unusedType % 8);
    doc.setBorder(0, 3, 15);
    const FindHit cell = search.find(FindKind::Block, unusedBlock).hits.at(0);
    EXPECT_EQ(std::tie(cell.level, cell.x, cell.y), std::make_tuple(0, 17, 9));
    const FindResult& sprites = search.find(FindKind::Sprite, unusedType);
    ASSERT_EQ(sprites.hits.size(), 1u);
    EXPECT_EQ(sprites.hits[0].entry, 1);
    EXPECT_EQ(search.find(FindKind::Border, 15).countsPerLevel[0], bordersBefore + 1);
}

// A map that runs past the end of the ROM: the search names the level and
// counts the others; a replace over it is refused before it writes.
TEST_F(LevelSearchTest, AMapPastTheRomEndIsNamed) {
    auto w = open("Tumbo 2");
    Game& game = w->document.game;
    int last = -1;
    int64_t lastAt = -1;
    for (int L = 0; L < int(game.Levels.size()); ++L) {
        if (!game.validLevel(L) || L == game.CL) continue;
        const Level_Info& l = game.Levels[size_t(L)];
        const int64_t at = Map_Address(game, l.Map_Bank, l.Sub_Bank);
        if (at > lastAt) last = L, lastAt = at;
    }
    ASSERT_GE(last, 0);
    game.Levels[size_t(last)].Map_Data.clear(); // read from the ROM when searched
    game.Rom_Image.resize(size_t(lastAt + 8));

    const FindResult& r = w->levelSearch.find(FindKind::Block, 0);
    ASSERT_EQ(r.problems.size(), 1);
    EXPECT_TRUE(r.problems[0].startsWith(QString("Level %1: ").arg(last)))
        << r.problems[0].toStdString();
    EXPECT_EQ(r.countsPerLevel[size_t(last)], 0);
    EXPECT_GT(r.countsPerLevel[size_t(game.CL)], 0);

    const Bytes current = game.Levels[size_t(game.CL)].Map_Data;
    const ReplaceOutcome out = w->levelSearch.replaceBlock(0, 1);
    EXPECT_FALSE(out.replaced);
    EXPECT_TRUE(out.message.startsWith(QString("level %1: ").arg(last)))
        << out.message.toStdString();
    EXPECT_EQ(game.Levels[size_t(game.CL)].Map_Data, current);
    EXPECT_EQ(w->document.undo.count(), 0);
}

// The overview notes each level with its count of the last search; another
// search replaces the notes and a ROM opened afterwards leaves none.
TEST_F(LevelSearchTest, TheOverviewNotesTheCountsOfTheLastSearch) {
    auto w = open("Tumbo 2");
    const FindResult& r = w->levelSearch.find(FindKind::Block, 0);
    ASSERT_FALSE(r.hits.empty());
    for (size_t L = 0; L < r.countsPerLevel.size(); ++L) {
        const int n = r.countsPerLevel[L];
        EXPECT_EQ(w->levelOverview.levelNote(int(L)), n > 0 ? QString("%1 found").arg(n) : "") << L;
    }
    w->levelSearch.find(FindKind::Sprite, 127); // no demo level has one
    for (size_t L = 0; L < r.countsPerLevel.size(); ++L)
        EXPECT_TRUE(w->levelOverview.levelNote(int(L)).isEmpty()) << L;
    w->levelSearch.find(FindKind::Block, 0);
    w->romOpener.open(demo.romPath("Vargo"));
    for (int L = 0; L < int(w->document.game.Levels.size()); ++L)
        EXPECT_TRUE(w->levelOverview.levelNote(L).isEmpty()) << L;
}

// A change of the work after a search (a step, its undo or redo) puts the
// result out of date, announced once, until a search runs again. Without a
// search, or after another ROM, there is nothing to be out of date.
TEST_F(LevelSearchTest, TheWorkChangedAfterASearchPutsItOutOfDate) {
    auto w = open("Tumbo 2");
    LevelSearch& search = w->levelSearch;
    QUndoStack& undo = w->document.undo;
    int announced = 0;
    QObject::connect(&search, &LevelSearch::wentOutOfDate, [&] { ++announced; });
    const int from = w->document.game.Levels[0].Map_Data.at(0), to = (from + 1) % 128;

    ASSERT_TRUE(search.replaceBlock(from, to, {0}).replaced);
    EXPECT_FALSE(search.outOfDate()) << "nothing was searched yet";
    EXPECT_EQ(search.find(FindKind::Block, from).countsPerLevel.at(0), 0);
    EXPECT_FALSE(search.outOfDate());

    undo.undo();
    EXPECT_TRUE(search.outOfDate());
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(search.last().countsPerLevel.at(0), 0) << "the result stays as it was found";
    undo.redo();
    EXPECT_TRUE(search.outOfDate());
    EXPECT_EQ(announced, 1) << "announced once";

    undo.undo();
    EXPECT_GT(search.find(FindKind::Block, from).countsPerLevel.at(0), 0);
    EXPECT_FALSE(search.outOfDate());
    ASSERT_TRUE(search.replaceBlock(from, to).replaced);
    EXPECT_EQ(announced, 2);

    w->romOpener.open(demo.romPath("Vargo"));
    EXPECT_FALSE(search.outOfDate());
}
