#pragma once
// Bounds-checked reads from a ROM image. Every read names what it reads, so a
// wrong address in a config file gives a clear message instead of a crash.
#include "core/bytes.h"
#include "core/run_error.h"

#include <cstdint>

inline bool inRom(const Bytes& rom, int64_t offset, int64_t length = 1) {
    return offset >= 0 && length >= 0 && offset + length <= int64_t(rom.size());
}

inline QString hexOffset(int64_t offset) {
    return "0x" + QString::number(offset, 16).toUpper();
}

// Throws RunError when the byte lies outside the ROM.
inline uint8_t romByte(const Bytes& rom, int64_t offset, const char* what) {
    if (!inRom(rom, offset))
        throw RunError(QString("%1 at %2 lies past the end of the ROM (%3 bytes)")
                           .arg(what, hexOffset(offset))
                           .arg(rom.size()),
                       ErrNum::OutOfRange);
    return rom[size_t(offset)];
}

// Throws RunError when any of the bytes lies outside the ROM.
inline Bytes romSlice(const Bytes& rom, int64_t offset, int64_t length, const char* what) {
    if (!inRom(rom, offset, length))
        throw RunError(QString("%1 at %2 (%3 bytes) lies past the end of the ROM (%4 bytes)")
                           .arg(what, hexOffset(offset))
                           .arg(length)
                           .arg(rom.size()),
                       ErrNum::OutOfRange);
    return Bytes(rom.begin() + offset, rom.begin() + offset + length);
}
