// The overview as one picture: each group's name, then its thumbnails in rows
// with their labels below them, notes highlighted and noted levels framed.
#include "gfx/pixel_font.h"
#include "gfx/raster.h"
#include "level/level_overview.h"

#include <algorithm>

namespace {

constexpr QRgb Paper = 0xFFF4F4F4, Ink = 0xFF000000, Heading = 0xFF203060;
constexpr QRgb NoteBack = 0xFFFFE040, NoteFrame = 0xFFFF8000, Warning = 0xFFC00000;
// Frame pixels are set aside around each thumbnail, noted or not, so a note does not shift the
// layout.
constexpr int Margin = 8, Gap = 12, Frame = 2;
constexpr int LabelLines = 4; // entry, bank, sprites, note

// The border is drawn inwards and stays within r. QRect::bottom() and right() name the last pixel
// inside, so the far strips start width - 1 before them.
void frame(QImage& image, const QRect& r, int width, QRgb colour) {
    fillRect(image, QRect(r.left(), r.top(), r.width(), width), colour);
    fillRect(image, QRect(r.left(), r.bottom() - width + 1, r.width(), width), colour);
    fillRect(image, QRect(r.left(), r.top(), width, r.height()), colour);
    fillRect(image, QRect(r.right() - width + 1, r.top(), width, r.height()), colour);
}

} // namespace

QImage LevelOverview::sheet() const {
    const QSize thumb(256 * zoom_, 48 * zoom_);
    // Zoom 1 gives 4 columns, zoom 2 gives 2 and zoom 4 gives 1; from 5 on the division yields 0
    // and max keeps one column. zoom_ must not be 0.
    const int columns = std::max(1, 4 / zoom_);
    const QSize cell(thumb.width() + 2 * Frame,
                     thumb.height() + 2 * Frame + LabelLines * pixelfont::LineHeight);
    // At zoom 1 this is 16 + 4 * 260 + 3 * 12 = 1092 pixels.
    const int width = 2 * Margin + columns * cell.width() + (columns - 1) * Gap;
    int height = Margin;
    for (const OverviewGroup& g : groups_) {
        // Rounds up: 5 tiles in 4 columns give (5 + 3) / 4 = 2 rows; an empty group gives 0 and
        // takes up its heading line alone.
        const int rows = int(g.tiles.size() + size_t(columns) - 1) / columns;
        height += pixelfont::LineHeight + rows * (cell.height() + Gap);
    }
    QImage out(width, std::max(height, 2 * Margin), QImage::Format_RGB32);
    out.fill(Paper);
    int y = Margin;
    for (const OverviewGroup& g : groups_) {
        pixelfont::drawText(out, QPoint(Margin, y), g.name, Heading);
        y += pixelfont::LineHeight;
        for (size_t i = 0; i < g.tiles.size(); ++i) {
            const int tile = g.tiles[i];
            // A group holds indexes into tiles_. Labels are looked up by tile, but picture, note
            // and bank figures by level.
            const int level = tiles_[size_t(tile)].level;
            const QPoint at(Margin + int(i % size_t(columns)) * (cell.width() + Gap),
                            y + int(i / size_t(columns)) * (cell.height() + Gap));
            const QString note = levelNote(level);
            if (!note.isEmpty())
                frame(out, QRect(at, thumb + QSize(2 * Frame, 2 * Frame)), Frame, NoteFrame);
            const QImage picture = thumbnail(level);
            if (!picture.isNull())
                copyRect(out, at + QPoint(Frame, Frame), picture, picture.rect());
            QPoint line = at + QPoint(Frame, Frame + thumb.height() + 3);
            const QStringList lines = labelLines(tile);
            const BankMeter& bank = figures(level).bank;
            for (int k = 0; k < lines.size(); ++k) {
                const bool over = k == 1 && (!bank.valid || bank.state() != BankMeter::Fits);
                pixelfont::drawText(out, line, lines[k], over ? Warning : Ink);
                line.ry() += pixelfont::LineHeight;
            }
            // The loop left `line` just below the last label, so the note follows however many
            // labels there are.
            if (!note.isEmpty()) {
                fillRect(out,
                         QRect(line - QPoint(1, 1),
                               QSize(pixelfont::textWidth(note) + 2, pixelfont::GlyphHeight + 2)),
                         NoteBack);
                pixelfont::drawText(out, line, note, Ink);
            }
        }
        // Must round as the height pass above does, or the last groups would run past the image.
        const int rows = int(g.tiles.size() + size_t(columns) - 1) / columns;
        y += rows * (cell.height() + Gap);
    }
    return out;
}
