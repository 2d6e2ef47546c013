/*
 * Paints the selected 8 by 8 tile of the level's sheet, enlarged zoom_ times, and hands mouse
 * events to the tile editor in tile pixels. The way back is the level view's tilesChanged signal,
 * which repaints.
 */
#include "ui/tile_close_up.h"

#include "ui/picture_box.h"
#include "workspace/workspace.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

TileCloseUp::TileCloseUp(workspace::Workspace& ws, QWidget* parent) : QWidget(parent), ws_(ws) {
    setObjectName("TileCloseUp");
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::CrossCursor);
    setToolTip("Left button: paint with the chosen shade; right button: take the shade under "
               "the mouse");
    setFixedSize(sizeHint());
    connect(&ws_.levelView, &LevelView::tilesChanged, this, qOverload<>(&QWidget::update));
}

void TileCloseUp::setZoom(int zoom) {
    if (zoom == zoom_) return;
    zoom_ = zoom;
    setFixedSize(sizeHint());
    update();
}

void TileCloseUp::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect tile(ws_.levelView.gfx.tileSelection, QSize(8, 8));
    p.drawImage(rect(), ws_.levelView.gfx.Tiles1, tile);
}

// The tile editor hears the tile pixel under the mouse.
void TileCloseUp::mouse(MousePhase phase, QMouseEvent* e) {
    // Floor, not truncation: at zoom 16 an x of 37 is pixel 2, and a drag left of the widget to -5
    // gives -1, where truncation would give 0 and hit the edge pixel.
    const QPointF pixel(std::floor(e->position().x() / zoom_),
                        std::floor(e->position().y() / zoom_));
    ws_.tileEditor.mouse(phase, buttonsOf(phase, e), pixel);
}

void TileCloseUp::mousePressEvent(QMouseEvent* e) {
    mouse(MousePhase::Press, e);
}

void TileCloseUp::mouseMoveEvent(QMouseEvent* e) {
    mouse(MousePhase::Move, e);
}

void TileCloseUp::mouseReleaseEvent(QMouseEvent* e) {
    mouse(MousePhase::Release, e);
}
