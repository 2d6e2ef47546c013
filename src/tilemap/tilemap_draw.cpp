// The tile-map catalogue and the drawing of a tile map with its paths.
#include "core/editor.h"
#include "core/rom_read.h"
#include "tilemap/tilemap_catalogue.h"

#include <QPainter>
#include <cmath>

namespace {

constexpr const char* Section = "overworld";

// The fixed start points of the overworld paths.
struct StartPoint {
    int node;
    float x, y;
};
constexpr StartPoint Start_Points[] = {{1, 17, 41}, {32, 9, 4}, {41, 12, 8}, {54, 11, 7}};

// The four path markers from the special-blocks picture; when no block set
// has loaded it, from the configured file. A picture without them gives
// invisible (all green) markers.
void loadPathMarkers(Editor& e) {
    // Fills tilemap.markers in the order of OverworldPaths::Direction: right, left, up, down.
    QImage source = e.gfx.special_blocks1;
    if (source.isNull()) {
        const QString name = e.config.getText("config", "blocks");
        if (!name.isEmpty())
            source = e.gfx.pictures.load(e.config.pathInConfig(name), e.log,
                                         "special-blocks picture", "drawing paths without markers");
    }
    // Converting a null image gives a null image, so the test in the loop also covers a picture
    // that could not be loaded.
    source = source.convertToFormat(QImage::Format_RGB32);
    for (int j = 0; j < 4; ++j) {
        // The markers start at x 288, 296, 304 and 312 in the top row, so the picture must be at
        // least 320 pixels wide to hold all four.
        const QRect area(288 + 8 * j, 0, 8, 8);
        QImage& m = e.tilemap.markers[size_t(j)];
        if (!source.isNull() && source.rect().contains(area)) {
            m = source.copy(area);
        } else {
            m = QImage(8, 8, QImage::Format_RGB32);
            m.fill(KeyGreen);
        }
    }
}

// The catalogue gives -1 for a number that cannot be an offset, which has no meaningful hex form.
QString offsetText(int64_t offset) {
    return offset < 0 ? QString("(no offset)") : hexOffset(offset);
}

} // namespace

// Name i - 1 belongs to map i. With no "total" in the configuration the count is -1, the loop does
// not run and the list stays empty. Otherwise the first map is selected and drawn at once.
void Editor::Fill_Tile_Map_List() {
    tilemap.chooserEnabled = true;
    tilemap.names.clear();
    tilemap.current = 0;
    const int total = tileMapCount(config);
    for (int i = 1; i <= total; ++i)
        tilemap.names << config.getText(Section, QString::number(i) + "name", "error");
    emit tileMapChanged();
    if (!tilemap.names.isEmpty()) Select_Tile_Map(0);
}

// List positions count from 0 and map numbers from 1. The palette is set first because drawing
// renders the tile sheet anew.
void Editor::Select_Tile_Map(int index) {
    const Palette4& p = gfx.palette2;
    set_palette(p[0], p[1], p[2], p[3]);
    Draw_Tile_Map(index + 1);
}

// Lays the 256 tiles out in their ROM order, 16 to a row, and returns how many could not be drawn.
// The shift between map codes and sheet cells is applied later, by codeSheetCell.
int Editor::Draw_Tile_Map_Tiles(int64_t tileBase) {
    // Tiles past the ROM stay empty rather than showing the last map's.
    tilemap.tiles2.fill(KeyGreen);
    int missing = 0;
    for (int row = 0; row < 16; ++row)
        for (int column = 0; column < 16; ++column)
            if (!Draw_Tile(tilemap.tiles2, game.Rom_Image, tileBase, 16 * row + column, column, row,
                           gfx.Tile_Palette))
                ++missing;
    return missing;
}

// Copies one 32 x 32 block of cells into the cell table and returns how many lie outside the ROM.
// Positions beyond the mode's grid are skipped and do not count as missing. The quadrant matters
// only in mode "4"; the offsets must agree with tileMapCellOffset, which painting uses.
int Editor::Load_Tile_Map_Cells(int64_t M, const QString& mode, int quadrant) {
    using namespace TileMapMode;
    int missing = 0;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            int cx = x, cy = y;
            int64_t offset;
            if (mode == Title) {
                if (x >= 28 || y >= 18) continue;
                offset = M + 7 + 32 * y + x;
            } else if (mode == Line) {
                if (y != 0 || x >= 20) continue;
                offset = M + x;
            } else if (mode == Screen) {
                if (x >= 20 || y >= 18) continue;
                offset = M + 32 * y + x;
            } else {
                const int q = mode == Four ? quadrant : 0;
                // In quadrant 3, x = 5 and y = 2 read M + 3072 + 64 + 5 and land in cell (37, 34)
                // of the 64 x 64 table.
                offset = M + 1024 * q + 32 * y + x;
                cx = 32 * (q % 2) + x;
                cy = 32 * (q / 2) + y;
            }
            if (cx >= tilemap.cellsSize || cy >= tilemap.cellsSize) continue;
            const size_t i = size_t(cy * tilemap.cellsSize + cx);
            // A negative M needs its own test: with M = -1, cell (5, 0) would give offset 4, which
            // is inside the ROM but not part of a map.
            if (M < 0 || !inRom(game.Rom_Image, offset)) {
                tilemap.cellInRom[i] = false;
                ++missing;
                continue;
            }
            tilemap.Tile_Map_Cells[i] = game.Rom_Image[size_t(offset)];
            tilemap.cellInRom[i] = true;
        }
    }
    return missing;
}

