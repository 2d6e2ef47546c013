/*
 * Connects the sprite type picker with the document's sprite state and the undo history. A level's
 * sprites are loaded on first demand, guarded by sprites_Loaded. A press on the picker chooses a
 * type and, if a sprite is selected, gives it that type as an undo step. A change that would make
 * the sprite's record look like the end of the list is refused beforehand.
 */
#include "objects/sprite_editor.h"

#include "core/prompts.h"
#include "doc/document.h"
#include "doc/sprite_block_commands.h"
#include "rom/sprite_record.h"

#include <cmath>

namespace {
constexpr int Cell = 32; // one type's cell on the picker
} // namespace

SpriteEditor::SpriteEditor(Document& document, Prompts* const& prompts, QObject* parent)
    : QObject(parent), doc_(document), prompts_(prompts) {}

void SpriteEditor::loadLevelSprites(int level) {
    SpriteState& s = doc_.sprites;
    // An already loaded list is kept, with its unstored changes, and just announced again.
    if (!s.sprites_Loaded) {
        if (!doc_.game.validLevel(level)) return;
        const bool readable = doc_.loadSpriteData(level);
        emit picturesNeeded(level);
        s.Selected_Sprite_Type = 1;
        showSelectedType();
        doc_.loadSpriteList(level, readable);
    }
    emit listLoaded(level);
}

void SpriteEditor::storeSprites() {
    doc_.storeSprites();
}

void SpriteEditor::sortSprites() {
    doc_.sortSprites();
}

void SpriteEditor::showSelectedType() {
    const int t = doc_.sprites.Selected_Sprite_Type;
    // The picker has 8 types a row: type 19 has its frame at (96, 64).
    doc_.sprites.typeFrame = QPoint(Cell * (t % 8), Cell * (t / 8));
}

void SpriteEditor::selectType(int type) {
    doc_.sprites.Selected_Sprite_Type = int16_t(type);
    showSelectedType();
    emit typeFrameMoved();
}

void SpriteEditor::pickerMouse(MousePhase phase, Qt::MouseButtons, QPointF pos) {
    if (phase != MousePhase::Press) return;
    // floor, not a plain cast: a position of -5 gives column -1 and is rejected, where truncation
    // would give 0.
    const int column = int(std::floor(pos.x() / Cell)), row = int(std::floor(pos.y() / Cell));
    if (column < 0 || column > 7 || row < 0 || row > 15) return;
    SpriteState& s = doc_.sprites;
    s.Selected_Sprite_Type = int16_t(8 * row + column);
    showSelectedType();
    const int entry = s.Selected_Sprite;
    // With no sprite selected the press just moves the frame.
    if (entry == -1) {
        emit typeFrameMoved();
        return;
    }
    if (entry >= 0 && size_t(entry) < s.Sprite_List.size()) retype(entry, row, column);
    emit typeApplied(doc_.game.CL);
}

void SpriteEditor::retype(int entry, int row, int column) {
    const int level = doc_.game.CL;
    const auto& list = doc_.sprites.Sprite_List;
    if (entry >= 1 && size_t(entry) < list.size()) {
        // The test runs on a copy, so a refusal leaves the list and the undo history unchanged.
        Sprite_Entry retyped = list[size_t(entry)];
        retyped.Type_Row = uint8_t(row);
        retyped.Type_Column = uint8_t(column);
        if (refuseListEnd(retyped)) return;
    }
    // The snapshot must precede the change, as it is the state that undo returns to.
    SpriteSnapshot before = SpriteSnapshot::take(doc_, level);
    setSpriteType(entry, row, column);
    pushSpriteStep(doc_, level, std::move(before), QStringLiteral("Sprite Type"));
}

void SpriteEditor::setSpriteType(int entry, int row, int column) {
    doc_.setSpriteType(entry, row, column);
}

bool SpriteEditor::refuseListEnd(const Sprite_Entry& e) {
    // A record whose first byte is 0xFF would cut off the sprites after it when the list is read.
    // X is one more than the H shown in the message.
    if (e.X > 512 || encodeSprite(e)[0] != 0xFF) return false;
    const QString text =
        QStringLiteral("A sprite of type %1 cannot stand at H %2: its record would read as the "
                       "end of the level's sprite list. Types 120-127 stay left of H 480.")
            .arg(e.type())
            .arg(e.X - 1);
    doc_.log.Status(QStringLiteral("Sprites: ") + text, 3);
    prompts_->tell(QStringLiteral("Sprite Tool"), text);
    return true;
}
