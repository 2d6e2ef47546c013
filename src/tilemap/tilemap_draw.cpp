// The tile-map catalogue and the drawing of a tile map with its paths.
#include "core/config.h"
#include "core/rom_read.h"
#include "doc/document.h"
#include "tilemap/tilemap_catalogue.h"
#include "tilemap/tilemap_editor.h"

#include <QPainter>
#include <QStringList>

namespace {

// Turns a catalogue entry into a picture. selectMap leads to drawMap, which looks the entry up,
// renders the 256 tiles of its set into a sheet, reads the cell bytes from the ROM into state and
// composes the canvas from both. Sheet and cells must be filled before drawCells runs. Tiles and
// cells that could not be read are counted on the way and reported in one status message, and the
// paths go on last, when they are shown.
constexpr const char* Section = "overworld";

// The fixed start points of the overworld paths.
struct StartPoint {
    int node;
    float x, y;
};
// Positions are in cells of 8 pixels: node 1 at (17, 41) lies at pixel (136, 328).
constexpr StartPoint Start_Points[] = {{1, 17, 41}, {32, 9, 4}, {41, 12, 8}, {54, 11, 7}};

QString offsetText(int64_t offset) {
    return offset < 0 ? QString("(no offset)") : hexOffset(offset);
}

} // namespace

// Names are stored from index 0 while catalogue entries count from 1. Without a "total" key the
// loop does not run, and current stays 0, which means no map.
void TileMapEditor::fillList() {
    state.chooserEnabled = true;
    state.names.clear();
    state.current = 0;
    const int total = tileMapCount(config_);
    for (int i = 1; i <= total; ++i)
        state.names << config_.getText(Section, QString::number(i) + "name", "error");
    emit changed();
    if (!state.names.isEmpty()) selectMap(0);
}

void TileMapEditor::selectMap(int index) {
    shown_ = palette_;
    drawMap(index + 1);
}

int TileMapEditor::drawSheet(int64_t tileBase) {
    // Tiles past the ROM stay empty rather than showing the last map's.
    state.tiles2.fill(KeyGreen);
    int missing = 0;
    for (int row = 0; row < 16; ++row)
        for (int column = 0; column < 16; ++column)
            if (!Draw_Tile(state.tiles2, doc_.game.Rom_Image, tileBase, 16 * row + column, column,
                           row, palette_))
                ++missing;
    return missing;
}

// Copies one block of at most 32 by 32 cells into state and returns how many of them the ROM does
// not hold. Positions the mode does not use are skipped and not counted.
int TileMapEditor::loadCells(int64_t M, const QString& mode, int quadrant) {
    using namespace TileMapMode;
    const Bytes& rom = doc_.game.Rom_Image;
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
                // Each quadrant is 1024 bytes, laid out left to right, then top to bottom.
                // Quadrant 3 with x = 5, y = 2 reads M + 3072 + 64 + 5 and fills cell (37, 34).
                const int q = mode == Four ? quadrant : 0;
                offset = M + 1024 * q + 32 * y + x;
                cx = 32 * (q % 2) + x;
                cy = 32 * (q / 2) + y;
            }
            if (cx >= state.cellsSize || cy >= state.cellsSize) continue;
            const size_t i = size_t(cy * state.cellsSize + cx);
            // The base is tested by itself because a negative one plus a cell's distance could
            // still land inside the ROM.
            if (M < 0 || !inRom(rom, offset)) {
                state.cellInRom[i] = false;
                ++missing;
                continue;
            }
            state.Tile_Map_Cells[i] = rom[size_t(offset)];
            state.cellInRom[i] = true;
        }
    }
    return missing;
}

void TileMapEditor::drawCells() {
    const QSize grid = tileMapGrid(state.Tile_Map_Mode);
    QPainter p(&state.tilemap2);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    for (int y = 0; y < grid.height() && y < state.cellsSize; ++y) {
        for (int x = 0; x < grid.width() && x < state.cellsSize; ++x) {
            // A cell the ROM does not hold keeps the key green of the fresh canvas.
            if (!state.cellInRom[size_t(y * state.cellsSize + x)]) continue;
            const int s = codeSheetCell(state.cell(x, y));
            p.drawImage(8 * x, 8 * y, state.tiles2, 8 * (s % 16), 8 * (s / 16), 8, 8);
        }
    }
}

void TileMapEditor::warnMissing(int n, int missingCells, int missingTiles) {
    if (missingTiles == 0 && missingCells == 0) return;
    QStringList parts;
    if (missingCells > 0)
        parts << QString("%1 cells of the map at %2")
                     .arg(missingCells)
                     .arg(offsetText(state.Tile_Map_Address));
    if (missingTiles > 0)
        parts << QString("%1 tiles of the set at %2")
                     .arg(missingTiles)
                     .arg(offsetText(state.tileBase));
    doc_.log.Status(QString("Tile map %1: %2 lie past the end of the ROM and are not drawn")
                        .arg(n)
                        .arg(parts.join(" and ")),
                    3);
}

void TileMapEditor::drawPaths(int n) {
    for (const StartPoint& s : Start_Points) {
        state.Path_Nodes[size_t(s.node)].X = s.x;
        state.Path_Nodes[size_t(s.node)].Y = s.y;
    }
    for (PathNode& node : state.Path_Nodes)
        node.visited = false;
    // The start node is the entry's own, never the version-dependent one.
    const int start = config_.getInt(Section, QString::number(n) + "path", 0);
    // Node 1000 itself is accepted. Zero, the default, and negative numbers draw no paths.
    if (start > OverworldPaths::Max_Node) {
        doc_.log.Status(QString("Tile map %1: path start node %2 is past the last node %3")
                            .arg(n)
                            .arg(start)
                            .arg(OverworldPaths::Max_Node),
                        3);
    } else if (start > 0) {
        loadPathMarkers();
        tracePaths(start);
    }
}

// Also serves to redraw the current map after a setting changes; with none chosen, n is 0 and
// nothing happens.
void TileMapEditor::drawMap(int n) {
    if (n <= 0) return;
    state.current = n;
    const TileMapPlace entry = tileMapPlace(config_, doc_.game.Rom_Version, n);
    const QString& mode = entry.mode;
    state.Tile_Map_Mode = mode;
    state.Tile_Map_Address = entry.map;
    state.tileBase = entry.tiles;

    state.tilemap2 = QImage(tileMapCanvasSize(mode), QImage::Format_RGB32);
    state.tilemap2.fill(KeyGreen);
    const int missingTiles = drawSheet(state.tileBase);

    state.cellsSize = mode == TileMapMode::Four ? 64 : 32;
    const size_t cells = size_t(state.cellsSize * state.cellsSize);
    // Both arrays are sized here because loadCells writes by index, and starting from false leaves
    // cells outside the mode's grid marked as absent.
    state.Tile_Map_Cells.assign(cells, 0);
    state.cellInRom.assign(cells, false);
    int missingCells = 0;
    for (int q = 0; q < (mode == TileMapMode::Four ? 4 : 1); ++q)
        missingCells += loadCells(state.Tile_Map_Address, mode, q);
    drawCells();
    warnMissing(n, missingCells, missingTiles);

    if (state.showPaths) drawPaths(n);
    emit changed();
}
