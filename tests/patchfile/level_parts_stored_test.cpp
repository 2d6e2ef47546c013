// Imports and reverts store whole level parts through the document: every
// part whose bytes change is announced, and the level is still drawn once, by
// the import or the revert itself.
#include "doc/document.h"
#include "patchfile/tpf_format.h"
#include "support/demo_fixture.h"
#include "support/scripted_prompts.h"
#include "support/tiled_edit.h"
#include "workspace/editor.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <set>

namespace {

using Part = Document::LevelPart;
using Heard = std::set<std::pair<int, Part>>;

constexpr int Shown = 1;
constexpr int Other = 3;
constexpr int Sharing = 12; // its block data is also level 13's

// The demo's "Tumbo 2", every level decompressed, level 1 shown.
struct Fixture {
    DemoFolder demo;
    std::unique_ptr<Editor> e;
    ScriptedPrompts prompts; // sections go to the levels they name
    // A set, so a part announced twice counts once; the tests check which parts are announced, not
    // how often.
    Heard heard;

    Fixture() {
        e = demo.makeEditor();
        e->writeAutoload = false;
        e->Open_ROM(demo.romPath("Tumbo 2"));
        prompts.install(*e);
        // Every map is decompressed before a snapshot is taken. A level decompressed during the
        // action would differ from the snapshot without having been edited.
        e->Load_All_Levels();
        e->Load_Level(Shown, 1);
        // Connected last, so what opening and loading announce is not heard. The lambda keeps
        // `this`, so a Fixture has to stay where it was built.
        QObject::connect(&e->document, &Document::levelPartStored, [this](int level, Part part) {
            heard.insert({level, part});
        });
    }
    // Level Sharing shown, after level 13 was: both hold their block data.
    void showSharing() {
        e->Load_Level(Sharing + 1, 1);
        e->Load_Level(Sharing, 1);
    }
    Level_Info& level(int n) { return e->game.Levels[size_t(n)]; }
    bool import(const QByteArray& file, const QString& name = "part.tpf") {
        const QString path = demo.path() + "/" + name;
        EXPECT_TRUE(tiled_edit::writeFile(path, file));
        return e->Import_File(path);
    }
    QByteArray section(const char* type, const Bytes& data, int n) {
        // Files count levels from 1 and the game from 0: level 1 here is written as Level=2.
        return tpfSection(type, toQByteArray(data), n + 1);
    }
    // Each part of every level, with the "stored empty" mark of its sprites.
    std::vector<std::pair<int, Part>> changedSince(const std::vector<Level_Info>& before,
                                                   const std::set<int>& emptyBefore) const {
        // Compares the levels with a snapshot of the same length and returns a (level, part) pair
        // for each difference. This is the independent answer that the announcements in `heard`
        // are held against.
        std::vector<std::pair<int, Part>> out;
        const auto& now = e->game.Levels;
        const auto& empty = e->document.sprites.storedEmpty;
        for (int n = 0; n < int(now.size()); ++n) {
            const Level_Info &a = before[size_t(n)], &b = now[size_t(n)];
            if (a.Map_Data != b.Map_Data) out.push_back({n, Part::Map});
            // The mark is compared besides the bytes, so sprites whose bytes are equal still count
            // as changed when only their mark was set or cleared.
            if (a.Sprite_Data != b.Sprite_Data || emptyBefore.count(n) != empty.count(n))
                out.push_back({n, Part::Sprites});
            if (a.Block_Data != b.Block_Data) out.push_back({n, Part::Blocks});
            if (a.Border_Data != b.Border_Data) out.push_back({n, Part::Borders});
        }
        return out;
    }
    int displayingSince(qsizetype from) const {
        int n = 0;
        const QList<LogRecord> records = e->log.records();
        // Starts at the record count taken before the action, so the lines logged by opening and
        // preparing are left out.
        for (qsizetype i = from; i < records.size(); ++i)
            if (records[i].text.startsWith("Displaying:")) ++n;
        return n;
    }
};

// Takes the bytes by value, so the level's own data stays as it is until the import stores the
// changed copy. `at` must lie inside the data.
Bytes with(Bytes b, size_t at, uint8_t value) {
    b[at] = value;
    return b;
}

} // namespace

