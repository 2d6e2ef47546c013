// The editor's old names for the object editors. Only forwarders live here.
#include "objects/border_editor.h"
#include "objects/sprite_editor.h"
#include "workspace/editor.h"

void Editor::Load_Level_Sprites(int level) {
    spriteEditor.loadLevelSprites(level);
}

void Editor::Store_Sprites() {
    spriteEditor.storeSprites();
}

void Editor::Sort_Sprites() {
    spriteEditor.sortSprites();
}

void Editor::Show_Selected_Sprite_Type() {
    spriteEditor.showSelectedType();
}

void Editor::Sprite_Picker_Mouse(double x, double y) {
    // Sends a left-button press only; no move or release follows from here.
    spriteEditor.pickerMouse(MousePhase::Press, Qt::LeftButton, QPointF(x, y));
}

void Editor::Set_Sprite_Type(int entry, int row, int column) {
    // All three are ints passed on unchecked, so a swapped order would still compile.
    spriteEditor.setSpriteType(entry, row, column);
}

void Editor::Toggle_Screen_Border(int px, int py) {
    // The coordinates go on unscaled; any conversion or range check is left to the border editor.
    borderEditor.toggleScreenBorder(px, py);
}
