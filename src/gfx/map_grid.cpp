/*
 * Sorts view rows and columns into screen lines, block lines and no line, then blends the ink over
 * the pixels they cross. The columns are sorted once, as the answer is the same for every row. A
 * row that is no line itself visits the line columns alone.
 */
#include "gfx/map_grid.h"

#include <algorithm>
#include <vector>

namespace {

// The order is by strength: std::max picks the stronger line at a crossing, and the pixel is
// blended once.
enum Line : uint8_t { NoLine, BlockLine, ScreenLine };

Line lineAt(int v, int zoom) {
    const int screen = map_grid::ScreenBlocks * zoom;
    // The second remainder handles negative coordinates: at zoom 16, v = -1 gives 255 and v = -256
    // gives 0, a line.
    if (((v % screen) + screen) % screen == 0) return ScreenLine;
    if (zoom >= map_grid::MinBlockLineZoom && ((v % zoom) + zoom) % zoom == 0) return BlockLine;
    return NoLine;
}

inline QRgb blend(QRgb c, Line line) {
    using namespace map_grid;
    const uint32_t a = line == ScreenLine ? ScreenAlpha : BlockAlpha, b = 256 - a;
    // Red and blue together, then green: two multiplies a pixel.
    const uint32_t rb = ((c & 0xFF00FF) * b + (Ink & 0xFF00FF) * a) >> 8 & 0xFF00FF;
    const uint32_t g = ((c & 0x00FF00) * b + (Ink & 0x00FF00) * a) >> 8 & 0x00FF00;
    return 0xFF000000 | rb | g;
}

} // namespace

void drawMapGrid(QImage& out, QPoint at, const QRect& region, int zoom) {
    if (zoom < 1 || out.depth() != 32) return;
    // The part of the region that lands inside `out`.
    const QRect inOut = QRect(at, region.size()) & out.rect();
    if (inOut.isEmpty()) return;
    const QPoint first = region.topLeft() + (inOut.topLeft() - at); // view pixel of inOut's corner
    std::vector<Line> columns(size_t(inOut.width()));
    std::vector<int> lineColumns;
    for (int x = 0; x < inOut.width(); ++x) {
        columns[size_t(x)] = lineAt(first.x() + x, zoom);
        if (columns[size_t(x)] != NoLine) lineColumns.push_back(x);
    }
    for (int y = 0; y < inOut.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(inOut.top() + y)) + inOut.left();
        const Line row = lineAt(first.y() + y, zoom);
        if (row == NoLine) {
            for (int x : lineColumns)
                line[x] = blend(line[x], columns[size_t(x)]);
            continue;
        }
        for (int x = 0; x < inOut.width(); ++x)
            line[x] = blend(line[x], std::max(row, columns[size_t(x)]));
    }
}