// Paints from the tile sheet, so Draw_Tile_Map_Tiles and the cell loading must have run before.
// Cells outside the ROM are skipped and keep the canvas's green.
void Editor::Draw_Tile_Map_Cells() {
    const QSize grid = tileMapGrid(tilemap.Tile_Map_Mode);
    QPainter p(&tilemap.tilemap2);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    for (int y = 0; y < grid.height() && y < tilemap.cellsSize; ++y) {
        for (int x = 0; x < grid.width() && x < tilemap.cellsSize; ++x) {
            if (!tilemap.cellInRom[size_t(y * tilemap.cellsSize + x)]) continue;
            // Code 5 becomes sheet cell 133, which is column 5, row 8, at pixel (40, 64).
            const int s = codeSheetCell(tilemap.cell(x, y));
            p.drawImage(8 * x, 8 * y, tilemap.tiles2, 8 * (s % 16), 8 * (s / 16), 8, 8);
        }
    }
}

namespace {

// Joins both counts into one status line, and reports nothing when the map is complete.
void warnMissing(Editor& e, int n, int missingCells, int missingTiles) {
    if (missingTiles == 0 && missingCells == 0) return;
    QStringList parts;
    if (missingCells > 0)
        parts << QString("%1 cells of the map at %2")
                     .arg(missingCells)
                     .arg(offsetText(e.tilemap.Tile_Map_Address));
    if (missingTiles > 0)
        parts << QString("%1 tiles of the set at %2")
                     .arg(missingTiles)
                     .arg(offsetText(e.tilemap.tileBase));
    e.log.Status(QString("Tile map %1: %2 lie past the end of the ROM and are not drawn")
                     .arg(n)
                     .arg(parts.join(" and ")),
                 3);
}

// Places the fixed start points before tracing, because a segment is drawn from its node's
// position and sets the position of the node it reaches. The visited flags are cleared so that
// each redraw traces the paths again. A start node of 0 or less means the map has no paths.
void drawPaths(Editor& e, int n) {
    for (const StartPoint& s : Start_Points) {
        e.tilemap.Path_Nodes[size_t(s.node)].X = s.x;
        e.tilemap.Path_Nodes[size_t(s.node)].Y = s.y;
    }
    for (PathNode& node : e.tilemap.Path_Nodes)
        node.visited = false;
    // The start node is the entry's own, never the version-dependent one.
    const int start = e.config.getInt(Section, QString::number(n) + "path", 0);
    if (start > OverworldPaths::Max_Node) {
        e.log.Status(QString("Tile map %1: path start node %2 is past the last node %3")
                         .arg(n)
                         .arg(start)
                         .arg(OverworldPaths::Max_Node),
                     3);
    } else if (start > 0) {
        loadPathMarkers(e);
        e.Trace_Paths(start);
    }
}

} // namespace

// Rebuilds the whole picture: entry, canvas, tile sheet, cell table, cells, then paths on top. A
// number of 0 or less is ignored, so a redraw with no map selected does nothing.
void Editor::Draw_Tile_Map(int n) {
    if (n <= 0) return;
    tilemap.current = n;
    const TileMapPlace entry = tileMapPlace(config, game.Rom_Version, n);
    const QString& mode = entry.mode;
    tilemap.Tile_Map_Mode = mode;
    tilemap.Tile_Map_Address = entry.map;
    tilemap.tileBase = entry.tiles;

    tilemap.tilemap2 = QImage(tileMapCanvasSize(mode), QImage::Format_RGB32);
    tilemap.tilemap2.fill(KeyGreen);
    const int missingTiles = Draw_Tile_Map_Tiles(tilemap.tileBase);

    // cellsSize is the row stride of both cell tables, so it must be set before they are sized and
    // filled. Small grids also use a stride of 32.
    tilemap.cellsSize = mode == TileMapMode::Four ? 64 : 32;
    const size_t cells = size_t(tilemap.cellsSize * tilemap.cellsSize);
    tilemap.Tile_Map_Cells.assign(cells, 0);
    tilemap.cellInRom.assign(cells, false);
    int missingCells = 0;
    // Mode "4" loads its four quadrants one after another; other modes need a single pass.
    for (int q = 0; q < (mode == TileMapMode::Four ? 4 : 1); ++q)
        missingCells += Load_Tile_Map_Cells(tilemap.Tile_Map_Address, mode, q);
    Draw_Tile_Map_Cells();
    warnMissing(*this, n, missingCells, missingTiles);

    if (tilemap.showPaths) drawPaths(*this, n);
    emit tileMapChanged();
}
