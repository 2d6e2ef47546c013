#include "tilemap/tilemap_undo.h"

#include "core/editor.h"
#include "core/rom_read.h"

TileMapPaintCommand::TileMapPaintCommand(Editor& editor, std::vector<TileMapWrite> writes)
    : EditCommand(editor, QStringLiteral("Paint Tile Map")), writes_(std::move(writes)) {}

void TileMapPaintCommand::apply(bool after) {
    Bytes& rom = editor_.game.Rom_Image;
    const auto put = [&](const TileMapWrite& w) {
        if (inRom(rom, w.offset)) rom[size_t(w.offset)] = after ? w.after : w.before;
    };
    // Backwards on undo, so a cell painted twice in one drag gets its first value back.
    if (after) {
        for (const TileMapWrite& w : writes_)
            put(w);
    } else {
        for (auto it = writes_.rbegin(); it != writes_.rend(); ++it)
            put(*it);
    }
    if (editor_.tilemap.current > 0) editor_.Draw_Tile_Map(editor_.tilemap.current);
}
