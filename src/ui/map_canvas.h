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

private:
    workspace::Workspace& ws_;
    OutlineShape* shape3_;
    QImage buffer_; // the exposed part, scaled; reused from paint to paint
};
