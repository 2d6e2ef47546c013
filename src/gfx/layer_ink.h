#pragma once
// Which 16 x 16 cells of an overlay layer may hold something other than the
// colour the layer was last cleared to. Overlays (sprites, borders) cover a
// small part of the 4096 x 768 map, so clearing and composing visit only the
// marked cells instead of every pixel.
//
// A layer can also start "pending": it counts as cleared to its colour, but a
// cell's pixels are written only when something first draws there. Touching
// fresh memory is slow on some systems, and most of an overlay is never drawn.
#include <QRect>
#include <QRgb>
#include <cstdint>
#include <vector>

class LayerInk {
public:
    static constexpr int Cell = 16, Columns = 256, Rows = 48;

    // The whole layer is now one colour (its pixels say so).
    void resetTo(QRgb colour);
    // The layer counts as one colour, but no pixel has been written yet.
    void startPending(QRgb colour);
    // Drops the marks after the marked cells were filled with the background.
    void clearMarks();
    // The contents are unknown: every cell counts as marked.
    void forget() { known_ = false; }
    // Marks the cells that a drawing in `pixels` touched (clipped to the layer).
    void mark(const QRect& pixels);
    // Calls fill(QRect) for each cell of `pixels` whose pixels were never
    // written, so that drawing there starts from the layer's colour.
    template <class F> void prepare(const QRect& pixels, F fill) {
        if (!pending_) return;
        forEachCell(pixels, [&](size_t i, const QRect& cell) {
            if (ready_[i]) return;
            ready_[i] = 1;
            fill(cell);
        });
    }
    bool pending() const { return pending_; }

    bool known() const { return known_; }
    QRgb background() const { return background_; }
    bool empty() const { return known_ && marked_ == 0; }

    // Calls f(QRect pixels) for each run of marked cells along a cell row;
    // with unknown contents, once for the whole layer.
    template <class F> void forEachRun(F f) const {
        if (!known_) {
            f(QRect(0, 0, Columns * Cell, Rows * Cell));
            return;
        }
        if (marked_ == 0) return;
        for (int r = 0; r < Rows; ++r) {
            const uint8_t* row = cells_.data() + r * Columns;
            for (int c = 0; c < Columns;) {
                if (!row[c]) {
                    ++c;
                    continue;
                }
                int end = c;
                while (end < Columns && row[end])
                    ++end;
                f(QRect(c * Cell, r * Cell, (end - c) * Cell, Cell));
                c = end;
            }
        }
    }

private:
    template <class F> static void forEachCell(const QRect& pixels, F f) {
        const QRect r = pixels.intersected(QRect(0, 0, Columns * Cell, Rows * Cell));
        if (r.isEmpty()) return;
        for (int cy = r.top() / Cell; cy <= r.bottom() / Cell; ++cy)
            for (int cx = r.left() / Cell; cx <= r.right() / Cell; ++cx)
                f(size_t(cy * Columns + cx), QRect(cx * Cell, cy * Cell, Cell, Cell));
    }

    bool known_ = false;
    bool pending_ = false;
    QRgb background_ = 0;
    int marked_ = 0;
    std::vector<uint8_t> cells_ = std::vector<uint8_t>(Columns * Rows, 0);
    std::vector<uint8_t> ready_; // pending layers: cells whose pixels were written
};
