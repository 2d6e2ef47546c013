// The editor's sprite and border editors: made, tied to the drawing, and the
// editor's old names forwarding to them.
#include "edit/object_editors.h"

#include "core/editor.h"
#include "objects/border_editor.h"
#include "objects/sprite_editor.h"

SpriteEditor& newSpriteEditor(Document& document, Prompts* const& prompts, QObject* owner) {
    return *new SpriteEditor(document, prompts, owner);
}

BorderEditor& newBorderEditor(Document& document, QObject* owner) {
    return *new BorderEditor(document, owner);
}

void connectObjectEditors(Editor& ed) {
    SpriteEditor* sprites = &ed.spriteEditor;
    QObject::connect(sprites, &SpriteEditor::picturesNeeded, &ed,
                     [&ed](int level) { ed.Load_Sprite_Images(level); });
    QObject::connect(sprites, &SpriteEditor::listLoaded, &ed, [&ed] { ed.Draw_Sprites(); });
    QObject::connect(sprites, &SpriteEditor::typeFrameMoved, &ed, &Editor::spriteImagesChanged);
    QObject::connect(sprites, &SpriteEditor::typeApplied, &ed,
                     [&ed](int level) { ed.Load_Level(level, 0); });
    // A retype is drawn by the redraw that follows it; the pages show the list.
    QObject::connect(&ed.document, &Document::spriteTypeChanged, &ed,
                     [&ed] { emit ed.spritesChanged(); });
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
