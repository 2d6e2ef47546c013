// Random levels edited through the editor's tools, then built: the
// comparison of the build with the ROM lists exactly the edits made.
#include "compare/rom_compare.h"
#include "objects/border_editor.h"
#include "rom/read_game.h"
#include "rom/rom_layout.h"
#include "support/demo_fixture.h"
#include "workspace/workspace.h"

#include <map>
#include <random>

namespace {

using workspace::Workspace;

// A level list entry: where the level chooser offers the level.
struct Entry {
    // zone and entry are positions for chooseZone and chooseLevelEntry; level is the index into
    // Game::Levels that the choice must lead to.
    int zone, entry, level;
};

// The levels that have their map and border table to themselves: an edit
// through one level of a shared slot is built for all of them.
std::vector<Entry> ownSlotLevels(Workspace& w) {
    std::vector<Entry> out;
    const Game& g = w.document.game;
    LevelChooser& c = w.levelChooser;
    for (int z = 0; z < int(c.lists.zoneNames.size()); ++z) {
        const QList<ZoneEntry> entries = c.zoneEntries(z);
        for (int e = 0; e < int(entries.size()); ++e) {
            const int n = entries[e].level;
            // Has to come before the lookup below, which uses the number as an index.
            if (!g.validLevel(n)) continue;
            const Level_Info& l = g.Levels[size_t(n)];
            if (levelsOnSlot(g, l.Map_Bank, l.Sub_Bank).size() == 1) out.push_back({z, e, n});
        }
    }
    return out;
}

QPointF cellCentre(const Workspace& w, int x, int y) {
    const double z = w.levelEditor.Map_Zoom();
    // The zoom is the size of a cell in canvas pixels. At zoom 16, cell (3, 2) gives (56, 40),
    // well away from the edges where rounding could pick a neighbour.
    return {z * x + z / 2, z * y + z / 2};
}

// What the edits made of each level touched: its map and borders.
struct Model {
    // Keyed by level number. A level gets an entry at its first edit of that kind, so it may be in
    // one map and not in the other.
    std::map<int, Bytes> maps, borders;
};

void penCell(Workspace& w, Model& m, std::mt19937& rng) {
    const int L = w.document.game.CL;
    // try_emplace copies the level's map only at the first edit. Later edits build on the model's
    // own copy, so a mistake of the editor is not carried into what the test expects.
    Bytes& map = m.maps.try_emplace(L, w.document.game.Levels[size_t(L)].Map_Data).first->second;
    const int x = int(rng() % 256), y = int(rng() % 48), block = int(rng() % 128);
    w.levelEditor.selectTool(0);
    w.levelEditor.selectBlock(block);
    w.levelEditor.canvasPressed(Qt::LeftButton, {}, cellCentre(w, x, y));
    w.levelEditor.canvasReleased(Qt::LeftButton, {}, cellCentre(w, x, y));
    // Cells are stored row by row, 256 to a row: cell (3, 2) is byte 515.
    map[size_t(256 * y + x)] = uint8_t(block);
}

// The right edge of a screen (block (14, 8) of the screen flips mask 1).
void borderFlip(Workspace& w, Model& m, std::mt19937& rng) {
    const int L = w.document.game.CL, screen = int(rng() % 48);
    Bytes& b =
        m.borders.try_emplace(L, w.document.game.Levels[size_t(L)].Border_Data).first->second;
    ASSERT_EQ(b.size(), 48u);
    // The 48 screens lie in 3 rows of 16, each 16 by 16 blocks. Screen 18 is column 2 of row 1, so
    // its block is (46, 24), and the press below lands in the middle of it at pixel (744, 392).
    const QPoint block(16 * (screen % 16) + 14, 16 * (screen / 16) + 8);
    w.borderEditor.screenPressed(block * 16 + QPoint(8, 8), "Border Tool");
    // XOR, as the tool toggles: a second press on the same screen puts the byte back.
    b[size_t(screen)] ^= 1;
}

std::vector<CellChange> cellChanges(const Bytes& before, const Bytes& after) {
    std::vector<CellChange> out;
    // Goes by the length of before, so after must be at least as long. The changes come out in
    // index order, and the test compares whole lists, so the order counts.
    for (size_t k = 0; k < before.size(); ++k)
        if (before[k] != after[k]) out.push_back({int(k % 256), int(k / 256), before[k], after[k]});
    return out;
}

std::vector<ByteChange> byteChanges(const Bytes& before, const Bytes& after) {
    std::vector<ByteChange> out;
    // The same walk as for cells, but the place stays a plain index, which for borders is the
    // number of the screen.
    for (size_t k = 0; k < before.size(); ++k)
        if (before[k] != after[k]) out.push_back({int(k), before[k], after[k]});
    return out;
}

int seeds() {
    const int n = qEnvironmentVariableIntValue("QUORVEL_JOURNEY_SEEDS");
    // An unset variable or one that is not a number reads as 0, so it falls back to 6 as a
    // negative one does.
    return n > 0 ? n : 6;
}

class CompareJourney : public DemoTest {};

} // namespace

