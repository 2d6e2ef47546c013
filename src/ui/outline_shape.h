#pragma once
#include <QColor>
#include <QWidget>

class FlickerClock;

// A rectangle outline drawn over a picture (the selection frames Shape1..7 and
// the minimap frame Shape4). It ignores the mouse so the picture below gets it.
class OutlineShape : public QWidget {
    Q_OBJECT
public:
    // Flickering: two inverting looks that alternate with the clock. Solid: a
    // plain outline in one colour.
    OutlineShape(const QString& name, FlickerClock* clock, QWidget* parent);
    OutlineShape(const QString& name, const QColor& color, QWidget* parent);

    // Which of the two inverting looks is drawn now (0 or 1); -1 when solid.
    int look() const;
    // Geometry in the picture's pixels; a real-valued rectangle is rounded.
    void place(const QRectF& rect);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    FlickerClock* clock_ = nullptr;
    QColor color_;
};
