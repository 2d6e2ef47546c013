#pragma once
// Screen borders: one byte per screen (16 x 3 screens of 256 x 256 map
// pixels); bit 0x08 bottom, 0x04 top, 0x02 left, 0x01 right.
#include "core/bytes.h"

#include <QStringList>
#include <cstdint>

struct BorderPress {
    int screen = -1;  // 16 * row + column; -1 outside the map
    uint8_t mask = 0; // edges to flip
};

// The screen and the edges that a press at map pixel (px, py) flips: the
// edges within 64 pixels of the press.
BorderPress borderPress(int px, int py);

// Border values are the four edge bits, 0 to 15. A value above 15 that the
// level already holds at that screen (a ROM may carry one) is kept; a new one
// is refused. Each problem reads "screen (x, y): border v is out of range 0 to 15".
QStringList borderValueProblems(const Bytes& borders, const Bytes& current);
