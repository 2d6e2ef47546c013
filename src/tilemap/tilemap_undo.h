#pragma once
// Undo step for one tile-painting drag: the ROM bytes it changed.
#include "edit/edit_commands.h"
#include "tilemap/tilemap_state.h"

#include <vector>

// The bytes a drag wrote lie scattered over the map (rows 32 bytes apart,
// quadrants 1 KB apart), so the step keeps each one rather than a range.
class TileMapPaintCommand : public EditCommand {
public:
    TileMapPaintCommand(Editor& editor, std::vector<TileMapWrite> writes);
    const std::vector<TileMapWrite>& writes() const { return writes_; }

protected:
    void apply(bool after) override;

private:
    std::vector<TileMapWrite> writes_;
};
