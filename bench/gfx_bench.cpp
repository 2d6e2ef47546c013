// Raster work of the level view: composition, view regions at each zoom,
// minimap, and the full level load.
#include "edit/click_ghost.h"
#include "gfx/map_grid.h"
#include "gfx/png_export.h"
#include "support/demo_fixture.h"
#include "workspace/editor.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

// An editor with a busy hand-made level: every block differs, sprites and
// borders on every screen.
std::unique_ptr<Editor> busyLevel() {
    auto ed = std::make_unique<Editor>();
    Game& g = ed->game;
    g.Rom_Image.assign(0x80000, 0);
    g.Game_Name = "Tumbo 2";
    g.Header_Table = 0x560C;
    g.Levels.assign(2, Level_Info{});
    g.Levels[1].Map_Bank = -1;
    g.CL = 0;
    for (int b = 0; b < 128; ++b)
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                ed->gfx.Blocks1.setPixel(16 * (b % 16) + x, 16 * (b / 16) + y,
                                         qRgb(2 * b, (x * 16) ^ b, y * 16));
    Level_Info& level = g.Levels[0];
    level.Map_Data.resize(Map_Size);
    for (int i = 0; i < Map_Size; ++i)
        level.Map_Data[size_t(i)] = uint8_t((i * 7 + i / 256) % 128);
    level.Border_Data.assign(48, 0x0F);
    level.Warp_Data.assign(48, 0);
    ed->sprites.sprites2.fill(qRgb(200, 30, 30));
    ed->sprites.Sprite_List.assign(1, Sprite_Entry{64, 64, 0, 0});
    for (int i = 0; i < 60; ++i)
        ed->sprites.Sprite_List.push_back(Sprite_Entry{int16_t(8 + 8 * i), int16_t(20 + i % 60),
                                                       uint8_t(i % 16), uint8_t(i % 8)});
    ed->Draw_Level_Map(0);
    ed->Draw_Sprites();
    ed->Draw_Borders(0);
    ed->Compose_Map_View();
    return ed;
}

Editor& shared() {
    static std::unique_ptr<Editor> ed = busyLevel();
    return *ed;
}

// Composition happens when the view is next read: time both.
void BM_ComposeMapView(benchmark::State& state) {
    Editor& ed = shared();
    for (auto _ : state) {
        ed.Compose_Map_View();
        benchmark::DoNotOptimize(ed.gfx.composite().constBits());
    }
}
BENCHMARK(BM_ComposeMapView)->Unit(benchmark::kMillisecond);

// A 1920 x 1080 part of the view from its middle (or all of it when smaller).
void BM_ViewRegion(benchmark::State& state) {
    Editor& ed = shared();
    ed.edit.view.setZoom(int(state.range(0)));
    ed.options.smoothShrink = state.range(1) != 0;
    const QSize view = ed.mapViewSize();
    const QRect region(std::max(0, (view.width() - 1920) / 2),
                       std::max(0, (view.height() - 1080) / 2), 1920, 1080);
    QImage out(1920, 1080, QImage::Format_RGB32);
    for (auto _ : state)
        ed.renderMapViewInto(out, QPoint(0, 0), region);
    state.SetLabel(state.range(1) ? "smooth" : "pick");
}
BENCHMARK(BM_ViewRegion)->ArgsProduct({{1, 8, 16, 32}, {0, 1}})->Unit(benchmark::kMillisecond);

// The same region as the canvas paints it with the grid on and the ghost of
// the line fill (a whole row of blocks, the largest ghost) across it.
void BM_ViewRegionGridGhost(benchmark::State& state) {
    Editor& ed = shared();
    const int zoom = int(state.range(0));
    ed.edit.view.setZoom(zoom);
    ed.options.smoothShrink = true;
    ed.levelEditor.selectTool(6);
    const QSize view = ed.mapViewSize();
    const QRect region(std::max(0, (view.width() - 1920) / 2),
                       std::max(0, (view.height() - 1080) / 2), 1920, 1080);
    const QPointF mouse = region.center();
    QImage out(1920, 1080, QImage::Format_RGB32);
    for (auto _ : state) {
        ed.renderMapViewInto(out, QPoint(0, 0), region);
        drawMapGrid(out, QPoint(0, 0), region, zoom);
        drawMapGhost(out, QPoint(0, 0), region, clickGhost(ed.levelEditor, mouse, true));
    }
    ed.levelEditor.selectTool(0);
}
BENCHMARK(BM_ViewRegionGridGhost)->Arg(1)->Arg(8)->Arg(16)->Arg(32)->Unit(benchmark::kMillisecond);

// The block layer is drawn when first read: time both.
void BM_DrawLevelMap(benchmark::State& state) {
    Editor& ed = shared();
    for (auto _ : state) {
        ed.Draw_Level_Map(0);
        benchmark::DoNotOptimize(ed.gfx.blockLayer().constBits());
    }
}
BENCHMARK(BM_DrawLevelMap)->Unit(benchmark::kMillisecond);

void BM_DrawMinimap(benchmark::State& state) {
    Editor& ed = shared();
    for (auto _ : state)
        ed.Draw_Minimap();
}
BENCHMARK(BM_DrawMinimap)->Unit(benchmark::kMillisecond);

void BM_DrawSpritesAndBorders(benchmark::State& state) {
    Editor& ed = shared();
    for (auto _ : state) {
        ed.Draw_Sprites();
        ed.Draw_Borders(0);
    }
}
BENCHMARK(BM_DrawSpritesAndBorders)->Unit(benchmark::kMillisecond);

std::unique_ptr<Editor> demoEditor(benchmark::State& state) {
    static DemoFolder demo;
    if (!demo.ok()) {
        state.SkipWithError(demo.error().toStdString().c_str());
        return nullptr;
    }
    auto ed = demo.makeEditor();
    ed->Load_ROM(demo.romPath("Tumbo 2"));
    return ed;
}

// Switching between two demo levels with a full load each time, as choosing
// a level in the level list does (tiles, blocks, map, minimap, sprites,
// borders), up to the composed view the window then shows.
void BM_LoadLevelFull(benchmark::State& state) {
    auto ed = demoEditor(state);
    if (!ed) return;
    int level = 0;
    for (auto _ : state) {
        level = level == 0 ? 1 : 0;
        ed->Load_Level(level, 1);
        benchmark::DoNotOptimize(ed->gfx.composite().constBits());
    }
    if (ed->game.CL != level) state.SkipWithError("level not loaded");
}
BENCHMARK(BM_LoadLevelFull)->Unit(benchmark::kMillisecond);

// The whole view of a demo level at zoom 16 as a PNG, composed band by band
// as the command-line render does.
void BM_RenderLevelPng(benchmark::State& state) {
    auto ed = demoEditor(state);
    if (!ed) return;
    ed->edit.view.setZoom(16);
    ed->Load_Level(0, 1);
    const QSize size = ed->mapViewSize();
    for (auto _ : state) {
        ed->Compose_Map_View();
        const QByteArray png = encodePng(size, [&](QImage& band, int top) {
            ed->renderMapViewOnce(band, QPoint(0, 0), QRect(0, top, size.width(), band.height()));
        });
        benchmark::DoNotOptimize(png.constData());
    }
}
BENCHMARK(BM_RenderLevelPng)->Unit(benchmark::kMillisecond);

} // namespace
