// The pattern brush and the history brush on the map.
#include "core/editor.h"
#include "core/run_error.h"

#include <algorithm>

// Changes the one cell and its picture; the used size stays as it was until Refresh_Pattern.
void Editor::Set_Pattern_Cell(int block, int column, int row) {
    edit.pattern.Set_Pattern_Cell(block, column, row, gfx.Blocks1);
    emit edit.notify.patternChanged();
}

void Editor::Refresh_Pattern() {
    edit.pattern.Refresh_Pattern();
    emit edit.notify.patternChanged();
}

// An empty pattern cell gives -1 and leaves the map block alone.
void Editor::Paint_Pattern(int x, int y) {
    const int block = edit.pattern.blockFor(x, y);
    if (block >= 0) Set_Map_Block(x, y, block, true);
}

void Editor::Copy_To_Pattern(int bx, int by) {
    // The box is hidden before the size check, so it goes away even when nothing is copied.
    edit.Shape3.visible = false;
    emit edit.notify.cursorChanged();
    const int x0 = edit.Box_Start_X, y0 = edit.Box_Start_Y;
    if (bx < x0 || by < y0) return; // the box collapsed: keep the pattern
    PatternBrush& pattern = edit.pattern;
    pattern.clear();
    // Cells beyond the pattern's grid would be neither stored nor seen.
    const int w = std::min(bx - x0 + 1, PatternBrush::Columns);
    // Both corners belong to the box, hence + 1. A box 12 rows high is cut to 9, and the ninth row
    // is stored but does not count towards Pattern_Height.
    const int h = std::min(by - y0 + 1, PatternBrush::Rows);
    for (int dx = 0; dx < w; ++dx)
        for (int dy = 0; dy < h; ++dy)
            pattern.Set_Pattern_Cell(Get_Map_Block(x0 + dx, y0 + dy), dx, dy, gfx.Blocks1);
    // The loop calls the brush itself and not the editor's Set_Pattern_Cell, so patternChanged
    // goes out once for the whole copy, after the size is right.
    Refresh_Pattern();
    Compose_Map_View();
}

// Puts back the block that the level's Map_Backup holds at this cell. Positions off the map are
// ignored, but a missing level or a backup too short for the cell is an error.
void Editor::Paint_History(int x, int y) {
    if (x < 0 || x >= Map_Width || y < 0 || y >= Map_Height) return;
    const Level_Info* lv = levelAt(game.CL);
    const size_t off = size_t(y * Map_Width + x);
    if (!lv || off >= lv->Map_Backup.size())
        throwOutOfRange(QStringLiteral("the level has no map as first loaded"));
    Set_Map_Block(x, y, lv->Map_Backup[off], true);
}

// The brush refreshes itself in each of the three mouse calls, so here only the signal remains to
// be sent.
void Editor::Pattern1_MouseDown(Qt::MouseButtons button, QPointF pos) {
    edit.pattern.press(button, pos, edit.Selected_Block, gfx.Blocks1);
    emit edit.notify.patternChanged();
}

void Editor::Pattern1_MouseMove(Qt::MouseButtons held, QPointF pos) {
    edit.pattern.move(held, pos, edit.Selected_Block, gfx.Blocks1);
    emit edit.notify.patternChanged();
}

void Editor::Pattern1_MouseUp(Qt::MouseButtons button, QPointF pos) {
    edit.pattern.release(button, pos, edit.Selected_Block, gfx.Blocks1);
    emit edit.notify.patternChanged();
}
