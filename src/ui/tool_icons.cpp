/*
 * Paints tool pictures onto transparent pixmaps and returns them as icons. draw picks the picture
 * by index and builds some of them from shared shapes; an index without a case leaves the icon
 * blank. Pens and brushes are not restored after a shape, so a step that follows one sets what it
 * needs itself.
 */
#include "ui/tool_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

// The shapes below use fixed coordinates for this size, so changing it alone would crop them or
// leave a margin, not scale them.
constexpr int S = 20; // icon size in pixels

void pen(QPainter& p) {
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(230, 180, 60));
    QPolygon body;
    body << QPoint(4, 13) << QPoint(13, 4) << QPoint(16, 7) << QPoint(7, 16);
    p.drawPolygon(body);
    p.setBrush(Qt::black);
    QPolygon tip;
    // The tip shares the body's lower left edge, from 4, 13 to 7, 16, and runs to a point at 2,
    // 18.
    tip << QPoint(4, 13) << QPoint(7, 16) << QPoint(2, 18);
    p.drawPolygon(tip);
}

void dropper(QPainter& p) {
    p.setPen(QPen(Qt::black, 2));
    p.drawLine(4, 16, 12, 8);
    p.setBrush(QColor(60, 60, 200));
    // Back to a one-pixel outline after the two-pixel stem. The bulb is drawn last and covers the
    // stem's upper end.
    p.setPen(Qt::black);
    p.drawEllipse(QPoint(14, 6), 3, 3);
}

// Paints an n by n checkerboard. Each square is one pixel smaller than its cell, which leaves a
// gap: with x 3 and cell 5, squares four pixels wide start at 3, 8 and 13.
void blocks(QPainter& p, int x, int y, int n, int cell) {
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            p.fillRect(x + i * cell, y + j * cell, cell - 1, cell - 1,
                       (i + j) % 2 ? QColor(170, 90, 40) : QColor(90, 160, 60));
}

void magnifier(QPainter& p, int sign) {
    p.setPen(QPen(Qt::black, 2));
    p.setBrush(QColor(200, 230, 255));
    p.drawEllipse(QPoint(8, 8), 5, 5);
    p.drawLine(12, 12, 17, 17);
    // Both signs share the horizontal stroke, and a positive one adds the vertical to make a plus;
    // 0 leaves the lens empty.
    if (sign != 0) {
        p.setPen(QPen(Qt::black, 1));
        p.drawLine(6, 8, 10, 8);
        if (sign > 0) p.drawLine(8, 6, 8, 10);
    }
}

void creature(QPainter& p) {
    p.setPen(Qt::black);
    p.setBrush(QColor(220, 60, 60));
    p.drawEllipse(QRect(4, 5, 12, 11));
    p.setBrush(Qt::white);
    p.drawEllipse(QRect(6, 8, 3, 3));
    p.drawEllipse(QRect(11, 8, 3, 3));
    p.drawLine(5, 16, 4, 18);
    p.drawLine(15, 16, 16, 18);
}

void draw(QPainter& p, int index) {
    switch (index) {
    case 0:
    case 9: pen(p); break;
    case 1:
    case 5:
    case 7: dropper(p); break;
    case 2: // pattern brush: a small pattern with a brush stroke
        blocks(p, 3, 3, 3, 5);
        p.setPen(QPen(QColor(40, 40, 40), 2));
        p.drawLine(12, 18, 18, 12);
        break;
    case 3: // copy to pattern: a dashed box
        p.setPen(QPen(Qt::black, 1, Qt::DashLine));
        // The brush is still the painter's default, which fills nothing, so only the outline is
        // drawn. The boxes of cases 4, 14 and 16 rely on this too.
        p.drawRect(3, 3, 13, 13);
        blocks(p, 6, 6, 2, 4);
        break;
    case 4: // block fill: a filled box
        p.setPen(Qt::black);
        p.drawRect(3, 3, 13, 13);
        blocks(p, 4, 4, 4, 3);
        break;
    case 6: // line fill: one row across
        p.fillRect(1, 8, 18, 5, QColor(170, 90, 40));
        p.setPen(Qt::black);
        p.drawLine(1, 7, 18, 7);
        p.drawLine(1, 13, 18, 13);
        break;
    case 8: { // history brush: a brush with a turning arrow
        p.setPen(QPen(QColor(40, 40, 160), 2));
        // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock. This
        // arc runs from 30 to 300 degrees, and its start, near 16, 7, is where the two lines below
        // form the arrowhead.
        p.drawArc(QRect(3, 3, 14, 14), 30 * 16, 270 * 16);
        p.drawLine(15, 3, 16, 7);
        p.drawLine(16, 7, 12, 7);
        break;
    }
    case 10: creature(p); break;
    case 11:
        creature(p);
        // Drawn after the creature, so the cross lies on top.
        p.setPen(QPen(Qt::black, 2));
        p.drawLine(2, 2, 18, 18);
        p.drawLine(18, 2, 2, 18);
        break;
    case 12: magnifier(p, +1); break;
    case 13: magnifier(p, -1); break;
    case 14: // border tool: a screen with red edges
        p.setPen(QColor(160, 160, 160));
        p.drawRect(3, 3, 13, 13);
        p.setPen(QPen(Qt::red, 2));
        p.drawLine(3, 3, 16, 3);
        p.drawLine(3, 3, 3, 16);
        break;
    case 16: // select: a dashed box with its corners
        p.setPen(QPen(Qt::black, 1, Qt::DashLine));
        p.drawRect(3, 5, 14, 10);
        p.fillRect(2, 4, 3, 3, Qt::black);
        p.fillRect(15, 13, 3, 3, Qt::black);
        break;
    case 18: { // flood fill: a tipped bucket pouring
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(QColor(200, 200, 210));
        QPolygon bucket;
        bucket << QPoint(4, 7) << QPoint(11, 2) << QPoint(17, 9) << QPoint(10, 15);
        p.drawPolygon(bucket);
        p.setBrush(QColor(60, 120, 220));
        // The drop hangs below the bucket's right corner at 17, 9.
        p.drawEllipse(QPoint(16, 15), 2, 3);
        break;
    }
    default: break;
    }
}

} // namespace

QIcon toolIcon(int index) {
    QPixmap pm(S, S);
    // A new pixmap's contents are undefined, so it must be cleared before anything is drawn.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p, index);
    return QIcon(pm);
}

QIcon spriteToggleIcon() {
    QPixmap pm(S, S);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The same picture as toolIcon(10).
    creature(p);
    return QIcon(pm);
}
