#pragma once
// Painting the pixels of the tile chosen on the tile sheet: the tile's 16
// bytes in the ROM image change through the document, one undo step a drag,
// and the level's tiles, blocks and map are drawn again from them.
#include "core/mouse_phase.h"

#include <QObject>
#include <QPointF>
#include <cstdint>

class Document;
class LevelView;

class TileEditor : public QObject {
    Q_OBJECT
public:
    TileEditor(Document& document, LevelView& view, QObject* parent = nullptr);

    // The sheet position of the tile being edited (the tile sheet's selection).
    int tile() const;
    // File offset of its bytes; -1 when the sheet shows no ROM tile there.
    int64_t tileOffset() const;
    // The shade of pixel (x, y): the entry 0..3 of the level's palette the
    // sheet draws it with; -1 without a tile.
    int shadeAt(int x, int y) const;
    int pen() const { return pen_; }
    void setPen(int shade);

    // Mouse on the close-up, in tile pixels: the left button paints the pen's
    // shade, the right one takes the shade under it as the pen.
    void mouse(MousePhase phase, Qt::MouseButtons buttons, QPointF pixel);

signals:
    void penChanged(int shade);

private:
    void paint(QPointF pixel);
    bool touchesTiles(int64_t offset, int64_t length) const;

    Document& doc_;
    LevelView& view_;
    int pen_ = 3;
    bool painting_ = false;
};
