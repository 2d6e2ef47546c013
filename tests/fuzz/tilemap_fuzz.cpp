// Fuzzes tile-map drawing with the overworld paths on the demo ROM and its
// catalogue. The input is a list of edits to the bytes the catalogue points at
// (cells, tile sets, the direction table, path data), an optional cut of the
// image, the map to draw and a cell to paint:
//
//   byte 0        bit 0: cut the image; bit 1: paint a cell
//   bytes 1-3     where to cut (big-endian, modulo the image size)
//   byte 4        the map to draw (modulo the catalogue size + 2, so 0 and one past)
//   bytes 5-6     the cell to paint (x, y)
//   then records  region (1 byte), offset in the region (2), length (1), bytes
//
// Drawing must stay inside the image, cells past its end must draw nothing,
// and painting must never write past it.
#include "workspace/editor.h"
#include "demo/demo.h"
#include "demo/demo_layout.h"

#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

struct Demo {
    QTemporaryDir dir;
    Bytes rom;
    std::vector<int64_t> regions;
    Editor* editor = nullptr;

    Demo() {
        QString error;
        if (!dir.isValid() || !writeDemo(dir.path(), &error)) {
            fprintf(stderr, "cannot write the demo: %s\n", qPrintable(error));
            std::abort();
        }
        editor = new Editor(dir.path());
        editor->writeAutoload = false;
        editor->Load_ROM(dir.filePath("demo/Tumbo2-demo.gb"));
        if (!editor->game.loaded()) std::abort();
        editor->Fill_Tile_Map_List();
        rom = editor->game.Rom_Image;
        using namespace demo::layout;
        regions = {WorldTileSet, TitleTileSet, WorldMap,     WorldMap + 0x800, TitleMap,
                   ZoneMapV0,    ZoneMapV2,    StatusBarMap, CastleMap,        GameOverMap,
                   PathDirections, PathDirections + 0x100, PathData, PathData + 0x400};
    }
};

void applyEdits(Bytes& rom, const std::vector<int64_t>& regions, const uint8_t* data, size_t size) {
    size_t p = 7;
    while (p + 4 <= size) {
        const int64_t at = regions[data[p] % regions.size()] + (data[p + 1] << 8 | data[p + 2]);
        const size_t len = std::min<size_t>(data[p + 3], size - (p + 4));
        p += 4;
        for (size_t i = 0; i < len && at + int64_t(i) < int64_t(rom.size()); ++i)
            rom[size_t(at) + i] = data[p + i];
        p += len;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Demo d;
    if (size < 7) return 0;
    Editor& e = *d.editor;
    Bytes rom = d.rom;
    applyEdits(rom, d.regions, data, size);
    if (data[0] & 1) rom.resize(size_t(data[1] << 16 | data[2] << 8 | data[3]) % rom.size());
    const Bytes before = rom;
    e.game.Rom_Image = std::move(rom);
    e.log.setText(QString());
    e.tilemap.showPaths = true;
    const int maps = e.tilemap.names.size();
    e.Draw_Tile_Map(data[4] % (maps + 2));
    if (data[0] & 2) {
        const double x = data[5] % 64 * 8 + 4, y = data[6] % 64 * 8 + 4;
        e.Tile_Map_Mouse(0, 1, x, y);
        e.Tile_Map_Mouse(2, 1, x, y);
        // Painting writes inside the image only, and never changes its size.
        if (e.game.Rom_Image.size() != before.size()) std::abort();
    } else if (e.game.Rom_Image != before) {
        std::abort(); // drawing never writes
    }
    e.undo.clear();
    return 0;
}
