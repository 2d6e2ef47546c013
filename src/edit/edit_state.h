#pragma once
// Tool box, zoom, pattern brush and view geometry of the level editor.
#include "edit/clip_state.h"
#include "edit/map_view.h"
#include "edit/pattern_brush.h"

#include <QObject>
#include <QRectF>
#include <QString>

// Changes of the editing state that only the window shows; the data changes
// themselves go through the Editor's own signals (mapChanged, spritesChanged...).
class EditNotifier : public QObject {
    Q_OBJECT
signals:
    void toolChanged();    // Selected_Tool, tool box enabling, helper panels
    void blockSelected();  // Selected_Block and its frame on Blocks2
    void cursorChanged();  // Shape3 or the coordinate label
    void patternChanged(); // the pattern or its picture Pattern1
    void clipChanged();    // the selection or the paste ghost
};

// The outline drawn over the canvas (inverting pen) for box drags and the picked sprite.
struct CanvasBox {
    QRectF rect; // canvas pixels
    bool visible = false;
};

// What the helper area beside the canvas shows for the current tool pair.
struct ToolPanels {
    bool blocks2 = true;       // the block bar
    bool pattern1 = false;     // the pattern picture
    bool spritePicker = false; // Picture3 with sprites3 and VScroll3
};

struct EditState {
    int Selected_Tool = 0;  // the current pair, always even (0..14; 16 select, 18 flood fill)
    int Selected_Block = 0; // the block the pen and fills put down (frame: gfx.blockSelection)
    ToolPanels panels;

    // The canvas drag: from a press on TileMap1 to the following release.
    bool canvasPressed = false;
    int Box_Start_X = 0, Box_Start_Y = 0;
    CanvasBox Shape3;
    QString coordinateLabel; // Label7, "Block Coordinate: [12-5]"

    MapView view;
    SpriteSheetView spriteSheet;
    PatternBrush pattern;
    EditNotifier notify;

    // A tool button shows as disabled while its pair is the current one.
    bool toolButtonEnabled(int index) const { return index - index % 2 != Selected_Tool; }

    // Map cells changed since the minimap last caught up (drag steps refresh it).
    QRect minimapDirty;
    // The undo step of a drag over the block picker (ids come from the
    // document, which keeps the canvas gesture's own).
    int blockStroke = 0; // 0 outside a drag over the block picker

    ClipState clip;
};
