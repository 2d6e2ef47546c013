#pragma once
// The document: what a build writes (the game with its ROM image and levels,
// the credits block), the undo stack and the status log. Its writers are the
// only code that changes map cells and block tiles; each change is announced
// with a signal, and the document itself never draws.
#include "core/bytes.h"
#include "core/status_log.h"
#include "doc/map_recorder.h"
#include "rom/game.h"

#include <QObject>
#include <QRect>
#include <QUndoStack>

class Document : public QObject {
    Q_OBJECT
public:
    explicit Document(QObject* parent = nullptr);
    ~Document() override;

    StatusLog log;
    Game game;
    Bytes Credits_Text; // the loaded ROM's own credits block; empty for a game without credits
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
    // Cells of level's map changed (block cells), as a rectangle.
    void mapCellsChanged(int level, const QRect& cells);
    // Bytes from..from+count-1 of level's Block_Data changed (and of the
    // levels that share them).
    void blockDataChanged(int level, int from, int count);

private:
    void mapChangedAt(int level, const QRect& cells);
    void blocksChangedAt(int level, int from, int count);

    int batchDepth_ = 0;
    // What a batch collected, per level: the union of changed cells and bytes.
    struct Pending {
        QRect cells;
        int blockFrom = -1, blockTo = -1;
    };
    std::vector<std::pair<int, Pending>> pending_;
    Pending& pendingFor(int level);
};
