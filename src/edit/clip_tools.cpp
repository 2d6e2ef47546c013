// The select, paste and flood-fill tools.
#include "edit/clip_tools.h"

#include "edit/level_editor.h"
#include "rom/level_info.h"

#include <algorithm>

namespace {
QPoint onMap(int x, int y) {
    return {std::clamp(x, 0, Map_Width - 1), std::clamp(y, 0, Map_Height - 1)};
}

// Selects the box between the anchor and the cell under the mouse, whichever way the drag runs:
// anchor (5, 5) and mouse (2, 7) give the corners (2, 5) and (5, 7). QRect counts both corners in,
// so a plain click selects one cell.
void dragSelection(LevelEditor& ed, const CanvasEvent& e) {
    ClipState& c = ed.state.clip;
    const QPoint to = onMap(e.bx, e.by);
    const QRect dragged(QPoint(std::min(c.anchor.x(), to.x()), std::min(c.anchor.y(), to.y())),
                        QPoint(std::max(c.anchor.x(), to.x()), std::max(c.anchor.y(), to.y())));
    // United with the base kept from the press, not with the latest selection, so dragging back
    // shrinks the box again.
    ed.selectCells(c.dragBase.isEmpty() ? dragged : dragged | c.dragBase);
}
} // namespace

void SelectTool::press(LevelEditor& ed, const CanvasEvent& e) const {
    ClipState& c = ed.state.clip;
    c.dragBase = e.modifier ? c.selection : QRect();
    c.anchor = onMap(e.bx, e.by);
    dragSelection(ed, e);
}

void SelectTool::move(LevelEditor& ed, const CanvasEvent& e) const {
    dragSelection(ed, e);
}

void SelectTool::release(LevelEditor& ed, const CanvasEvent& e) const {
    dragSelection(ed, e);
    ed.state.clip.dragBase = QRect();
}

void FloodFillTool::press(LevelEditor& ed, const CanvasEvent& e) const {
    ed.floodFill(e.bx, e.by, e.modifier);
}

void PasteTool::press(LevelEditor& ed, const CanvasEvent& e) const {
    // An exact match: left together with another button cancels.
    if (e.buttons == Qt::LeftButton)
        ed.landPaste(e.bx, e.by);
    else
        ed.cancelPaste();
}
