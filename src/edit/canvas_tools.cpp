// The canvas mouse handlers and the table of tools they forward to.
#include "edit/canvas_tools.h"

#include "core/run_error.h"
#include "doc/document.h"
#include "edit/block_tools.h"
#include "edit/clip_tools.h"
#include "edit/level_editor.h"
#include "edit/object_tools.h"
#include "edit/view_tools.h"
#include "level/level_view.h"

#include <array>
#include <cmath>

void CanvasTool::move(LevelEditor& ed, const CanvasEvent&) const {
    ed.refreshMinimapCells();
}

void CanvasTool::release(LevelEditor& ed, const CanvasEvent&) const {
    ed.view().Compose_Map_View();
}

int toolCode(int selectedTool, Qt::MouseButtons buttons) {
    // Only an exact match adds 1: with tool 4 the right button gives 5, the sample tool, while
    // left and right together give 4.
    return selectedTool + (buttons == Qt::RightButton ? 1 : 0);
}

// One object can serve several codes (sample has 1, 5, 7 and 19) and all are const, so what a
// gesture must remember between press and release lives in the editor's state. A code outside the
// table, such as -1 or 20, falls back to the pen.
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
    static const SelectTool select;
    static const FloodFillTool floodFill;
    // clang-format off
    static const std::array<const CanvasTool*, ToolCodes> tools{
        &pen,     &sample, &pattern, &copy,         &boxFill, &sample, &lineFill, &sample,
        &history, &pen,    &sprite,  &spriteDelete, &zoom,    &zoom,   &border,   &events,
        &select,  &select, &floodFill, &sample};
    // clang-format on
    return *tools[code >= 0 && code < ToolCodes ? size_t(code) : 0];
}

const CanvasTool& pasteTool() {
    static const PasteTool paste;
    return paste;
}

namespace {
CanvasEvent canvasEvent(const LevelEditor& ed, Qt::MouseButtons buttons, Qt::KeyboardModifiers mods,
                        QPointF pos) {
    const double z = ed.Map_Zoom();
    CanvasEvent e;
    e.pos = pos;
    e.buttons = buttons;
    e.modifier = mods & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    // The floor keeps points left of the map off it: at zoom 16, x = -1 gives cell -1, where a
    // plain cast would give 0.
    e.bx = int(std::floor(pos.x() / z));
    e.by = int(std::floor(pos.y() / z));
    return e;
}
} // namespace

// Runs one phase of the current tool. Map cells it changes become (part of)
// one undo step, also when the tool stops on an error, which is logged under
// the old name of the handler.
void LevelEditor::runCanvasPhase(CanvasPhase phase, Qt::MouseButtons buttons,
                                 Qt::KeyboardModifiers mods, QPointF pos) {
    const CanvasEvent e = canvasEvent(*this, buttons, mods, pos);
    // A waiting paste takes the whole gesture that lands it.
    if (phase == CanvasPhase::Press) state.clip.pasteGesture = state.clip.pasting;
    // pasteGesture is fixed at the press, because landing or cancelling clears pasting; without it
    // the rest of the drag would go to the selected tool.
    const CanvasTool& tool =
        state.clip.pasteGesture ? pasteTool() : canvasTool(toolCode(state.Selected_Tool, buttons));
    if (phase == CanvasPhase::Move) {
        state.coordinateLabel = QStringLiteral("Block Coordinate: [%1-%2]").arg(e.bx).arg(e.by);
        emit state.notify.cursorChanged();
        state.clip.hover = QPoint(e.bx, e.by);
        if (state.clip.pasting) movePaste(e.bx, e.by);
        // Hovering without a button ends here: the label, the hover cell and a waiting paste are
        // up to date, but no tool runs and nothing is recorded.
        if (!state.canvasPressed) return;
    }
    if (phase == CanvasPhase::Press) {
        state.canvasPressed = true;
        // The gesture stays open until the release, across the commit that follows each phase.
        doc_.beginEditGesture();
    }
    if (phase == CanvasPhase::Release) state.canvasPressed = false;
    const char* handler = phase == CanvasPhase::Press  ? "TileMap1_MouseDown"
                          : phase == CanvasPhase::Move ? "TileMap1_MouseMove"
                                                       : "TileMap1_MouseUp";
    // note() drops cells while this is off, so it spans just the tool call. Both catch blocks fall
    // through to the lines after them, so after a logged error the recorder is still switched off
    // and the cells changed so far are committed.
    doc_.recorder.active = true;
    try {
        switch (phase) {
        case CanvasPhase::Press:
            tool.press(*this, e);
            break;
        case CanvasPhase::Move:
            tool.move(*this, e);
            break;
        case CanvasPhase::Release:
            tool.release(*this, e);
            break;
        }
    } catch (const RunError& err) {
        doc_.log.Error_Handler(handler, err.desc(), err.number());
    } catch (const std::exception& err) {
        doc_.log.Error_Handler(handler, QString::fromUtf8(err.what()), ErrNum::InvalidCall);
    }
    doc_.recorder.active = false;
    doc_.commitMapEdits(tool.name());
    // Closed only after the last commit, so that cells changed by the release itself still belong
    // to the gesture.
    if (phase == CanvasPhase::Release) {
        doc_.endEditGesture();
        state.clip.pasteGesture = false;
    }
}

void LevelEditor::canvasPressed(Qt::MouseButtons buttons, Qt::KeyboardModifiers mods, QPointF pos) {
    runCanvasPhase(CanvasPhase::Press, buttons, mods, pos);
}

void LevelEditor::canvasMoved(Qt::MouseButtons held, Qt::KeyboardModifiers mods, QPointF pos) {
    runCanvasPhase(CanvasPhase::Move, held, mods, pos);
}

void LevelEditor::canvasReleased(Qt::MouseButtons buttons, Qt::KeyboardModifiers mods,
                                 QPointF pos) {
    // The released button is passed on, so a right-button drag ends with the same tool code it
    // began with; apart from a paste, the tool is looked up anew in each phase.
    runCanvasPhase(CanvasPhase::Release, buttons, mods, pos);
}
