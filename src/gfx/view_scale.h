#pragma once
// Scaling of the map picture into the view. The view shows `source` so that
// 16 source pixels (one block) take `zoom` view pixels; only the requested
// part of the view is produced, so a view far larger than the screen costs
// no more than the part that is shown.
#include <QImage>
#include <QRect>

// Size of the whole view of `source` at `zoom` (view pixels per block).
QSize scaledViewSize(const QImage& source, int zoom);

// Draws the view pixels of `region` (view coordinates, clipped to the view)
// into `out` at `at`. smooth: when shrinking, each view pixel is the average
// of the source pixels it covers; otherwise it takes one whole source pixel
// and the others are dropped. Enlarging repeats source pixels in both modes.
void scaleRegionInto(QImage& out, QPoint at, const QImage& source, int zoom, bool smooth,
                     const QRect& region);

// The same into a new RGB32 image of the clipped region's size.
QImage scaleRegion(const QImage& source, int zoom, bool smooth, const QRect& region);
