#pragma once
// The level editor: edits the current level's map on the canvas with the
// tools of the tool box, the pattern and history brushes, the block painter's
// undo steps, zoom and Edit > Revert. It owns the editing state; the data
// changes go through the document and the drawing through the level view.
// It signals what it changed and never calls a widget.
#include "core/mouse_phase.h"
#include "edit/edit_state.h"

#include <QObject>
#include <QPointF>
#include <QRect>
#include <cstdint>
#include <vector>

class BorderEditor;
class Document;
class QMimeData;
class LevelView;
class Prompts;
class SpriteEditor;
struct SpriteSnapshot;

class LevelEditor : public QObject {
    Q_OBJECT
public:
    // prompts: where the owner keeps the prompts in use (it may swap them).
    LevelEditor(Document& document, LevelView& view, SpriteEditor& sprites, BorderEditor& borders,
                Prompts* const& prompts, QObject* parent = nullptr);

    EditState state;

    // What the tools act on.
    Document& document() const { return doc_; }
    LevelView& view() const { return view_; }
    SpriteEditor& spriteEditor() const { return sprites_; }
    BorderEditor& borderEditor() const { return borders_; }
    Prompts& prompts() const { return *prompts_; }

    // Another ROM read, or none: undo steps refer to levels by index and mean
    // nothing there; a tool the game lacks gives way to the pen.
    void romOpened();
    void romClosed();

    // Tool box: either button of a pair (index 0..15) selects the pair.
    void selectTool(int index);

    // ---- map cells (block cells) of the current level ------------------------
    int Get_Map_Block(int x, int y) const;
    // Writes through the document and draws the cell into layer 1; with
    // `redraw` it also shows on the canvas at once and mapChanged is emitted.
    // Without `redraw`, inside a CellBatch, the drawing waits for the batch.
    void Set_Map_Block(int x, int y, int block, bool redraw);
    // While one lives, the cells Set_Map_Block writes without `redraw` are
    // kept and drawn when it ends, as one batch: layer 1 and the minimap.
    // Composing and mapChanged stay with the edit. Batches nest.
    class CellBatch {
    public:
        explicit CellBatch(LevelEditor& editor);
        ~CellBatch();
        CellBatch(const CellBatch&) = delete;
        CellBatch& operator=(const CellBatch&) = delete;

    private:
        LevelEditor& ed_;
    };
    // Selected_Block and its frame on Blocks2.
    void selectBlock(int block);
    void sampleBlock(int x, int y); // the block under (x, y) selected
    // A cell of layer 1 copied onto the composite layer (drawn at once during a drag).
    void showMapCell(int x, int y);
    // After map edits drawn through the view: composed, the minimap caught
    // up from the cell colours, mapChanged.
    void redrawAfterMapEdit(const QRect& cells);
    // The minimap draws the cells changed since it last caught up.
    void refreshMinimapCells();

    // ---- the canvas TileMap1 ----------------------------------------------------
    // pos in canvas pixels; the buttons pressed or released, the held ones on a
    // move. An error of the tool is logged under the handler's old name; what it
    // changed before stays changed, and undoable, as one step per gesture.
    void canvasPressed(Qt::MouseButtons buttons, Qt::KeyboardModifiers mods, QPointF pos);
    void canvasMoved(Qt::MouseButtons held, Qt::KeyboardModifiers mods, QPointF pos);
    void canvasReleased(Qt::MouseButtons buttons, Qt::KeyboardModifiers mods, QPointF pos);

    // ---- pattern and history brushes ----------------------------------------------
    void Paint_Pattern(int x, int y);
    void Set_Pattern_Cell(int block, int column, int row);
    void Refresh_Pattern();
    // The box from Box_Start to (bx, by) becomes the pattern.
    void Copy_To_Pattern(int bx, int by);
    // Cell (x, y) back to the map as first decompressed.
    void Paint_History(int x, int y);
    // Mouse on the pattern picture Pattern1, pos in picture pixels.
    void patternMouse(MousePhase phase, Qt::MouseButtons buttons, QPointF pos);

