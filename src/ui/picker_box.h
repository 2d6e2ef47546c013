#pragma once
#include "core/mouse_phase.h"
#include "gfx/picker_grid.h"

#include <QImage>
#include <QWidget>
#include <functional>
#include <vector>

// A picker: the cells of a picture the model owns (blocks, tiles, sprite
// types), wrapped to the box's width at the zoom Ctrl+wheel sets. The mouse
// reaches the model in the picture's own pixels, so a click picks the cell
// under it whatever the layout.
class PickerBox : public QWidget {
    Q_OBJECT
public:
    PickerBox(const QString& name, const QImage* image, const PickerGrid& grid, QWidget* parent);

    void setImage(const QImage* image);
    const PickerGrid& grid() const { return grid_; }
    // Lays the cells out for `width` and takes the size that needs.
    void fitTo(int width);
    int heightFor(int width) const;
    QSize sizeHint() const override;
    void setZoom(int zoom);
    int zoom() const { return grid_.zoom(); }
    // Only these cells, in this order.
    void showCells(std::vector<int> cells);
    // A frame over picture pixels `picture` (within one cell), kept there as
    // the layout changes; hidden while that cell is not shown.
    void placeFrame(QWidget* frame, const QRect& picture);

    // (phase, button(s), picture point); a point off every cell reads (-1, -1).
    std::function<void(MousePhase, Qt::MouseButtons, QPointF)> onMouse;
    // The tooltip of a cell; none when empty.
    std::function<QString(int cell)> tipFor;
    QString toolTipAt(QPoint p) const;

signals:
    void zoomChanged(int zoom); // Ctrl+wheel over the box
    void layoutChanged();       // zoom, width or the cells shown

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;

private:
    struct Frame {
        QWidget* widget;
        QRect picture;
    };
    void mouse(MousePhase phase, QMouseEvent* e);
    void relayout();
    void placeFrames();

    const QImage* image_;
    PickerGrid grid_;
    int width_ = -1;
    int wheel_ = 0; // wheel turn not yet used for a zoom step
    std::vector<Frame> frames_;
};
