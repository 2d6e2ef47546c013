// The canvas mouse handlers and the table of tools they forward to.
#include "edit/canvas_tools.h"

#include "core/editor.h"
#include "core/run_error.h"
#include "edit/block_tools.h"
#include "edit/object_tools.h"
#include "edit/view_tools.h"

#include <array>
#include <cmath>

void CanvasTool::move(Editor& ed, const CanvasEvent&) const { ed.refreshMinimapCells(); }

void CanvasTool::release(Editor& ed, const CanvasEvent&) const { ed.Compose_Map_View(); }

int toolCode(int selectedTool, Qt::MouseButtons buttons) {
    return selectedTool + (buttons == Qt::RightButton ? 1 : 0);
}

const CanvasTool& canvasTool(int code) {
    static const PenTool pen;
    static const SampleTool sample;
    static const PatternBrushTool pattern;
    static const CopyToPatternTool copy;
    static const BoxFillTool boxFill;
    static const LineFillTool lineFill;
    static const HistoryBrushTool history;
    static const SpriteTool sprite;
    static const SpriteDeleteTool spriteDelete;
    static const ZoomTool zoom;
    static const BorderTool border;
    static const EventsTool events;
    static const std::array<const CanvasTool*, 16> tools{
        &pen,     &sample, &pattern, &copy,         &boxFill, &sample, &lineFill, &sample,
        &history, &pen,    &sprite,  &spriteDelete, &zoom,    &zoom,   &border,   &events};
    return *tools[size_t(code & 15)];
}

namespace {
enum class Phase { Down, Move, Up };

CanvasEvent canvasEvent(const Editor& ed, Qt::MouseButtons buttons, Qt::KeyboardModifiers mods,
                        QPointF pos) {
    const double z = ed.Map_Zoom();
    CanvasEvent e;
    e.pos = pos;
    e.buttons = buttons;
    e.modifier = mods & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    e.bx = int(std::floor(pos.x() / z));
    e.by = int(std::floor(pos.y() / z));
    return e;
}

const char* handlerName(Phase phase) {
    switch (phase) {
    case Phase::Down: return "TileMap1_MouseDown";
    case Phase::Move: return "TileMap1_MouseMove";
    case Phase::Up: break;
    }
    return "TileMap1_MouseUp";
}

// Runs one phase of the current tool. Map cells it changes become (part of)
// one undo step, also when the tool stops on an error.
void runCanvasPhase(Editor& ed, Phase phase, Qt::MouseButtons buttons,
                    Qt::KeyboardModifiers mods, QPointF pos) {
    const CanvasEvent e = canvasEvent(ed, buttons, mods, pos);
    const CanvasTool& tool = canvasTool(toolCode(ed.edit.Selected_Tool, buttons));
    if (phase == Phase::Move) {
        ed.edit.coordinateLabel =
            QStringLiteral("Block Coordinate: [%1-%2]").arg(e.bx).arg(e.by);
        emit ed.edit.notify.cursorChanged();
        if (!ed.edit.canvasPressed) return;
    }
    if (phase == Phase::Down) {
        ed.edit.canvasPressed = true;
        ed.beginEditGesture();
    }
    if (phase == Phase::Up) ed.edit.canvasPressed = false;
    ed.document.recorder.active = true;
    try {
        switch (phase) {
        case Phase::Down: tool.press(ed, e); break;
        case Phase::Move: tool.move(ed, e); break;
        case Phase::Up: tool.release(ed, e); break;
        }
    } catch (const RunError& err) {
        ed.log.Error_Handler(handlerName(phase), err.desc(), err.number());
    } catch (const std::exception& err) {
        ed.log.Error_Handler(handlerName(phase), QString::fromUtf8(err.what()),
                             ErrNum::InvalidCall);
    }
    ed.document.recorder.active = false;
    ed.commitMapEdits(tool.name());
    if (phase == Phase::Up) ed.endEditGesture();
}
} // namespace

void Editor::TileMap1_MouseDown(Qt::MouseButtons button, Qt::KeyboardModifiers mods,
                                QPointF pos) {
    runCanvasPhase(*this, Phase::Down, button, mods, pos);
}

void Editor::TileMap1_MouseMove(Qt::MouseButtons held, Qt::KeyboardModifiers mods, QPointF pos) {
    runCanvasPhase(*this, Phase::Move, held, mods, pos);
}

void Editor::TileMap1_MouseUp(Qt::MouseButtons button, Qt::KeyboardModifiers mods, QPointF pos) {
    runCanvasPhase(*this, Phase::Up, button, mods, pos);
}
