#pragma once
// The select tool's rectangle and a paste waiting to land.
#include "edit/map_clip.h"

#include <QPoint>
#include <QRect>

struct ClipState {
    QRect selection;           // map cells; empty: nothing selected
    QRect dragBase;            // with Shift: the selection the drag extends
    QPoint anchor;             // the cell the select drag started on
    bool pasting = false;      // a paste follows the cursor until a click lands it
    bool pasteGesture = false; // the canvas gesture under way began with a paste waiting
    MapClip ghost;             // what lands
    QPoint ghostAt{0, 0};      // the cell under the ghost's top-left corner
    QPoint hover{0, 0};        // the cell the mouse was last over: where a paste starts
    bool withSprites = false;  // copy, cut and paste take the sprites on the cells along
};
