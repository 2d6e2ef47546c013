#include "tilemap/tilemap_undo.h"

#include "core/editor.h"
#include "rom/rom_read.h"

TileMapPaintCommand::TileMapPaintCommand(Editor& editor, std::vector<TileMapWrite> writes)
    : editor_(editor), writes_(std::move(writes)) {
    setText(QObject::tr("Paint tile map"));
}

void TileMapPaintCommand::undo() {
    write(false);
}

void TileMapPaintCommand::redo() {
    if (done_) {
        done_ = false;
        return;
    }
    write(true);
}

void TileMapPaintCommand::write(bool after) {
    Bytes& rom = editor_.game.Rom_Image;
    const auto put = [&](const TileMapWrite& w) {
        // The ROM may have been replaced since; never write past its end.
        if (inRom(rom, w.offset)) rom[size_t(w.offset)] = after ? w.after : w.before;
    };
    if (after) {
        for (const TileMapWrite& w : writes_)
            put(w);
    } else {
        for (auto it = writes_.rbegin(); it != writes_.rend(); ++it)
            put(*it);
    }
    if (editor_.tilemap.current > 0) editor_.Draw_Tile_Map(editor_.tilemap.current);
}
