#pragma once
// Editing the working sprite list (Document::sprites): building it for a
// level, storing it back, the type picker and the rules a sprite record must
// keep. Changes go through the document's writers and its undo stack; the
// drawing is left to whoever listens.
#include "core/mouse_phase.h"

#include <QObject>
#include <QPointF>

class Document;
class Prompts;
struct Sprite_Entry;

class SpriteEditor : public QObject {
    Q_OBJECT
public:
    // prompts: where the owner keeps the prompts in use (it may swap them).
    SpriteEditor(Document& document, Prompts* const& prompts, QObject* parent = nullptr);

    // The working list of `level` built from its Sprite_Data (read from the
    // ROM the first time), the picker set to type 1; a list already loaded
    // is kept. Either way the list is then to be drawn.
    void loadLevelSprites(int level);
    void storeSprites();
    void sortSprites();
    // The picker's frame over the selected type's cell.
    void showSelectedType();
    // The sprite tool picked a sprite of `type`: the picker shows it.
    void selectType(int type);
    // Mouse on the type picker (sprites3, pixels). A press chooses the type
    // under it and gives it to the picked entry as one undo step.
    void pickerMouse(MousePhase phase, Qt::MouseButtons buttons, QPointF pos);
    // Entry `entry` takes the type of cell (row, column), without an undo step.
    void setSpriteType(int entry, int row, int column);
    // True, with a message, when the entry's record would begin with 0xFF
    // (types 120-127 at H 480 and beyond) and so read as the end of its list.
    bool refuseListEnd(const Sprite_Entry& e);

signals:
    // The list of `level` is being built: its sprite pictures are wanted.
    void picturesNeeded(int level);
    // The working list of `level` is ready to be drawn.
    void listLoaded(int level);
    // The picker's frame moved; no sprite changed.
    void typeFrameMoved();
    // A picker press with a sprite picked: the level is to be drawn again.
    void typeApplied(int level);

private:
    void retype(int entry, int row, int column);

    Document& doc_;
    Prompts* const& prompts_;
};
