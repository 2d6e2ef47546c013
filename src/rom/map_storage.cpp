#include "rom/map_storage.h"

#include "core/rom_read.h"
#include "core/run_error.h"
#include "core/status_log.h"
#include "rom/game.h"

namespace {

Level_Info& levelAt(Game& game, int level) {
    if (level < 0 || level >= int(game.Levels.size()))
        throwOutOfRange(QString("level %1 is not in the level table (0 to %2)")
                            .arg(level)
                            .arg(int(game.Levels.size()) - 1));
    return game.Levels[size_t(level)];
}

// Map_Stored, Map_Compressed and Map_Backup from the ROM; the map's blocks.
Bytes readStored(Game& game, int64_t parse_from, Level_Info& info) {
    ParsedMap parsed = Parse_Map(game.Rom_Image, parse_from);
    info.Map_Stored.assign(game.Rom_Image.begin() + parse_from,
                           game.Rom_Image.begin() + parse_from + parsed.consumed);
    info.Map_Compressed = info.Map_Stored;
    // Blocks a last run expands past the map's end are not part of the map: an
    // edited map is stored as exactly its own blocks, so the next map of the
    // bank still starts where it did. The stored bytes keep the long run.
    parsed.data.resize(Map_Size);
    info.Map_Backup = parsed.data;
    return std::move(parsed.data);
}

} // namespace

void Read_Stored_Map(Game& game, int64_t parse_from, int level) {
    readStored(game, parse_from, levelAt(game, level));
}

void Parse_Map(Game& game, int64_t parse_from, int level) {
    Level_Info& info = levelAt(game, level);
    info.Map_Data = readStored(game, parse_from, info);
}

void Compress_map(Game& game, StatusLog& log, int level) {
    Level_Info& info = levelAt(game, level);
    // A map as loaded (or never decompressed) goes back exactly as it was stored,
    // even after an edit was compressed and then reverted.
    if (info.Map_Data.empty() || info.Map_Data == info.Map_Backup) {
        if (!info.Map_Stored.empty()) info.Map_Compressed = info.Map_Stored;
        return;
    }
    checkBlockNumbers(info.Map_Data, QString("Level %1").arg(level));
    info.Map_Compressed = Compress_map(info.Map_Data);
    log.Status("New Map Size: (compressed) " + QString::number(info.Map_Compressed.size()), 0);
}

int64_t Map_Address(const Game& game, int bank, int sub) {
    if (bank < 0) throw RunError(QString("Bank %1 holds no maps").arg(bank), ErrNum::InvalidCall);
    if (sub < 0)
        throw RunError(QString("Sub bank %1 is not a map index").arg(sub), ErrNum::InvalidCall);
    const int64_t start = int64_t(bank) * Bank_Size + (game.isTumbo() ? 0x500 : 0x40);
    if (sub == 0) return start;
    // Skip whole maps one by one, each by the blocks it expands to: a run
    // crossing a map's end counts wholly for that map, and its surplus is not
    // carried into the next one.
    const Bytes& rom = game.Rom_Image;
    const int64_t size = int64_t(rom.size());
    int64_t p = start;
    for (int skipped = 0; skipped < sub; ++skipped) {
        int64_t total = 0;
        while (total < Map_Size) {
            if (p < 0 || p >= size)
                throw RunError(QString("Maps of bank %1: looking for map %2, the walk reached %3 "
                                       "past the end of the ROM (%4 bytes)")
                                   .arg(bank)
                                   .arg(sub)
                                   .arg(hexOffset(p))
                                   .arg(rom.size()),
                               ErrNum::OutOfRange);
            const uint8_t b = rom[size_t(p)];
            if (b < 0x80) {
                ++p;
                ++total;
            } else {
                if (p + 1 >= size) throwRunWithoutCount(start, p);
                total += rom[size_t(p + 1)] + 1;
                p += 2;
            }
        }
    }
    return p;
}
