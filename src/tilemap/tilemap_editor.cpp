#include "tilemap/tilemap_editor.h"

#include "doc/document.h"

TileMapEditor::TileMapEditor(Document& document, Config& config, PictureCache& pictures,
                             const QImage& specialBlocks, Palette4& palette, Palette4& shown,
                             QObject* parent)
    : QObject(parent), doc_(document), config_(config), pictures_(pictures),
      specialBlocks_(specialBlocks), palette_(palette), shown_(shown) {
    // An undo, redo or import of painted tiles: the map shown is drawn again.
    connect(&doc_, &Document::romBytesChanged, this, [this](int64_t, int64_t) {
        if (state.current > 0) drawMap(state.current);
    });
}
