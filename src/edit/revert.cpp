// Edit > Revert: throws away the current level's changes of one kind of data.
#include "core/rom_read.h"
#include "core/run_error.h"
#include "doc/document.h"
#include "doc/edit_commands.h"
#include "doc/sprite_block_commands.h"
#include "edit/level_editor.h"
#include "level/level_view.h"
#include "rom/shared_blocks.h"

namespace {
// After a level's Block_Data changed: the same bytes of every other loaded
// level follow, and the block pickers are drawn again when the current level
// was among them.
void shareBlockEdit(Document& doc, LevelView& view, int level) {
    if (!doc.levelAt(level)) return;
    if (view.showsAnyOf(level, shareBlockBytes(doc.game, level, 0, BlockDataBytes)))
        view.redrawBlockSet();
}
} // namespace

bool LevelEditor::canRevertLevel() const {
    const Level_Info* lv = doc_.levelAt(doc_.game.CL);
    return lv && !lv->Map_Backup.empty() && lv->Map_Backup != lv->Map_Data;
}

void LevelEditor::revertLevel() {
    const int level = doc_.game.CL;
    Level_Info* lv = doc_.levelAt(level);
    // Without a first-loaded map there is nothing to go back to.
    if (!lv || lv->Map_Backup.empty()) return;
    const Bytes before = lv->Map_Data;
    lv->Map_Data = lv->Map_Backup;
    view_.Load_Level(level, 0);
    const QString text = QStringLiteral("Revert Level");
    if (before.size() == lv->Map_Data.size()) {
        // The usual case: a step of just the cells that went back.
        std::vector<MapCellsCommand::Cell> cells;
        for (size_t off = 0; off < before.size(); ++off)
            if (before[off] != lv->Map_Data[off])
                cells.push_back({uint16_t(off), before[off], lv->Map_Data[off]});
        if (!cells.empty())
            doc_.pushEdit(new MapCellsCommand(doc_, level, std::move(cells), 0, text));
        return;
    }
    doc_.pushEdit(BytesEditCommand::field(doc_, level, &Level_Info::Map_Data, before, text));
}

void LevelEditor::revertBlockData() {
    Game& game = doc_.game;
    const int level = game.CL;
    Level_Info* lv = doc_.levelAt(level);
    if (!lv) return;
    const Bytes before = lv->Block_Data;
    // The ROM's bytes themselves: reading "again" would also take what levels
    // sharing these bytes hold, and they go back with this level.
    const int64_t offset = blockDataOffset(game, level);
    if (!before.empty() && inRom(game.Rom_Image, offset, BlockDataBytes))
        lv->Block_Data = romSlice(game.Rom_Image, offset, BlockDataBytes, "Block data");
    else
        lv->Block_Data.clear();
    try {
        shareBlockEdit(doc_, view_, level); // also draws the pickers again
    } catch (const RunError& e) {
        doc_.log.Error_Handler("Menu_Revert_BlockData", e.desc(), e.number());
    }
    doc_.pushEdit(BytesEditCommand::field(doc_, level, &Level_Info::Block_Data, before,
                                          QStringLiteral("Revert Block Data")));
}

void LevelEditor::revertSprites() {
    const int level = doc_.game.CL;
    Level_Info* lv = doc_.levelAt(level);
    if (!lv) return;
    SpriteSnapshot before = SpriteSnapshot::take(doc_, level);
    // Nothing is redrawn: the next drawing of the level reads the ROM's list.
    lv->Sprite_Data.clear();
    doc_.sprites.sprites_Loaded = false;
    doc_.sprites.forgetStoredEmpty(level);
    pushSpriteStep(doc_, level, std::move(before), QStringLiteral("Revert Sprites"));
}
