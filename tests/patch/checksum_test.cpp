/*
 * Checks the two cartridge checksums on small hand-made images: the header sum must be settled
 * first because the global sum counts it, and an image too short for both is refused untouched.
 */
#include "core/run_error.h"
#include "patch/cart_checksums.h"

#include <gtest/gtest.h>
#include <numeric>

TEST(CartChecksums, HeaderAndGlobalSums) {
    Bytes rom(0x8000, 0);
    const char title[] = "TEST";
    std::copy(title, title + 4, rom.begin() + 0x134);
    rom[0x200] = 0xFF;
    rom[0x14E] = 0xAB; // old checksums must not count
    rom[0x14F] = 0xCD;
    fixChecksums(rom);
    // 25 header bytes, each minus one, minus the title letters.
    uint8_t want = uint8_t(0 - 25 - ('T' + 'E' + 'S' + 'T'));
    EXPECT_EQ(rom[0x14D], want);
    // Here want is 0xA7, so the sum is 320 + 255 + 167 = 742 = 0x02E6, stored high byte first.
    const uint32_t sum = 'T' + 'E' + 'S' + 'T' + 0xFF + want;
    EXPECT_EQ(rom[0x14E], uint8_t(sum >> 8));
    EXPECT_EQ(rom[0x14F], uint8_t(sum));
    EXPECT_EQ(globalChecksum(rom), uint16_t(sum));
}

TEST(CartChecksums, ShortImageIsAnError) {
    // One byte short: the last offset is 0x14E.
    Bytes rom(0x14F, 0);
    EXPECT_THROW(fixChecksums(rom), RunError);
    EXPECT_EQ(rom, Bytes(0x14F, 0));
}
