#pragma once
// IPS patches: "PATCH", records of a 3-byte big-endian offset and a 2-byte
// size followed by the bytes (or, with size 0, a 2-byte run length and one
// value), then "EOF" and, when the target is shorter than the source, its
// 3-byte length.
#include "core/bytes.h"

// The patch that turns source into target. Throws RunError when the target is
// too long for 3-byte offsets (16 MiB).
Bytes makeIpsPatch(const Bytes& source, const Bytes& target);

// Applies an IPS patch to source. Throws RunError when the patch is not an IPS
// patch, ends in the middle of a record, or has anything but a 3-byte
// truncation size after "EOF".
Bytes applyIpsPatch(const Bytes& source, const Bytes& patch);

// True when the bytes begin like an IPS patch.
bool looksLikeIps(const Bytes& data);
