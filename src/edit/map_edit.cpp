// Map cells, the tool box and the undo steps of map edits.
#include "core/editor.h"

#include <cstring>

void Editor::Select_Tool(int index) {
    const int t = index - index % 2; // either button of a pair selects the pair
    edit.Selected_Tool = t;
    ToolPanels panels;
    panels.blocks2 = t == 0 || t == 2 || t == 4 || t == 6;
    panels.pattern1 = t == 2;
    panels.spritePicker = t == 10;
    edit.panels = panels;
    emit edit.notify.toolChanged();
}

Level_Info* Editor::levelAt(int level) {
    return document.levelAt(level);
}

const Level_Info* Editor::levelAt(int level) const {
    return document.levelAt(level);
}

int Editor::Get_Map_Block(int x, int y) const {
    return document.mapCell(game.CL, x, y);
}

void Editor::Set_Map_Block(int x, int y, int block, bool redraw) {
    if (!document.setMapCell(game.CL, x, y, block)) return;
    Draw_Map_Block(x, y);
    edit.minimapDirty |= QRect(x, y, 1, 1);
    if (!redraw) return;
    // The canvas shows the composite layer: the cell appears there at once,
    // without sprites and borders, until the next composition.
    showMapCell(x, y);
    emit mapChanged(QRect(x, y, 1, 1));
}

void Editor::selectBlock(int block) {
    edit.Selected_Block = block;
    gfx.blockSelection = QPoint(16 * (block % 16), 16 * (block / 16));
    emit edit.notify.blockSelected();
}

void Editor::Sample_Block(int x, int y) {
    selectBlock(Get_Map_Block(x, y));
}

void Editor::showMapCell(int x, int y) {
    if (gfx.compositeStale()) return; // composed from layer 1 when next shown
    const QImage& blocks = gfx.blockLayer();
    QImage& shown = gfx.Map_Layers[LevelGraphics::Composite];
    const QRect square(16 * x, 16 * y, 16, 16);
    if (!blocks.rect().contains(square) || blocks.format() != shown.format() ||
        blocks.size() != shown.size())
        return;
    const qsizetype line = blocks.bytesPerLine();
    const qsizetype at = square.top() * line + square.left() * qsizetype(sizeof(QRgb));
    const uchar* in = blocks.constBits() + at;
    uchar* out = shown.bits() + at;
    for (int row = 0; row < 16; ++row, in += line, out += line)
        std::memcpy(out, in, 16 * sizeof(QRgb));
}

void Editor::refreshMinimapCells() {
    const QRect cells = edit.minimapDirty;
    edit.minimapDirty = QRect();
    if (!cells.isEmpty()) Draw_Minimap(cells);
}

void Editor::redrawAfterMapEdit(const QRect& cells) {
    Compose_Map_View();
    edit.minimapDirty |= cells;
    refreshMinimapCells();
    emit mapChanged(cells);
}

// ---- undo steps of map edits ---------------------------------------------------

// The document keeps the undo stack and the gesture's stroke id.
void Editor::pushEdit(QUndoCommand* command) {
    document.pushEdit(command);
}

void Editor::beginEditGesture() {
    document.beginEditGesture();
}

void Editor::endEditGesture() {
    document.endEditGesture();
}

void Editor::commitMapEdits(const QString& text) {
    document.commitMapEdits(text);
}
