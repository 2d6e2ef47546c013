/*
 * Builds a test image in rom_, starting from a blank cartridge, with the other writers going
 * through put and its range check. The checksums aren't kept up to date along the way: bytes()
 * computes them on a copy, and save() writes that copy.
 */
#include "support/rom_builder.h"

#include "core/atomic_file.h"
#include "demo/cartridge.h"

#include <algorithm>

RomBuilder::RomBuilder(int64_t size, const QByteArray& title, uint8_t version)
    : rom_(cartridge::blankImage(size, title, version)) {}

RomBuilder& RomBuilder::header(int n, std::initializer_list<std::pair<int, int>> fields) {
    Bytes rec(20, 0);
    // Fields count from 1, so {12, 1} sets byte 11 of the record; numbers outside 1..20 are
    // skipped.
    for (const auto& [f, v] : fields)
        if (f >= 1 && f <= 20) rec[size_t(f - 1)] = uint8_t(v);
    return headerRecord(n, rec);
}

RomBuilder& RomBuilder::headerRecord(int n, const Bytes& record) {
    // A shorter record leaves the remaining bytes as they were. table_ is read now, so headerTable
    // has to be called first.
    return put(table_ + 20 * int64_t(n),
               Bytes(record.begin(), record.begin() + std::min<size_t>(20, record.size())));
}

RomBuilder& RomBuilder::put(int64_t offset, const Bytes& data) {
    for (size_t i = 0; i < data.size(); ++i) {
        const int64_t at = offset + int64_t(i);
        if (at >= 0 && at < int64_t(rom_.size())) rom_[size_t(at)] = data[i];
    }
    return *this;
}

RomBuilder& RomBuilder::fill(int64_t offset, int64_t length, uint8_t value) {
    // A negative length becomes 0; cast to size_t it would ask for a huge buffer.
    return put(offset, Bytes(size_t(std::max<int64_t>(length, 0)), value));
}

RomBuilder& RomBuilder::rawTitle(const QByteArray& bytes) {
    Bytes field(19, 0);
    for (int i = 0; i < std::min<int>(19, int(bytes.size())); ++i)
        field[size_t(i)] = uint8_t(bytes[i]);
    return put(cartridge::TitleOffset, field);
}

RomBuilder& RomBuilder::version(uint8_t v) {
    return put(cartridge::VersionOffset, {v});
}

Bytes RomBuilder::bytes() const {
    Bytes out = rom_;
    cartridge::fixChecksums(out);
    return out;
}

bool RomBuilder::save(const QString& path) const {
    return writeFileAtomically(path, toQByteArray(bytes()));
}

uint8_t romHeaderChecksum(const Bytes& rom) {
    return cartridge::headerChecksum(rom);
}
uint16_t romGlobalChecksum(const Bytes& rom) {
    return cartridge::globalChecksum(rom);
}
void fixRomChecksums(Bytes& rom) {
    cartridge::fixChecksums(rom);
}
