/*
 * Draws a one-pixel frame on a transparent child widget, either in a fixed colour or in two
 * alternating looks. The presence of a clock selects the mode: its ticks request repaints, and
 * each paint reads the current phase.
 */
#include "ui/outline_shape.h"

#include "ui/flicker_clock.h"

#include <QPainter>

OutlineShape::OutlineShape(const QString& name, FlickerClock* clock, QWidget* parent)
    : QWidget(parent), clock_(clock) {
    setObjectName(name);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(clock, &FlickerClock::ticked, this, [this] {
        if (isVisible()) update();
    });
}

OutlineShape::OutlineShape(const QString& name, const QColor& color, QWidget* parent)
    : QWidget(parent), color_(color) {
    setObjectName(name);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

int OutlineShape::look() const { return clock_ ? int(clock_->phase()) : -1; }

void OutlineShape::place(const QRectF& rect) {
    // Rounds to whole pixels: (1.6, 2.4, 10, 10) becomes (2, 2, 10, 10).
    setGeometry(rect.toRect());
}

void OutlineShape::paintEvent(QPaintEvent*) {
    if (width() <= 0 || height() <= 0) return;
    QPainter p(this);
    // drawRect covers one pixel more than the rectangle's size, so without this the right and
    // bottom lines would be clipped.
    const QRect r = rect().adjusted(0, 0, -1, -1);
    if (!clock_) {
        p.setPen(color_);
        p.drawRect(r);
        return;
    }
    // Look 0 inverts what lies below; look 1 flips its top bit of each channel.
    // Both stay visible on black, white and anything between.
    if (look() == 0) {
        p.setCompositionMode(QPainter::RasterOp_NotDestination);
        p.setPen(Qt::black);
    } else {
        p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        // XOR with 0x80 turns 0x00 into 0x80 and 0xFF into 0x7F.
        p.setPen(QColor(0x80, 0x80, 0x80));
    }
    p.drawRect(r);
}
