#pragma once
// The document: what a build writes (the game with its ROM image and levels,
// the credits block and rows, the working sprite list), the undo stack and the
// status log. Its writers are the only code that changes map cells and block
// tiles, and the only code undo steps change data through; each change is
// announced with a signal, and the document itself never draws.
#include "core/bytes.h"
#include "core/status_log.h"
#include "doc/edited_credits.h"
#include "doc/map_recorder.h"
#include "doc/rom_writes.h"
#include "doc/sprite_state.h"
#include "rom/game.h"

#include <QObject>
#include <QRect>
#include <QUndoStack>
#include <map>
#include <vector>

struct SpriteSnapshot;
struct CreditsSnapshot;
struct ImportedParts;

class Document : public QObject {
    Q_OBJECT
    // Before `undo`: the commands it deletes on destruction un-record their writes.
    std::map<int64_t, int> romWrites_; // offset -> number of live steps that wrote it

public:
    explicit Document(QObject* parent = nullptr);
    ~Document() override;

    StatusLog log;
    Game game;
    Bytes Credits_Text; // the loaded ROM's own credits block; empty for a game without credits
    EditedCredits credits;
    SpriteState sprites;
    QUndoStack undo;
    // The map cells the running gesture changed, with their values before it.
    MapEditRecorder recorder;

    Level_Info* levelAt(int level);
    const Level_Info* levelAt(int level) const;

    // ---- writers -------------------------------------------------------------
    // Cell (x, y) of level's Map_Data, block cells; 0 outside the map or
    // while the level has no map.
    int mapCell(int level, int x, int y) const;
    // Stores `block` in cell (x, y) and notes the old value for the gesture's
    // undo step. False (nothing written) outside the map or without a map; a
    // block outside 0..255 is an Overflow error.
    bool setMapCell(int level, int x, int y, int block);
    // Byte byteIndex of level's Block_Data, copied into every level that
    // shares the block data; returns the old code (code itself when outside).
    uint8_t setBlockTile(int level, int byteIndex, uint8_t code);

    // Writers of undo and redo. Each announces its change once, when done.
    struct CellValue {
        uint16_t offset; // y * 256 + x of Map_Data
        uint8_t value;
    };
    void setMapCells(int level, const std::vector<CellValue>& cells);
    void setBlockTiles(int level, const std::vector<CellValue>& tiles);
    // Replaces the span [offset, offset + out) of a level field (Map_Data,
    // Block_Data, Border_Data) with `in`.
    void setLevelPart(int level, Bytes Level_Info::*part, int64_t offset, size_t out,
                      const Bytes& in);
    // The same span of Rom_Image (equal lengths).
    void writeRom(int64_t offset, const Bytes& in);
    // Single bytes of Rom_Image, in order; bytes past the image are skipped.
    void writeRomBytes(const std::vector<std::pair<int64_t, uint8_t>>& bytes);
    void setSprites(int level, const SpriteSnapshot& sprites);
    // All four parts of a level as an import stores them.
    void setLevelParts(int level, const ImportedParts& parts);
    // The stored block, the rows and the text box together.
    void setCredits(const CreditsSnapshot& credits);
    // The rows and the text box (an import; the stored block stays).
    void setCreditsRows(const Bytes& rows, const QString& text);
    // The stored block alone (a pack, save or revert of the credits editor,
    // which shows the rows itself and pushes the step).
    void setCreditsBlock(Bytes block);

    // ---- a drag that paints straight into Rom_Image -----------------------------
    // The painter draws each cell itself, so these signal romBytePainted,
    // which nobody redraws on. A new drag starts with nothing noted.
    void beginRomPaint();
    // One byte, its value before the drag noted for the step; false (nothing
    // written) past the image. Announced only when the byte changes.
    bool paintRomByte(int64_t offset, uint8_t code);
    // What the drag painted becomes one step named `text` (none when it
    // painted nothing).
    void commitRomPaint(const QString& text = QStringLiteral("Paint Tile Map"));

    // ---- the credits editor's rows and text box --------------------------------
    // The credits editor draws what it writes itself, so these signal
    // creditsEdited and creditsCellPainted, which it does not redraw on.
    // The rows and the text box as the editor leaves them (a working copy
    // built, the text typed, the rows refreshed or saved); announced only
    // when either changes.
    void editCredits(Bytes rows, QString text);
    // Cell `at` of the rows, painted by a stroke that pushes its own step
    // when it ends. False (nothing written, nothing announced) when the cell
    // holds `code` already or lies outside the rows.
    bool paintCreditsCell(size_t at, uint8_t code);
signals:
    void creditsEdited();
    void creditsCellPainted(int at);

public:
    // ---- the level objects: sprites and borders (document_objects.cpp) --------------
    // Reads level's Sprite_Data from the ROM unless it is read already or was
    // stored empty; false, logged, when the ROM's list cannot be read.
    bool loadSpriteData(int level);
    // The working list built from level's start and Sprite_Data, no entry
    // picked. `storable`: the list may be stored over the level's (an
    // unreadable one is shown empty but never stored). A load is no edit: it
    // signals nothing, whoever loads shows the list.
    void loadSpriteList(int level, bool storable);
    // The working list sorted and stored as the current level's Sprite_Data;
    // nothing when it does not belong to the level. Signals nothing.
    void storeSprites();
    void sortSprites();
    // Entry `entry` of the working list takes the type of picker cell (row, column).
    void setSpriteType(int entry, int row, int column);
    // The border byte of one screen (0..47) of level; a short table is padded
    // to 48 screens first. Announced even when the byte stays.
    void setBorder(int level, int screen, uint8_t value);

