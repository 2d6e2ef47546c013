/*
 * Paints a borrowed image at its own size and passes mouse events on to an optional callback. The
 * widget takes the image's size, so widget and image coordinates agree without conversion.
 */
#include "ui/picture_box.h"

#include <QMouseEvent>
#include <QPainter>

PictureBox::PictureBox(const QString& name, const QImage* image, QWidget* parent,
                       const QColor& background)
    : QWidget(parent), image_(image), background_(background) {
    setObjectName(name);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    if (image_) setFixedSize(image_->size());
}

// With null the box keeps its last size and paints only the background. An image that changes size
// in place must be set again.
void PictureBox::setImage(const QImage* image) {
    image_ = image;
    if (image_) setFixedSize(image_->size());
    update();
}

QSize PictureBox::sizeHint() const {
    return image_ ? image_->size() : QSize(16, 16);
}

void PictureBox::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    const QRect r = e->rect();
    p.fillRect(r, background_);
    if (image_ && !image_->isNull()) p.drawImage(r.topLeft(), *image_, r);
}

void PictureBox::mousePressEvent(QMouseEvent* e) {
    if (onMouse) onMouse(MousePhase::Press, e);
}

void PictureBox::mouseMoveEvent(QMouseEvent* e) {
    if (onMouse) onMouse(MousePhase::Move, e);
}

void PictureBox::mouseReleaseEvent(QMouseEvent* e) {
    if (onMouse) onMouse(MousePhase::Release, e);
}

// A press or release names the one button that changed; a move with left and right held gives
// both.
Qt::MouseButtons buttonsOf(MousePhase phase, const QMouseEvent* e) {
    const Qt::MouseButtons b = phase == MousePhase::Move ? e->buttons() : e->button();
    return b & (Qt::LeftButton | Qt::RightButton | Qt::MiddleButton);
}
