/*
 * Builds and replays the undo steps for sprite lists and painted block tiles. A sprite step holds
 * two whole snapshots, from before and after the edit, while a tile step holds byte offsets with
 * their old and new codes. Both keep a level index, look the level up again on each apply and do
 * nothing if it is not found. Both also treat the current level (CL) apart, because its state is
 * live in the editor and must be redrawn.
 */
#include "edit/object_commands.h"

#include "core/editor.h"
#include "rom/shared_blocks.h"

#include <algorithm>

void shareBlockEdit(Editor& editor, int level, int from, int count) {
    if (!editor.levelAt(level)) return;
    const std::vector<int> changed = shareBlockBytes(editor.game, level, from, count);
    const int cl = editor.game.CL;
    // Another level's edit can reach the one on screen: with CL 3, an edit of level 5 that returns
    // 3 among the changed levels redraws too.
    if (cl == level || std::find(changed.begin(), changed.end(), cl) != changed.end())
        editor.redrawBlockSet();
}

SpriteSnapshot SpriteSnapshot::take(const Editor& editor, int level) {
    SpriteSnapshot s;
    if (const Level_Info* lv = editor.levelAt(level)) s.data = lv->Sprite_Data;
    s.storedEmpty = editor.sprites.storedEmpty.count(level) > 0;
    // The live list, selection and loaded flag belong to the current level; a snapshot of another
    // level carries just its Sprite_Data and empty mark.
    if (level == editor.game.CL) {
        s.list = editor.sprites.Sprite_List;
        s.selected = editor.sprites.Selected_Sprite;
        s.loaded = editor.sprites.sprites_Loaded;
    }
    return s;
}

void pushSpriteStep(Editor& ed, int level, SpriteSnapshot before, const QString& text) {
    // The state after is read here, so the edit must be complete by this call, and the caller must
    // have taken before ahead of it. The selection is not compared.
    SpriteSnapshot after = SpriteSnapshot::take(ed, level);
    if (after.list == before.list && after.data == before.data && after.loaded == before.loaded &&
        after.storedEmpty == before.storedEmpty)
        return; // a pick without a change is not a step
    ed.pushEdit(new SpriteStateCommand(ed, level, std::move(before), std::move(after), text));
}

SpriteStateCommand::SpriteStateCommand(Editor& editor, int level, SpriteSnapshot before,
                                       SpriteSnapshot after, const QString& text)
    : EditCommand(editor, text), level_(level), before_(std::move(before)),
      after_(std::move(after)) {}

void SpriteStateCommand::apply(bool after) {
    const SpriteSnapshot& s = after ? after_ : before_;
    Level_Info* lv = editor_.levelAt(level_);
    if (!lv) return;
    SpriteState& sprites = editor_.sprites;
    auto markEmpty = [&](bool empty) {
        if (empty)
            sprites.storedEmpty.insert(level_);
        else
            sprites.storedEmpty.erase(level_);
    };
    if (level_ == editor_.game.CL) {
        sprites.Sprite_List = s.list;
        sprites.Selected_Sprite = int16_t(s.selected);
        sprites.sprites_Loaded = s.loaded;
        lv->Sprite_Data = s.data;
        markEmpty(s.storedEmpty);
        // Sprites are drawn first because the composition takes them in.
        editor_.Draw_Sprites();
        editor_.Compose_Map_View();
    } else if (s.loaded) {
        // The level was left since: its list went into Sprite_Data then.
        std::vector<Sprite_Entry> list = s.list;
        lv->Sprite_Data = storeSpriteList(s.data, list);
        // Taken from the stored result, as s.storedEmpty dates from when the list was still live
        // and not yet written back.
        markEmpty(lv->Sprite_Data.empty());
    } else {
        // No list was loaded at the snapshot, so the bytes go back unchanged.
        lv->Sprite_Data = s.data;
        markEmpty(s.storedEmpty);
    }
}

BlockTilesCommand::BlockTilesCommand(Editor& editor, int level, Tile tile, int stroke)
    : EditCommand(editor, QStringLiteral("Paint Block")), level_(level),
      stroke_(stroke), tiles_{tile} {}

bool BlockTilesCommand::mergeWith(const QUndoCommand* other) {
    const auto* next = dynamic_cast<const BlockTilesCommand*>(other);
    // Stroke 0 never merges; otherwise both steps must share drag and level.
    if (!next || !stroke_ || next->stroke_ != stroke_ || next->level_ != level_) return false;
    // Must happen before returning true, since QUndoStack then deletes the other command.
    tiles_ = mergeChanges(tiles_, next->tiles_);
    return true;
}

void BlockTilesCommand::apply(bool after) {
    Level_Info* lv = editor_.levelAt(level_);
    if (!lv) return;
    const bool shown = level_ == editor_.game.CL;
    bool sharedShown = false;
    for (const Tile& t : tiles_) {
        if (t.offset >= lv->Block_Data.size()) continue;
        const uint8_t code = after ? t.after : t.before;
        if (shown) {
            editor_.Set_Block_Tile(t.offset, code); // passes the byte on itself
            continue;
        }
        // A level not on screen gets the byte directly, so it must be passed on to the levels
        // sharing it here.
        lv->Block_Data[t.offset] = code;
        const std::vector<int> changed = shareBlockBytes(editor_.game, level_, t.offset, 1);
        sharedShown = sharedShown ||
                      std::find(changed.begin(), changed.end(), editor_.game.CL) != changed.end();
    }
    // One redraw after the loop serves all tiles, also when only a shared byte reached the shown
    // level.
    if (shown || sharedShown) editor_.redrawBlockSet();
}
