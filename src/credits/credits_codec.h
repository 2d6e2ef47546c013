#pragma once
// The credits block in the ROM: where it lies, reading it, and packing rows
// into it. The forms of the rows themselves are codec/credits_codec.h.
#include "codec/credits_codec.h"
#include "core/bytes.h"
#include "rom/rom_layout.h"

#include <cstdint>

namespace Credits {
// The place the patch builder writes is the place the editor reads.
constexpr int64_t Block_Offset = PatchPlaces::CreditsBlock; // file offset of the stored block
constexpr int Block_Size = PatchPlaces::CreditsBlockSize;   // Credits_Block_Size
constexpr int64_t Tile_Base = 0x68356; // Credits_Tile_Base: tile 0 of the credits font
} // namespace Credits

// The stored block read from the ROM; throws RunError when it lies past the end.
Bytes readCreditsBlock(const Bytes& rom);

// The stored block of exactly Block_Size bytes for these rows (packCreditsToSize).
bool packCreditsBlock(const Bytes& rows, Bytes& block, QString* error = nullptr,
                      const Bytes& stored = {});
