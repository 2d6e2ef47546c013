#include "objects/sprite_table.h"

#include "rom/rom_read.h"

// How the table is walked. A list is 3-byte records ended by 0xFF; a list whose
// first byte is 0xFF is empty. Inside a list only record starts are tested for
// the end byte, so 0xFF in the second or third byte of a record is data.
//
// The lists as the game ships them always hold a record, and the readers once
// stepped over a list's first record untested. Stepping one byte past each end
// byte and testing the next list's first byte reads that layout the same way,
// and also reads back the bare end byte that an emptied list is stored as.
// The price: a record whose first byte is 0xFF (type 120 or above at H 480 or
// above) reads as an end byte wherever it stands, first in its list or not.

namespace {

// Offset of the end byte of the list starting at start.
int64_t listEnd(const Bytes& rom, int64_t start, int level) {
    const int64_t size = int64_t(rom.size());
    for (int64_t p = start; p >= 0 && p < size; p += 3)
        if (rom[size_t(p)] == 0xFF) return p;
    throw RunError(QString("Sprite table: the list of level %1 (from %2) has no end byte before "
                           "the end of the ROM (%3 bytes)")
                       .arg(level)
                       .arg(hexOffset(start))
                       .arg(rom.size()),
                   ErrNum::OutOfRange);
}

} // namespace

int64_t Find_Sprite_List(const Bytes& rom, int level) {
    if (level < 0) throwOutOfRange(QString("sprite list of level %1").arg(level));
    int64_t p = Sprite_Table;
    for (int k = 0; k < level; ++k)
        p = listEnd(rom, p, k) + 1;
    if (p >= int64_t(rom.size()))
        throw RunError(QString("Sprite table: the list of level %1 would start at %2, past the end "
                               "of the ROM (%3 bytes)")
                           .arg(level)
                           .arg(hexOffset(p))
                           .arg(rom.size()),
                       ErrNum::OutOfRange);
    return p;
}

Bytes Read_Sprite_List(const Bytes& rom, int level) {
    const int64_t start = Find_Sprite_List(rom, level);
    return readSpriteListAt(rom, start, level).records;
}

SpriteListSpan readSpriteListAt(const Bytes& rom, int64_t start, int level) {
    const int64_t end = listEnd(rom, start, level);
    return {Bytes(rom.begin() + start, rom.begin() + end), end + 1};
}
