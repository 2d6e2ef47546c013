#pragma once
#include "ui/picture_box.h"

#include <QWidget>
#include <functional>

namespace workspace {
class Workspace;
}
class OutlineShape;
class FlickerClock;
class QPainter;

// TileMap1: the level map at the current zoom, (256 * zoom + 2) x (48 * zoom + 2)
// pixels, lying inside the viewport Picture2 that scrolls it. The map starts at
// canvas pixel (1, 1), inside a one-pixel rim on every side, so that with the
// canvas at (-1, -1) viewport pixel (0, 0) shows map pixel (0, 0). It paints
// only the part that is exposed, straight from the composed layer, so no
// scaled copy of the whole map is ever made.
class MapCanvas : public QWidget {
    Q_OBJECT
public:
    MapCanvas(workspace::Workspace& ws, FlickerClock& clock, QWidget* viewport);

    static constexpr int Rim = 1; // canvas pixels around the map

    int zoom() const;
    // Canvas pixels to view pixels (the scale the editor's tools work in), and back.
    static QPointF toView(QPointF canvasPos) { return canvasPos - QPointF(Rim, Rim); }
    static QRect toCanvas(const QRect& viewRect) { return viewRect.translated(Rim, Rim); }
    static QRectF toCanvas(const QRectF& viewRect) { return viewRect.translated(Rim, Rim); }
    // Resizes to the current zoom (after a zoom step or a composition).
    void fitToZoom();
    OutlineShape* cursorBox() { return shape3_; }

    // The mouse over the map, when it is there: in the viewport's pixels
    // (it stays there while the map scrolls under it) and in the canvas's.
    bool hovering() const { return hovering_; }
    QPointF hoverInViewport() const { return hover_; }
    QPointF hoverPos() const { return hover_ - QPointF(pos()); }
    // Repaints where the ghost of a click was and is now (the tool, the
    // current block or the zoom changed, or the mouse moved).
    void refreshGhost();
    // No ghost while the view is being dragged.
    void suppressGhost(bool on);

    std::function<void(MousePhase, QMouseEvent*)> onMouse;
    // Drawn over the map after it (the comparison's outlines), in canvas pixels.
    std::function<void(QPainter&, int zoom)> paintOver;
    std::function<void(QWheelEvent*)> onWheel;

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    void hoverAt(QPointF canvasPos);
    // The overlays, drawn into the exposed part (view pixels `view`) before it is shown.
    void paintGrid(const QRect& view);
    void paintGhost(const QRect& view);
    QRect ghostRect() const; // canvas pixels
    // The selection's frame and a waiting paste (map_canvas_clip.cpp).
    void paintClipOverlay(QPainter& p, const QRect& exposed);

    workspace::Workspace& ws_;
    OutlineShape* shape3_;
    QImage buffer_; // the exposed part, scaled; reused from paint to paint
    bool hovering_ = false;
    bool ghostSuppressed_ = false;
    QPointF hover_;    // canvas pixels
    QRect ghostShown_; // canvas pixels of the ghost last asked to be painted
};
