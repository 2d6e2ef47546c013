/*
 * Decides how many table entries are real levels and searches only those by bank and sub bank, so
 * end entries are never matched.
 */
#include "rom/rom_layout.h"

#include "rom/game.h"

#include <algorithm>

int tableLevelCount(const Game& game) {
    const int size = int(game.Levels.size());
    // The last entry is the empty one: three entries give two levels, and an empty table gives 0.
    if (!game.hasHeaders()) return std::max(0, size - 1);
    for (int n = 0; n < size; ++n)
        if (game.Levels[size_t(n)].Map_Bank < 0) return n;
    // No end entry was found, so every entry counts.
    return size;
}

int findBankLevel(const Game& game, int bank, int sub) {
    const int count = tableLevelCount(game);
    for (int n = 0; n < count; ++n) {
        const Level_Info& l = game.Levels[size_t(n)];
        if (l.Map_Bank == bank && l.Sub_Bank == sub) return n;
    }
    return -1;
}

std::vector<int> levelsOnSlot(const Game& game, int bank, int sub) {
    std::vector<int> out;
    const int count = tableLevelCount(game);
    for (int n = 0; n < count; ++n) {
        const Level_Info& l = game.Levels[size_t(n)];
        if (l.Map_Bank == bank && l.Sub_Bank == sub) out.push_back(n);
    }
    return out;
}
