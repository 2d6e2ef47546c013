#pragma once
// BPS patches: "BPS1", the source, target and metadata sizes as varints, the
// actions SourceRead, TargetRead, SourceCopy and TargetCopy, and the CRC32 of
// source, target and patch. An applier refuses a source whose CRC differs.
#include "core/bytes.h"

#include <cstdint>

Bytes makeBpsPatch(const Bytes& source, const Bytes& target);

// Throws RunError when the patch is damaged or was made for another source.
Bytes applyBpsPatch(const Bytes& source, const Bytes& patch);

bool looksLikeBps(const Bytes& data);

uint32_t crc32Of(const Bytes& data, size_t length);
inline uint32_t crc32Of(const Bytes& data) { return crc32Of(data, data.size()); }
