#pragma once
// Byte strings of the data model: raw bytes 0x00..0xFF, never signed chars.
#include <QByteArray>
#include <cstdint>
#include <vector>

using Bytes = std::vector<uint8_t>;

inline Bytes toBytes(const QByteArray& a) {
    return Bytes(reinterpret_cast<const uint8_t*>(a.constData()),
                 reinterpret_cast<const uint8_t*>(a.constData()) + a.size());
}

inline QByteArray toQByteArray(const Bytes& b) {
    return QByteArray(reinterpret_cast<const char*>(b.data()), qsizetype(b.size()));
}
