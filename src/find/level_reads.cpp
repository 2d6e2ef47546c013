/*
 * Gives the search a level's map, blocks and sprites without changing the document. Each read
 * prefers what the document holds, so unsaved edits are seen, and otherwise takes the data from
 * the ROM image. The last function rewrites sprite types in a copy of the records, using the same
 * three-byte steps as the sprite read.
 */
#include "find/level_reads.h"

#include "core/rom_read.h"
#include "doc/document.h"
#include "rom/map_storage.h"
#include "rom/shared_blocks.h"
#include "rom/sprite_table.h"

Bytes levelMap(const Game& game, int level) {
    const Level_Info& info = game.Levels[size_t(level)];
    if (!info.Map_Data.empty()) return info.Map_Data;
    ParsedMap parsed = Parse_Map(game.Rom_Image, Map_Address(game, info.Map_Bank, info.Sub_Bank));
    parsed.data.resize(Map_Size, 0); // the last run may reach past the map
    return parsed.data;
}

Bytes levelBlocks(const Game& game, int level) {
    const Level_Info& info = game.Levels[size_t(level)];
    if (!info.Block_Data.empty()) return info.Block_Data;
    const int64_t offset = blockDataOffset(game, level);
    if (!inRom(game.Rom_Image, offset, BlockDataBytes))
        throw RunError(QString("the block data at %1 lies past the end of the ROM (%2 bytes)")
                           .arg(hexOffset(offset))
                           .arg(game.Rom_Image.size()),
                       ErrNum::OutOfRange);
    return sharedBlockBytes(game, offset);
}

std::vector<std::pair<int, Sprite_Entry>> levelSprites(const Document& doc, int level) {
    std::vector<std::pair<int, Sprite_Entry>> out;
    const Game& game = doc.game;
    if (level == game.CL && doc.sprites.sprites_Loaded) {
        const auto& list = doc.sprites.Sprite_List;
        // Entry 0 is not a sprite; numbering starts at 1. An X above 512 marks a deleted entry,
        // which keeps its place so that later numbers do not shift.
        for (size_t k = 1; k < list.size(); ++k)
            if (list[k].X <= 512) out.emplace_back(int(k), list[k]);
        return out;
    }
    const Bytes& stored = game.Levels[size_t(level)].Sprite_Data;
    // Empty stored data is ambiguous: storedEmpty tells a list that really is empty from one not
    // read yet.
    const bool read = !stored.empty() || doc.sprites.storedEmpty.count(level);
    const Bytes records = read ? stored : Read_Sprite_List(game.Rom_Image, level);
    // Bytes left over after the last full record are ignored. The record at byte 6 is sprite 3.
    for (size_t k = 0; k + 3 <= records.size(); k += 3)
        out.emplace_back(int(k / 3 + 1), decodeSprite(records[k], records[k + 1], records[k + 2]));
    return out;
}

Bytes retypedRecords(const Bytes& records, int from, int to, int* changed) {
    Bytes out = records;
    for (size_t k = 0; k + 3 <= out.size(); k += 3) {
        if (decodeSprite(out[k], out[k + 1], out[k + 2]).type() != from) continue;
        // Type bits 6-3 in the high nibble of the first byte, 2-0 in bits 7-5 of the second.
        out[k] = uint8_t((out[k] & 0x0F) | ((to >> 3) << 4));
        // Type 45 is 5 * 8 + 5: the first byte's high nibble becomes 5 and this byte's top bits
        // 0xA0. The low bits of both bytes stay.
        out[k + 1] = uint8_t((out[k + 1] & 0x1F) | ((to & 7) << 5));
        // Adds to the caller's count without resetting it; the pointer may be null.
        if (changed) ++*changed;
    }
    return out;
}
