#pragma once
// The tile-map editor's current map, its cells and pictures.
#include "tilemap/overworld_paths.h"
#include "tilemap/tilemap_layout.h"

#include <QImage>
#include <QRect>
#include <QStringList>
#include <array>
#include <cstdint>
#include <vector>

struct TileMapState {
    // The chooser Combo3: the catalogue names, "Select Map" while empty.
    QStringList names;
    bool chooserEnabled = false;
    int current = 0; // number of the tile map drawn (list index + 1), 0 none

    QString Tile_Map_Mode = TileMapMode::Screen;
    int64_t Tile_Map_Address = 0;
    int64_t tileBase = 0;

    // Cells as read from the ROM for display: 32 x 32, or 64 x 64 in mode "4".
    int cellsSize = 32;
    std::vector<uint8_t> Tile_Map_Cells = std::vector<uint8_t>(32 * 32, 0);
    std::vector<bool> cellInRom = std::vector<bool>(32 * 32, false); // read from the ROM
    uint8_t cell(int x, int y) const { return Tile_Map_Cells[size_t(y * cellsSize + x)]; }

    QImage tiles2{128, 128, QImage::Format_RGB32};   // the map's 256 tiles
    QImage tilemap2{161, 145, QImage::Format_RGB32}; // the canvas

    std::array<PathNode, OverworldPaths::Max_Node + 1> Path_Nodes{};
    bool showPaths = true; // Check9(2) "Paths"
    // The path markers right, left, up, down (8 x 8, green transparent),
    // taken from the special-blocks picture for each drawing.
    std::array<QImage, 4> markers;
    // The paths are drawn here, then keyed onto the canvas; 1024 x 1024.
    QImage Tile_Map_Layer{1024, 1024, QImage::Format_RGB32};
    // The part of Tile_Map_Layer that may hold markers (all of it at first).
    QRect layerDirty{0, 0, 1024, 1024};

    // The brush: a rectangle of tile-sheet cells, in sheet pixels.
    QRect brush{0, 0, 8, 8};
    bool sheetPressed = false;
    bool canvasPressed = false;
    bool strokeWarned = false;

    TileMapState() {
        tiles2.fill(0xFF00FF00);
        tilemap2.fill(0xFF00FF00);
    }
};
