#pragma once
// The working sprite list of the current level and the sprite pictures.
#include "rom/sprite_record.h"

#include <QImage>
#include <QPoint>
#include <set>
#include <vector>

struct SpriteState {
    // Entry 0 is the level's start position in map pixels; entries 1.. are
    // the sprites, X = H + 1 in half blocks, Y = V.
    std::vector<Sprite_Entry> Sprite_List;
    bool sprites_Loaded = false;      // Sprite_List belongs to CL and may hold changes
    int16_t Selected_Sprite = 0;      // entry the sprite tool picked or placed last; -1 none
    int16_t Selected_Sprite_Type = 0; // 0..127, the type the sprite tool places
    QPoint typeFrame{0, 0};           // Shape5: top-left of the selected type's cell on sprites3

    QImage sprites1;                                 // the sprite sheet as read (RGB32 or palette)
    QImage sprites2{256, 512, QImage::Format_RGB32}; // the level's sprite pictures, 8 x 16 cells
    QImage sprites3{256, 512, QImage::Format_RGB32}; // the type picker (a copy of sprites2)

    // Levels whose list was stored empty: an empty Sprite_Data there means
    // "no sprites", not "not read yet". Whoever empties Sprite_Data so that it
    // is read from the ROM again (revert) or replaces it (import) clears the mark.
    std::set<int> storedEmpty;
    void forgetStoredEmpty(int level) { storedEmpty.erase(level); }
};
