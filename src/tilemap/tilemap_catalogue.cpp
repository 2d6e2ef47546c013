#include "tilemap/tilemap_catalogue.h"

#include "core/config.h"
#include "tilemap/tilemap_layout.h"

#include <QSize>
#include <algorithm>
#include <cmath>

namespace {

constexpr const char* Section = "overworld";

// An offset from the catalogue; -1 when the number cannot be one.
int64_t catalogueOffset(double v) {
    if (!std::isfinite(v) || v < 0 || v > double(int64_t(1) << 40)) return -1;
    return std::llround(v);
}

} // namespace

int tileMapCount(Config& config) {
    // Tile map numbers are 16-bit; a wild "total" cannot make the list endless.
    return std::min(config.getInt(Section, "total", -1), 32767);
}

TileMapPlace tileMapPlace(Config& config, int romVersion, int n) {
    const QString key = QString::number(n);
    QString mode = config.getText(Section, key + "mode", "0").toLower();
    QString P = key;
    if (mode == "version") {
        P = key + "-" + QString::number(romVersion);
        mode = config.getText(Section, P + "mode", "0").toLower();
    }
    return {normalTileMapMode(mode), catalogueOffset(config.getNumber(Section, P + "map", 0)),
            catalogueOffset(config.getNumber(Section, P + "tiles", 0))};
}

TileMapCells::TileMapCells(Config& config, int romVersion) {
    const int total = tileMapCount(config);
    for (int n = 1; n <= total; ++n) {
        const TileMapPlace p = tileMapPlace(config, romVersion, n);
        if (p.map < 0) continue;
        // Each row of the grid is one run of bytes (a mode-"4" map's four
        // quadrants lie back to back, so its rows are found the same way).
        const QSize grid = tileMapGrid(p.mode);
        for (int y = 0; y < grid.height(); ++y) {
            const int64_t first = tileMapCellOffset(p.mode, p.map, 0, y);
            const int64_t last = tileMapCellOffset(p.mode, p.map, grid.width() - 1, y);
            if (last - first == grid.width() - 1) {
                ranges_.add(first, last + 1);
                continue;
            }
            for (int x = 0; x < grid.width(); ++x) {
                const int64_t at = tileMapCellOffset(p.mode, p.map, x, y);
                ranges_.add(at, at + 1);
            }
        }
    }
    ranges_.merge();
}
