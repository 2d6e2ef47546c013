// What the status bar's sprite-table room and a tile pixel cost: the room is
// measured after every sprite edit, a tile pixel redraws the sheet and blocks.
#include "support/demo_fixture.h"
#include "workspace/editor.h"

#include <benchmark/benchmark.h>

namespace {

std::unique_ptr<Editor> openTumbo(const DemoFolder& demo) {
    auto e = demo.makeEditor();
    e->writeAutoload = false;
    e->Load_ROM(demo.romPath("Tumbo 2"));
    return e;
}

} // namespace

static void BM_PickerSpriteRoom(benchmark::State& state) {
    DemoFolder demo;
    auto e = openTumbo(demo);
    for (auto _ : state)
        benchmark::DoNotOptimize(e->build.spriteRoom().used);
}
BENCHMARK(BM_PickerSpriteRoom)->Unit(benchmark::kMicrosecond);

// One pixel painted and painted back, each a one-click drag.
static void BM_PickerTilePixel(benchmark::State& state) {
    DemoFolder demo;
    auto e = openTumbo(demo);
    e->gfx.tileSelection = QPoint(8 * 10, 8 * 10);
    int shade = 0;
    for (auto _ : state) {
        e->tileEditor.setPen(shade);
        e->tileEditor.mouse(MousePhase::Press, Qt::LeftButton, QPointF(3, 3));
        e->tileEditor.mouse(MousePhase::Release, Qt::LeftButton, QPointF(3, 3));
        shade = (shade + 1) % 4;
    }
}
BENCHMARK(BM_PickerTilePixel)->Unit(benchmark::kMillisecond);
