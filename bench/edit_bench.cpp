// Editing speed: a pen cell during a drag, a box fill of the whole map, and
// the undo of that fill. Targets: 50 us, 5 ms, 5 ms. Measured on the shared
// 2-core build machine (CPU time; wall time under a load of 6-11 in brackets):
// pen cell 1.7 us (4.5 us), whole-map fill with its composition 2.9 ms
// (6.4 ms), its undo with composition and minimap 3.1 ms (6.4 ms).
// A pasted screen and a flood fill of a whole level (target 5 ms each), under
// a load of 9, beside a whole-map box fill of 3.7 ms: 0.1 ms and 5.0 ms; the
// fill costs what drawing its 12288 cells costs.
// Since large edits draw their cells as one batch (block colours taken once,
// cells drawn in map order), pinned to one core under a load of 20: whole-map
// box fill 0.8 ms (was 3.7), its undo 0.4 ms (4.4), flood fill of a level
// 1.1 ms (4.3), its undo 0.4 ms (4.5), pasted screen 0.05 ms (0.1).
#include "edit/canvas_tools.h"
#include "edit/map_clip.h"
#include "support/demo_fixture.h"
#include "workspace/editor.h"

#include <QMimeData>
#include <benchmark/benchmark.h>
#include <memory>

namespace {
// The first level of the demo ROM, drawn with its sprites and borders, at zoom 16.
struct EditBench {
    DemoFolder demo;
    std::unique_ptr<Editor> editor = demo.makeEditor();
    Editor& ed = *editor;

    EditBench() {
        ed.Load_ROM(demo.romPath("Tumbo 2"));
        if (ed.game.CL < 0) qFatal("the demo ROM did not load");
    }
    QPointF cellPos(int x, int y) const { return QPointF(16 * x + 8, 16 * y + 8); }
    // A box fill from the top-left cell to the bottom-right: 12288 cells.
    void fillWholeMap(int block) {
        ed.Select_Tool(4);
        ed.edit.Selected_Block = block;
        ed.TileMap1_MouseDown(Qt::LeftButton, {}, cellPos(0, 0));
        ed.TileMap1_MouseUp(Qt::LeftButton, {}, cellPos(255, 47));
    }
};
} // namespace

// One drag step of the block pen onto a cell that changes.
static void BM_PenCell(benchmark::State& state) {
    EditBench b;
    Editor& ed = b.ed;
    ed.Select_Tool(0);
    int i = 0;
    ed.TileMap1_MouseDown(Qt::LeftButton, {}, b.cellPos(0, 0));
    for (auto _ : state) {
        ++i;
        ed.edit.Selected_Block = (i / Map_Size) % 2 ? 5 : 6;
        ed.TileMap1_MouseMove(Qt::LeftButton, {}, b.cellPos(i % 256, (i / 256) % 48));
        if (i % 1024 == 0) { // a new stroke now and then, as a user makes them
            state.PauseTiming();
            ed.TileMap1_MouseUp(Qt::LeftButton, {}, b.cellPos(i % 256, (i / 256) % 48));
            ed.undo.clear();
            ed.TileMap1_MouseDown(Qt::LeftButton, {}, b.cellPos(i % 256, (i / 256) % 48));
            state.ResumeTiming();
        }
    }
    ed.TileMap1_MouseUp(Qt::LeftButton, {}, b.cellPos(0, 0));
}
BENCHMARK(BM_PenCell)->Unit(benchmark::kMicrosecond);

// The first pen cell after a whole-map fill: the fill draws its batch at
// once, so this cell must cost what any other does.
static void BM_PenCellAfterWholeMapFill(benchmark::State& state) {
    EditBench b;
    Editor& ed = b.ed;
    int i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        b.fillWholeMap(++i % 2 ? 1 : 2);
        ed.Select_Tool(0);
        ed.edit.Selected_Block = 5;
        if (i % 64 == 0) ed.undo.clear();
        state.ResumeTiming();
        ed.TileMap1_MouseDown(Qt::LeftButton, {}, b.cellPos(10, 10));
        ed.TileMap1_MouseUp(Qt::LeftButton, {}, b.cellPos(10, 10));
    }
}
BENCHMARK(BM_PenCellAfterWholeMapFill)->Iterations(200)->Unit(benchmark::kMillisecond);

