/*
 * Turns a level and field number into a ROM offset and reads that byte, or gives nullopt.
 */
#include "rom/game.h"

std::optional<int> Game::Header_Field(int n, int f) const {
    if (Header_Table <= 0) return std::nullopt;
    // Header_Table and f both count from 1, hence the - 2.
    const int64_t off = int64_t(Header_Table) - 2 + 20 * int64_t(n) + f;
    if (off < 0 || off >= int64_t(Rom_Image.size())) return std::nullopt;
    return Rom_Image[size_t(off)];
}
