#pragma once
// The 3-byte sprite record and the working-list entry it decodes to.
//   byte 0: type bits 6-3 (high nibble), H bits 8-5 (low nibble)
//   byte 1: type bits 2-0 (bits 7-5), H bits 4-0
//   byte 2: bit 7 unused (written 0), V
// H and V count half blocks (8 map pixels).
#include "core/bytes.h"

#include <array>
#include <cstdint>
#include <vector>

struct Sprite_Entry {
    int16_t X = 0;           // H + 1 (1..512); 514 marks a deleted entry
    int16_t Y = 0;           // V
    uint8_t Type_Row = 0;    // type div 8
    uint8_t Type_Column = 0; // type mod 8

    int type() const { return 8 * Type_Row + Type_Column; }
    bool operator==(const Sprite_Entry&) const = default;
};

constexpr int16_t Deleted_Sprite_X = 514;

Sprite_Entry decodeSprite(uint8_t b0, uint8_t b1, uint8_t b2);
std::array<uint8_t, 3> encodeSprite(const Sprite_Entry& e);

// Orders entries 1.. by X; equal X keep their order; entry 0 stays.
void sortSpriteList(std::vector<Sprite_Entry>& list);
// Sorts, then encodes entries 1.. up to the first one with X above 512.
Bytes encodeSpriteList(std::vector<Sprite_Entry>& list);
// The level's list to store for the working list: `stored` itself while the
// working list still reads as exactly its records, in their order, so an
// unedited list keeps its bytes (an order other than by X, bit 7 of a third
// byte); otherwise encodeSpriteList of the working list.
Bytes storeSpriteList(const Bytes& stored, std::vector<Sprite_Entry>& list);
