/*
 * Ties reading and packing of the credits to one fixed place and size, so a packed block fits
 * there.
 */
#include "credits/credits_codec.h"

#include "core/rom_read.h"

Bytes readCreditsBlock(const Bytes& rom) {
    return romSlice(rom, Credits::Block_Offset, Credits::Block_Size, "Credits block");
}

bool packCreditsBlock(const Bytes& rows, Bytes& block, QString* error, const Bytes& stored) {
    return packCreditsToSize(rows, size_t(Credits::Block_Size), block, error, stored);
}
