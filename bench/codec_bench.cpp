// The map codec on a level-like map: sky, ground, platforms, pipes and bricks.
#include "codec/map_codec.h"
#include "rom/level_info.h"

#include <benchmark/benchmark.h>
#include <random>

namespace {

Bytes levelLikeMap() {
    Bytes map(Map_Size, 0); // sky
    // The fixed seed gives the same map on each run, so timings and the compressed size can be
    // compared.
    std::mt19937 rng(7);
    // No bounds check here: the loops below must keep x and y inside the map. The widest platform
    // starts at 239 with 11 cells and so ends at column 249.
    auto at = [&](int x, int y) -> uint8_t& { return map[size_t(y * Map_Width + x)]; };
    for (int y = 40; y < Map_Height; ++y)
        for (int x = 0; x < Map_Width; ++x)
            at(x, y) = y == 40 ? 1 : 2; // grass, then earth
    // Gaps may overlap, so there can be fewer than twelve separate ones.
    for (int gap = 0; gap < 12; ++gap) {
        const int x0 = int(rng() % 240);
        for (int x = x0; x < x0 + 3; ++x)
            for (int y = 40; y < Map_Height; ++y)
                at(x, y) = 0;
    }
    for (int p = 0; p < 40; ++p) { // brick platforms and question blocks
        const int x0 = int(rng() % 240), y = 10 + int(rng() % 26), len = 2 + int(rng() % 10);
        for (int x = x0; x < x0 + len; ++x)
            at(x, y) = rng() % 5 ? 3 : 4;
    }
    // Drawn after the platforms, so a pipe replaces platform cells in its two columns. With top
    // between 32 and 37 it is 8 to 3 rows tall.
    for (int p = 0; p < 15; ++p) { // pipes
        const int x0 = int(rng() % 250), top = 32 + int(rng() % 6);
        for (int y = top; y < 40; ++y)
            at(x0, y) = 5, at(x0 + 1, y) = 6;
    }
    // Single cells with values 7 to 26 break up the long runs of sky.
    for (int c = 0; c < 60; ++c)
        at(int(rng() % 256), int(rng() % 40)) = uint8_t(7 + rng() % 20);
    return map;
}

void BM_Parse_Map(benchmark::State& state) {
    // Packed once outside the loop, so only the parsing is timed.
    const Bytes packed = Compress_map(levelLikeMap());
    for (auto _ : state) {
        ParsedMap m = Parse_Map(packed, 0);
        benchmark::DoNotOptimize(m.data.data());
    }
    // The rate counts unpacked bytes, which makes it comparable with the compression benchmarks.
    state.SetBytesProcessed(int64_t(state.iterations()) * Map_Size);
    state.counters["compressed_bytes"] = double(packed.size());
}
BENCHMARK(BM_Parse_Map);

void BM_Compress_map(benchmark::State& state) {
    const Bytes map = levelLikeMap();
    for (auto _ : state) {
        Bytes packed = Compress_map(map);
        benchmark::DoNotOptimize(packed.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * Map_Size);
}
BENCHMARK(BM_Compress_map);

// The worst case for the encoder: no run anywhere.
void BM_Compress_map_noise(benchmark::State& state) {
    Bytes map(Map_Size);
    std::mt19937 rng(3);
    for (auto& b : map)
        b = uint8_t(rng() % 128);
    for (auto _ : state) {
        Bytes packed = Compress_map(map);
        benchmark::DoNotOptimize(packed.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * Map_Size);
}
BENCHMARK(BM_Compress_map_noise);

} // namespace
