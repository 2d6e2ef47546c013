// Timings of the credits pictures and of drawing a 64 x 64 tile map with paths.
#include "workspace/editor.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// The largest credits a block can expand to: 1796 blank rows and a row of
// text after them (blank rows after the last text are not shown).
void BM_ShowCredits(benchmark::State& state) {
    Editor e;
    e.game.Rom_Image.assign(size_t(Credits::Block_Offset + Credits::Block_Size), 0x55);
    e.Credits_Text.assign(size_t(Credits::Block_Size), Credits::Blank_Row);
    e.Credits_Text.back() = 'A';
    e.Show_Credits_Graphics_Tab();
    for (auto _ : state) {
        e.credits.Credits_Rows.clear();
        e.Show_Credits();
        benchmark::DoNotOptimize(e.credits.credits1.bits());
    }
}
BENCHMARK(BM_ShowCredits)->Unit(benchmark::kMillisecond);

// A mode "4" map whose paths link 250 nodes, four one-step paths from each.
void BM_DrawTileMapWithPaths(benchmark::State& state) {
    QTemporaryDir dir;
    QFile f(dir.filePath("Tumbo 2.ini"));
    f.open(QIODevice::WriteOnly);
    f.write("[overworld]\n1mode=4\n1map=262144\n1tiles=266240\n1path=1\n");
    f.close();
    Editor e(dir.path(), dir.path());
    e.config.setGameName("Tumbo 2");
    Bytes rom(0x64000, 0x11);
    for (int node = 0; node <= 1000; ++node)
        for (int d = 0; d < 4; ++d) {
            const int64_t entry = OverworldPaths::Direction_Table + 8 * node + 2 * d;
            const int pointer = 16 * (node % 250) + 4 * d;
            rom[size_t(entry)] = uint8_t(pointer & 0xFF);
            rom[size_t(entry + 1)] = uint8_t(pointer >> 8);
        }
    for (int node = 0; node < 250; ++node)
        for (int d = 0; d < 4; ++d) {
            const size_t at = size_t(OverworldPaths::Data_Base + 16 * node + 4 * d);
            rom[at] = uint8_t(1 << d);
            rom[at + 1] = 0x00;
            rom[at + 2] = uint8_t((node + d + 1) % 250);
        }
    e.game.Rom_Image = rom;
    QImage special(320, 128, QImage::Format_RGB32);
    special.fill(0xFFFF0000);
    e.gfx.special_blocks1 = special;
    for (auto _ : state) {
        e.Draw_Tile_Map(1);
        benchmark::DoNotOptimize(e.tilemap.tilemap2.bits());
    }
}
BENCHMARK(BM_DrawTileMapWithPaths)->Unit(benchmark::kMillisecond);

} // namespace
