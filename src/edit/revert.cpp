// Edit > Revert: throws away the current level's changes of one kind of data.
#include "core/editor.h"
#include "core/rom_read.h"
#include "core/run_error.h"
#include "doc/edit_commands.h"
#include "doc/sprite_block_commands.h"
#include "edit/undo_redraws.h"
#include "rom/shared_blocks.h"

bool Editor::canRevertLevel() const {
    const Level_Info* lv = levelAt(game.CL);
    return lv && !lv->Map_Backup.empty() && lv->Map_Backup != lv->Map_Data;
}

void Editor::Revert_Level() {
    const int level = game.CL;
    Level_Info* lv = levelAt(level);
    // Without a first-loaded map there is nothing to go back to.
    if (!lv || lv->Map_Backup.empty()) return;
    const Bytes before = lv->Map_Data;
    lv->Map_Data = lv->Map_Backup;
    Load_Level(level, 0);
    const QString text = QStringLiteral("Revert Level");
    if (before.size() == lv->Map_Data.size()) {
        // The usual case: a step of just the cells that went back.
        std::vector<MapCellsCommand::Cell> cells;
        for (size_t off = 0; off < before.size(); ++off)
            if (before[off] != lv->Map_Data[off])
                cells.push_back({uint16_t(off), before[off], lv->Map_Data[off]});
        if (!cells.empty())
            pushEdit(new MapCellsCommand(document, level, std::move(cells), 0, text));
        return;
    }
    pushEdit(BytesEditCommand::field(document, level, &Level_Info::Map_Data, before, text));
}

void Editor::Revert_Block_Data() {
    const int level = game.CL;
    Level_Info* lv = levelAt(level);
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
        shareBlockEdit(*this, level); // also draws the pickers again
    } catch (const RunError& e) {
        log.Error_Handler("Menu_Revert_BlockData", e.desc(), e.number());
    }
    pushEdit(BytesEditCommand::field(document, level, &Level_Info::Block_Data, before,
                                     QStringLiteral("Revert Block Data")));
}

void Editor::Revert_Sprites() {
    const int level = game.CL;
    Level_Info* lv = levelAt(level);
    if (!lv) return;
    SpriteSnapshot before = SpriteSnapshot::take(document, level);
    // Nothing is redrawn: the next drawing of the level reads the ROM's list.
    lv->Sprite_Data.clear();
    sprites.sprites_Loaded = false;
    sprites.forgetStoredEmpty(level);
    pushSpriteStep(document, level, std::move(before), QStringLiteral("Revert Sprites"));
}
