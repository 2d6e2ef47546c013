/*
 * Paints the level map with its overlays and passes mouse and wheel input to callbacks. A paint
 * composes the exposed part in a buffer: map, then grid, then click ghost. The buffer goes to the
 * widget, where the clip overlay and the paintOver callback are drawn on top. Mouse events record
 * the position first, and it decides where the ghost appears at the next paint.
 */
#include "ui/map_canvas.h"

#include "edit/click_ghost.h"
#include "gfx/map_grid.h"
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
    setFocusPolicy(Qt::WheelFocus); // the map's keys (arrows, Space-drag) work once it is used
    // Qt no longer clears the background, so paintEvent has to fill the exposed pixels itself, rim
    // included.
    setAttribute(Qt::WA_OpaquePaintEvent);
    shape3_ = new OutlineShape("Shape3", &clock, this);
    shape3_->hide();
    fitToZoom();
}

int MapCanvas::zoom() const {
    return ws_.levelEditor.Map_Zoom();
}

void MapCanvas::fitToZoom() {
    // The 2 is one rim pixel on either side: at zoom 16 the canvas is 4098 x 770.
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
    // View pixels start inside the rim, so canvas pixel (1, 1) becomes view pixel (0, 0).
    const QRect viewPart = r.translated(-Rim, -Rim);
    view.renderMapViewInto(buffer_, QPoint(0, 0), viewPart, z);
    paintGrid(viewPart);
    paintGhost(viewPart);
    p.drawImage(r.topLeft(), buffer_);
    paintClipOverlay(p, r);
    if (paintOver) {
        p.setClipRect(r);
        paintOver(p, z);
    }
}

void MapCanvas::paintGrid(const QRect& view) {
    if (ws_.options.grid) drawMapGrid(buffer_, QPoint(0, 0), view, zoom());
}

QRect MapCanvas::ghostRect() const {
    // An empty rectangle means no ghost, and updating an empty rectangle repaints nothing.
    if (!hovering_ || ghostSuppressed_ || !ws_.document.game.loaded()) return {};
    return toCanvas(
        clickGhost(ws_.levelEditor, toView(hoverPos()), ws_.options.displaySprites).view);
}

void MapCanvas::paintGhost(const QRect& view) {
    if (!hovering_ || ghostSuppressed_) return;
    const MapGhost ghost =
        clickGhost(ws_.levelEditor, toView(hoverPos()), ws_.options.displaySprites);
    drawMapGhost(buffer_, QPoint(0, 0), view, ghost);
}

void MapCanvas::refreshGhost() {
    // Also when it stays in place: the block it shows may have changed.
    const QRect now = ghostRect();
    // The old place needs repainting too, or the previous ghost would stay on the map.
    update(ghostShown_);
    update(now);
    ghostShown_ = now;
}

void MapCanvas::suppressGhost(bool on) {
    ghostSuppressed_ = on;
    refreshGhost();
}

void MapCanvas::hoverAt(QPointF canvasPos) {
    hovering_ = true;
    // Kept in viewport pixels: with the canvas at (-101, -1), canvas pixel (150, 20) is stored as
    // (49, 19).
    hover_ = canvasPos + QPointF(pos());
}

void MapCanvas::mousePressEvent(QMouseEvent* e) {
    // Recorded before the callback so that it sees the current position; the ghost follows
    // afterwards, because the callback may change what it shows.
    hoverAt(e->position());
    if (onMouse) onMouse(MousePhase::Press, e);
    refreshGhost();
}

void MapCanvas::mouseMoveEvent(QMouseEvent* e) {
    hoverAt(e->position());
    if (onMouse) onMouse(MousePhase::Move, e);
    refreshGhost();
}

void MapCanvas::mouseReleaseEvent(QMouseEvent* e) {
    hoverAt(e->position());
    if (onMouse) onMouse(MousePhase::Release, e);
    refreshGhost();
}

void MapCanvas::leaveEvent(QEvent* e) {
    hovering_ = false;
    refreshGhost();
    QWidget::leaveEvent(e);
}

void MapCanvas::wheelEvent(QWheelEvent* e) {
    if (onWheel)
        onWheel(e);
    else
        e->ignore();
}
