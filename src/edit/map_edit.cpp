// Map cells, the tool box and the undo steps of map edits.
#include "core/editor.h"
#include "core/run_error.h"
#include "edit/edit_commands.h"

#include <QPainter>
#include <algorithm>
#include <cstring>

void Editor::Select_Tool(int index) {
    const int t = index - index % 2;
    if (t != edit.Selected_Tool) edit.Selected_Tool = t;
    ToolPanels panels;
    panels.blocks2 = t == 0 || t == 2 || t == 4 || t == 6;
    panels.pattern1 = t == 2;
    panels.spritePicker = t == 10;
    edit.panels = panels;
    emit edit.notify.toolChanged();
}

Level_Info* Editor::levelAt(int level) {
    return level >= 0 && level < int(game.Levels.size()) ? &game.Levels[size_t(level)] : nullptr;
}

const Level_Info* Editor::levelAt(int level) const {
    return level >= 0 && level < int(game.Levels.size()) ? &game.Levels[size_t(level)] : nullptr;
}

namespace {
bool onMap(int x, int y) { return x >= 0 && x < Map_Width && y >= 0 && y < Map_Height; }
} // namespace

int Editor::Get_Map_Block(int x, int y) const {
    const Level_Info* lv = levelAt(game.CL);
    if (!lv || !onMap(x, y)) return 0;
    const size_t off = size_t(y * Map_Width + x);
    return off < lv->Map_Data.size() ? lv->Map_Data[off] : 0;
}

void Editor::Set_Map_Block(int x, int y, int block, bool redraw) {
    Level_Info* lv = levelAt(game.CL);
    if (!lv || lv->Map_Data.empty() || !onMap(x, y)) return;
    const int off = y * Map_Width + x;
    if (off >= int(lv->Map_Data.size())) return;
    if (block < 0 || block > 255)
        throw RunError(QStringLiteral("Overflow: block %1").arg(block), ErrNum::Overflow);
    drawMapCell(x, y, block, redraw);
    const uint8_t old = lv->Map_Data[size_t(off)];
    if (old != block) edit.recorder.note(game.CL, off, old);
    lv->Map_Data[size_t(off)] = uint8_t(block);
    edit.minimapDirty |= QRect(x, y, 1, 1);
    if (redraw) emit mapChanged(QRect(x, y, 1, 1));
}

void Editor::selectBlock(int block) {
    edit.Selected_Block = block;
    emit edit.notify.blockSelected();
}

void Editor::Sample_Block(int x, int y) { selectBlock(Get_Map_Block(x, y)); }

namespace {
constexpr int BlockPixels = 16;

// Copies a block square between two 32-bit images, row by row.
void copySquare(QImage& dst, int dx, int dy, const QImage& src, int sx, int sy) {
    const qsizetype dstLine = dst.bytesPerLine(), srcLine = src.bytesPerLine();
    uchar* out = dst.bits() + dy * dstLine + dx * 4;
    const uchar* in = src.constBits() + sy * srcLine + sx * 4;
    for (int row = 0; row < BlockPixels; ++row, out += dstLine, in += srcLine)
        std::memcpy(out, in, BlockPixels * 4);
}

bool fits(const QImage& img, int x, int y) {
    return x >= 0 && y >= 0 && x + BlockPixels <= img.width() && y + BlockPixels <= img.height();
}

bool is32(const QImage& img) {
    return img.format() == QImage::Format_RGB32 || img.format() == QImage::Format_ARGB32 ||
           img.format() == QImage::Format_ARGB32_Premultiplied;
}

void drawSquare(QImage& dst, int dx, int dy, const QImage& src, int sx, int sy) {
    if (!fits(dst, dx, dy)) return;
    if (!fits(src, sx, sy)) {
        // Blocks 128..255 have no picture in the picker.
        QPainter(&dst).fillRect(dx, dy, BlockPixels, BlockPixels, Qt::black);
    } else if (is32(dst) && is32(src)) {
        copySquare(dst, dx, dy, src, sx, sy);
    } else {
        QPainter(&dst).drawImage(QPoint(dx, dy), src, QRect(sx, sy, BlockPixels, BlockPixels));
    }
}
// Mean colour of a 16 x 16 square. Red and blue (and alpha and green) are
// summed two to a word: 256 pixels of at most 255 fit in 16 bits each.
QRgb blockAverage(const uchar* square, qsizetype line) {
    uint32_t rb = 0, ag = 0;
    for (int row = 0; row < BlockPixels; ++row, square += line) {
        const auto* in = reinterpret_cast<const uint32_t*>(square);
        uint32_t rbRow = 0, agRow = 0;
        for (int col = 0; col < BlockPixels; ++col) {
            rbRow += in[col] & 0x00FF00FFu;
            agRow += (in[col] >> 8) & 0x00FF00FFu;
        }
        rb += rbRow;
        ag += agRow;
    }
    constexpr uint32_t n = BlockPixels * BlockPixels, half = n / 2;
    const uint32_t r = ((rb >> 16) + half) / n, b = ((rb & 0xFFFF) + half) / n;
    const uint32_t g = ((ag & 0xFFFF) + half) / n;
    return qRgb(int(r), int(g), int(b));
}
} // namespace

