/*
 * Follows one path's two-byte pointer, low byte first, and copies out its step bytes, checking
 * positions against the ROM's size before reading them. The address is filled in only after the
 * checks have passed, so a result with an error still has address 0. Callers therefore test the
 * error first to tell a broken path from an absent one.
 */
#include "tilemap/overworld_paths.h"

#include "core/rom_read.h"

PathSegment readPathSegment(const Bytes& rom, int node, int direction) {
    using namespace OverworldPaths;
    PathSegment s;
    const auto where = QString("path %1/%2").arg(node).arg(direction);
    const int64_t entry = Direction_Table + 8 * int64_t(node) + 2 * direction;
    if (!inRom(rom, entry, 2)) {
        s.error =
            where + ": its table entry at " + hexOffset(entry) + " lies past the end of the ROM";
        return s;
    }
    const uint8_t lo = rom[size_t(entry)], hi = rom[size_t(entry + 1)];
    if (lo == 0xFF && hi == 0xFF) return s;
    const int64_t start = Data_Base + lo + 256 * hi;
    if (!inRom(rom, start)) {
        s.error = where + ": its data at " + hexOffset(start) + " lies past the end of the ROM";
        return s;
    }
    int64_t p = start;
    while (p < int64_t(rom.size()) && rom[size_t(p)] != 0x00)
        ++p;
    // The end mark and the node number after it must both lie inside the ROM.
    if (p + 1 >= int64_t(rom.size())) {
        s.error = where + ": the data from " + hexOffset(start) +
                  " has no end mark and end node before the end of the ROM";
        return s;
    }
    const int end = rom[size_t(p + 1)];
    if (end > Max_Node) {
        s.error = where + QString(": it leads to node %1, past the last node").arg(end);
        return s;
    }
    s.address = start;
    s.steps.assign(rom.begin() + start, rom.begin() + p);
    s.end = end;
    return s;
}
