/*
 * Converts sprites between 3-byte records and working entries. An entry's X is one more than the
 * stored H, and both directions apply that shift. Storing compares the decoded records with the
 * working list first and re-encodes only on a difference, which also sorts the caller's list.
 */
#include "rom/sprite_record.h"

#include <algorithm>

Sprite_Entry decodeSprite(uint8_t b0, uint8_t b1, uint8_t b2) {
    Sprite_Entry e;
    // Bytes 0x12, 0x45 give X = 32 * 2 + 5 + 1 = 70, row 1 and column 2, so type 10.
    e.X = int16_t(32 * (b0 & 0x0F) + (b1 & 0x1F) + 1);
    e.Y = int16_t(b2 & 0x7F);
    e.Type_Row = uint8_t((b0 & 0xF0) >> 4);
    e.Type_Column = uint8_t((b1 & 0xE0) >> 5);
    return e;
}

std::array<uint8_t, 3> encodeSprite(const Sprite_Entry& e) {
    const int h = e.X - 1;
    return {uint8_t(((e.Type_Row * 16) & 0xF0) | ((h / 32) & 0x0F)),
            uint8_t(((e.Type_Column * 32) & 0xE0) | (h & 0x1F)), uint8_t(e.Y & 0x7F)};
}

void sortSpriteList(std::vector<Sprite_Entry>& list) {
    if (list.size() > 2)
        std::stable_sort(list.begin() + 1, list.end(),
                         [](const Sprite_Entry& a, const Sprite_Entry& b) { return a.X < b.X; });
}

Bytes encodeSpriteList(std::vector<Sprite_Entry>& list) {
    sortSpriteList(list);
    Bytes out;
    for (size_t i = 1; i < list.size(); ++i) {
        // After the sort no smaller X can follow, so stopping here drops deleted entries.
        if (list[i].X > 512) break;
        const auto rec = encodeSprite(list[i]);
        out.insert(out.end(), rec.begin(), rec.end());
    }
    return out;
}

Bytes storeSpriteList(const Bytes& stored, std::vector<Sprite_Entry>& list) {
    // The empty test comes first because size() - 1 would wrap around on an empty list.
    bool same = !list.empty() && list.size() - 1 == stored.size() / 3;
    for (size_t k = 0; same && k + 1 < list.size(); ++k)
        same = decodeSprite(stored[3 * k], stored[3 * k + 1], stored[3 * k + 2]) == list[k + 1];
    return same ? stored : encodeSpriteList(list);
}
