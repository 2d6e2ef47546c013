#include "ui/picker_box.h"

#include "ui/picture_box.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QWheelEvent>
#include <cmath>

namespace {
constexpr int WheelNotch = 120;
const QColor Background(0x80, 0x80, 0x80);
} // namespace

PickerBox::PickerBox(const QString& name, const QImage* image, const PickerGrid& grid,
                     QWidget* parent)
    : QWidget(parent), image_(image), grid_(grid) {
    setObjectName(name);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    fitTo(sizeHint().width());
}

void PickerBox::setImage(const QImage* image) {
    image_ = image;
    update();
}

// As wide as the picture's own grid: what a layout offers before it knows better.
QSize PickerBox::sizeHint() const {
    return QSize(grid_.naturalWidth(), heightFor(grid_.naturalWidth()));
}

int PickerBox::heightFor(int width) const {
    PickerGrid g = grid_;
    g.fit(width);
    return g.size().height();
}

void PickerBox::fitTo(int width) {
    width_ = width;
    relayout();
}

void PickerBox::setZoom(int zoom) {
    if (zoom == grid_.zoom()) return;
    grid_.setZoom(zoom);
    relayout();
    emit zoomChanged(grid_.zoom());
}

void PickerBox::showCells(std::vector<int> cells) {
    grid_.show(std::move(cells));
    relayout();
}

void PickerBox::relayout() {
    grid_.fit(width_);
    const QSize s = grid_.size();
    setFixedSize(std::max(s.width(), 1), std::max(s.height(), 1));
    placeFrames();
    update();
    emit layoutChanged();
}

void PickerBox::placeFrame(QWidget* frame, const QRect& picture) {
    bool known = false;
    for (Frame& f : frames_)
        if (f.widget == frame) {
            f.picture = picture;
            known = true;
        }
    if (!known) frames_.push_back({frame, picture});
    placeFrames();
}

void PickerBox::placeFrames() {
    for (const Frame& f : frames_) {
        const QRect r = grid_.screenRect(f.picture);
        // Off the box while its cell is filtered out; whoever shows the frame
        // keeps deciding whether it shows.
        if (r.isEmpty()) {
            f.widget->move(-10000, -10000);
            continue;
        }
        f.widget->setGeometry(r);
    }
}

void PickerBox::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    p.fillRect(e->rect(), Background);
    if (!image_ || image_->isNull()) return;
    for (int cell : grid_.shown()) {
        const QRect target = grid_.screenRect(cell);
        if (target.intersects(e->rect())) p.drawImage(target, *image_, grid_.pictureRect(cell));
    }
}

QString PickerBox::toolTipAt(QPoint p) const {
    const std::optional<int> cell = grid_.cellAt(p);
    return cell && tipFor ? tipFor(*cell) : QString();
}

bool PickerBox::event(QEvent* e) {
    if (e->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(e);
        const QString tip = toolTipAt(help->pos());
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), tip, this,
                               grid_.screenRect(*grid_.cellAt(help->pos())));
        return true;
    }
    return QWidget::event(e);
}

// The model hears the picture pixel under the mouse: at a zoom a screen pixel
// falls inside one, and a fraction past a picture's last pixel reads as off it.
void PickerBox::mouse(MousePhase phase, QMouseEvent* e) {
    if (!onMouse) return;
    const QPointF p = grid_.toPicture(e->position()).value_or(QPointF(-1, -1));
    onMouse(phase, buttonsOf(phase, e), QPointF(std::floor(p.x()), std::floor(p.y())));
}

void PickerBox::mousePressEvent(QMouseEvent* e) {
    mouse(MousePhase::Press, e);
}

void PickerBox::mouseMoveEvent(QMouseEvent* e) {
    mouse(MousePhase::Move, e);
}

void PickerBox::mouseReleaseEvent(QMouseEvent* e) {
    mouse(MousePhase::Release, e);
}

// Ctrl+wheel zooms by the grid's steps; the plain wheel is left to whatever
// scrolls the box.
void PickerBox::wheelEvent(QWheelEvent* e) {
    if (!(e->modifiers() & Qt::ControlModifier)) {
        wheel_ = 0;
        e->ignore();
        return;
    }
    e->accept();
    const QPoint delta = e->angleDelta();
    wheel_ += delta.y() != 0 ? delta.y() : delta.x();
    int steps = 0;
    while (std::abs(wheel_) >= WheelNotch) {
        const int step = wheel_ > 0 ? 1 : -1;
        wheel_ -= step * WheelNotch;
        steps += step;
    }
    if (steps != 0) setZoom(grid_.steppedZoom(steps));
}
