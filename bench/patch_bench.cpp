// Patch_Rom over every level of the demo ROM: every map edited, so each one is
// recompressed, and the output written whole.
#include "workspace/editor.h"
#include "patch/bps_patch.h"
#include "patch/ips_patch.h"
#include "support/demo_fixture.h"

#include <benchmark/benchmark.h>

namespace {

// The Tumbo demo with every map decompressed; the patched ROM goes into the
// demo folder.
std::unique_ptr<Editor> openDemo(const DemoFolder& demo) {
    auto e = demo.makeEditor();
    e->writeAutoload = false;
    e->Load_ROM(demo.romPath("Tumbo 2"));
    e->Load_All_Levels();
    return e;
}

void touchEveryMap(Editor& e, int round) {
    for (Level_Info& l : e.game.Levels)
        if (!l.Map_Data.empty()) l.Map_Data[size_t(round % 0x3000)] ^= 1;
}

void BM_PatchRomAllLevels(benchmark::State& state) {
    DemoFolder demo;
    auto e = openDemo(demo);
    const bool write = state.range(0) != 0;
    int round = 0;
    for (auto _ : state) {
        touchEveryMap(*e, round++);
        PatchOutputs out;
        out.writeRom = write;
        if (!e->Patch_Rom(out)) state.SkipWithError("the build stopped");
    }
    state.SetLabel(write ? "build and write the file" : "build in memory");
}
BENCHMARK(BM_PatchRomAllLevels)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_RomPatches(benchmark::State& state) {
    DemoFolder demo;
    auto e = openDemo(demo);
    const Bytes source = e->game.Rom_Image;
    touchEveryMap(*e, 7);
    PatchOutputs out;
    out.writeRom = false;
    e->Patch_Rom(out);
    const Bytes& target = e->game.Rom_Image;
    for (auto _ : state) {
        const Bytes p =
            state.range(0) ? makeBpsPatch(source, target) : makeIpsPatch(source, target);
        benchmark::DoNotOptimize(p.data());
    }
    state.SetLabel(state.range(0) ? "BPS" : "IPS");
}
BENCHMARK(BM_RomPatches)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
