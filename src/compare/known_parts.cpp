#include "compare/known_parts.h"

#include "core/config.h"
#include "core/run_error.h"
#include "rom/game.h"
#include "rom/map_storage.h"
#include "rom/rom_layout.h"
#include "rom/shared_blocks.h"
#include "rom/sprite_table.h"
#include "tilemap/tilemap_catalogue.h"
#include "tilemap/tilemap_layout.h"

#include <QSize>
#include <algorithm>

using namespace PatchPlaces;

namespace {

// The sprite table as stored: every list with its end byte, then the 0xFF
// padding a build leaves in the room it did not use.
int64_t spriteTableEnd(const Game& game) {
    const Bytes& rom = game.Rom_Image;
    const int last = tableLevelCount(game) - 1;
    int64_t end = Sprite_Table;
    try {
        if (last >= 0)
            end = Find_Sprite_List(rom, last) + int64_t(Read_Sprite_List(rom, last).size()) + 1;
    } catch (const RunError&) {
        return Sprite_Table;
    }
    const int64_t bankEnd =
        std::min<int64_t>((Sprite_Table / Bank_Size + 1) * Bank_Size, int64_t(rom.size()));
    while (end < bankEnd && rom[size_t(end)] == 0xFF)
        ++end;
    return end;
}

} // namespace

KnownParts::KnownParts(const Game& game, Config& config) {
    addParts(game, config);
}

void KnownParts::addParts(const Game& game, Config& config) {
    // Maps are packed from the bank's first map to wherever the last one ends;
    // only maps and the screen tables live in a map bank.
    for (const Bank_Record& rec : game.Bank_Usage) {
        if (rec.Level_List.isEmpty()) continue;
        const int64_t bankStart = int64_t(rec.Bank) * Bank_Size;
        add(Map_Address(game, rec.Bank, 0), bankStart + Bank_Size);
        if (game.isTumbo()) // border tables, then warp tables, 48 bytes per map
            add(bankStart + BorderTables,
                bankStart + BorderTables + 2 * BorderTableSize * (int64_t(rec.Max_Sub) + 1));
    }
    const int count = tableLevelCount(game);
    for (int n = 0; n < count; ++n) {
        const int64_t at = blockDataOffset(game, n);
        add(at, at + BlockDataBytes);
    }
    if (game.hasHeaders()) add(Sprite_Table, spriteTableEnd(game));
    if (game.isTumbo()) add(CreditsBlock, CreditsBlock + CreditsBlockSize);
    config.setGameName(game.Game_Name);
    const int maps = tileMapCount(config);
    for (int n = 1; n <= maps; ++n) {
        const TileMapPlace p = tileMapPlace(config, game.Rom_Version, n);
        if (p.map < 0) continue;
        const QSize grid = tileMapGrid(p.mode);
        for (int y = 0; y < grid.height(); ++y)
            for (int x = 0; x < grid.width(); ++x) {
                const int64_t at = tileMapCellOffset(p.mode, p.map, x, y);
                add(at, at + 1);
            }
    }
    ranges_.merge();
}
