/*
 * Works out which part of the map canvas is visible and where its frame lies on the minimap.
 * Scroll values are canvas pixels; dividing them by the zoom gives blocks, the unit of the
 * minimap. Changing the zoom or the viewport size leaves the ranges as they were, so
 * Update_Map_Scrollbars has to follow, and it must run before Center_View_On, which clamps to
 * those ranges. Scrolling, centring and minimap jumps end in Update_Minimap_Frame, which emits
 * changed. The sprite sheet view keeps separate bars and signals for itself.
 */
#include "edit/map_view.h"

#include <algorithm>
#include <cmath>

int roundHalfEven(double v) {
    const double down = std::floor(v);
    const double rest = v - down;
    if (rest > 0.5) return int(down) + 1;
    if (rest < 0.5) return int(down);
    // Only exact halves get here. Since floor rounds down, -2.5 gives d = -3, which is odd, and so
    // -2.
    const int d = int(down);
    return (d % 2 == 0) ? d : d + 1;
}

bool ScrollRange::setValue(int v) {
    // std::clamp needs its upper bound no lower than its lower one; with max below min the value
    // becomes min.
    const int clamped = std::clamp(v, min, std::max(min, max));
    if (clamped == value) return false;
    value = clamped;
    return true;
}

MapView::MapView() {
    Update_Minimap_Frame();
}

bool MapView::Step_Map_Zoom(Qt::MouseButtons button) {
    int z = zoom_;
    if (button == Qt::LeftButton)
        z *= 2;
    else if (button == Qt::RightButton)
        z /= 2;
    // Doubling 32 gives 64 and halving 1 gives 0, and both are refused.
    if (z < MinZoom || z > MaxZoom) return false; // already at the limit: keep it, no redraw
    zoom_ = z;
    emit changed();
    return true;
}

void MapView::setZoom(int zoom) {
    zoom_ = std::clamp(zoom, MinZoom, MaxZoom);
    emit changed();
}

QPoint MapView::canvasPos() const {
    // The extra -1 pushes the canvas's one-pixel frame out of view, so at value 0 the first map
    // pixel is at the viewport's corner.
    return {h_.visible ? -h_.value - 1 : -1, v_.visible ? -v_.value - 1 : -1};
}

void MapView::setViewportSize(QSize inner) {
    viewport_ = inner.expandedTo(QSize(0, 0));
}

void MapView::setMinimapSize(QSize inner) {
    minimap_ = inner.expandedTo(QSize(0, 0));
    Update_Minimap_Frame();
}

void MapView::setHValue(int value) {
    h_.setValue(value);
    Update_Minimap_Frame();
}

void MapView::setVValue(int value) {
    v_.setValue(value);
    Update_Minimap_Frame();
}

namespace {
// One direction of the canvas: a bar is shown only when the map is at least as
// large as the viewport. A hidden bar has nothing to scroll, so its range and
// value are 0 and the canvas sits at -1 (its frame just outside the viewport).
void fitRange(ScrollRange& bar, int canvasOuter, int canvasInner, int viewport) {
    bar.visible = canvasInner >= viewport;
    // At zoom 16 the canvas is 4098 wide outside; a viewport of 640 gives a max of 3458.
    bar.max = bar.visible ? canvasOuter - viewport : 0;
    if (bar.value > bar.max) bar.value = bar.max;
    if (bar.value < bar.min) bar.value = bar.min;
}
} // namespace

void MapView::Update_Map_Scrollbars(bool centreVertically) {
    const QSize outer = canvasSize(), inner = canvasInnerSize();
    fitRange(h_, outer.width(), inner.width(), viewport_.width());
    fitRange(v_, outer.height(), inner.height(), viewport_.height());
    // Replaces the previous scroll position: at zoom 16 with a viewport height of 320, max is 770
    // - 320 = 450 and the value 225.
    if (v_.visible && centreVertically) v_.value = roundHalfEven(v_.max / 2.0);
    Update_Minimap_Frame();
}

namespace {
void centreOn(ScrollRange& bar, int zoom, int block, int viewport) {
    if (bar.max <= 0) return;
    // Puts the block's left or top edge in the middle: zoom 16, block 100 and viewport 640 give
    // 1600 - 320 = 1280. Clamping happens before the conversion to int, so blocks far off the map
    // just reach an end.
    const double v = double(zoom) * block - viewport / 2.0;
    if (v < 0)
        bar.value = 0;
    else if (v >= bar.max)
        bar.value = bar.max;
    else
        bar.value = roundHalfEven(v);
}
} // namespace

void MapView::Center_View_On(int bx, int by) {
    centreOn(v_, zoom_, by, viewport_.height());
    centreOn(h_, zoom_, bx, viewport_.width());
    Update_Minimap_Frame();
}

void MapView::Update_Minimap_Frame() {
    const double z = zoom_;
    double w = viewport_.width() / z, h = viewport_.height() / z;
    // At zoom 1 a viewport 640 wide would span 640 blocks; the frame stops at the minimap's width.
    w = std::min(w, double(minimap_.width()));
    h = std::min(h, double(minimap_.height()));
    frame_ = QRectF(h_.value / z, v_.value / z, w, h);
    emit changed();
}

void MapView::jumpTo(QPointF pos) {
    // One minimap pixel is one block, so the position needs no scaling.
    Center_View_On(roundHalfEven(pos.x()), roundHalfEven(pos.y()));
}

void MapView::minimapPress(QPointF pos) {
    minimapPressed_ = true;
    jumpTo(pos);
}

void MapView::minimapMove(QPointF pos) {
    if (minimapPressed_) jumpTo(pos);
}

void MapView::minimapRelease(QPointF pos) {
    if (minimapPressed_) jumpTo(pos);
    minimapPressed_ = false;
}

// ---- sprite sheet ------------------------------------------------------------

SpriteSheetView::SpriteSheetView() = default;

void SpriteSheetView::setSheetSize(QSize outer) {
    sheet_ = outer;
}
void SpriteSheetView::setViewportSize(QSize inner) {
    viewport_ = inner;
}

void SpriteSheetView::Update_Sprite_Sheet_Scrollbars() {
    const int h = sheet_.width() - viewport_.width() - 2;
    const int v = sheet_.height() - viewport_.height() - 2;
    // A bar that hides keeps its max and value; when it shows again, the value is clamped to the
    // new max.
    v_.visible = v > 0;
    if (v_.visible) {
        v_.max = v;
        v_.setValue(v_.value);
    }
    h_.visible = h > 0;
    if (h_.visible) {
        h_.max = h;
        h_.setValue(h_.value);
    }
    emit changed();
}

void SpriteSheetView::setHValue(int value) {
    // Emits only on a real change, so a widget that sends the same value back starts no loop.
    if (h_.setValue(value)) emit changed();
}

void SpriteSheetView::setVValue(int value) {
    if (v_.setValue(value)) emit changed();
}

void SpriteSheetView::setPickerValue(int value) {
    if (picker_.setValue(value)) emit changed();
}
