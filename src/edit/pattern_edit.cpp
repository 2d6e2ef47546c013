// The pattern brush and the history brush on the map.
#include "core/run_error.h"
#include "doc/document.h"
#include "edit/level_editor.h"
#include "level/level_view.h"

#include <algorithm>

// Goes through the editor so that the picture is drawn from the current level's Blocks1 and
// listeners hear of the change.
void LevelEditor::Set_Pattern_Cell(int block, int column, int row) {
    state.pattern.Set_Pattern_Cell(block, column, row, view_.gfx.Blocks1);
    emit state.notify.patternChanged();
}

void LevelEditor::Refresh_Pattern() {
    state.pattern.Refresh_Pattern();
    emit state.notify.patternChanged();
}

void LevelEditor::Paint_Pattern(int x, int y) {
    const int block = state.pattern.blockFor(x, y);
    if (block >= 0) Set_Map_Block(x, y, block, true);
}

// (bx, by) is the box's end cell and belongs to the copy; the start corner comes from the state.
// The box is hidden before its size is checked, so a collapsed box disappears too.
void LevelEditor::Copy_To_Pattern(int bx, int by) {
    state.Shape3.visible = false;
    emit state.notify.cursorChanged();
    const int x0 = state.Box_Start_X, y0 = state.Box_Start_Y;
    if (bx < x0 || by < y0) return; // the box collapsed: keep the pattern
    PatternBrush& pattern = state.pattern;
    // Cells the new box does not cover would otherwise keep blocks of the earlier pattern.
    pattern.clear();
    // Cells beyond the pattern's grid would be neither stored nor seen.
    const int w = std::min(bx - x0 + 1, PatternBrush::Columns);
    // Both corners count: rows 3 to 5 give 5 - 3 + 1 = 3.
    const int h = std::min(by - y0 + 1, PatternBrush::Rows);
    for (int dx = 0; dx < w; ++dx)
        for (int dy = 0; dy < h; ++dy)
            pattern.Set_Pattern_Cell(Get_Map_Block(x0 + dx, y0 + dy), dx, dy, view_.gfx.Blocks1);
    // Called once after the last cell is in, since the used size depends on the whole grid.
    Refresh_Pattern();
    view_.Compose_Map_View();
}

void LevelEditor::Paint_History(int x, int y) {
    // Tested before the offset is formed: x = Map_Width would otherwise name the first cell of the
    // next row.
    if (x < 0 || x >= Map_Width || y < 0 || y >= Map_Height) return;
    const Level_Info* lv = doc_.levelAt(doc_.game.CL);
    const size_t off = size_t(y * Map_Width + x);
    if (!lv || off >= lv->Map_Backup.size())
        throwOutOfRange(QStringLiteral("the level has no map as first loaded"));
    Set_Map_Block(x, y, lv->Map_Backup[off], true);
}

void LevelEditor::patternMouse(MousePhase phase, Qt::MouseButtons buttons, QPointF pos) {
    PatternBrush& pattern = state.pattern;
    const QImage& blocks1 = view_.gfx.Blocks1;
    switch (phase) {
    case MousePhase::Press:
        pattern.press(buttons, pos, state.Selected_Block, blocks1);
        break;
    case MousePhase::Move:
        pattern.move(buttons, pos, state.Selected_Block, blocks1);
        break;
    case MousePhase::Release:
        pattern.release(buttons, pos, state.Selected_Block, blocks1);
        break;
    }
    // Sent after each phase, whether or not a cell changed.
    emit state.notify.patternChanged();
}
