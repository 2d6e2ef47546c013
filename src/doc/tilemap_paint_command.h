#pragma once
// Undo step for one drag that painted ROM bytes (a tile map, tile pixels).
#include "doc/edit_commands.h"
#include "doc/rom_writes.h"

#include <vector>

// The bytes a drag wrote lie scattered over the map (rows 32 bytes apart,
// quadrants 1 KB apart), so the step keeps each one rather than a range.
// While on the stack it records them with the document as written by edits.
class TileMapPaintCommand : public EditCommand {
public:
    TileMapPaintCommand(Document& doc, std::vector<TileMapWrite> writes,
                        const QString& text = QStringLiteral("Paint Tile Map"));
    ~TileMapPaintCommand() override;

protected:
    void apply(bool after) override;

private:
    std::vector<int64_t> offsets() const;
    std::vector<TileMapWrite> writes_;
};
