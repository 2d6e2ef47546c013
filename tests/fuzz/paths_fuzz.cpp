// Fuzzes the overworld paths: the input becomes the direction table and the
// path data of a ROM that ends soon after, and the paths are traced from
// every start node.
#include "workspace/editor.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Editor* e = [] {
        auto* editor = new Editor;
        QImage special(320, 128, QImage::Format_RGB32);
        special.fill(0xFFFF0000);
        editor->gfx.special_blocks1 = special;
        return editor;
    }();
    // The first half fills the table from node 0 on, the second the data area.
    const size_t half = size / 2;
    Bytes rom(size_t(OverworldPaths::Direction_Table) + half, 0x00);
    std::copy(data + half, data + size, rom.begin() + OverworldPaths::Data_Base);
    std::copy(data, data + half, rom.begin() + OverworldPaths::Direction_Table);
    e->game.Rom_Image = std::move(rom);
    e->log.setText(QString());
    for (PathNode& n : e->tilemap.Path_Nodes)
        n = PathNode{};
    for (int start : {1, 32, 41, 54})
        e->Trace_Paths(start);
    return 0;
}
