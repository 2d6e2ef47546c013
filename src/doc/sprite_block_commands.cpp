/*
 * Makes sprite edits and tiles painted into blocks undoable by storing the values from both sides
 * of a change. A caller takes a SpriteSnapshot, changes the sprites and hands it to
 * pushSpriteStep, which takes the second snapshot and pushes a command holding both. Block tiles
 * are kept as single byte changes instead, and the commands of one stroke merge into one.
 */
#include "doc/sprite_block_commands.h"

#include "doc/document.h"

SpriteSnapshot SpriteSnapshot::take(const Document& doc, int level) {
    SpriteSnapshot s;
    if (const Level_Info* lv = doc.levelAt(level)) s.data = lv->Sprite_Data;
    s.storedEmpty = doc.sprites.storedEmpty.count(level) > 0;
    // The working list belongs to the current level; for another level list stays empty and
    // selected -1, so both snapshots of a step need the same CL.
    if (level == doc.game.CL) {
        s.list = doc.sprites.Sprite_List;
        s.selected = doc.sprites.Selected_Sprite;
        s.loaded = doc.sprites.sprites_Loaded;
    }
    return s;
}

void pushSpriteStep(Document& doc, int level, SpriteSnapshot before, const QString& text) {
    SpriteSnapshot after = SpriteSnapshot::take(doc, level);
    if (after.list == before.list && after.data == before.data && after.loaded == before.loaded &&
        after.storedEmpty == before.storedEmpty)
        return; // a pick without a change is not a step
    doc.pushEdit(new SpriteStateCommand(doc, level, std::move(before), std::move(after), text));
}

SpriteStateCommand::SpriteStateCommand(Document& doc, int level, SpriteSnapshot before,
                                       SpriteSnapshot after, const QString& text)
    : EditCommand(doc, text), level_(level), before_(std::move(before)), after_(std::move(after)) {}

void SpriteStateCommand::apply(bool after) {
    doc_.setSprites(level_, after ? after_ : before_);
}

BlockTilesCommand::BlockTilesCommand(Document& doc, int level, Tile tile, int stroke)
    : EditCommand(doc, QStringLiteral("Paint Block")), level_(level),
      stroke_(stroke), tiles_{tile} {}

bool BlockTilesCommand::mergeWith(const QUndoCommand* other) {
    const auto* next = dynamic_cast<const BlockTilesCommand*>(other);
    // Stroke 0 does not merge, so such a paint stays a step of its own.
    if (!next || !stroke_ || next->stroke_ != stroke_ || next->level_ != level_) return false;
    tiles_ = mergeChanges(tiles_, next->tiles_);
    return true;
}

void BlockTilesCommand::apply(bool after) {
    doc_.setBlockTiles(level_, valuesOf(tiles_, after));
}
