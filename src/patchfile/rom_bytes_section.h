#pragma once
// The "TileMaps" section of a patch file: bytes painted straight into the ROM
// image (tile maps), as runs of (offset, length, bytes). Offsets are 4 bytes
// and lengths 2 bytes, little-endian; a run never crosses the image's end.
#include "core/bytes.h"
#include "doc/rom_writes.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <map>

QByteArray encodeRomBytes(const RomBytes& bytes);

// The runs of `data`, each checked against an image of romSize bytes. False,
// with the reason in *error, when a run is cut short or lies past the end.
bool decodeRomBytes(const QByteArray& data, int64_t romSize, RomBytes& out, QString* error);
