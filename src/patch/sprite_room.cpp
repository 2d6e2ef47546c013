/*
 * Works out how many bytes the sprite table has room for and how many the next build would put
 * into it. measureSpriteRoom takes the total from the config or from loadedSpriteTableLength, then
 * adds up storedSpriteListBytes and one end byte per level. A failed read ends in room.error with
 * valid still false, so the figures count only when valid is set.
 */
#include "patch/sprite_room.h"

#include "core/config.h"
#include "core/number_text.h"
#include "core/run_error.h"
#include "doc/document.h"
#include "patch/patch_state.h"
#include "rom/rom_layout.h"
#include "rom/sprite_record.h"
#include "rom/sprite_table.h"

#include <algorithm>

int64_t loadedSpriteTableLength(const Game& game, PatchState& state) {
    if (!game.hasHeaders()) return -1;
    // A failed measurement is not kept, so the next call tries again.
    if (state.spriteTableMeasuredFor == game.romPath && state.spriteTableLength >= 0)
        return state.spriteTableLength;
    const int last = tableLevelCount(game) - 1;
    int64_t length = 0;
    try {
        if (last >= 0) {
            const int64_t a = Find_Sprite_List(game.Rom_Image, last);
            // End of the last level's list, relative to the table: a list 900 bytes in with 30
            // bytes of records gives 900 + 30 + 1 = 931.
            length = a + int64_t(Read_Sprite_List(game.Rom_Image, last).size()) + 1 - Sprite_Table;
        }
        const Bytes& rom = game.Rom_Image;
        const int64_t bankEnd =
            std::min<int64_t>((Sprite_Table / Bank_Size + 1) * Bank_Size, int64_t(rom.size()));
        while (Sprite_Table + length < bankEnd && rom[size_t(Sprite_Table + length)] == 0xFF)
            ++length;
    } catch (const RunError&) {
        return -1;
    }
    state.spriteTableMeasuredFor = game.romPath;
    state.spriteTableLength = length;
    return length;
}

// The working list for the current level, a list not read yet from the ROM,
// else what the level holds.
int64_t storedSpriteListBytes(const Document& doc, int n) {
    const Game& game = doc.game;
    const Level_Info& l = game.Levels[size_t(n)];
    const SpriteState& s = doc.sprites;
    if (n == game.CL && s.sprites_Loaded) {
        std::vector<Sprite_Entry> list = s.Sprite_List;
        return int64_t(storeSpriteList(l.Sprite_Data, list).size());
    }
    // An empty Sprite_Data means "not read yet" unless storedEmpty lists the level; only then does
    // it count as 0 bytes.
    if (l.Sprite_Data.empty() && s.storedEmpty.count(n) == 0)
        return int64_t(Read_Sprite_List(game.Rom_Image, n).size());
    // Only whole 3-byte records count: 32 bytes give 30.
    return int64_t(l.Sprite_Data.size() - l.Sprite_Data.size() % 3);
}

SpriteRoom measureSpriteRoom(const Document& doc, Config& config, PatchState& state) {
    SpriteRoom room;
    const Game& game = doc.game;
    if (!game.loaded() || !game.hasHeaders()) {
        room.error = "This game has no sprite table.";
        return room;
    }
    const QString max = config.getText("Max", "Sprites");
    // The image is measured only when the key is absent.
    room.total = max.isEmpty() ? loadedSpriteTableLength(game, state) : int64_t(readNumber(max));
    if (room.total < 0) {
        room.error = "The sprite table as loaded could not be measured; key Sprites of section "
                     "[Max] gives its size.";
        return room;
    }
    try {
        const int count = std::min<int>(tableLevelCount(game), int(game.Levels.size()));
        for (int n = 0; n < count; ++n) {
            const int64_t bytes = storedSpriteListBytes(doc, n) + 1; // and the end byte
            room.used += bytes;
            if (n == game.CL) room.level = bytes;
        }
    } catch (const RunError& e) {
        room.error = e.desc();
        return room;
    }
    room.valid = true;
    return room;
}
