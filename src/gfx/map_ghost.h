#pragma once
// The ghost of what a click would put on the map: a picture (a block, a
// sprite) repeated over the cells it would cover, half transparent. Like the
// grid it is drawn into the picture the canvas paints, not into the layers.
#include <QImage>
#include <QRect>

struct MapGhost {
    QRect view; // view pixels it covers, at the zoom it was made for
    QSize cell; // view pixels of one copy of the picture
    const QImage* source = nullptr;
    QRect sourceRect;   // the picture within source
    bool keyed = false; // white in the picture is see-through (sprites)

    bool shown() const { return source && !view.isEmpty() && !cell.isEmpty(); }
};

constexpr int GhostAlpha = 128; // of 256

// Draws the ghost's part of view region `region` into `out`, whose pixel
// `at` shows the region's top-left. `out` is a 32-bit picture.
void drawMapGhost(QImage& out, QPoint at, const QRect& region, const MapGhost& ghost);
