#pragma once
// The level's pictures: tile sheet, block pickers, palettes and map layers.
#include "core/bytes.h"
#include "gfx/config_picture.h"
#include "gfx/layer_ink.h"
#include "gfx/tile_draw.h"

#include <QImage>
#include <QPoint>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

constexpr QRgb Border_Pen = 0xFFFF0000; // red: screen borders on layer 3
constexpr QRgb Warp_Pen = 0xFF0000FF;   // blue: outline of a screen with a warp code

struct LevelGraphics {
    static constexpr int LayerWidth = 4096, LayerHeight = 768;
    enum Layer { Composite = 0, BlockLayer = 1, SpriteLayer = 2, BorderLayer = 3 };

    QImage Tiles1{128, 128, QImage::Format_RGB32};  // level tile sheet, 16 x 16 cells
    std::array<bool, 256> Solid_Tile{};             // one-colour tiles, by sheet cell
    QPoint tileSelection{0, 0};                     // Shape2: top-left of the chosen cell
    QImage Blocks1{256, 128, QImage::Format_RGB32}; // the 128 blocks, source of the map
    QImage Blocks2{256, 128, QImage::Format_RGB32}; // the block bar (a copy of Blocks1)
    QImage special_blocks1;                         // special-blocks picture, 320 x 128
    Palette4 Tile_Palette{0xFF000000, 0xFF000000, 0xFF000000, 0xFF000000};
    Palette4 palette1 = Swatches::Level;   // level swatches
    Palette4 palette2 = Swatches::TileMap; // tile-map swatches
    Palette4 palette3 = Swatches::Credits; // credits swatches

    // Block bar and pickers.
    QPoint blockSelection{0, 0}; // top-left of the 16 x 16 square on Blocks2
    bool blockSelectionVisible = false;
    bool tilePickerPressed = false;
    bool blockPickerPressed = false;

    // 0 composite, 1 blocks, 2 sprites, 3 borders; 4096 x 768 each, made once.
    // Layers 0 and 1 are drawn when first read: read them through composite(),
    // blockLayer() or mapLayer(), and write layer 1 only after blockLayer().
    std::array<QImage, 4> Map_Layers;
    // The pen selected into each layer (Layer_Line draws with it).
    std::array<QRgb, 4> layerPen{0xFF000000, 0xFF000000, 0xFF000000, Border_Pen};
    // Drawn cells of each overlay layer (2 and 3); see layer_ink.h.
    std::array<LayerInk, 4> ink;
    QImage minimap{256, 48, QImage::Format_RGB32}; // MiniMap1
    // The average colour of each 16 x 16 cell of layer 1 (the minimap's
    // pixels), kept by the routines that draw cells into layer 1, so that the
    // minimap never has to read the whole layer again. Code that draws into
    // layer 1 by other means calls Draw_Minimap(cells) for what it changed.
    std::vector<QRgb> cellAverage = std::vector<QRgb>(256 * 48, 0xFFC0C0C0);

    PictureCache pictures; // special-blocks picture and sprite sheet

    LevelGraphics();

    // Drawing on a map layer. Layers 2 and 3 must be drawn only through these
    // (or the drawing wrapped in prepareLayer / markLayer), so that clearing
    // and composing can skip what was never drawn; code that reads one of
    // them whole calls settleLayer first.
    void Clear_Layer(int layer, int width, int height, QRgb colour);
    void Layer_Line(int layer, int x1, int y1, int x2, int y2);
    void copyToLayer(int layer, QPoint at, const QImage& source, const QRect& from);
    void Transparent_Copy(int layer, const QImage& source, int x, int y, int width, int height,
                          QRgb key);
    void markLayer(int layer, const QRect& pixels) { ink[size_t(layer)].mark(pixels); }
    // Before drawing on an overlay layer by other means: writes the layer's
    // colour into the cells of `pixels` that were never written.
    void prepareLayer(int layer, const QRect& pixels);
    // Writes every pixel of a pending overlay layer (before reading it whole).
    void settleLayer(int layer);
    // Layer 0 is layer 1 with the chosen overlays on top (white is their
    // key). It is composed when first read after this call, with the overlays
    // chosen here: a picture that is drawn band by band (composeRows) never
    // needs the whole 12 MB layer.
    void composeLayers(bool sprites, bool borders);
    // Layer 0, composed first when it is out of date.
    const QImage& composite();
    bool compositeStale() const { return compositeStale_; }
    // Layer 1, drawn first when a map is waiting to be drawn into it.
    QImage& blockLayer();
    // Layer 1 will show `map` (256 x 48 block numbers, missing ones count as
    // 255) drawn with `blocks` (the 256 x 128 block picker). Nothing is drawn
    // yet: a picture composed band by band draws straight from the map.
    void setBlockLayerMap(const Bytes& map, const QImage& blocks);
    // Layer 1 becomes one colour (no map waits any longer).
    void fillBlockLayer(QRgb colour);
    // Layer n as the view shows it (layers 0 and 1 drawn first).
    const QImage& mapLayer(int n) {
        return n == Composite    ? composite()
               : n == BlockLayer ? blockLayer()
                                 : Map_Layers[size_t(n)];
    }
    // Composes the map rows [top, top + out.height()) into `out` (RGB32, the
    // layer's width) from layers 1 to 3, without touching layer 0.
    void composeRows(QImage& out, int top);
    QImage composeScratch; // a few composed block rows (Editor::renderMapViewOnce)

private:
    // Draws the map rows [top, top + out.height()) of the waiting map into out.
    void drawPendingRows(QImage& out, int top) const;
    QImage& layerForWriting(int layer) {
        return layer == BlockLayer ? blockLayer() : Map_Layers[size_t(layer)];
    }

    struct PendingMap {
        Bytes map;
        QImage blocks;
    };
    std::optional<PendingMap> pendingMap_;
    bool compositeStale_ = false;
    bool composeSprites_ = false, composeBorders_ = false;
};
