#pragma once
// Undo step for one tile-painting drag: the ROM bytes it changed.
#include "tilemap/tilemap_state.h"

#include <QUndoCommand>
#include <vector>

class Editor;

class TileMapPaintCommand : public QUndoCommand {
public:
    // The bytes are already written when the step is pushed; the first redo
    // does nothing.
    TileMapPaintCommand(Editor& editor, std::vector<TileMapWrite> writes);
    void undo() override;
    void redo() override;

private:
    void write(bool after);

    Editor& editor_;
    std::vector<TileMapWrite> writes_;
    bool done_ = true;
};
