#pragma once
// The cartridge header of a Game Boy ROM image: title, version and the two
// checksums. Shared by the demo generator and the hand-made test ROMs.
#include "core/bytes.h"

#include <QByteArray>
#include <cstdint>

namespace cartridge {

constexpr int64_t TitleOffset = 0x134;
constexpr int TitleLength = 16; // 0x134..0x143 in the header proper
constexpr int64_t CartTypeOffset = 0x147;
constexpr int64_t RomSizeOffset = 0x148;
constexpr int64_t VersionOffset = 0x14C;
constexpr int64_t HeaderChecksumOffset = 0x14D;
constexpr int64_t GlobalChecksumOffset = 0x14E; // big-endian, 2 bytes

// A zero-filled image of `size` bytes (at least 0x150) with the title (cut to
// 16 bytes, zero-padded), the version byte, a ROM-size code matching `size`
// and both checksums set.
Bytes blankImage(int64_t size, const QByteArray& title, uint8_t version);

// Writes the title field: the title's bytes, then zeros up to 0x146.
void setTitle(Bytes& rom, const QByteArray& title);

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
