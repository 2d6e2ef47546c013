#include "demo/cartridge.h"

#include <algorithm>

namespace cartridge {

namespace {
// Header size codes: 32 KB << code.
uint8_t romSizeCode(int64_t size) {
    uint8_t code = 0;
    while ((int64_t(0x8000) << code) < size && code < 8)
        ++code;
    return code;
}
} // namespace

void setTitle(Bytes& rom, const QByteArray& title) {
    for (int64_t i = TitleOffset; i <= 0x146 && i < int64_t(rom.size()); ++i)
        rom[size_t(i)] = 0;
    const int n = std::min<int>(int(title.size()), TitleLength);
    for (int i = 0; i < n && TitleOffset + i < int64_t(rom.size()); ++i)
        rom[size_t(TitleOffset + i)] = uint8_t(title[i]);
}

Bytes blankImage(int64_t size, const QByteArray& title, uint8_t version) {
    Bytes rom(size_t(std::max<int64_t>(size, 0x150)), 0);
    // Entry point: di; jp 0x150, and at 0x150 a halt loop with interrupts
    // off, so an emulator that boots the image runs it without error. The nop
    // after halt keeps the loop intact if a halt ends at once.
    const uint8_t entry[] = {0xF3, 0xC3, 0x50, 0x01};
    std::copy(std::begin(entry), std::end(entry), rom.begin() + EntryOffset);
    std::copy(BootLogo.begin(), BootLogo.end(), rom.begin() + LogoOffset);
    if (rom.size() >= 0x154) {
        const uint8_t idle[] = {0x76, 0x00, 0x18, 0xFC}; // halt; nop; jr -4
        std::copy(std::begin(idle), std::end(idle), rom.begin() + 0x150);
    }
    setTitle(rom, title);
    rom[CartTypeOffset] = 0x01; // MBC1
    rom[RomSizeOffset] = romSizeCode(int64_t(rom.size()));
    rom[0x14A] = 0x01; // not for Japan
    rom[VersionOffset] = version;
    fixChecksums(rom);
    return rom;
}

bool logoValid(const Bytes& rom) {
    return int64_t(rom.size()) >= LogoOffset + int64_t(BootLogo.size()) &&
           std::equal(BootLogo.begin(), BootLogo.end(), rom.begin() + LogoOffset);
}

uint8_t headerChecksum(const Bytes& rom) {
    uint8_t x = 0;
    for (int64_t i = TitleOffset; i <= VersionOffset && i < int64_t(rom.size()); ++i)
        x = uint8_t(x - rom[size_t(i)] - 1);
    return x;
}

uint16_t globalChecksum(const Bytes& rom) {
    uint32_t sum = 0;
    for (size_t i = 0; i < rom.size(); ++i)
        if (int64_t(i) != GlobalChecksumOffset && int64_t(i) != GlobalChecksumOffset + 1)
            sum += rom[i];
    return uint16_t(sum);
}

void fixChecksums(Bytes& rom) {
    if (int64_t(rom.size()) < GlobalChecksumOffset + 2) return;
    rom[HeaderChecksumOffset] = headerChecksum(rom);
    const uint16_t g = globalChecksum(rom);
    rom[GlobalChecksumOffset] = uint8_t(g >> 8);
    rom[GlobalChecksumOffset + 1] = uint8_t(g & 0xFF);
}

bool checksumsValid(const Bytes& rom) {
    if (int64_t(rom.size()) < GlobalChecksumOffset + 2) return false;
    const uint16_t stored =
        uint16_t(rom[GlobalChecksumOffset] << 8 | rom[GlobalChecksumOffset + 1]);
    return rom[HeaderChecksumOffset] == headerChecksum(rom) && stored == globalChecksum(rom);
}

} // namespace cartridge
