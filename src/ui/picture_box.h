#pragma once
#include "core/mouse_phase.h"

#include <QImage>
#include <QWidget>
#include <functional>

// A picture box: shows an image that the model owns, one image pixel per
// screen pixel, and reports its mouse events with their phase.
class PictureBox : public QWidget {
    Q_OBJECT
public:
    PictureBox(const QString& name, const QImage* image, QWidget* parent,
               const QColor& background = QColor(0x80, 0x80, 0x80));

    void setImage(const QImage* image);
    const QImage* image() const { return image_; }
    QSize sizeHint() const override;

    // Called with the phase and the event (its position is in image pixels).
    std::function<void(MousePhase, QMouseEvent*)> onMouse;

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    const QImage* image_;
    QColor background_;
};

// The button pressed or released; a move gives the buttons held.
Qt::MouseButtons buttonsOf(MousePhase phase, const QMouseEvent* e);
