// Edit > Revert: throws away the current level's changes of one kind of data.
#include "core/rom_read.h"
#include "core/run_error.h"
#include "doc/document.h"
#include "doc/edit_commands.h"
#include "doc/sprite_block_commands.h"
#include "edit/level_editor.h"
#include "level/level_view.h"
#include "rom/shared_blocks.h"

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
    // Stored quietly: the level is loaded again here, once.
    doc_.storeLevelPart(level, Document::LevelPart::Map, lv->Map_Backup);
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
    // sharing these bytes hold, and they go back with this level. The
    // pickers are drawn again here.
    const int64_t offset = blockDataOffset(game, level);
    Bytes rom;
    if (!before.empty() && inRom(game.Rom_Image, offset, BlockDataBytes))
        rom = romSlice(game.Rom_Image, offset, BlockDataBytes, "Block data");
    const std::vector<int> shared =
        doc_.storeLevelPart(level, Document::LevelPart::Blocks, std::move(rom));
    try {
        if (view_.showsAnyOf(level, shared)) view_.redrawBlockSet();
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
    doc_.forgetSpriteData(level);
    pushSpriteStep(doc_, level, std::move(before), QStringLiteral("Revert Sprites"));
}
