// The document's writers of the level objects: the working sprite list and
// the border tables.
#include "core/run_error.h"
#include "doc/document.h"
#include "rom/sprite_record.h"
#include "rom/sprite_table.h"

bool Document::loadSpriteData(int level) {
    Level_Info* info = levelAt(level);
    if (!info) return false;
    // A level stored empty must stop here too, or sprites that were all deleted would come back
    // from the ROM.
    if (!info->Sprite_Data.empty() || sprites.storedEmpty.count(level)) return true;
    try {
        info->Sprite_Data = Read_Sprite_List(game.Rom_Image, level);
    } catch (const RunError& e) {
        log.Status(e.desc() + "; the sprites of this level are not shown", 4);
        return false;
    }
    return true;
}

void Document::loadSpriteList(int level, bool storable) {
    const Level_Info* info = levelAt(level);
    if (!info) return;
    auto field = [&](int f) { return game.headerFieldOr0(level, f); };
    Sprite_Entry start;
    // Low byte first, and the cast makes the upper half negative: fields 255 and 255 give 65535,
    // which becomes -1.
    start.X = int16_t(field(3) + 256 * field(4));
    start.Y = int16_t(field(1) + 256 * field(2));
    // Entry 0 is the start position, so the sprites begin at index 1.
    sprites.Sprite_List.assign(1, start);
    const Bytes& data = info->Sprite_Data;
    // Three bytes make one sprite; a leftover byte or two at the end is ignored, so 7 bytes give
    // two sprites.
    for (size_t k = 0; k + 3 <= data.size(); k += 3)
        sprites.Sprite_List.push_back(decodeSprite(data[k], data[k + 1], data[k + 2]));
    sprites.sprites_Loaded = storable;
    sprites.Selected_Sprite = -1; // a new list: no entry is picked
}

void Document::storeSprites() {
    // The flag is down for an unreadable list or after an import replaced the bytes; storing then
    // would lose the level's own data.
    if (!sprites.sprites_Loaded) return;
    Level_Info* level = game.current();
    if (!level) return;
    log.Status("Saving: sprites", 2);
    // Kept to detect a reordering: if the list was in order already, the selection survives.
    const std::vector<Sprite_Entry> unsorted = sprites.Sprite_List;
    level->Sprite_Data = storeSpriteList(level->Sprite_Data, sprites.Sprite_List);
    // The sort moved entries: the picked index would now name another sprite.
    if (sprites.Sprite_List != unsorted) sprites.Selected_Sprite = -1;
    // The mark keeps loadSpriteData from taking the empty result for a list not read yet.
    if (level->Sprite_Data.empty())
        sprites.storedEmpty.insert(game.CL);
    else
        sprites.storedEmpty.erase(game.CL);
}

void Document::sortSprites() {
    sortSpriteList(sprites.Sprite_List);
}

void Document::setSpriteType(int entry, int row, int column) {
    if (entry < 0 || size_t(entry) >= sprites.Sprite_List.size()) return;
    Sprite_Entry& e = sprites.Sprite_List[size_t(entry)];
    e.Type_Row = uint8_t(row);
    e.Type_Column = uint8_t(column);
    emit spriteTypeChanged(game.CL, entry);
}

void Document::setBorder(int level, int screen, uint8_t value) {
    Level_Info* lv = levelAt(level);
    if (!lv || screen < 0 || screen >= 48) return;
    // Only grows the table: 10 bytes gain 38 zeros, while one longer than 48 keeps its length.
    if (lv->Border_Data.size() < 48) lv->Border_Data.resize(48, 0);
    lv->Border_Data[size_t(screen)] = value;
    emit bordersChanged(level);
}
