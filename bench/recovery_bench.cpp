// Keeping unbuilt work safe must not slow editing. The journal of 14 changed
// levels (compare with the ROM as loaded, serialise, write atomically), and a
// pen stroke of 64 cells with and without a WorkKeeper watching: the keeper
// only restarts its timer per undo step, the write comes after the gesture.
// Measured on the shared 2-core machine (CPU time; wall time under a load of
// about 9 in brackets): the journal of 14 levels (183 KB) 3.5 ms (16 ms); a
// 64-cell stroke 56.4 us without a keeper, 56.0 us with one (no difference).
#include "workspace/editor.h"
#include "recovery/work_keeper.h"
#include "support/demo_fixture.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <benchmark/benchmark.h>

namespace {
struct RecoveryBench {
    DemoFolder demo;
    std::unique_ptr<Editor> editor = demo.makeEditor();
    Editor& ed = *editor;

    RecoveryBench() {
        static int argc = 1;
        static char name[] = "bench";
        static char* argv[] = {name, nullptr};
        if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);
        ed.Load_ROM(demo.romPath("Tumbo 2"));
        if (ed.game.CL < 0) qFatal("the demo ROM did not load");
    }
    QPointF cellPos(int x, int y) const { return QPointF(16 * x + 8, 16 * y + 8); }
    void stroke(int i) {
        ed.edit.Selected_Block = i % 2 ? 5 : 6;
        ed.TileMap1_MouseDown(Qt::LeftButton, {}, cellPos(0, i % 48));
        for (int x = 1; x < 64; ++x)
            ed.TileMap1_MouseMove(Qt::LeftButton, {}, cellPos(x, i % 48));
        ed.TileMap1_MouseUp(Qt::LeftButton, {}, cellPos(63, i % 48));
    }
};
} // namespace

static void BM_JournalWrite14Levels(benchmark::State& state) {
    RecoveryBench b;
    WorkKeeper keeper(b.ed);
    b.ed.Select_Tool(0);
    b.stroke(0); // an undo step: the work is unbuilt
    b.ed.Load_All_Levels();
    for (int n = 0; n < 14; ++n)
        b.ed.game.Levels[size_t(n)].Map_Data[size_t(n + 300)] ^= 1;
    int i = 0;
    for (auto _ : state) {
        b.ed.game.Levels[1].Map_Data[size_t(++i % Map_Size)] ^= 2; // new content each time
        keeper.update();
    }
    state.counters["bytes"] = double(QFileInfo(keeper.journalPath()).size());
}
BENCHMARK(BM_JournalWrite14Levels)->Unit(benchmark::kMillisecond);

// arg 0: no keeper, 1: a keeper watching the undo stack.
static void BM_PenStroke64(benchmark::State& state) {
    RecoveryBench b;
    std::unique_ptr<WorkKeeper> keeper;
    if (state.range(0)) keeper = std::make_unique<WorkKeeper>(b.ed);
    b.ed.Select_Tool(0);
    int i = 0;
    for (auto _ : state) {
        b.stroke(++i);
        if (i % 256 == 0) {
            state.PauseTiming();
            b.ed.undo.clear();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_PenStroke64)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
