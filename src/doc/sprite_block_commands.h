#pragma once
// Undo commands for sprites and for tiles painted into blocks.
#include "doc/edit_commands.h"
#include "rom/sprite_record.h"

// The sprites of one level as the sprite tools, the picker and the Sprites
// revert leave them: the working list (when the level is current), whether it
// is the level's stored list, and the level's Sprite_Data.
struct SpriteSnapshot {
    std::vector<Sprite_Entry> list;
    int selected = -1;
    bool loaded = false;      // sprites_Loaded: the list belongs to the level
    Bytes data;               // the level's Sprite_Data
    bool storedEmpty = false; // an empty Sprite_Data means "no sprites"

    static SpriteSnapshot take(const Document& doc, int level);
};

// Pushes the change of a level's sprites since `before` as one step (none
// when nothing changed). Sprite edits of other parts (imports) use it too.
void pushSpriteStep(Document& doc, int level, SpriteSnapshot before, const QString& text);

class SpriteStateCommand : public EditCommand {
public:
    SpriteStateCommand(Document& doc, int level, SpriteSnapshot before, SpriteSnapshot after,
                       const QString& text);

protected:
    void apply(bool after) override;

private:
    int level_;
    SpriteSnapshot before_, after_;
};

// Tile codes painted into the blocks of one level's Block_Data, one command
// per drag over the block picker (merged while the button is held).
class BlockTilesCommand : public EditCommand {
public:
    struct Tile {
        uint16_t offset; // byte of Block_Data
        uint8_t before;
        uint8_t after;
    };
    static constexpr int Id = 0x626b;

    BlockTilesCommand(Document& doc, int level, Tile tile, int stroke);
    int id() const override { return Id; }
    bool mergeWith(const QUndoCommand* other) override;

protected:
    void apply(bool after) override;

private:
    int level_;
    int stroke_;
    std::vector<Tile> tiles_; // sorted by offset
};
