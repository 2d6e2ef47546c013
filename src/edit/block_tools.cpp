// The block tools: pen, sample, pattern brush and its copy, box and line fill,
// history brush.
#include "edit/block_tools.h"

#include "edit/level_editor.h"
#include "level/level_view.h"
#include "rom/game.h"

#include <algorithm>

// ---- pen (0, 9) ------------------------------------------------------------------

void PenTool::press(LevelEditor& ed, const CanvasEvent& e) const {
    ed.Set_Map_Block(e.bx, e.by, ed.state.Selected_Block, true);
}

void PenTool::move(LevelEditor& ed, const CanvasEvent& e) const {
    // The cell is written before the base call, so that the minimap refresh there finds the new
    // block.
    ed.Set_Map_Block(e.bx, e.by, ed.state.Selected_Block, true);
    CanvasTool::move(ed, e);
}

// ---- sample (1, 5, 7) -----------------------------------------------------------------

void SampleTool::press(LevelEditor& ed, const CanvasEvent& e) const {
    ed.sampleBlock(e.bx, e.by);
}

void SampleTool::move(LevelEditor& ed, const CanvasEvent& e) const {
    ed.sampleBlock(e.bx, e.by);
    CanvasTool::move(ed, e);
}

void SampleTool::release(LevelEditor& ed, const CanvasEvent& e) const {
    ed.sampleBlock(e.bx, e.by);
    CanvasTool::release(ed, e);
}

// ---- pattern brush (2) ---------------------------------------------------------------

void PatternBrushTool::paint(LevelEditor& ed, const CanvasEvent& e) const {
    if (e.modifier) {
        // With Shift, Ctrl or Alt the pattern is anchored at the cell under the mouse.
        ed.state.pattern.Pattern_Origin_X = e.bx;
        ed.state.pattern.Pattern_Origin_Y = e.by;
        emit ed.state.notify.patternChanged();
    }
    // Runs after the origin is set, so a paint with a modifier already uses the new one; a drag
    // with the modifier held moves the origin to each cell in turn.
    ed.Paint_Pattern(e.bx, e.by);
}

void PatternBrushTool::press(LevelEditor& ed, const CanvasEvent& e) const {
    paint(ed, e);
}

void PatternBrushTool::move(LevelEditor& ed, const CanvasEvent& e) const {
    paint(ed, e);
    CanvasTool::move(ed, e);
}

void PatternBrushTool::release(LevelEditor& ed, const CanvasEvent& e) const {
    // With a modifier held, the release leaves the pattern and the map as the last press or move
    // made them.
    if (!e.modifier) ed.Paint_Pattern(e.bx, e.by);
    CanvasTool::release(ed, e);
}

// ---- box drags (3, 4) ------------------------------------------------------------------

void BoxTool::press(LevelEditor& ed, const CanvasEvent& e) const {
    const double z = ed.Map_Zoom();
    // The box starts one cell large: at zoom 16, cell (3, 2) gives a 16 x 16 square at (48, 32).
    // Its top-left corner stays put during the drag, as move changes only width and height.
    ed.state.Shape3 = {QRectF(z * e.bx, z * e.by, z, z), true};
    ed.state.Box_Start_X = e.bx;
    ed.state.Box_Start_Y = e.by;
    emit ed.state.notify.cursorChanged();
}

void BoxTool::move(LevelEditor& ed, const CanvasEvent& e) const {
    const double z = ed.Map_Zoom();
    // The + 1 takes in the cell under the mouse: at zoom 16, a drag from column 3 to 5 gives (5 +
    // 1) * 16 - 48 = 48, three cells.
    QRectF& box = ed.state.Shape3.rect;
    // Dragged left of or above the start cell the box collapses to nothing.
    box.setWidth(std::max(0.0, (e.bx + 1) * z - box.left()));
    box.setHeight(std::max(0.0, (e.by + 1) * z - box.top()));
    emit ed.state.notify.cursorChanged();
    CanvasTool::move(ed, e);
}

void CopyToPatternTool::release(LevelEditor& ed, const CanvasEvent& e) const {
    ed.Copy_To_Pattern(e.bx, e.by);
}

void BoxFillTool::release(LevelEditor& ed, const CanvasEvent& e) const {
    // Cells off the map are never written, so the loops stop at its edges.
    const int x0 = std::max(ed.state.Box_Start_X, 0), y0 = std::max(ed.state.Box_Start_Y, 0);
    // A release left of or above the start writes nothing, like the collapsed box: from column 10
    // to 7 the loop has x0 = 10 and x1 = 7. A click without a drag fills one cell.
    const int x1 = std::min(e.bx, Map_Width - 1), y1 = std::min(e.by, Map_Height - 1);
    {
        // The inner braces end the batch before the view is composed below, so that composing sees
        // its finished work.
        LevelEditor::CellBatch batch(ed);
        for (int cx = x0; cx <= x1; ++cx)
            for (int cy = y0; cy <= y1; ++cy)
                ed.Set_Map_Block(cx, cy, ed.state.Selected_Block, false);
    }
    ed.state.Shape3.visible = false;
    emit ed.state.notify.cursorChanged();
    ed.view().Compose_Map_View();
}

// ---- line fill (6) -----------------------------------------------------------------------

void LineFillTool::release(LevelEditor& ed, const CanvasEvent& e) const {
    {
        LevelEditor::CellBatch batch(ed);
        // Only the row of the release counts; press and drag paint nothing, so the row can still
        // be chosen while the button is held.
        for (int cx = 0; cx < Map_Width; ++cx)
            ed.Set_Map_Block(cx, e.by, ed.state.Selected_Block, false);
    }
    ed.view().Compose_Map_View();
}

// ---- history brush (8) ---------------------------------------------------------------------

void HistoryBrushTool::press(LevelEditor& ed, const CanvasEvent& e) const {
    // A click alone already brings back one cell; the inherited release paints nothing and just
    // composes the view.
    ed.Paint_History(e.bx, e.by);
}

void HistoryBrushTool::move(LevelEditor& ed, const CanvasEvent& e) const {
    ed.Paint_History(e.bx, e.by);
    CanvasTool::move(ed, e);
}
