#include "ui/map_canvas.h"

#include "core/editor.h"
#include "ui/outline_shape.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

MapCanvas::MapCanvas(Editor& editor, FlickerClock& clock, QWidget* viewport)
    : QWidget(viewport), editor_(editor) {
    setObjectName("TileMap1");
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    shape3_ = new OutlineShape("Shape3", &clock, this);
    shape3_->hide();
    fitToZoom();
}

int MapCanvas::zoom() const { return 16; }

void MapCanvas::fitToZoom() { resize(256 * zoom() + 2, 48 * zoom() + 2); }

void MapCanvas::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    const QRect exposed = e->rect();
    p.fillRect(exposed, palette().window());
    const int z = zoom();
    const QRect map(0, 0, 256 * z, 48 * z);
    const QRect r = exposed & map;
    if (r.isEmpty() || !editor_.game.loaded() || editor_.game.CL < 0) return;
    // Layer pixels behind the exposed canvas pixels: 16 layer pixels per block.
    const QRectF source(r.x() * 16.0 / z, r.y() * 16.0 / z, r.width() * 16.0 / z,
                        r.height() * 16.0 / z);
    p.setRenderHint(QPainter::SmoothPixmapTransform, editor_.options.smoothShrink && z < 16);
    p.drawImage(QRectF(r), editor_.gfx.Map_Layers[0], source);
}

void MapCanvas::mousePressEvent(QMouseEvent* e) {
    if (onMouse) onMouse(MousePhase::Down, e);
}

void MapCanvas::mouseMoveEvent(QMouseEvent* e) {
    if (onMouse) onMouse(MousePhase::Move, e);
}

void MapCanvas::mouseReleaseEvent(QMouseEvent* e) {
    if (onMouse) onMouse(MousePhase::Up, e);
}
