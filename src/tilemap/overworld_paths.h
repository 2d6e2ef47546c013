#pragma once
// Overworld paths: a table of four path pointers per map node, and for each
// path a run of step bytes ended by 0x00 and the number of the node reached.
#include "core/bytes.h"

#include <QString>
#include <array>
#include <cstdint>

namespace OverworldPaths {
constexpr int64_t Direction_Table = 0x6163A; // 8 bytes per node, 2 per direction
constexpr int64_t Data_Base = 0x5C000;       // path pointers count from here
constexpr int Max_Node = 1000;               // nodes 0..1000
enum Direction { Right = 0, Left = 1, Up = 2, Down = 3 };
} // namespace OverworldPaths

struct PathNode {
    float X = 0, Y = 0;            // in cells of 8 pixels
    std::array<int16_t, 4> dest{}; // node reached in each direction, 0 = none
    bool visited = false;
};

// One path as read from the ROM. address 0 means "no path in that direction";
// a non-empty error means the path data is unusable and nothing is drawn.
struct PathSegment {
    int64_t address = 0; // file offset of the first step byte
    Bytes steps;         // the step bytes before the 0x00
    int end = 0;         // the node the path reaches
    QString error;
};
PathSegment readPathSegment(const Bytes& rom, int node, int direction);

// A step byte: bits 0-3 right, left, up, down; a high nibble of 1 or 15 makes
// it half a cell, anything else a whole cell.
inline float stepLength(uint8_t step) {
    const int high = step >> 4;
    return high == 1 || high == 15 ? 0.5f : 1.0f;
}
