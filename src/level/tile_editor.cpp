/*
 * Turns mouse events on one enlarged tile into bit changes in the ROM image. A left press opens a
 * paint session in the document, each move changes at most one pixel, and the left release commits
 * the session as one undo step. The tile is looked up again from the view's sheet selection on
 * each access, so no offset is kept between events. During the drag just the sheet and blocks are
 * redrawn; the map follows at the release.
 */
#include "level/tile_editor.h"

#include "core/rom_read.h"
#include "doc/document.h"
#include "level/level_view.h"

#include <cmath>

namespace {
constexpr int TileBytes = 16; // 8 rows of two bit planes
} // namespace

TileEditor::TileEditor(Document& document, LevelView& view, QObject* parent)
    : QObject(parent), doc_(document), view_(view) {
    // Undo, redo and imports of tile bytes: the level is drawn from them again.
    connect(&doc_, &Document::romBytesChanged, this, [this](int64_t offset, int64_t length) {
        if (touchesTiles(offset, length)) view_.redrawTiles(false);
    });
}

// The selection is in sheet pixels, 16 tiles of 8 pixels a row: (24, 40) is 5 * 16 + 3 = 83.
int TileEditor::tile() const {
    const QPoint at = view_.gfx.tileSelection;
    return at.y() / 8 * 16 + at.x() / 8;
}

int64_t TileEditor::tileOffset() const {
    const int64_t at = view_.tileSource(tile());
    // All 16 bytes must lie in the ROM, because shadeAt and paint index them without a further
    // check.
    return at >= 0 && inRom(doc_.game.Rom_Image, at, TileBytes) ? at : -1;
}

// Draw_Tile draws the stored value low + 2 high with palette entry 3 - value.
int TileEditor::shadeAt(int x, int y) const {
    const int64_t at = tileOffset();
    if (at < 0 || x < 0 || x > 7 || y < 0 || y > 7) return -1;
    const Bytes& rom = doc_.game.Rom_Image;
    const int bit = 7 - x;
    const int low = rom[size_t(at + 2 * y)] >> bit & 1,
              high = rom[size_t(at + 2 * y + 1)] >> bit & 1;
    return 3 - (low + 2 * high);
}

void TileEditor::setPen(int shade) {
    // The range test also drops the -1 that shadeAt returns when a right press hits no tile.
    if (shade < 0 || shade > 3 || shade == pen_) return;
    pen_ = shade;
    emit penChanged(pen_);
}

void TileEditor::mouse(MousePhase phase, Qt::MouseButtons buttons, QPointF pixel) {
    if (phase == MousePhase::Press && buttons & Qt::RightButton) {
        setPen(shadeAt(int(std::floor(pixel.x())), int(std::floor(pixel.y()))));
        return;
    }
    if (phase == MousePhase::Press && buttons & Qt::LeftButton) {
        doc_.beginRomPaint();
        painting_ = true;
    }
    if (!painting_) return;
    // Releasing another button during a left drag neither paints nor ends the drag.
    if (phase != MousePhase::Release || buttons & Qt::LeftButton) paint(pixel);
    if (phase == MousePhase::Release && buttons & Qt::LeftButton) {
        painting_ = false;
        doc_.commitRomPaint(QStringLiteral("Paint Tile"));
        view_.redrawTiles(false); // the map, which the drag left alone
    }
}

void TileEditor::paint(QPointF pixel) {
    const int x = int(std::floor(pixel.x())), y = int(std::floor(pixel.y()));
    const int64_t at = tileOffset();
    if (at < 0 || x < 0 || x > 7 || y < 0 || y > 7 || shadeAt(x, y) == pen_) return;
    const Bytes& rom = doc_.game.Rom_Image;
    // The inverse of shadeAt: pen 1 is value 2, so at x = 2 (mask 32) the bit is cleared in the
    // row's first byte and set in its second.
    const int value = 3 - pen_, mask = 1 << (7 - x);
    const int64_t row = at + 2 * y;
    const auto set = [&](int64_t offset, bool on) {
        const uint8_t b = rom[size_t(offset)];
        doc_.paintRomByte(offset, uint8_t(on ? b | mask : b & ~mask));
    };
    set(row, value & 1);
    set(row + 1, value & 2);
    view_.redrawTiles(true); // the sheet and the blocks while the drag goes on
}

bool TileEditor::touchesTiles(int64_t offset, int64_t length) const {
    for (int p = 0; p < 256; ++p) {
        const int64_t at = view_.tileSource(p);
        // Two half-open ranges overlap: a change starting at the tile's offset + 16 no longer
        // touches it.
        if (at >= 0 && at < offset + length && offset < at + TileBytes) return true;
    }
    return false;
}
