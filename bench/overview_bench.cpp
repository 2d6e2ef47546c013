// The level overview: every thumbnail of the demo drawn from a loaded ROM, as
// the Levels tab does when first shown (target 50 ms), and one level drawn
// again after a pen stroke, as the overview does a moment after an edit.
// Measured on the shared build machine under a load of about 11: all 14
// thumbnails 21 ms, one level after a stroke 1.2 ms.
#include "level/level_overview.h"
#include "support/demo_fixture.h"
#include "workspace/editor.h"

#include <benchmark/benchmark.h>

namespace {
struct OverviewBench {
    DemoFolder demo;
    std::unique_ptr<Editor> editor = demo.makeEditor();
    Editor& ed = *editor;

    OverviewBench() {
        ed.Load_ROM(demo.romPath("Tumbo 2"));
        if (ed.game.CL < 0) qFatal("the demo ROM did not load");
    }
};
} // namespace

static void BM_LevelOverviewFirstDrawing(benchmark::State& state) {
    OverviewBench b;
    for (auto _ : state) {
        LevelOverview overview(b.ed.document, b.ed.config, b.ed.options, b.ed.levelChooser,
                               b.ed.levelView);
        overview.ensureDrawn();
        benchmark::DoNotOptimize(overview.thumbnail(0));
    }
}
BENCHMARK(BM_LevelOverviewFirstDrawing)->Unit(benchmark::kMillisecond);

static void BM_LevelOverviewAfterAStroke(benchmark::State& state) {
    OverviewBench b;
    LevelOverview& overview = b.ed.levelOverview;
    overview.ensureDrawn();
    b.ed.Select_Tool(0);
    int i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        b.ed.edit.Selected_Block = ++i % 2 ? 5 : 6;
        b.ed.TileMap1_MouseDown(Qt::LeftButton, {}, QPointF(40, 40));
        b.ed.TileMap1_MouseMove(Qt::LeftButton, {}, QPointF(400, 100));
        b.ed.TileMap1_MouseUp(Qt::LeftButton, {}, QPointF(400, 100));
        state.ResumeTiming();
        overview.flush();
    }
}
BENCHMARK(BM_LevelOverviewAfterAStroke)->Unit(benchmark::kMillisecond);
