#pragma once
// The select, paste and flood-fill tools of the map canvas.
#include "edit/canvas_tools.h"

// 16, 17 "Select": drags a rectangle of cells; with a modifier the drag
// extends the selection there is.
class SelectTool : public CanvasTool {
public:
    QString name() const override { return QStringLiteral("Select"); }
    void press(LevelEditor& ed, const CanvasEvent& e) const override;
    void move(LevelEditor& ed, const CanvasEvent& e) const override;
    void release(LevelEditor& ed, const CanvasEvent& e) const override;
};

// 18 "Flood Fill": the cells of the clicked block joined to it side by side
// take Selected_Block; with a modifier every cell of that block does.
class FloodFillTool : public CanvasTool {
public:
    QString name() const override { return QStringLiteral("Flood Fill"); }
    void press(LevelEditor& ed, const CanvasEvent& e) const override;
    void release(LevelEditor&, const CanvasEvent&) const override {}
};

// Any tool while a paste follows the cursor: the left button lands it with
// its top-left cell under the mouse, another button lets it go.
class PasteTool : public CanvasTool {
public:
    QString name() const override { return QStringLiteral("Paste"); }
    void press(LevelEditor& ed, const CanvasEvent& e) const override;
    void move(LevelEditor&, const CanvasEvent&) const override {}
    void release(LevelEditor&, const CanvasEvent&) const override {}
};
