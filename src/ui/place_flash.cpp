#include "ui/place_flash.h"

#include <QPainter>
#include <QRegion>

PlaceFlash::PlaceFlash(const QString& name, QWidget* picture) : QWidget(picture) {
    setObjectName(name);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
    hide_.setSingleShot(true);
    hide_.setInterval(ShownMs);
    connect(&hide_, &QTimer::timeout, this, &QWidget::hide);
}

void PlaceFlash::flash(const QRect& rect) {
    // A frame of two pixels stays visible around a place drawn small.
    setGeometry(rect.adjusted(-2, -2, 2, 2));
    show();
    raise();
    update();
    hide_.start();
}

void PlaceFlash::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect inner = rect().adjusted(2, 2, -2, -2);
    QColor fill = Frame;
    fill.setAlpha(80); // the place stays visible below
    p.fillRect(inner, fill);
    p.setClipRegion(QRegion(rect()) - QRegion(inner));
    p.fillRect(rect(), Frame);
}
