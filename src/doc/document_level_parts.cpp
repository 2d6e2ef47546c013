// The document's writers of whole level parts for imports and reverts, which
// reload or draw the level themselves when done.
#include "doc/document.h"
#include "rom/shared_blocks.h"

#include <utility>

namespace {
Bytes Level_Info::*fieldOf(Document::LevelPart part) {
    switch (part) {
    case Document::LevelPart::Map:
        return &Level_Info::Map_Data;
    case Document::LevelPart::Sprites:
        return &Level_Info::Sprite_Data;
    case Document::LevelPart::Blocks:
        return &Level_Info::Block_Data;
    case Document::LevelPart::Borders:
        return &Level_Info::Border_Data;
    }
    return &Level_Info::Map_Data;
}
} // namespace

// The bytes are swapped first, then the sprite flags, then the sharing levels, and signals go out
// last, so a receiver sees every copy already in place.
std::vector<int> Document::storeLevelPart(int level, LevelPart part, Bytes data) {
    Level_Info* lv = levelAt(level);
    if (!lv) return {};
    Bytes& bytes = lv->*fieldOf(part);
    // Compared before the move, which empties or scrambles data.
    bool changed = bytes != data;
    bytes = std::move(data);
    if (part == LevelPart::Sprites) {
        // With the flag down, storeSprites returns early and the outdated working list cannot
        // overwrite these bytes.
        if (level == game.CL) sprites.sprites_Loaded = false;
        // insert().second is true only if the level was not yet marked, so going from "not read"
        // to "no sprites" counts as a change although both are zero bytes long.
        if (bytes.empty())
            changed = sprites.storedEmpty.insert(level).second || changed;
        else
            sprites.forgetStoredEmpty(level);
    }
    std::vector<int> shared;
    if (part == LevelPart::Blocks) shared = shareBlockBytes(game, level);
    if (changed) emit levelPartStored(level, part);
    for (int n : shared)
        emit levelPartStored(n, LevelPart::Blocks);
    return shared;
}

void Document::forgetSpriteData(int level) {
    Level_Info* lv = levelAt(level);
    if (!lv) return;
    // Worked out before both are cleared; a level marked as stored empty has no bytes but still
    // changes, back to "not read".
    const bool changed = !lv->Sprite_Data.empty() || sprites.storedEmpty.count(level) > 0;
    lv->Sprite_Data.clear();
    if (level == game.CL) sprites.sprites_Loaded = false;
    sprites.forgetStoredEmpty(level);
    if (changed) emit levelPartStored(level, LevelPart::Sprites);
}
