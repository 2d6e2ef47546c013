#pragma once
// Small hand-made ROM images for tests: a blank cartridge with a title and a
// version, header records, bytes at offsets, and checksums.
//
//     RomBuilder rom(0x8000, "TUMBO 2");
//     rom.header(0, {{11, 0}, {13, 2}, {14, 1}, {19, 0}});  // field -> value
//     rom.header(1, {{12, 1}});                              // end of table
//     rom.put(0x4500, {0x80, 0xFF});
//     Bytes image = rom.bytes();  // checksums fixed
#include "core/bytes.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <initializer_list>
#include <utility>

class RomBuilder {
public:
    // A zero-filled image of `size` bytes (0x150 at least) with the cartridge
    // title at 0x134 and the version byte at 0x14C.
    explicit RomBuilder(int64_t size = 0x80000, const QByteArray& title = "TUMBO 2",
                        uint8_t version = 0);

    // The level header table's place (file offset of record 0); 0x560B unless changed.
    RomBuilder& headerTable(int64_t offset) {
        table_ = offset;
        return *this;
    }
    // Writes the 20-byte record of level n: the given fields (1..20) set, the rest 0.
    RomBuilder& header(int n, std::initializer_list<std::pair<int, int>> fields);
    // Writes a whole 20-byte record as given.
    RomBuilder& headerRecord(int n, const Bytes& record);
    // Copies bytes to a file offset; bytes past the end of the image are dropped.
    RomBuilder& put(int64_t offset, const Bytes& data);
    RomBuilder& put(int64_t offset, std::initializer_list<uint8_t> data) {
        return put(offset, Bytes(data));
    }
    // Fills a range with one byte.
    RomBuilder& fill(int64_t offset, int64_t length, uint8_t value);
    // Replaces the whole 19-byte title field (0x134..0x146) with these bytes,
    // zero-padded; for titles without a terminating zero give 19 bytes.
    RomBuilder& rawTitle(const QByteArray& bytes);
    RomBuilder& version(uint8_t v);

    // The image with both checksums recomputed; rawBytes() leaves them alone.
    Bytes bytes() const;
    const Bytes& rawBytes() const { return rom_; }
    // Writes bytes() to a file; false when it cannot.
    bool save(const QString& path) const;

private:
    Bytes rom_;
    int64_t table_ = 0x560B;
};

// The checksums of any image (0x14D and 0x14E..0x14F).
uint8_t romHeaderChecksum(const Bytes& rom);
uint16_t romGlobalChecksum(const Bytes& rom);
void fixRomChecksums(Bytes& rom);
