/*
 * Lays out chosen cells of a picture sheet in a zoomed grid and converts positions between the
 * two. shown_ leads from a place in the grid to a cell number and position_ leads back, with -1
 * for a hidden cell; show fills both together. fit derives the column count from the zoom and the
 * number of shown cells, so it has to run again after either changes.
 */
#include "gfx/picker_grid.h"

#include <algorithm>
#include <cmath>
#include <numeric>

PickerGrid::PickerGrid(QSize cell, int sourceColumns, int count)
    : cell_(cell), sourceColumns_(std::max(1, sourceColumns)), count_(std::max(0, count)) {
    showAll();
}

const std::vector<int>& PickerGrid::zoomSteps() {
    static const std::vector<int> steps{1, 2, 3, 4, 6, 8, 12, 16, 24, 32};
    return steps;
}

void PickerGrid::setZoom(int zoom) {
    zoom_ = std::clamp(zoom, zoomSteps().front(), zoomSteps().back());
}

int PickerGrid::steppedZoom(int steps) const {
    const auto& z = zoomSteps();
    // The current zoom need not be a step: start from the nearest one below or above.
    auto at = steps > 0 ? std::upper_bound(z.begin(), z.end(), zoom_) - 1
                        : std::lower_bound(z.begin(), z.end(), zoom_);
    const long index = std::clamp<long>(long(at - z.begin()) + steps, 0, long(z.size()) - 1);
    return z[size_t(index)];
}

void PickerGrid::show(std::vector<int> cells) {
    shown_.clear();
    position_.assign(size_t(count_), -1);
    for (int c : cells) {
        // Numbers out of range and repeats are dropped: 5, 2, 5 shows 5 and then 2.
        if (c < 0 || c >= count_ || position_[size_t(c)] >= 0) continue;
        position_[size_t(c)] = int(shown_.size());
        shown_.push_back(c);
    }
}

void PickerGrid::showAll() {
    std::vector<int> all(static_cast<size_t>(count_));
    std::iota(all.begin(), all.end(), 0);
    show(std::move(all));
}

void PickerGrid::fit(int width) {
    const int fitting = std::max(1, width / std::max(1, cell_.width() * zoom_));
    // An empty list counts as one cell, which keeps rowCount and columns_ from becoming 0, as both
    // are divisors.
    const int n = std::max(1, int(shown_.size()));
    const int rowCount = (n + fitting - 1) / fitting;
    // Evens out the rows: ten cells with room for 8 need 2 rows, and 2 rows need just 5 columns.
    columns_ = (n + rowCount - 1) / rowCount;
}

int PickerGrid::rows() const {
    return (int(shown_.size()) + columns_ - 1) / columns_;
}

QSize PickerGrid::size() const {
    return QSize(columns_ * cell_.width() * zoom_, rows() * cell_.height() * zoom_);
}

QRect PickerGrid::screenRect(int index) const {
    if (index < 0 || index >= count_ || position_[size_t(index)] < 0) return QRect();
    const int at = position_[size_t(index)];
    const QSize s = cellSize();
    return QRect(QPoint(at % columns_ * s.width(), at / columns_ * s.height()), s);
}

QRect PickerGrid::screenRect(const QRect& picture) const {
    const int column = picture.x() / cell_.width(), row = picture.y() / cell_.height();
    const QRect cell = screenRect(row * sourceColumns_ + column);
    // A column past the sheet's edge would otherwise name a cell of the next row.
    if (cell.isEmpty() || column >= sourceColumns_) return QRect();
    const QPoint inCell = picture.topLeft() - pictureRect(row * sourceColumns_ + column).topLeft();
    return QRect(cell.topLeft() + inCell * zoom_, picture.size() * zoom_);
}

QRect PickerGrid::pictureRect(int index) const {
    return QRect(
        QPoint(index % sourceColumns_ * cell_.width(), index / sourceColumns_ * cell_.height()),
        cell_);
}

std::optional<int> PickerGrid::cellAt(QPointF p) const {
    const QSize s = cellSize();
    if (p.x() < 0 || p.y() < 0) return std::nullopt;
    const int column = int(std::floor(p.x() / s.width())),
              row = int(std::floor(p.y() / s.height()));
    // Without this check, a point right of the grid would find a cell of the next row.
    if (column >= columns_) return std::nullopt;
    const size_t at = size_t(row) * size_t(columns_) + size_t(column);
    if (at >= shown_.size()) return std::nullopt;
    return shown_[at];
}

std::optional<QPointF> PickerGrid::toPicture(QPointF p) const {
    const std::optional<int> index = cellAt(p);
    if (!index) return std::nullopt;
    const QRect screen = screenRect(*index);
    const QPointF inCell = (p - QPointF(screen.topLeft())) / zoom_;
    return QPointF(pictureRect(*index).topLeft()) + inCell;
}
