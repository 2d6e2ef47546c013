// The level editor made and tied to the document and the level view.
#include "edit/level_editor.h"

#include "doc/document.h"
#include "doc/sprite_block_commands.h"
#include "level/level_view.h"
#include "objects/sprite_editor.h"

LevelEditor::LevelEditor(Document& document, LevelView& view, SpriteEditor& sprites,
                         BorderEditor& borders, Prompts* const& prompts, QObject* parent)
    : QObject(parent), doc_(document), view_(view), sprites_(sprites), borders_(borders),
      prompts_(prompts) {
    selectTool(0);
    connectRedraws();
    connectObjectEditors();
}

void LevelEditor::romOpened() {
    doc_.clearHistory();
    // The clipboard outlives the ROM; the selection and a waiting paste do not.
    cancelPaste();
    selectCells(QRect());
    // A game without sprites has no sprite tools (the pen takes their place),
    // nor has a game without border tables border and events tools.
    const Game& game = doc_.game;
    if (!game.isTumbo() && state.Selected_Tool == 14) selectTool(0);
    if (!game.hasHeaders() && state.Selected_Tool == 10) selectTool(0);
}

void LevelEditor::romClosed() {
    doc_.clearHistory();
    cancelPaste();
    selectCells(QRect());
}

void LevelEditor::connectRedraws() {
    // Map cells written back by undo and redo (and replaced by a search):
    // drawn as one batch, composed once, and the minimap's pending cells
    // kept here.
    connect(&doc_, &Document::mapCellsRestored, this,
            [this](int level, const std::vector<uint16_t>& offsets, const QRect& bounds) {
                if (level != doc_.game.CL) return;
                view_.Draw_Map_Cells(offsets);
                redrawAfterMapEdit(bounds);
            });
    // The level view asks for the view to show the level's start. The ranges
    // are brought up to date first: this is also the first drawing of a level.
    connect(&view_, &LevelView::centreOnBlock, this, [this](int x, int y) {
        updateScrollRanges();
        state.view.Center_View_On(x, y);
    });
    connect(&view_, &LevelView::blockPicked, this, &LevelEditor::selectBlock);
    // A selection is a box of the level it was drawn on; a waiting paste
    // goes with the user to the next one.
    connect(&view_, &LevelView::levelChanged, this, [this] { selectCells(QRect()); });
    connect(&view_, &LevelView::blockTilePainted, this, &LevelEditor::paintBlockTile);
    // One step per drag over the block painter: the drag ends when the
    // picker, released, redraws the blocks.
    connect(&view_, &LevelView::blocksChanged, this, [this] {
        if (!view_.gfx.blockPickerPressed) state.blockStroke = 0;
    });
}

// What the sprite editor asks to be drawn is drawn, in the order it asks.
void LevelEditor::connectObjectEditors() {
    connect(&sprites_, &SpriteEditor::picturesNeeded, this,
            [this](int level) { view_.Load_Sprite_Images(level); });
    connect(&sprites_, &SpriteEditor::listLoaded, this, [this] { view_.Draw_Sprites(); });
    connect(&sprites_, &SpriteEditor::typeApplied, this,
            [this](int level) { view_.Load_Level(level, 0); });
}

void LevelEditor::paintBlockTile(int byteIndex, uint8_t code) {
    if (state.blockStroke == 0) state.blockStroke = doc_.newStrokeId();
    const int level = doc_.game.CL;
    const uint8_t old = view_.Set_Block_Tile(byteIndex, code);
    if (old != code && doc_.levelAt(level))
        doc_.pushEdit(new BlockTilesCommand(doc_, level, {uint16_t(byteIndex), old, code},
                                            state.blockStroke));
}
