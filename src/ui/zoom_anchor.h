#pragma once
#include <QPoint>

// Scroll values that keep the map point under the mouse in place when the
// zoom changes from oldZoom to newZoom. The canvas lies at (-h - 1, -v - 1) in
// the viewport and the map starts at canvas pixel 1, so viewport pixel p shows
// map view pixel p + scroll. The result may lie outside the scroll ranges; the
// caller clamps it.
inline QPoint scrollKeepingPoint(QPoint scroll, QPoint mouse, int oldZoom, int newZoom) {
    auto axis = [&](int s, int m) {
        const double blocks = double(m + s) / oldZoom;
        return int(blocks * newZoom + 0.5) - m;
    };
    return {axis(scroll.x(), mouse.x()), axis(scroll.y(), mouse.y())};
}
