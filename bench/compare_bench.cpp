// The comparison of a demo ROM with an edited build of it: map cells on every
// level, a border and a code byte changed. Compare alone works on both sides
// as read; CompareWithReads also reads both images, as the command line does.
#include "compare/rom_compare.h"
#include "rom/read_game.h"
#include "rom/rom_layout.h"
#include "support/demo_fixture.h"
#include "workspace/workspace.h"

#include <benchmark/benchmark.h>

namespace {

// Members are destroyed in reverse order, so the workspace goes before the demo folder it was
// opened on.
struct Sides {
    DemoFolder demo;
    std::unique_ptr<workspace::Workspace> work;
    Bytes before, after;
};

// Built once, on the first call, and shared by both benchmarks. Each of them calls this before its
// timed loop, so opening and building the demo is not measured.
Sides& sides() {
    static Sides s = [] {
        Sides s;
        s.work = std::make_unique<workspace::Workspace>(s.demo.path(), s.demo.configDir());
        workspace::Workspace& w = *s.work;
        w.romOpener.writeAutoload = false;
        w.romOpener.open(s.demo.romPath("Tumbo 2"));
        w.build.decompressAllLevels();
        // This has to be a copy taken before the edits, because the after side is read from the
        // same Rom_Image once the build has run.
        s.before = w.document.game.Rom_Image;
        // Cell k lies on row k, column 5 * k, so the 40 edits of a level run along a diagonal and
        // never meet. The last, k = 39, is 256 * 39 + 195 = 10179, still inside the 12288 cells of
        // a map.
        for (int n = 0; n < tableLevelCount(w.document.game); ++n)
            for (uint16_t k = 0; k < 40; ++k)
                w.document.setMapCells(n, {{uint16_t(256 * (k % 48) + 5 * k), uint8_t(k % 100)}});
        w.document.setBorder(1, 7, 3);
        w.document.writeRom(0x200, {0x76});
        w.build.build(PatchOutputs{QString(), false, QString(), QString()});
        s.after = w.document.game.Rom_Image;
        return s;
    }();
    return s;
}

// A read that fails gives a default GameRead instead of stopping the run.
GameRead readImage(const Bytes& image) {
    workspace::Workspace& w = *sides().work;
    auto r = readGameImage(image, "bench", w.config, w.document.log);
    return r.ok() ? std::move(r.value()) : GameRead();
}

void BM_CompareDemoWithEditedCopy(benchmark::State& state) {
    Sides& s = sides();
    // Both images are read before the loop, which leaves compareGames alone to be timed.
    const GameRead a = readImage(s.before), b = readImage(s.after);
    size_t changed = 0;
    for (auto _ : state) {
        const RomComparison c =
            compareGames(a.game, a.creditsBlock, b.game, b.creditsBlock, s.work->config);
        changed = c.levels.size();
        benchmark::DoNotOptimize(c.otherBytes.data());
    }
    state.counters["levels_changed"] = double(changed);
}
BENCHMARK(BM_CompareDemoWithEditedCopy)->Unit(benchmark::kMillisecond);

void BM_CompareDemoWithEditedCopyWithReads(benchmark::State& state) {
    Sides& s = sides();
    for (auto _ : state) {
        const GameRead a = readImage(s.before), b = readImage(s.after);
        const RomComparison c =
            compareGames(a.game, a.creditsBlock, b.game, b.creditsBlock, s.work->config);
        benchmark::DoNotOptimize(c.levels.data());
    }
}
BENCHMARK(BM_CompareDemoWithEditedCopyWithReads)->Unit(benchmark::kMillisecond);

} // namespace