TEST(LevelPartsStored, EveryChangedPartIsAnnouncedAndTheLevelIsDrawnAsBefore) {
    const struct {
        const char* name;
        // May be left empty; the loop tests it first, since calling an empty std::function throws.
        std::function<void(Fixture&)> prepare; // before anything is watched
        std::function<void(Fixture&)> act;
        // An exact count, so a redraw set off by an announcement on top of the action's own
        // drawing would raise it and fail the case.
        int displaying; // "Displaying:" lines the action logs
        const char* step;
        bool shared = false; // other levels' copies of the block data change too
    } cases[] = {
        {"import a map into the level shown",
         {},
         [](Fixture& f) {
             // Flipping one bit makes sure that the imported map differs from the stored one; an
             // equal map would leave nothing to announce.
             const Bytes& m = f.level(Shown).Map_Data;
             f.import(f.section("Map", with(m, 300, uint8_t(m[300] ^ 1)), Shown));
         },
         4,
         "Import part.tpf"},
        {"import a map into another level",
         {},
         [](Fixture& f) {
             const Bytes& m = f.level(Other).Map_Data;
             f.import(f.section("Map", with(m, 5, uint8_t(m[5] ^ 1)), Other));
         },
         4,
         "Import part.tpf"},
        {"import sprites",
         {},
         [](Fixture& f) {
             const Bytes& s = f.level(Shown).Sprite_Data;
             // Cutting three bytes drops the last sprite record whole, so the rest is still a
             // valid list.
             f.import(f.section("Sprites", Bytes(s.begin(), s.end() - 3), Shown));
         },
         4,
         "Import part.tpf"},
        {"import sprites into another level",
         [](Fixture& f) { ASSERT_TRUE(f.e->document.loadSpriteData(Other)); },
         [](Fixture& f) {
             // The preparation loaded this level's sprites, as the cut below needs a record to
             // remove.
             const Bytes& s = f.level(Other).Sprite_Data;
             f.import(f.section("Sprites", Bytes(s.begin(), s.end() - 3), Other));
         },
         4, "Import part.tpf"},
        {"import borders",
         {},
         [](Fixture& f) {
             const Bytes& b = f.level(Shown).Border_Data;
             // Picks a border other than the present one: 3, or 4 where 3 is already stored. Both
             // are in the range 0 to 15.
             f.import(f.section("Borders", with(b, 20, b[20] == 3 ? 4 : 3), Shown));
         },
         4,
         "Import part.tpf"},
        {"import block data shared with another level", [](Fixture& f) { f.showSharing(); },
         [](Fixture& f) {
             const Bytes& b = f.level(Sharing).Block_Data;
             // The cast wraps 255 to 0, so the byte changes whatever it held.
             f.import(f.section("Block", with(b, 9, uint8_t(b[9] + 1)), Sharing));
         },
         5, "Import part.tpf", true},
        {"import a Tiled map",
         [](Fixture& f) { ASSERT_TRUE(f.e->Export_Tmx(Shown, f.demo.path() + "/tiled")); },
         [](Fixture& f) {
             const QByteArray tmx = tiled_edit::readFile(f.demo.path() + "/tiled/level-1.tmx");
             std::vector<uint32_t> cells = tiled_edit::cells(tmx);
             // Cells are stored row by row, 256 to a row, so this is column 7 of row 2, index 519.
             // Choosing between 5 and 6 guarantees a change.
             cells[2 * 256 + 7] = cells[2 * 256 + 7] == 5 ? 6 : 5;
             f.import(tiled_edit::withCells(tmx, cells), "edited.tmx");
         },
         4, "Import edited.tmx"},
        {"revert the level",
         [](Fixture& f) {
             // Edited before the snapshot is taken, so the revert has a change to take back and
             // that change is what gets compared.
             f.e->document.setMapCell(Shown, 4, 4, f.e->document.mapCell(Shown, 4, 4) ^ 1);
         },
         [](Fixture& f) { f.e->Revert_Level(); }, 2, "Revert Level"},
        {"revert block data shared with another level",
         [](Fixture& f) {
             f.showSharing();
             f.e->document.setBlockTile(Sharing, 9, f.level(Sharing).Block_Data[9] + 1);
         },
         [](Fixture& f) { f.e->Revert_Block_Data(); }, 1, "Revert Block Data", true},
        {"revert sprites", {}, [](Fixture& f) { f.e->Revert_Sprites(); }, 0, "Revert Sprites"},
    };
    for (const auto& c : cases) {
        Fixture f;
        if (c.prepare) c.prepare(f);
        // Puts the sprite list being edited into the level's bytes before the snapshot. Otherwise
        // the action could be the first to do so, and that would show up as a change of its own.
        f.e->Store_Sprites();
        const std::vector<Level_Info> before = f.e->game.Levels;
        const std::set<int> emptyBefore = f.e->document.sprites.storedEmpty;
        const qsizetype logFrom = f.e->log.records().size();
        const int steps = f.e->undo.count();
        // Cleared right before the action, since the preparation and the storing of sprites may
        // have announced parts too.
        f.heard.clear();

        c.act(f);

        const auto changed = f.changedSince(before, emptyBefore);
        // Without this an action that did nothing would pass the next check, as two empty sets are
        // equal.
        EXPECT_FALSE(changed.empty()) << c.name;
        // Equality works both ways: a changed part that was not announced fails, and so does an
        // announced part that did not change.
        EXPECT_EQ(f.heard, Heard(changed.begin(), changed.end())) << c.name;
        // Block data is copied in each level that uses it, so a change made through level 12 must
        // also show in another level.
        if (c.shared)
            EXPECT_TRUE(std::any_of(changed.begin(), changed.end(), [](const auto& p) {
                return p.first != Sharing;
            })) << c.name;
        EXPECT_EQ(f.displayingSince(logFrom), c.displaying) << c.name << "\n"
                                                            << f.e->log.text().toStdString();
        EXPECT_EQ(f.e->undo.count(), steps + 1) << c.name;
        EXPECT_EQ(f.e->undo.undoText(), c.step) << c.name;
    }
}
