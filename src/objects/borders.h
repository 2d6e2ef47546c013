#pragma once
// Screen borders: one byte per screen (16 x 3 screens of 256 x 256 map
// pixels); bit 0x08 bottom, 0x04 top, 0x02 left, 0x01 right.
#include <cstdint>

struct BorderPress {
    int screen = -1;  // 16 * row + column; -1 outside the map
    uint8_t mask = 0; // edges to flip
};

// The screen and the edges that a press at map pixel (px, py) flips: the
// edges within 64 pixels of the press.
BorderPress borderPress(int px, int py);
