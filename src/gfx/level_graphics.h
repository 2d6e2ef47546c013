#pragma once
// The level's pictures: tile sheet, block pickers, palettes and map layers.
#include "gfx/tile_draw.h"

#include <QImage>
#include <QPoint>
#include <array>

struct LevelGraphics {
    static constexpr int LayerWidth = 4096, LayerHeight = 768;

    QImage Tiles1{128, 128, QImage::Format_RGB32};  // level tile sheet, 16 x 16 cells
    std::array<bool, 256> Solid_Tile{};              // one-colour tiles, by sheet cell
    QPoint tileSelection{0, 0};                      // Shape2: top-left of the chosen cell
    QImage Blocks1{256, 128, QImage::Format_RGB32};  // the 128 blocks, source of the map
    QImage Blocks2{256, 128, QImage::Format_RGB32};  // the block bar (a copy of Blocks1)
    QImage special_blocks1;                          // special-blocks picture, 320 x 128
    Palette4 Tile_Palette{0xFF000000, 0xFF000000, 0xFF000000, 0xFF000000};
    Palette4 palette1 = Swatches::Level;   // level swatches
    Palette4 palette2 = Swatches::TileMap; // tile-map swatches
    Palette4 palette3 = Swatches::Credits; // credits swatches

    // 0 composite, 1 blocks, 2 sprites, 3 borders; 4096 x 768 each, made once.
    std::array<QImage, 4> Map_Layers;
    QImage Tile_Map_Layer;                          // 1024 x 1024, tile-map editor
    QImage minimap{256, 48, QImage::Format_RGB32};  // MiniMap1

    LevelGraphics() {
        for (auto& layer : Map_Layers) layer = QImage(LayerWidth, LayerHeight, QImage::Format_RGB32);
        Tile_Map_Layer = QImage(1024, 1024, QImage::Format_RGB32);
        Tiles1.fill(KeyGreen);
        Blocks1.fill(KeyGreen);
        Blocks2.fill(0xFF808080);
        minimap.fill(0xFFC0C0C0);
    }
};
