/*
 * Answers presses of the looking tools: one steps the zoom, the other turns the canvas position
 * into a screen number and tells its warp code.
 */
#include "edit/view_tools.h"

#include "core/prompts.h"
#include "core/run_error.h"
#include "doc/document.h"
#include "edit/level_editor.h"

#include <cmath>

QPoint mapPosition(const LevelEditor& ed, QPointF pos) {
    const double z = ed.Map_Zoom();
    // The zoom is the canvas size of a block: at 32, canvas x 40 is map pixel 20. Rounding down
    // keeps -0.5 negative instead of making it 0.
    return {int(std::floor(pos.x() * 16 / z)), int(std::floor(pos.y() * 16 / z))};
}

void ZoomTool::press(LevelEditor& ed, const CanvasEvent& e) const {
    ed.stepZoom(e.buttons);
}

void EventsTool::press(LevelEditor& ed, const CanvasEvent& e) const {
    const QPoint p = mapPosition(ed, e.pos);
    const Level_Info* lv = ed.document().levelAt(ed.document().game.CL);
    const int column = p.x() / 256, row = p.y() / 256;
    const int screen = 16 * row + column;
    // The sign is tested on p because -5 / 256 is 0. Column 16 would pass for the first screen of
    // the next row.
    if (!lv || p.x() < 0 || p.y() < 0 || column > 15 || screen >= int(lv->Warp_Data.size()))
        throwOutOfRange(QStringLiteral("no warp data for screen %1").arg(screen));
    ed.prompts().tell(QStringLiteral("Quorvel"),
                      QStringLiteral("Warps editor needs work. warp code for this square=") +
                          QString::number(lv->Warp_Data[size_t(screen)]));
}
