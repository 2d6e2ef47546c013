/*
 * Replays the ROM bytes of one paint drag for undo and redo, and keeps them recorded with the
 * document while the command exists. The constructor adds the offsets and the destructor takes the
 * same ones away, so writes_ must not change in between.
 */
#include "doc/tilemap_paint_command.h"

#include "doc/document.h"

TileMapPaintCommand::TileMapPaintCommand(Document& doc, std::vector<TileMapWrite> writes,
                                         const QString& text)
    : EditCommand(doc, text), writes_(std::move(writes)) {
    doc_.recordRomWrites(offsets(), +1);
}

TileMapPaintCommand::~TileMapPaintCommand() {
    doc_.recordRomWrites(offsets(), -1);
}

std::vector<int64_t> TileMapPaintCommand::offsets() const {
    std::vector<int64_t> out;
    out.reserve(writes_.size());
    for (const TileMapWrite& w : writes_)
        out.push_back(w.offset);
    return out;
}

void TileMapPaintCommand::apply(bool after) {
    // Backwards on undo, so a cell painted twice in one drag gets its first value back.
    std::vector<std::pair<int64_t, uint8_t>> bytes;
    bytes.reserve(writes_.size());
    if (after) {
        for (const TileMapWrite& w : writes_)
            bytes.emplace_back(w.offset, w.after);
    } else {
        // A cell painted from 5 to 7 and then from 7 to 9 is written 7, then 5.
        for (auto it = writes_.rbegin(); it != writes_.rend(); ++it)
            bytes.emplace_back(it->offset, it->before);
    }
    doc_.writeRomBytes(bytes);
}
