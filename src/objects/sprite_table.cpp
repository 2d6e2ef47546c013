#include "objects/sprite_table.h"

#include "rom/rom_read.h"

// How the table is walked. A list is 3-byte records ended by 0xFF. Inside a
// list only record starts are tested for the end byte, so 0xFF in the second
// or third byte of a record is data, and a record whose first byte is 0xFF
// (type 120 or above at H 480 or above) cannot follow another record: it
// reads as the end of the list, as it does in the game.
//
// A list whose first byte is 0xFF is one of two things: the bare end byte of
// an empty list (what a level without sprites is stored as), or a list of one
// such record. It is that record when the byte three on is 0xFF (the record's
// own end byte) and neither other byte of the record is 0xFF; otherwise it is
// an empty list. A record the builder writes never has bit 7 of its third
// byte set, so the list after an empty one never looks like that record's end.
// Either way the next list starts right after this one's end byte, and the
// builder reads back every table it writes before writing it.

namespace {

bool loneFirstRecord(const Bytes& rom, int64_t start) {
    return inRom(rom, start, 4) && rom[size_t(start + 3)] == 0xFF &&
           rom[size_t(start + 1)] != 0xFF && rom[size_t(start + 2)] != 0xFF;
}

// Offset of the end byte of the list starting at start.
int64_t listEnd(const Bytes& rom, int64_t start, int level) {
    const int64_t size = int64_t(rom.size());
    if (start >= 0 && start < size && rom[size_t(start)] == 0xFF)
        return loneFirstRecord(rom, start) ? start + 3 : start;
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