    // ---- the map view -------------------------------------------------------------
    int Map_Zoom() const { return state.view.Map_Zoom(); }
    // One zoom step in (left) or out (right); the canvas is composed again.
    void stepZoom(Qt::MouseButtons button);
    void updateScrollRanges();

    // ---- the block painter ------------------------------------------------------
    // Tile code `code` into byte byteIndex of the current level's blocks, as
    // one undo step per drag over the painter.
    void paintBlockTile(int byteIndex, uint8_t code);

    // ---- Edit > Revert of the current level -----------------------------------------
    bool canRevertLevel() const; // "&Level" is enabled
    void revertLevel();
    void revertBlockData();
    void revertSprites();

    // ---- selection, clipboard and flood fill (clip_edit.cpp) ------------------------
    // The selection becomes `cells`, cut to the map; an empty rectangle clears it.
    void selectCells(const QRect& cells);
    // Escape: a waiting paste is let go, else the selection is cleared; false
    // when there was neither.
    bool escapeClip();
    // The selected cells of the current level; empty without a selection.
    MapClip selectedClip() const;
    // Both clipboard forms of the selection (the caller owns them); nullptr,
    // logged, without a selection.
    QMimeData* copySelection();
    // As copy; then the cells take Selected_Block, as one undo step "Cut".
    QMimeData* cutSelection();
    // The cells on the clipboard follow the cursor until a click lands them;
    // false, told, when it holds none this game can take (nothing changes).
    bool startPaste(const QMimeData& data);
    void movePaste(int x, int y); // the ghost's top-left cell
    void landPaste(int x, int y); // inside a canvas gesture, which makes it one step
    void cancelPaste();
    // Copy, cut and paste take the sprites on the cells along (off at first).
    void setClipWithSprites(bool on);
    // Selected_Block into the cells of the block at (x, y) joined to it side
    // by side, or with `everywhere` into every cell of that block.
    void floodFill(int x, int y, bool everywhere);

signals:
    void mapChanged(const QRect& cells); // map cells changed (block cells)

private:
    struct CellWrite {
        int x, y;
        uint8_t block;
    };
    // Writes the cells inside a recorded gesture and composes. When the maps
    // of the level's bank would then not fit it the cells are written back
    // and the user told; false then.
    bool writeCellsThatFit(const std::vector<CellWrite>& cells, const QString& tool);
    // A map edit made from the keyboard: one undo step named `name`.
    template <class F> void keyEdit(const QString& name, F&& edit);
    // The sprites of the working list on `cells` (clip_sprites.cpp), when
    // the clip takes sprites along and the level has them.
    bool clipTakesSprites() const;
    std::vector<ClipSprite> spritesOn(const QRect& cells) const;
    // The clip's sprites put down with its top-left corner on cell (x, y),
    // and the sprites on `cells` deleted (a level keeps one at least); both
    // change the working list only.
    void placeClipSprites(const MapClip& clip, int x, int y);
    void deleteSpritesOn(const QRect& cells);
    // The cells recorded so far and the sprite change since `before` as one
    // step named `name`.
    void commitCellsAndSprites(const SpriteSnapshot& before, const QString& name);

    // Cells drawn into layer 1: their minimap pixels, and those still
    // pending, from the cell colours.
    void showDrawnCells(const QRect& cells);

    void connectRedraws();
    void connectObjectEditors();
    enum class CanvasPhase { Press, Move, Release };
    void runCanvasPhase(CanvasPhase phase, Qt::MouseButtons buttons, Qt::KeyboardModifiers mods,
                        QPointF pos);

    Document& doc_;
    LevelView& view_;
    SpriteEditor& sprites_;
    BorderEditor& borders_;
    Prompts* const& prompts_;
    int batchDepth_ = 0;
    std::vector<uint16_t> batchCells_; // written in the open batch, not drawn yet
};
