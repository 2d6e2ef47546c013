/*
 * Derives grid size, canvas size and cell offsets from the layout mode. Apart from
 * normalTileMapMode, the functions compare the mode text exactly, so they expect it in normal
 * form. An offset is computed without checking the grid or the ROM, which is left to the caller.
 */
#include "tilemap/tilemap_layout.h"

QString normalTileMapMode(const QString& mode) {
    const QString m = mode.toLower();
    using namespace TileMapMode;
    if (m == Line || m == Title || m == Full || m == Four) return m;
    return Screen;
}

QSize tileMapGrid(const QString& mode) {
    using namespace TileMapMode;
    if (mode == Line) return {20, 1};
    if (mode == Full) return {32, 32};
    if (mode == Four) return {64, 64};
    return {20, 18};
}

QSize tileMapCanvasSize(const QString& mode) {
    const QSize g = tileMapGrid(mode);
    return {8 * g.width() + 1, 8 * g.height() + 1};
}

int64_t tileMapCellOffset(const QString& mode, int64_t M, int x, int y) {
    using namespace TileMapMode;
    if (mode == Title) return M + 7 + x + 32 * int64_t(y);
    if (mode == Four) {
        // Cell (33, 2) is in quadrant 1 and lies at M + 1024 + 64 + 1.
        const int q = (x >= 32 ? 1 : 0) + (y >= 32 ? 2 : 0);
        return M + 1024 * q + 32 * int64_t(y % 32) + x % 32;
    }
    return M + x + 32 * int64_t(y);
}

bool inTileMapGrid(const QString& mode, int x, int y) {
    const QSize g = tileMapGrid(mode);
    return x >= 0 && y >= 0 && x < g.width() && y < g.height();
}

TileMapScroll tileMapScrollRanges(QSize canvas, QSize viewportInner) {
    TileMapScroll s;
    // Up to two pixels of excess need no bar. A 161-pixel canvas in a 100-pixel viewport scrolls
    // by at most 59.
    const int excessW = canvas.width() - viewportInner.width() - 2;
    const int excessH = canvas.height() - viewportInner.height() - 2;
    s.horizontal.visible = excessW > 0;
    s.horizontal.maximum = excessW > 0 ? excessW : 0;
    s.vertical.visible = excessH > 0;
    s.vertical.maximum = excessH > 0 ? excessH : 0;
    return s;
}
