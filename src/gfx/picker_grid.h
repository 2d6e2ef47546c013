#pragma once
// Where the cells of a picture (blocks, tiles, sprite types) stand when a
// picker shows them wrapped to its width at a zoom: the picture keeps its own
// grid, the picker lays a chosen list of its cells out row by row.
#include <QPointF>
#include <QRect>
#include <QSize>
#include <optional>
#include <vector>

class PickerGrid {
public:
    // `count` cells of `cell` pixels, `sourceColumns` to a row of the picture.
    PickerGrid(QSize cell, int sourceColumns, int count);

    // The zoom steps Ctrl+wheel walks through.
    static const std::vector<int>& zoomSteps();
    int zoom() const { return zoom_; }
    void setZoom(int zoom);
    // The next step up (steps > 0) or down from the current zoom; stays at the ends.
    int steppedZoom(int steps) const;

    // The cells shown, in order (all of them unless set); unknown cells are left out.
    const std::vector<int>& shown() const { return shown_; }
    void show(std::vector<int> cells);
    void showAll();

    // Lays the shown cells out for `width` screen pixels: as many to a row as
    // fit (at least one), spread so the rows come out even.
    void fit(int width);
    int columns() const { return columns_; }
    int rows() const;
    QSize cellSize() const { return cell_ * zoom_; }
    QSize size() const; // the whole layout in screen pixels
    // Screen pixels needed to show every cell in `columns` to a row.
    int widthFor(int columns) const { return columns * cell_.width() * zoom_; }
    // As wide as the picture's own rows.
    int naturalWidth() const { return widthFor(sourceColumns_); }

    // Screen rectangle of picture cell `index`; empty when it is not shown.
    QRect screenRect(int index) const;
    // A rectangle of picture pixels inside one cell, on the screen.
    QRect screenRect(const QRect& picture) const;
    // Picture cell under screen point `p`, if any.
    std::optional<int> cellAt(QPointF p) const;
    // The picture point under screen point `p`, if it falls on a shown cell.
    std::optional<QPointF> toPicture(QPointF p) const;
    // Picture rectangle of cell `index`.
    QRect pictureRect(int index) const;

private:
    QSize cell_;
    int sourceColumns_;
    int count_;
    int zoom_ = 1;
    int columns_ = 1;
    std::vector<int> shown_;
    std::vector<int> position_; // place in shown_ of every cell, -1 when hidden
};
