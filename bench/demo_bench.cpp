// The demo generator runs in every build and behind every test fixture.
#include "demo/demo.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

static void BM_BuildTumboDemo(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(demo::buildTumboDemo());
}
BENCHMARK(BM_BuildTumboDemo)->Unit(benchmark::kMillisecond);

static void BM_BuildVargoDemo(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(demo::buildVargoDemo());
}
BENCHMARK(BM_BuildVargoDemo)->Unit(benchmark::kMillisecond);

static void BM_DrawDemoPictures(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(demo::drawSpriteSheet());
        benchmark::DoNotOptimize(demo::drawSpecialBlocks());
    }
}
BENCHMARK(BM_DrawDemoPictures)->Unit(benchmark::kMillisecond);

// Everything make-demo does, files included (each written and synced whole).
static void BM_WriteDemo(benchmark::State& state) {
    QTemporaryDir dir;
    for (auto _ : state)
        if (!writeDemo(dir.path())) state.SkipWithError("writeDemo failed");
}
BENCHMARK(BM_WriteDemo)->Unit(benchmark::kMillisecond);
