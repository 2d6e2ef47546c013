/*
 * Remembers which cells of a layer were drawn on, with marked_ counting the set flags so that
 * clearing an unmarked layer skips the fill.
 */
#include "gfx/layer_ink.h"

#include <algorithm>

void LayerInk::resetTo(QRgb colour) {
    known_ = true;
    pending_ = false;
    ready_.clear();
    background_ = colour;
    if (marked_) std::fill(cells_.begin(), cells_.end(), 0);
    marked_ = 0;
}

void LayerInk::clearMarks() {
    if (marked_) std::fill(cells_.begin(), cells_.end(), 0);
    marked_ = 0;
}

void LayerInk::startPending(QRgb colour) {
    resetTo(colour);
    pending_ = true;
    ready_.assign(size_t(Columns * Rows), 0);
}

void LayerInk::mark(const QRect& pixels) {
    if (!known_) return;
    forEachCell(pixels, [&](size_t i, const QRect&) {
        // Counts a cell on its first mark only, which keeps marked_ exact when areas overlap.
        if (!cells_[i]) ++marked_;
        cells_[i] = 1;
    });
}
