// Find over every level of the demo ROMs, as Edit > Find and quorvel-cli find
// run it: maps not read yet are expanded from the ROM on each search. On the
// shared build machine a search of the 14 demo levels takes 0.3 ms (blocks,
// tiles) and 0.23 ms (sprites, borders; mostly the zone entries' names).
#include "find/level_search.h"
#include "support/demo_fixture.h"
#include "workspace/editor.h"

#include <benchmark/benchmark.h>

namespace {

struct FindBench {
    DemoFolder demo;
    std::unique_ptr<Editor> editor = demo.makeEditor();

    explicit FindBench(const char* game) {
        editor->Load_ROM(demo.romPath(game));
        if (editor->game.CL < 0) qFatal("the demo ROM did not load");
    }
};

// Arguments: the kind (FindKind) and the game (0 Tumbo 2, 1 Vargo).
void BM_FindAllLevels(benchmark::State& state) {
    const auto kind = FindKind(state.range(0));
    FindBench b(state.range(1) == 0 ? "Tumbo 2" : "Vargo");
    size_t hits = 0;
    for (auto _ : state) {
        const FindResult& r = b.editor->levelSearch.find(kind, 1);
        hits = r.hits.size();
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hits"] = double(hits);
    state.counters["levels"] = double(b.editor->levelSearch.last().countsPerLevel.size());
}
BENCHMARK(BM_FindAllLevels)
    ->ArgNames({"kind", "game"})
    ->Args({int(FindKind::Block), 0})
    ->Args({int(FindKind::Tile), 0})
    ->Args({int(FindKind::Sprite), 0})
    ->Args({int(FindKind::Border), 0})
    ->Args({int(FindKind::Block), 1})
    ->Unit(benchmark::kMillisecond);

// Replace of a block that fills the current level (Edit > Replace): the
// maps measured on a copy of the game, one undo step, the level drawn again.
// Target 5 ms, as for the editor's other large edits.
void BM_ReplaceBlockLevel(benchmark::State& state) {
    FindBench b("Tumbo 2");
    Editor& ed = *b.editor;
    ed.Select_Tool(4);
    ed.edit.Selected_Block = 1;
    ed.TileMap1_MouseDown(Qt::LeftButton, {}, QPointF(8, 8));
    ed.TileMap1_MouseUp(Qt::LeftButton, {}, QPointF(16 * 255 + 8, 16 * 47 + 8));
    const int level = ed.game.CL;
    int i = 0;
    for (auto _ : state) {
        const bool forth = ++i % 2;
        ed.levelSearch.replaceBlock(forth ? 1 : 2, forth ? 2 : 1, {level});
        if (i % 64 == 0) {
            state.PauseTiming();
            ed.undo.clear();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_ReplaceBlockLevel)->Unit(benchmark::kMillisecond);

} // namespace
