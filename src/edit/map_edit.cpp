// Map cells and the tool box of the level editor.
#include "doc/document.h"
#include "edit/canvas_tools.h"
#include "edit/level_editor.h"
#include "level/level_view.h"

#include <cstring>
#include <utility>

void LevelEditor::selectTool(int index) {
    const int t = index - index % 2; // either button of a pair selects the pair
    state.Selected_Tool = t;
    ToolPanels panels;
    // The select tool shows the block bar too: a cut leaves the chosen block.
    panels.blocks2 = t == 0 || t == 2 || t == 4 || t == 6 || t == SelectPair || t == FloodFillPair;
    panels.pattern1 = t == 2;
    panels.spritePicker = t == 10;
    state.panels = panels;
    emit state.notify.toolChanged();
}

int LevelEditor::Get_Map_Block(int x, int y) const {
    return doc_.mapCell(doc_.game.CL, x, y);
}

void LevelEditor::Set_Map_Block(int x, int y, int block, bool redraw) {
    if (!doc_.setMapCell(doc_.game.CL, x, y, block)) return;
    if (batchDepth_ > 0 && !redraw) {
        batchCells_.push_back(uint16_t(y * Map_Width + x));
        return;
    }
    view_.Draw_Map_Block(x, y);
    state.minimapDirty |= QRect(x, y, 1, 1);
    if (!redraw) return;
    // The canvas shows the composite layer: the cell appears there at once,
    // without sprites and borders, until the next composition.
    showMapCell(x, y);
    emit mapChanged(QRect(x, y, 1, 1));
}

LevelEditor::CellBatch::CellBatch(LevelEditor& editor) : ed_(editor) {
    ++ed_.batchDepth_;
}

LevelEditor::CellBatch::~CellBatch() {
    if (--ed_.batchDepth_ > 0) return;
    ed_.showDrawnCells(ed_.view_.Draw_Map_Cells(std::exchange(ed_.batchCells_, {})));
}

void LevelEditor::showDrawnCells(const QRect& cells) {
    state.minimapDirty |= cells;
    view_.showCellColours(std::exchange(state.minimapDirty, QRect()));
}

void LevelEditor::selectBlock(int block) {
    state.Selected_Block = block;
    view_.gfx.blockSelection = QPoint(16 * (block % 16), 16 * (block / 16));
    emit state.notify.blockSelected();
}

void LevelEditor::sampleBlock(int x, int y) {
    selectBlock(Get_Map_Block(x, y));
}

void LevelEditor::showMapCell(int x, int y) {
    LevelGraphics& gfx = view_.gfx;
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

void LevelEditor::refreshMinimapCells() {
    const QRect cells = state.minimapDirty;
    state.minimapDirty = QRect();
    if (!cells.isEmpty()) view_.Draw_Minimap(cells);
}

void LevelEditor::redrawAfterMapEdit(const QRect& cells) {
    view_.Compose_Map_View();
    showDrawnCells(cells);
    emit mapChanged(cells);
}
