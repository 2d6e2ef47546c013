// The editor's old names for the level editor and the object editors, and
// the ties between them and the editor's signals. Only forwarders live here.
#include "workspace/editor.h"
#include "objects/border_editor.h"
#include "objects/sprite_editor.h"

void Editor::initEditing() {
    // The level editor's signals under the editor's old names, one emission each.
    connect(&levelEditor, &LevelEditor::mapChanged, this, &Editor::mapChanged);
    connect(this, &Editor::romLoaded, &levelEditor, &LevelEditor::romOpened);
    connect(this, &Editor::romUnloaded, &levelEditor, &LevelEditor::romClosed);
    connect(&spriteEditor, &SpriteEditor::typeFrameMoved, this, &Editor::spriteImagesChanged);
    // A retype is drawn by the redraw that follows it; the pages show the list.
    connect(&document, &Document::spriteTypeChanged, this, [this] { emit spritesChanged(); });
}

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
    spriteEditor.pickerMouse(MousePhase::Press, Qt::LeftButton, QPointF(x, y));
}

void Editor::Set_Sprite_Type(int entry, int row, int column) {
    spriteEditor.setSpriteType(entry, row, column);
}

void Editor::Toggle_Screen_Border(int px, int py) {
    borderEditor.toggleScreenBorder(px, py);
}
