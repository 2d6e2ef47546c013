// Start-up of the editing state and its ties to the rest of the editor.
#include "core/editor.h"
#include "doc/sprite_block_commands.h"
#include "edit/object_editors.h"
#include "edit/undo_redraws.h"

void Editor::initEditing() {
    Select_Tool(0);
    // Commands refer to levels by index: they mean nothing for another ROM.
    auto reset = [this] { document.clearHistory(); };
    connect(this, &Editor::romLoaded, this, reset);
    // A game without sprites has no sprite tools (the pen takes their place),
    // nor has a game without border tables border and events tools.
    connect(this, &Editor::romLoaded, this, [this] {
        if (!game.isTumbo() && edit.Selected_Tool == 14) Select_Tool(0);
        if (!game.hasHeaders() && edit.Selected_Tool == 10) Select_Tool(0);
    });
    connect(this, &Editor::romUnloaded, this, reset);
    // The level pipeline asks for the view to show the level's start.
    // The ranges are brought up to date first: this is also the first drawing of a level.
    connect(this, &Editor::centreOnBlock, this, [this](int x, int y) {
        Update_Map_Scrollbars();
        Center_View_On(x, y);
    });
    initObjectUndo();
    connectObjectEditors(*this);
    // What undo and redo change is drawn again by the views that show it.
    connectUndoRedraws(*this);
}

// The block painter lets its edits be wrapped in undo steps.
void Editor::initObjectUndo() {
    // One step per drag over the block picker: the drag ends when the picker,
    // released, redraws the blocks.
    paintBlockTile = [this](int byteIndex, uint8_t code) {
        if (edit.blockStroke == 0) edit.blockStroke = document.newStrokeId();
        const int level = game.CL;
        const uint8_t old = Set_Block_Tile(byteIndex, code);
        if (old != code && levelAt(level))
            pushEdit(new BlockTilesCommand(document, level, {uint16_t(byteIndex), old, code},
                                           edit.blockStroke));
    };
    connect(this, &Editor::blocksChanged, this, [this] {
        if (!gfx.blockPickerPressed) edit.blockStroke = 0;
    });
}
