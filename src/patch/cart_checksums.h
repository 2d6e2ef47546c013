#pragma once
// The two checksums of the cartridge header. The boot ROM refuses to start a
// cartridge whose header checksum (0x14D) is wrong; the global checksum
// (0x14E-0x14F, big-endian) is only informative, but tools check it.
#include "core/bytes.h"

#include <cstdint>

constexpr int64_t HeaderChecksumAt = 0x14D;
constexpr int64_t GlobalChecksumAt = 0x14E;

// Over 0x134-0x14C: x = x - byte - 1. Throws RunError on an image too short for a header.
uint8_t headerChecksum(const Bytes& rom);
// Sum of every byte except the two checksum bytes themselves, modulo 0x10000.
uint16_t globalChecksum(const Bytes& rom);
// Writes both into the image (the header one first, since the global sum covers it).
void fixChecksums(Bytes& rom);
