#pragma once
// A level map's shape in blocks: 48 rows of 256, stored row by row.
constexpr int Map_Size = 0x3000;
constexpr int Map_Width = 256;
constexpr int Map_Height = 48;
