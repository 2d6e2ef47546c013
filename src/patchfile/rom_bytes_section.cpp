/*
 * Converts between a map of ROM offsets to bytes and a flat list of runs, each a 6-byte header
 * followed by its data. Encoding relies on the map being sorted by offset to join neighbours;
 * decoding checks each run before it copies its bytes.
 */
#include "patchfile/rom_bytes_section.h"

namespace {

constexpr int RunHeader = 6;
constexpr int64_t MaxRun = 0xFFFF;

void putLe(QByteArray& out, uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.append(char((v >> (8 * i)) & 0xFF));
}

uint64_t getLe(const QByteArray& in, qsizetype at, int bytes) {
    uint64_t v = 0;
    // The cast to uint8_t keeps bytes from 0x80 up from being sign-extended over the higher bytes.
    for (int i = 0; i < bytes; ++i)
        v |= uint64_t(uint8_t(in[at + i])) << (8 * i);
    return v;
}

} // namespace

QByteArray encodeRomBytes(const RomBytes& bytes) {
    QByteArray out;
    auto it = bytes.begin();
    while (it != bytes.end()) {
        const int64_t start = it->first;
        QByteArray run;
        // A run ends at a gap or at 0xFFFF bytes, the most its 2-byte length can hold. Offsets 10,
        // 11 and 13 give a run of two bytes at 10 and one of a single byte at 13, 15 bytes in all.
        while (it != bytes.end() && it->first == start + run.size() && run.size() < MaxRun)
            run.append(char((it++)->second));
        putLe(out, uint64_t(start), 4);
        putLe(out, uint64_t(run.size()), 2);
        out += run;
    }
    return out;
}

// Runs are copied as they are read, so after a failure out still holds those before the bad one.
// Where runs overlap, the later byte wins.
bool decodeRomBytes(const QByteArray& data, int64_t romSize, RomBytes& out, QString* error) {
    const auto fail = [&](const QString& why) {
        if (error) *error = why;
        return false;
    };
    qsizetype at = 0;
    while (at < data.size()) {
        if (data.size() - at < RunHeader)
            return fail(QString("a run at byte %1 is cut short").arg(at));
        const int64_t offset = int64_t(getLe(data, at, 4));
        const int64_t length = int64_t(getLe(data, at + 4, 2));
        at += RunHeader;
        if (length > data.size() - at)
            return fail(QString("the run at 0x%1 holds %2 bytes, the section only %3 more")
                            .arg(offset, 0, 16)
                            .arg(length)
                            .arg(data.size() - at));
        if (offset + length > romSize)
            return fail(QString("the run at 0x%1 (%2 bytes) lies past the end of the ROM (%3 "
                                "bytes)")
                            .arg(offset, 0, 16)
                            .arg(length)
                            .arg(romSize));
        for (int64_t i = 0; i < length; ++i)
            out[offset + i] = uint8_t(data[at + i]);
        at += length;
    }
    return true;
}
