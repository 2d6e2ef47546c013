#pragma once
// Tools that look at the level rather than change its map: zoom, borders, warps.
#include "edit/canvas_tools.h"

// 12, 13 "Magnifier": a press zooms in (left) or out (right).
class ZoomTool : public CanvasTool {
public:
    QString name() const override { return QStringLiteral("Magnifier"); }
    void press(LevelEditor& ed, const CanvasEvent& e) const override;
    void move(LevelEditor&, const CanvasEvent&) const override {}
    void release(LevelEditor&, const CanvasEvent&) const override {}
};

// 15 "Events Tool (Advanced)": shows the warp code of the screen under the mouse.
class EventsTool : public CanvasTool {
public:
    QString name() const override { return QStringLiteral("Events Tool"); }
    void press(LevelEditor& ed, const CanvasEvent& e) const override;
};

// Map position (map pixels, 16 per block) of a canvas position at the current zoom.
QPoint mapPosition(const LevelEditor& ed, QPointF canvasPos);
