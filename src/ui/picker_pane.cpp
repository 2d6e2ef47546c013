/*
 * Wraps a PickerBox to the width left beside the vertical bar and scrolls it by moving the box
 * inside a clipping viewport. A pane resize runs placeParts(), which sets the viewport's geometry;
 * the viewport's own resize event then reaches relayout() through the event filter. Zoom and
 * filter changes in the box reach relayout() through layoutChanged. There the box is fitted first,
 * since both bars' ranges and the box's position follow from the size it takes.
 */
#include "ui/picker_pane.h"

#include "ui/picker_box.h"

#include <QEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

PickerPane::PickerPane(const QString& name, PickerBox* box, QWidget* parent,
                       const QString& vScrollName, const QString& hScrollName)
    : QWidget(parent), box_(box) {
    setObjectName(name);
    viewport_ = new QWidget(this);
    viewport_->setMinimumSize(16, 16);
    box_->setParent(viewport_);
    vScroll_ = new QScrollBar(Qt::Vertical, this);
    vScroll_->setObjectName(vScrollName);
    hScroll_ = new QScrollBar(Qt::Horizontal, this);
    hScroll_->setObjectName(hScrollName);
    hScroll_->hide();
    auto scrolled = [this] { box_->move(-hScroll_->value(), -vScroll_->value()); };
    connect(vScroll_, &QScrollBar::valueChanged, this, scrolled);
    connect(hScroll_, &QScrollBar::valueChanged, this, scrolled);
    connect(box_, &PickerBox::layoutChanged, this, &PickerPane::relayout);
    viewport_->installEventFilter(this);
    relayout();
}

// A capped pane asks its layout for the height its width needs, so the rows
// it takes come and go with the width in the same layout pass.
void PickerPane::setHeightCap(int pixels) {
    heightCap_ = pixels;
    QSizePolicy policy = sizePolicy();
    policy.setHeightForWidth(pixels > 0);
    setSizePolicy(policy);
    updateGeometry();
    relayout();
}

// An exact fit needs no bar: beside a 16-pixel vertical bar, a 64-pixel cell fits a pane 80 wide
// but not one 79 wide.
bool PickerPane::needsHScroll(int width) const {
    return box_->grid().cellSize().width() > width - vScroll_->sizeHint().width();
}

// The cap limits the picker's part alone; the horizontal bar's height is added after it, so the
// result can exceed the cap.
int PickerPane::heightForWidth(int width) const {
    int height = box_->heightFor(width - vScroll_->sizeHint().width());
    if (heightCap_ > 0) height = std::min(heightCap_, height);
    return height + (needsHScroll(width) ? hScroll_->sizeHint().height() : 0);
}

QSize PickerPane::sizeHint() const {
    const int width = box_->grid().naturalWidth() + vScroll_->sizeHint().width();
    return QSize(width, heightCap_ > 0 ? heightForWidth(width) : box_->heightFor(width));
}

// Past 64 pixels a zoomed cell stops raising the minimum width, so zooming in cannot push the pane
// ever wider.
QSize PickerPane::minimumSizeHint() const {
    const QSize cell = box_->grid().cellSize();
    return QSize(std::min(cell.width(), 64) + vScroll_->sizeHint().width(),
                 heightCap_ > 0 ? std::min(heightCap_, cell.height())
                                : std::min(cell.height(), 64));
}

// The vertical bar's column stays reserved, so its coming and going never
// changes the width the picker wraps to.
void PickerPane::placeParts() {
    const int bar = vScroll_->sizeHint().width();
    const int hBar = needsHScroll(width()) ? hScroll_->sizeHint().height() : 0;
    const int inside = std::max(1, width() - bar), high = std::max(1, height() - hBar);
    viewport_->setGeometry(0, 0, inside, high);
    vScroll_->setGeometry(inside, 0, bar, high);
    hScroll_->setGeometry(0, high, inside, hBar);
}

void PickerPane::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    placeParts();
}

void PickerPane::setBarAlwaysShown(bool shown) {
    barAlwaysShown_ = shown;
    relayout();
}

bool PickerPane::eventFilter(QObject* watched, QEvent* e) {
    if (watched == viewport_ && e->type() == QEvent::Resize) relayout();
    return QWidget::eventFilter(watched, e);
}

void PickerPane::relayout() {
    const int width = viewport_->width();
    {
        const QSignalBlocker quiet(box_); // the box's own layoutChanged would bring us back here
        box_->fitTo(width);
    }
    const QSize content = box_->size();
    const int hRange = std::max(0, content.width() - width);
    hScroll_->setRange(0, hRange);
    hScroll_->setPageStep(std::max(1, width));
    hScroll_->setSingleStep(std::max(1, box_->grid().cellSize().width() / 4));
    // A hidden pane keeps its bars hidden as well, as whoever hid it left them.
    hScroll_->setVisible(hRange > 0 && !isHidden());
    // Zoom or filtering may have changed the height a capped pane wants, so its layout is asked
    // again.
    if (heightCap_ > 0 && heightForWidth(this->width()) != this->height()) updateGeometry();
    // A viewport shorter than the pane means the horizontal bar's row is reserved; the parts are
    // placed again when that disagrees with the need. The height is read only afterwards, because
    // this can change it.
    if (needsHScroll(this->width()) != (viewport_->height() < this->height())) placeParts();
    const int height = viewport_->height();
    const int vRange = std::max(0, content.height() - height);
    vScroll_->setRange(0, vRange);
    vScroll_->setPageStep(std::max(1, height));
    vScroll_->setSingleStep(std::max(1, box_->grid().cellSize().height() / 2));
    vScroll_->setVisible((barAlwaysShown_ || vRange > 0) && !isHidden());
    // setRange() moves the box only if it had to change a bar's value, so the position is set here
    // in any case.
    box_->move(-hScroll_->value(), -vScroll_->value());
}

// relayout() hides both bars while the pane is hidden, so their visibility must be worked out
// again on showing.
void PickerPane::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    relayout();
}

// The plain wheel over the picker scrolls it (Ctrl+wheel zooms in the box).
void PickerPane::wheelEvent(QWheelEvent* e) {
    const QPoint delta = e->angleDelta();
    QScrollBar* bar = delta.y() != 0 && !(e->modifiers() & Qt::ShiftModifier) ? vScroll_ : hScroll_;
    const int turn = delta.y() != 0 ? delta.y() : delta.x();
    // A notch of 120 makes three single steps: cells 32 high give a vertical step of 16, and 120 *
    // 16 / 40 scrolls 48 pixels.
    bar->setValue(bar->value() - turn * bar->singleStep() / 40);
    e->accept();
}
