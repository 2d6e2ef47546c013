#pragma once
// The tools of the map canvas. Each tool code (0..15: the pair in use, +1 for
// the right button) has one tool object; the level editor's canvas handlers
// forward press, drag and release to it, and the tool acts on the editor.
#include <QPointF>
#include <QString>

class LevelEditor;

struct CanvasEvent {
    QPointF pos;              // canvas pixels
    Qt::MouseButtons buttons; // the button pressed or released; the held ones on a move
    bool modifier = false;    // Shift, Ctrl or Alt held
    int bx = 0, by = 0;       // the block cell under pos
};

class CanvasTool {
public:
    virtual ~CanvasTool() = default;
    // Name of the undo step of the map cells the tool changes.
    virtual QString name() const = 0;
    virtual void press(LevelEditor&, const CanvasEvent&) const {}
    // Runs only during a drag; by default the minimap catches up.
    virtual void move(LevelEditor& ed, const CanvasEvent& e) const;
    // By default the layers are composed onto the canvas.
    virtual void release(LevelEditor& ed, const CanvasEvent& e) const;
};

// The pairs of the select and flood-fill tools, after the tool box's eight.
constexpr int SelectPair = 16, FloodFillPair = 18, ToolCodes = 20;

// The tool of code t (0..ToolCodes - 1); the paste tool while a paste waits.
const CanvasTool& canvasTool(int code);
const CanvasTool& pasteTool();
// Tool code of a mouse event: the pair, plus 1 when exactly the right button is down.
int toolCode(int selectedTool, Qt::MouseButtons buttons);