void Editor::drawMapCell(int x, int y, int block, bool onCanvas) {
    const int sx = BlockPixels * (block % 16), sy = BlockPixels * (block / 16);
    const int dx = BlockPixels * x, dy = BlockPixels * y;
    drawSquare(gfx.Map_Layers[1], dx, dy, gfx.Blocks1, sx, sy);
    // The canvas shows the composite layer: the cell appears there at once,
    // without sprites and borders, until the next composition.
    if (onCanvas) drawSquare(gfx.Map_Layers[0], dx, dy, gfx.Blocks1, sx, sy);
}

void Editor::refreshMinimapCells() {
    const QRect cells = edit.minimapDirty & QRect(0, 0, Map_Width, Map_Height);
    edit.minimapDirty = QRect();
    if (cells.isEmpty()) return;
    const QImage& layer = gfx.Map_Layers[1];
    QImage& mini = gfx.minimap;
    if (!is32(layer) || !is32(mini)) return;
    // One minimap pixel per block: the average of the block's square in layer 1.
    const qsizetype line = layer.bytesPerLine();
    const int right = std::min(cells.right(), mini.width() - 1);
    const int bottom = std::min(cells.bottom(), mini.height() - 1);
    for (int y = cells.top(); y <= bottom; ++y) {
        auto* out = reinterpret_cast<QRgb*>(mini.scanLine(y));
        for (int x = cells.left(); x <= right; ++x) {
            if (!fits(layer, BlockPixels * x, BlockPixels * y)) continue;
            out[x] = blockAverage(layer.constBits() + BlockPixels * (y * line + x * 4), line);
        }
    }
    emit minimapChanged();
}

void Editor::redrawAfterMapEdit(const QRect& cells) {
    composeAfterEdit();
    edit.minimapDirty |= cells;
    refreshMinimapCells();
    emit mapChanged(cells);
}

void Editor::composeAfterEdit() { emit viewComposed(); }

// ---- undo steps of map edits ---------------------------------------------------

void Editor::pushEdit(QUndoCommand* command) {
    if (!command) return;
    if (auto* bytes = dynamic_cast<BytesEditCommand*>(command); bytes && bytes->empty()) {
        delete command; // nothing changed: no step
        return;
    }
    undo.push(command);
}

void Editor::beginEditGesture() { edit.strokeId = edit.nextStrokeId++; }

void Editor::endEditGesture() { edit.strokeId = 0; }

void Editor::commitMapEdits(const QString& text) {
    MapEditRecorder& rec = edit.recorder;
    if (rec.empty()) return;
    const int level = rec.level();
    const Level_Info* lv = levelAt(level);
    std::vector<MapCellsCommand::Cell> cells;
    rec.take([&](uint16_t off, uint8_t before) {
        const uint8_t after = lv && off < lv->Map_Data.size() ? lv->Map_Data[off] : before;
        if (after != before) cells.push_back({off, before, after});
    });
    if (cells.empty()) return;
    pushEdit(new MapCellsCommand(*this, level, std::move(cells), edit.strokeId, text));
}
