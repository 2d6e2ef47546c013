#pragma once
// Game Boy 2-bit tiles: 8 x 8 pixels in 16 bytes, two bit planes per row.
#include "core/bytes.h"

#include <QImage>
#include <array>
#include <cstdint>

// Four display colours; entry k is used for Game Boy colour 3 - k.
using Palette4 = std::array<QRgb, 4>;

namespace Swatches {
// The default colours of the three swatch rows (level, tile map, credits).
inline constexpr Palette4 Level{0xFF000000, 0xFF808080, 0xFFC0C0C0, 0xFFFFFFFF};
inline constexpr Palette4 TileMap{0xFF000000, 0xFF008000, 0xFFC0C0C0, 0xFFFFFFFF};
inline constexpr Palette4 Credits{0xFF000000, 0xFFFF0000, 0xFFFFFFFF, 0xFFFF8000};
} // namespace Swatches

constexpr QRgb KeyGreen = 0xFF00FF00; // transparent key of overlays and empty sheets
constexpr QRgb KeyWhite = 0xFFFFFFFF; // transparent key of the sprite and border layers

// Draws tile number `tile` of the set whose tile 0 lies at file offset
// `tileBase` into the 8 x 8 cell (column, row) of `surface` (an RGB32 image).
// With `solid` given, also tells whether the tile is one colour.
// Returns false, drawing nothing, when the tile's bytes lie outside the ROM.
bool Draw_Tile(QImage& surface, const Bytes& rom, int64_t tileBase, int tile, int column, int row,
               const Palette4& palette, bool* solid = nullptr);
