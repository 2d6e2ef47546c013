#pragma once
#include "core/mouse_phase.h"

#include <QWidget>

namespace workspace {
class Workspace;
}

// The tile chosen on the tile sheet, large enough that each of its pixels is
// an easy target; the tile editor paints it.
class TileCloseUp : public QWidget {
    Q_OBJECT
public:
    TileCloseUp(workspace::Workspace& ws, QWidget* parent);

    int zoom() const { return zoom_; }
    void setZoom(int zoom);
    QSize sizeHint() const override { return QSize(8 * zoom_, 8 * zoom_); }

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void mouse(MousePhase phase, QMouseEvent* e);

    workspace::Workspace& ws_;
    int zoom_ = 16;
};
