#pragma once
// Stand-in pictures: coloured squares when tiles, blocks or sprite pictures
// are switched off or missing, and the square shown for block numbers the
// block picker has no picture for.
#include <QImage>

// Colour of sheet position n of the placeholder tile sheet (127 is white).
QRgb placeholderTileColour(int n);
// Colour of block n of the placeholder block set (96 is white).
QRgb placeholderBlockColour(int n);
// Colour of sprite type n when the sprite sheet cannot be read; never white,
// which is the sprite layer's transparent key.
QRgb placeholderSpriteColour(int n);
// A 512 x 512 sheet of plain squares laid out like the sprite-sheet picture.
QImage placeholderSpriteSheet();
// The 16 x 16 "unknown block" square drawn for map cells 128-255.
const QImage& unknownBlockImage();
