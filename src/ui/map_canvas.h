#pragma once
#include "ui/picture_box.h"

#include <QWidget>
#include <functional>

class Editor;
class OutlineShape;
class FlickerClock;

// TileMap1: the level map at the current zoom, (256 * zoom + 2) x (48 * zoom + 2)
// pixels, lying inside the viewport Picture2 that scrolls it. It paints only
// the part that is exposed, straight from the composed layer, so no scaled
// copy of the whole map is ever made.
class MapCanvas : public QWidget {
    Q_OBJECT
public:
    MapCanvas(Editor& editor, FlickerClock& clock, QWidget* viewport);

    int zoom() const;
    // Resizes to the current zoom (after a zoom step or a composition).
    void fitToZoom();
    OutlineShape* cursorBox() { return shape3_; }

    std::function<void(MousePhase, QMouseEvent*)> onMouse;
    std::function<void(QWheelEvent*)> onWheel;

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;

private:
    Editor& editor_;
    OutlineShape* shape3_;
    QImage buffer_; // the exposed part, scaled; reused from paint to paint
};
