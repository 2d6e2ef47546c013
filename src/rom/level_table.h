#pragma once
// The level table's pure parts: game detection and the map-bank bookkeeping.
#include "rom/level_info.h"

#include <QString>
#include <optional>
#include <vector>

// The game key for a cartridge title ("Tumbo 2", "Vargo"); nullopt when the
// title is not one we support. Titles match whole, after lower-casing only.
std::optional<QString> detectGame(const QString& title);

// The cartridge title: the bytes from 0x134 up to the first zero byte among
// the 19 title bytes. Throws RunError when there is no zero byte or the ROM is
// too short to hold one.
QString readCartridgeTitle(const Bytes& rom);

// Records that level n's map is map number sub of bank. Throws RunError when
// bank or sub does not fit in a byte.
void Note_Bank_Use(std::vector<Bank_Record>& usage, int bank, int sub, int n);

// "0,1,5" as numbers.
std::vector<int> bankLevels(const Bank_Record& record);
