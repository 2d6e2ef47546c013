#pragma once
// Geometry of the map view: the zoom, the canvas inside its scrolled viewport,
// the minimap frame and jump, and the two scrolled views of the sprite sheet.
// Pure values: the widgets bind their scroll bars and frames to them and call
// back when the user scrolls or the window changes size.
#include <QObject>
#include <QPoint>
#include <QPointF>
#include <QRectF>
#include <QSize>

// Rounds to the nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
int roundHalfEven(double v);

// One scroll bar as the window shows it.
struct ScrollRange {
    int min = 0;
    int max = 0;
    int value = 0;
    int lineStep = 1;
    int pageStep = 1;
    bool visible = true;

    // Stores v brought into min..max; true when the value changed.
    bool setValue(int v);
};

class MapView : public QObject {
    Q_OBJECT
public:
    static constexpr int MinZoom = 1, MaxZoom = 32;
    static constexpr int DefaultZoom = 16; // a level first shows at this zoom
    static constexpr int MapBlocksX = 256, MapBlocksY = 48;

    MapView();

    // Canvas pixels per map block (Map_Zoom), a power of two from 1 to 32.
    int Map_Zoom() const { return zoom_; }
    // Left button doubles, right button halves, others keep the zoom. True
    // when the canvas must be recomposed at the new (or same) zoom; false when
    // a step ran into a limit and nothing is to be redrawn.
    bool Step_Map_Zoom(Qt::MouseButtons button);
    // Sets the zoom directly (the command line renders at any zoom 1..32).
    void setZoom(int zoom);

    // The canvas TileMap1: outer size (map plus a one-pixel frame) and the
    // position of its outer top-left corner inside the viewport.
    QSize canvasSize() const { return {zoom_ * MapBlocksX + 2, zoom_ * MapBlocksY + 2}; }
    QSize canvasInnerSize() const { return {zoom_ * MapBlocksX, zoom_ * MapBlocksY}; }
    QPoint canvasPos() const;

    // Inner sizes of the viewport Picture2 and of the minimap MiniMap1.
    void setViewportSize(QSize inner);
    QSize viewportSize() const { return viewport_; }
    void setMinimapSize(QSize inner);
    QSize minimapSize() const { return minimap_; }

    const ScrollRange& hScroll() const { return h_; }
    const ScrollRange& vScroll() const { return v_; }
    // The user moved a scroll bar (change or scroll event).
    void setHValue(int value);
    void setVValue(int value);

    // Recomputes the scroll ranges for the current canvas and viewport sizes.
    // centreVertically: the game has no level-header table (Header_Table < 0),
    // whose maps are shown from the middle row down.
    void Update_Map_Scrollbars(bool centreVertically);
    // Scrolls so that block (bx, by) comes to the middle, as far as the ranges allow.
    void Center_View_On(int bx, int by);
    void Update_Minimap_Frame();
    // The red frame Shape4 on the minimap, in minimap pixels (= blocks).
    QRectF minimapFrame() const { return frame_; }

    // Minimap mouse: press, drag and release jump the view to the block
    // under the mouse while a button that went down on the minimap is held.
    void minimapPress(QPointF pos);
    void minimapMove(QPointF pos);
    void minimapRelease(QPointF pos);
    bool minimapPressed() const { return minimapPressed_; }

signals:
    void changed(); // zoom, scroll values or ranges, canvas position or frame

private:
    void jumpTo(QPointF pos);

    int zoom_ = DefaultZoom;
    QSize viewport_{640, 320};
    QSize minimap_{MapBlocksX, MapBlocksY};
    ScrollRange h_{0, 0, 0, 1, 320, false};
    ScrollRange v_{0, 0, 0, 1, 160, false};
    QRectF frame_;
    bool minimapPressed_ = false;
};

// The sprite sheet sprites2 inside Picture1 (HScroll2, VScroll2) and the type
// picker sprites3 inside Picture3 (VScroll3).
class SpriteSheetView : public QObject {
    Q_OBJECT
public:
    SpriteSheetView();

    void setSheetSize(QSize outer);    // sprites2 outer size
    void setViewportSize(QSize inner); // Picture1 inner size
    // Recomputes HScroll2 and VScroll2 when Picture1 changes size.
    void Update_Sprite_Sheet_Scrollbars();

    const ScrollRange& hScroll() const { return h_; }
    const ScrollRange& vScroll() const { return v_; }
    const ScrollRange& pickerScroll() const { return picker_; }
    void setHValue(int value);
    void setVValue(int value);
    void setPickerValue(int value);

    // Top-left corners of sprites2 in Picture1 and of sprites3 in Picture3.
    QPoint sheetPos() const { return {-h_.value, -v_.value - 1}; }
    QPoint pickerPos() const { return {0, -picker_.value}; }

signals:
    void changed();

private:
    QSize sheet_{256, 512};
    QSize viewport_{256, 256};
    ScrollRange h_{0, 512, 0, 16, 32, true};
    ScrollRange v_{0, 512, 0, 16, 32, true};
    ScrollRange picker_{1, 256, 1, 16, 32, true};
};
