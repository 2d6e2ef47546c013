// The block tools: pen, sample, pattern brush and its copy, box and line fill,
// history brush.
#include "edit/block_tools.h"

#include "core/editor.h"

#include <algorithm>

// ---- pen (0, 9) ------------------------------------------------------------------

void PenTool::press(Editor& ed, const CanvasEvent& e) const {
    ed.Set_Map_Block(e.bx, e.by, ed.edit.Selected_Block, true);
}

void PenTool::move(Editor& ed, const CanvasEvent& e) const {
    ed.Set_Map_Block(e.bx, e.by, ed.edit.Selected_Block, true);
    CanvasTool::move(ed, e);
}

// ---- sample (1, 5, 7) -----------------------------------------------------------------

void SampleTool::press(Editor& ed, const CanvasEvent& e) const { ed.Sample_Block(e.bx, e.by); }

void SampleTool::move(Editor& ed, const CanvasEvent& e) const {
    ed.Sample_Block(e.bx, e.by);
    CanvasTool::move(ed, e);
}

void SampleTool::release(Editor& ed, const CanvasEvent& e) const {
    ed.Sample_Block(e.bx, e.by);
    CanvasTool::release(ed, e);
}

// ---- pattern brush (2) ---------------------------------------------------------------

void PatternBrushTool::paint(Editor& ed, const CanvasEvent& e) const {
    if (e.modifier) {
        // With Shift, Ctrl or Alt the pattern is anchored at the cell under the mouse.
        ed.edit.pattern.Pattern_Origin_X = e.bx;
        ed.edit.pattern.Pattern_Origin_Y = e.by;
        emit ed.edit.notify.patternChanged();
    }
    ed.Paint_Pattern(e.bx, e.by);
}

void PatternBrushTool::press(Editor& ed, const CanvasEvent& e) const { paint(ed, e); }

void PatternBrushTool::move(Editor& ed, const CanvasEvent& e) const {
    paint(ed, e);
    CanvasTool::move(ed, e);
}

void PatternBrushTool::release(Editor& ed, const CanvasEvent& e) const {
    if (!e.modifier) ed.Paint_Pattern(e.bx, e.by);
    CanvasTool::release(ed, e);
}

// ---- box drags (3, 4) ------------------------------------------------------------------

void BoxTool::press(Editor& ed, const CanvasEvent& e) const {
    const double z = ed.Map_Zoom();
    ed.edit.Shape3 = {QRectF(z * e.bx, z * e.by, z, z), true};
    ed.edit.Box_Start_X = e.bx;
    ed.edit.Box_Start_Y = e.by;
    emit ed.edit.notify.cursorChanged();
}

void BoxTool::move(Editor& ed, const CanvasEvent& e) const {
    const double z = ed.Map_Zoom();
    QRectF& box = ed.edit.Shape3.rect;
    // Dragged left of or above the start cell the box collapses to nothing.
    box.setWidth(std::max(0.0, (e.bx + 1) * z - box.left()));
    box.setHeight(std::max(0.0, (e.by + 1) * z - box.top()));
    emit ed.edit.notify.cursorChanged();
    CanvasTool::move(ed, e);
}

void CopyToPatternTool::release(Editor& ed, const CanvasEvent& e) const {
    ed.Copy_To_Pattern(e.bx, e.by);
}

void BoxFillTool::release(Editor& ed, const CanvasEvent& e) const {
    // Cells off the map are never written, so the loops stop at its edges.
    const int x0 = std::max(ed.edit.Box_Start_X, 0), y0 = std::max(ed.edit.Box_Start_Y, 0);
    const int x1 = std::min(e.bx, Map_Width - 1), y1 = std::min(e.by, Map_Height - 1);
    for (int cx = x0; cx <= x1; ++cx)
        for (int cy = y0; cy <= y1; ++cy) ed.Set_Map_Block(cx, cy, ed.edit.Selected_Block, false);
    ed.edit.Shape3.visible = false;
    emit ed.edit.notify.cursorChanged();
    ed.Compose_Map_View();
}

// ---- line fill (6) -----------------------------------------------------------------------

void LineFillTool::release(Editor& ed, const CanvasEvent& e) const {
    for (int cx = 0; cx < Map_Width; ++cx) ed.Set_Map_Block(cx, e.by, ed.edit.Selected_Block, false);
    ed.Compose_Map_View();
}

// ---- history brush (8) ---------------------------------------------------------------------

void HistoryBrushTool::press(Editor& ed, const CanvasEvent& e) const {
    ed.Paint_History(e.bx, e.by);
}

void HistoryBrushTool::move(Editor& ed, const CanvasEvent& e) const {
    ed.Paint_History(e.bx, e.by);
    CanvasTool::move(ed, e);
}