// Press at the top-left cell, release at the bottom-right: 12288 cells and one composition.
static void BM_BoxFillWholeMap(benchmark::State& state) {
    EditBench b;
    Editor& ed = b.ed;
    ed.Select_Tool(4);
    int i = 0;
    for (auto _ : state) {
        ed.edit.Selected_Block = ++i % 2 ? 1 : 2;
        ed.TileMap1_MouseDown(Qt::LeftButton, {}, b.cellPos(0, 0));
        ed.TileMap1_MouseUp(Qt::LeftButton, {}, b.cellPos(255, 47));
    }
}
BENCHMARK(BM_BoxFillWholeMap)->Unit(benchmark::kMillisecond);

// Undo (and redo, alternately) of a whole-map box fill.
static void BM_UndoWholeMapFill(benchmark::State& state) {
    EditBench b;
    Editor& ed = b.ed;
    b.fillWholeMap(1);
    for (auto _ : state) {
        if (ed.undo.canUndo())
            ed.undo.undo();
        else
            ed.undo.redo();
    }
}
BENCHMARK(BM_UndoWholeMapFill)->Unit(benchmark::kMillisecond);

// A screen of cells (16 x 16 blocks) pasted with a click: the bank measured,
// one composition. Target 5 ms.
static void BM_ClipPasteScreen(benchmark::State& state) {
    EditBench b;
    Editor& ed = b.ed;
    MapClip clip{ed.game.Game_Name, 16, 16, std::vector<uint8_t>(256)};
    for (size_t k = 0; k < clip.cells.size(); ++k)
        clip.cells[k] = uint8_t(k % 128);
    const std::unique_ptr<QMimeData> data(clipMimeData(clip));
    int i = 0;
    for (auto _ : state) {
        ed.levelEditor.startPaste(*data);
        const int x = 16 * (++i % 16);
        ed.TileMap1_MouseDown(Qt::LeftButton, {}, b.cellPos(x, 16));
        ed.TileMap1_MouseUp(Qt::LeftButton, {}, b.cellPos(x, 16));
        if (i % 64 == 0) {
            state.PauseTiming();
            ed.undo.clear();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_ClipPasteScreen)->Unit(benchmark::kMillisecond);

// Flood fill of a level: the whole map one block, filled with another from
// one cell (every cell joins). Target 5 ms.
static void BM_ClipFloodFillLevel(benchmark::State& state) {
    EditBench b;
    Editor& ed = b.ed;
    b.fillWholeMap(1);
    ed.Select_Tool(FloodFillPair);
    int i = 0;
    for (auto _ : state) {
        ed.edit.Selected_Block = ++i % 2 ? 2 : 1;
        ed.TileMap1_MouseDown(Qt::LeftButton, {}, b.cellPos(100, 20));
        ed.TileMap1_MouseUp(Qt::LeftButton, {}, b.cellPos(100, 20));
    }
}
BENCHMARK(BM_ClipFloodFillLevel)->Unit(benchmark::kMillisecond);

// Undo (and redo, alternately) of a flood fill of a whole level. Target 5 ms.
static void BM_UndoFloodFillLevel(benchmark::State& state) {
    EditBench b;
    Editor& ed = b.ed;
    b.fillWholeMap(1);
    ed.undo.clear();
    ed.Select_Tool(FloodFillPair);
    ed.edit.Selected_Block = 2;
    ed.TileMap1_MouseDown(Qt::LeftButton, {}, b.cellPos(100, 20));
    ed.TileMap1_MouseUp(Qt::LeftButton, {}, b.cellPos(100, 20));
    for (auto _ : state) {
        if (ed.undo.canUndo())
            ed.undo.undo();
        else
            ed.undo.redo();
    }
}
BENCHMARK(BM_UndoFloodFillLevel)->Unit(benchmark::kMillisecond);