TEST_F(CompareJourney, TheComparisonOfABuildListsTheEditsMade) {
    for (int seed = 1; seed <= seeds(); ++seed) {
        for (const QString game : {"Tumbo 2", "Vargo"}) {
            SCOPED_TRACE(QString("%1, seed %2").arg(game).arg(seed).toStdString());
            // Seeded anew for each game, so a failing round can be repeated from the seed in its
            // trace.
            std::mt19937 rng{unsigned(seed)};
            Workspace w(demo.path(), demo.configDir());
            w.romOpener.writeAutoload = false;
            w.romOpener.open(demo.romPath(game));
            ASSERT_TRUE(w.document.game.loaded());
            const std::vector<Entry> levels = ownSlotLevels(w);
            // An empty list would also make the modulo that picks a level divide by zero.
            ASSERT_FALSE(levels.empty());
            // A second reading of the file, apart from the workspace, so that the edits below
            // cannot reach it.
            auto original = readGame(demo.romPath(game), w.config, w.document.log);
            ASSERT_TRUE(original.ok());

            Model model;
            for (int step = 0; step < 12; ++step) {
                const Entry e = levels[rng() % levels.size()];
                w.levelChooser.chooseZone(e.zone);
                w.levelChooser.chooseLevelEntry(e.entry);
                // Both edit helpers work on the current level, so a wrong choice here would put
                // the edits in another level than intended.
                ASSERT_EQ(w.document.game.CL, e.level);
                // Borders are edited in Tumbo only, in about one step of three. For Vargo the
                // second half is not evaluated and draws no number.
                if (w.document.game.isTumbo() && rng() % 3 == 0)
                    borderFlip(w, model, rng);
                else
                    penCell(w, model, rng);
            }
            // The map and borders as the ROM has them, for the levels edited.
            Model rom;
            for (const auto& [n, map] : model.maps)
                rom.maps[n] = w.document.game.Levels[size_t(n)].Map_Backup;
            for (const auto& [n, b] : model.borders)
                rom.borders[n] = original.value().game.Levels[size_t(n)].Border_Data;

            ASSERT_TRUE(w.build.build(PatchOutputs{QString(), false, QString(), QString()}));
            // Reads the build back from the image in memory, not from a file.
            auto built =
                readGameImage(w.document.game.Rom_Image, "built", w.config, w.document.log);
            ASSERT_TRUE(built.ok());
            const RomComparison c =
                compareGames(original.value().game, original.value().creditsBlock,
                             built.value().game, built.value().creditsBlock, w.config);

            // An edit may change nothing: a cell painted with the block it already had, or a
            // border flipped twice. Such levels must not be listed, so the final state is compared
            // and not the steps counted.
            std::set<int> edited;
            for (const auto& [n, map] : model.maps)
                if (map != rom.maps[n]) edited.insert(n);
            for (const auto& [n, b] : model.borders)
                if (b != rom.borders[n]) edited.insert(n);
            EXPECT_FALSE(edited.empty());
            EXPECT_EQ(c.changedLevels(), edited);
            for (const int n : edited) {
                const LevelChanges* l = c.level(n);
                ASSERT_NE(l, nullptr) << "level " << n;
                // A level where only borders were edited must list no cells, and the other way
                // round below.
                EXPECT_EQ(l->cells, model.maps.count(n) ? cellChanges(rom.maps[n], model.maps[n])
                                                        : std::vector<CellChange>())
                    << "level " << n;
                EXPECT_EQ(l->borders, model.borders.count(n)
                                          ? byteChanges(rom.borders[n], model.borders[n])
                                          : std::vector<ByteChange>())
                    << "level " << n;
                EXPECT_TRUE(l->sprites.empty() && l->blockTiles.empty() && l->warps.empty())
                    << "level " << n;
            }
            EXPECT_TRUE(c.credits.empty());
            EXPECT_TRUE(c.tileMaps.empty());
            // Bytes outside the levels may differ only where the range is marked as header.
            for (const ByteRange& r : c.otherBytes)
                EXPECT_TRUE(r.header) << "bytes changed at " << r.from;

            // Every edit undone and built again: no level differs any more.
            w.document.undo.setIndex(0);
            ASSERT_TRUE(w.build.build(PatchOutputs{QString(), false, QString(), QString()}));
            auto undone =
                readGameImage(w.document.game.Rom_Image, "undone", w.config, w.document.log);
            ASSERT_TRUE(undone.ok());
            const RomComparison back =
                compareGames(original.value().game, original.value().creditsBlock,
                             undone.value().game, undone.value().creditsBlock, w.config);
            // Asks only that no level differs, not that the two images are equal byte for byte.
            EXPECT_TRUE(back.changedLevels().empty());
        }
    }
}