    // ---- level parts an import or a revert stores (document_level_parts.cpp) ----
    // Whoever stores them loads or draws the level itself, once, when done, so
    // they signal levelPartStored, which no view redraws on: one emission per
    // part whose bytes (or, for sprites, whose meaning) changed, never held
    // back by a Batch.
    enum class LevelPart { Map, Sprites, Blocks, Borders };
    // Replaces one part of level. Sprites: an empty list means "no sprites",
    // and the current level's working list, built from the old bytes, is not
    // stored over the new ones. Blocks: the other levels holding the same ROM
    // bytes take their copies; those whose bytes changed are returned.
    std::vector<int> storeLevelPart(int level, LevelPart part, Bytes data);
    // Empties level's Sprite_Data so that it is read from the ROM again.
    void forgetSpriteData(int level);
signals:
    void levelPartStored(int level, Document::LevelPart part);

public:
    // ---- undo steps ------------------------------------------------------------
    // Pushes a change already made; a step that changed nothing is dropped.
    void pushEdit(QUndoCommand* command);
    // A canvas gesture: its map-cell steps share a stroke id and merge.
    void beginEditGesture();
    void endEditGesture();
    int strokeId() const { return strokeId_; }
    int newStrokeId() { return nextStrokeId_++; }
    // Pushes the cells the recorder noted as one step (none when unchanged).
    void commitMapEdits(const QString& text);
    // Another ROM: steps refer to levels by index and mean nothing there.
    void clearHistory();

    // ---- what the edits wrote --------------------------------------------------
    // Steps that write Rom_Image bytes record them while they are on the
    // stack (done or undone); the offsets any of them wrote, ascending.
    void recordRomWrites(const std::vector<int64_t>& offsets, int delta);
    std::vector<int64_t> romOffsetsWritten() const;

    // Delivers the signals of many writes once, at the end (an import).
    class Batch {
    public:
        explicit Batch(Document& doc);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        Document& doc_;
    };

signals:
    // A ROM was read into the game (after the editor's romLoaded), and the
    // game was emptied (after romUnloaded).
    void reset();
    void unloaded();
    // Cells of level's map changed (block cells), as a rectangle.
    void mapCellsChanged(int level, const QRect& cells);
    // Bytes from..from+count-1 of level's Block_Data changed (and of the
    // levels that share them).
    void blockDataChanged(int level, int from, int count);

    // An undo or redo wrote these cells (ascending), within `bounds`.
    void mapCellsRestored(int level, const std::vector<uint16_t>& offsets, const QRect& bounds);
    // An undo or redo wrote these Block_Data bytes; `shared`: the other
    // levels whose copies changed with them.
    void blockTilesRestored(int level, const std::vector<uint16_t>& offsets,
                            const std::vector<int>& shared);
    // A whole field was replaced by an undo or redo.
    void mapDataChanged(int level);
    void blockDataReplaced(int level, const std::vector<int>& shared);
    void bordersChanged(int level);
    void spritesChanged(int level);
    // One entry of the working list was retyped (no undo step yet, no drawing).
    void spriteTypeChanged(int level, int entry);
    // Imported levels were stored (all parts), once per batch.
    void levelPartsReplaced(const std::vector<int>& levels);
    void creditsChanged();
    void creditsRowsChanged();
    void romBytesChanged(int64_t offset, int64_t length);
    // A drag painted this byte and has drawn it (no redraw wanted).
    void romBytePainted(int64_t offset);
    // The stored credits block was replaced by the credits editor.
    void creditsBlockChanged();

private:
    void mapChangedAt(int level, const QRect& cells);
    void blocksChangedAt(int level, int from, int count);
    void romChangedAt(int64_t offset, int64_t length);

    std::vector<TileMapWrite> romPaint_; // bytes written by the running paint drag
    int strokeId_ = 0;                   // 0 outside a canvas gesture
    int nextStrokeId_ = 1;

    int batchDepth_ = 0;
    // What a batch collected, per level: the union of changed cells and bytes.
    struct Pending {
        QRect cells;
        int blockFrom = -1, blockTo = -1;
    };
    std::vector<std::pair<int, Pending>> pending_;
    Pending& pendingFor(int level);
    std::vector<int> pendingParts_;
    bool pendingCreditsRows_ = false;
    int64_t pendingRomFrom_ = -1, pendingRomTo_ = -1;
};
