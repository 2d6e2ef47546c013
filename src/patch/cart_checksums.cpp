/*
 * Computes the two cartridge header checksums straight from the image bytes; fixChecksums stores
 * them in place, and an image that is too short throws before anything is changed.
 */
#include "patch/cart_checksums.h"

#include "core/run_error.h"

namespace {
void needHeader(const Bytes& rom) {
    if (rom.size() < 0x150)
        throw RunError(QString("The image (%1 bytes) is too short for a cartridge header").arg(rom.size()),
                       ErrNum::OutOfRange);
}
} // namespace

uint8_t headerChecksum(const Bytes& rom) {
    needHeader(rom);
    uint8_t x = 0;
    // Covers 25 bytes and wraps modulo 256: if all were zero, x would end at 0 - 25 = 0xE7.
    for (size_t i = 0x134; i <= 0x14C; ++i) x = uint8_t(x - rom[i] - 1);
    return x;
}

uint16_t globalChecksum(const Bytes& rom) {
    needHeader(rom);
    // Even if this wrapped at 32 bits, the low 16 bits would stay right.
    uint32_t sum = 0;
    for (size_t i = 0; i < rom.size(); ++i)
        if (i != size_t(GlobalChecksumAt) && i != size_t(GlobalChecksumAt + 1)) sum += rom[i];
    return uint16_t(sum);
}

void fixChecksums(Bytes& rom) {
    const uint8_t h = headerChecksum(rom); // checks the length before any write
    rom[size_t(HeaderChecksumAt)] = h;
    const uint16_t g = globalChecksum(rom);
    rom[size_t(GlobalChecksumAt)] = uint8_t(g >> 8);
    rom[size_t(GlobalChecksumAt + 1)] = uint8_t(g);
}
