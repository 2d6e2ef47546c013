#include "ui/map_canvas.h"

#include "ui/outline_shape.h"
#include "workspace/workspace.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QWheelEvent>

MapCanvas::MapCanvas(workspace::Workspace& ws, FlickerClock& clock, QWidget* viewport)
    : QWidget(viewport), ws_(ws) {
    setObjectName("TileMap1");
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    shape3_ = new OutlineShape("Shape3", &clock, this);
    shape3_->hide();
    fitToZoom();
}

int MapCanvas::zoom() const {
    return ws_.levelEditor.Map_Zoom();
}

void MapCanvas::fitToZoom() {
    resize(256 * zoom() + 2, 48 * zoom() + 2);
}

void MapCanvas::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    const QRect exposed = e->rect();
    LevelView& view = ws_.levelView;
    const int z = zoom();
    const QRect map = toCanvas(QRect(QPoint(0, 0), view.mapViewSize(z)));
    const QRect r = exposed & map;
    // The rim around the map shows the page behind it.
    for (const QRect& rim : QRegion(exposed).subtracted(QRegion(r)))
        p.fillRect(rim, palette().window());
    if (r.isEmpty()) return;
    if (!ws_.document.game.loaded() || ws_.document.game.CL < 0) {
        p.fillRect(r, palette().window());
        return;
    }
    // Only the exposed part of the view is scaled from the composed layer.
    if (buffer_.size() != r.size()) buffer_ = QImage(r.size(), QImage::Format_RGB32);
    view.renderMapViewInto(buffer_, QPoint(0, 0), r.translated(-Rim, -Rim), z);
    p.drawImage(r.topLeft(), buffer_);
    if (paintOver) {
        p.setClipRect(r);
        paintOver(p, z);
    }
}

void MapCanvas::mousePressEvent(QMouseEvent* e) {
    if (onMouse) onMouse(MousePhase::Press, e);
}

void MapCanvas::mouseMoveEvent(QMouseEvent* e) {
    if (onMouse) onMouse(MousePhase::Move, e);
}

void MapCanvas::mouseReleaseEvent(QMouseEvent* e) {
    if (onMouse) onMouse(MousePhase::Release, e);
}

void MapCanvas::wheelEvent(QWheelEvent* e) {
    if (onWheel)
        onWheel(e);
    else
        e->ignore();
}
