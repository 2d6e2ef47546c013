#include "rom/sprite_table.h"

#include "core/rom_read.h"

// How the game walks the table. A list is one or more 3-byte records ended by
// 0xFF. The lookup steps over the three bytes after an end byte without
// testing them, then tests every record start for the end byte. So every list
// holds at least one record, a list's first record may begin with 0xFF (type
// 120 or above at H 480 or above) and no later record may, and 0xFF in the
// second or third byte of a record is data.
//
// The walk to level k (k >= 1) starts at the table's first byte and tests it
// too: a level 0 list beginning with 0xFF is read as that record by level 0's
// reader, while the walk takes the byte for level 0's end. The builder reads
// back every table before writing it, so it never writes one like that.

namespace {

[[noreturn]] void noEnd(const Bytes& rom, int64_t start, int level) {
    throw RunError(QString("Sprite table: the list of level %1 (from %2) has no end byte before "
                           "the end of the ROM (%3 bytes)")
                       .arg(level)
                       .arg(hexOffset(start))
                       .arg(rom.size()),
                   ErrNum::OutOfRange);
}

// Offset of the end byte of the list starting at start: the first 0xFF at a
// record start after the first record.
int64_t listEnd(const Bytes& rom, int64_t start, int level) {
    const int64_t size = int64_t(rom.size());
    if (start < 0 || start >= size) noEnd(rom, start, level);
    for (int64_t p = start + 3; p < size; p += 3)
        if (rom[size_t(p)] == 0xFF) return p;
    noEnd(rom, start, level);
}

} // namespace

int64_t Find_Sprite_List(const Bytes& rom, int level) {
    if (level < 0) throwOutOfRange(QString("sprite list of level %1").arg(level));
    int64_t p = Sprite_Table;
    if (level > 0) {
        // The table's first byte is tested like any record start after it.
        if (p < int64_t(rom.size()) && rom[size_t(p)] == 0xFF)
            p += 1;
        else
            p = listEnd(rom, p, 0) + 1;
        for (int k = 1; k < level; ++k)
            p = listEnd(rom, p, k) + 1;
    }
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
    int64_t next = end + 1;
    if (level == 0 && start == Sprite_Table && rom[size_t(start)] == 0xFF) next = start + 1;
    return {Bytes(rom.begin() + start, rom.begin() + end), next};
}

QString spriteListProblem(const Bytes& records, const QString& levelName) {
    if (records.size() >= 3) return {};
    return QString("%1 has no sprites; a level keeps at least one, since the game reads an empty "
                   "list as the next level's sprites")
        .arg(levelName);
}
