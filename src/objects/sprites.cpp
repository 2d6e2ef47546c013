// The working sprite list: reading it from Sprite_Data, the sprite pictures,
// drawing into layer 2, storing it back, and the type picker.
#include "core/editor.h"
#include "core/number_text.h"
#include "core/run_error.h"
#include "gfx/placeholders.h"
#include "gfx/raster.h"
#include "rom/sprite_table.h"

#include <cmath>

namespace {

constexpr int Cell = 32;

} // namespace

void Editor::Load_Level_Sprites(int level) {
    if (!sprites.sprites_Loaded) {
        if (!game.validLevel(level)) return;
        Level_Info& info = game.Levels[size_t(level)];
        bool readable = true;
        if (info.Sprite_Data.empty() && !sprites.storedEmpty.count(level)) {
            try {
                info.Sprite_Data = Read_Sprite_List(game.Rom_Image, level);
            } catch (const RunError& e) {
                readable = false;
                log.Status(e.desc() + "; the sprites of this level are not shown", 4);
            }
        }
        Load_Sprite_Images(level);
        sprites.Selected_Sprite_Type = 1;
        Show_Selected_Sprite_Type();
        auto field = [&](int f) { return game.headerFieldOr0(level, f); };
        Sprite_Entry start;
        start.X = int16_t(field(3) + 256 * field(4));
        start.Y = int16_t(field(1) + 256 * field(2));
        sprites.Sprite_List.assign(1, start);
        const Bytes& data = info.Sprite_Data;
        for (size_t k = 0; k + 3 <= data.size(); k += 3)
            sprites.Sprite_List.push_back(decodeSprite(data[k], data[k + 1], data[k + 2]));
        // An unreadable list is shown empty but never stored over the ROM's.
        sprites.sprites_Loaded = readable;
        sprites.Selected_Sprite = -1; // a new list: no entry is picked
    }
    Draw_Sprites();
}

void Editor::Store_Sprites() {
    if (!sprites.sprites_Loaded) return;
    Level_Info* level = game.current();
    if (!level) return;
    log.Status("Saving: sprites", 2);
    const std::vector<Sprite_Entry> unsorted = sprites.Sprite_List;
    level->Sprite_Data = storeSpriteList(level->Sprite_Data, sprites.Sprite_List);
    // The sort moved entries: the picked index would now name another sprite.
    if (sprites.Sprite_List != unsorted) sprites.Selected_Sprite = -1;
    if (level->Sprite_Data.empty())
        sprites.storedEmpty.insert(game.CL);
    else
        sprites.storedEmpty.erase(game.CL);
}

void Editor::Sort_Sprites() {
    sortSpriteList(sprites.Sprite_List);
}

void Editor::Show_Selected_Sprite_Type() {
    const int t = sprites.Selected_Sprite_Type;
    sprites.typeFrame = QPoint(Cell * (t % 8), Cell * (t / 8));
}

void Editor::Sprite_Picker_Mouse(double x, double y) {
    const int column = int(std::floor(x / Cell)), row = int(std::floor(y / Cell));
    if (column < 0 || column > 7 || row < 0 || row > 15) return;
    sprites.Selected_Sprite_Type = int16_t(8 * row + column);
    Show_Selected_Sprite_Type();
    const int entry = sprites.Selected_Sprite;
    if (entry == -1) {
        emit spriteImagesChanged(); // the frame moved
        return;
    }
    if (entry >= 0 && size_t(entry) < sprites.Sprite_List.size()) {
        if (retypeSprite)
            retypeSprite(entry, row, column);
        else
            Set_Sprite_Type(entry, row, column);
    }
    Load_Level(game.CL, 0);
}

void Editor::Set_Sprite_Type(int entry, int row, int column) {
    if (entry < 0 || size_t(entry) >= sprites.Sprite_List.size()) return;
    Sprite_Entry& e = sprites.Sprite_List[size_t(entry)];
    e.Type_Row = uint8_t(row);
    e.Type_Column = uint8_t(column);
    emit spritesChanged();
}
