#pragma once
// The cartridge header of a Game Boy ROM image: title, version and the two
// checksums. Shared by the demo generator and the hand-made test ROMs.
#include "core/bytes.h"

#include <QByteArray>
#include <array>
#include <cstdint>

namespace cartridge {

constexpr int64_t EntryOffset = 0x100;
constexpr int64_t LogoOffset = 0x104;
constexpr int64_t TitleOffset = 0x134;
constexpr int TitleLength = 16; // 0x134..0x143 in the header proper
constexpr int64_t CartTypeOffset = 0x147;
constexpr int64_t RomSizeOffset = 0x148;
constexpr int64_t VersionOffset = 0x14C;
constexpr int64_t HeaderChecksumOffset = 0x14D;
constexpr int64_t GlobalChecksumOffset = 0x14E; // big-endian, 2 bytes

// The boot logo every cartridge carries at 0x104: the boot code compares it
// and stops on a mismatch, and emulators refuse an image without it.
constexpr std::array<uint8_t, 48> BootLogo = {
    0xCE, 0xED, 0x66, 0x66, 0xCC, 0x0D, 0x00, 0x0B, 0x03, 0x73, 0x00, 0x83, 0x00, 0x0C, 0x00, 0x0D,
    0x00, 0x08, 0x11, 0x1F, 0x88, 0x89, 0x00, 0x0E, 0xDC, 0xCC, 0x6E, 0xE6, 0xDD, 0xDD, 0xD9, 0x99,
    0xBB, 0xBB, 0x67, 0x63, 0x6E, 0x0E, 0xEC, 0xCC, 0xDD, 0xDC, 0x99, 0x9F, 0xBB, 0xB9, 0x33, 0x3E};

// A zero-filled image of `size` bytes (at least 0x150) with the title (cut to
// 16 bytes, zero-padded), the version byte, a ROM-size code matching `size`
// and both checksums set; with the boot logo and a small idle program at the
// entry point, so that emulators start it.
Bytes blankImage(int64_t size, const QByteArray& title, uint8_t version);

// Writes the title field: the title's bytes, then zeros up to 0x146.
void setTitle(Bytes& rom, const QByteArray& title);

// True when 0x104..0x133 hold the boot logo.
bool logoValid(const Bytes& rom);
// The checksum the boot code checks: x = x - byte - 1 over 0x134..0x14C.
uint8_t headerChecksum(const Bytes& rom);
// Sum of every byte except the two global checksum bytes, modulo 0x10000.
uint16_t globalChecksum(const Bytes& rom);
// Recomputes 0x14D and 0x14E..0x14F; the header checksum first, since the
// global sum covers it.
void fixChecksums(Bytes& rom);
// True when both stored checksums match the image.
bool checksumsValid(const Bytes& rom);

} // namespace cartridge
