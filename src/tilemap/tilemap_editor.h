#pragma once
// The tile-map editor: the catalogue chooser, the drawing of a map with its
// tile sheet and overworld paths, and tile painting into the ROM image
// through the document, one undo step per drag. It signals what it redrew; it never draws
// a widget.
#include "core/mouse_phase.h"
#include "gfx/tile_draw.h"
#include "tilemap/tilemap_state.h"

#include <QObject>
#include <QPointF>
#include <cstdint>

// The phase numbers of the older tile-map calls: 0 press, 2 release, else a move.
inline MousePhase tileMapPhase(int phase) {
    return phase == 0 ? MousePhase::Press : phase == 2 ? MousePhase::Release : MousePhase::Move;
}

class Config;
class Document;
class PictureCache;

class TileMapEditor : public QObject {
    Q_OBJECT
public:
    // palette: the tile-map swatches, the colours every drawing uses.
    // shown: the palette the pages share; choosing a map or a swatch writes
    // it as well, since the other pages read it. specialBlocks: the level's
    // special-blocks picture, where the path markers come from (else the
    // configured file, through `pictures`).
    TileMapEditor(Document& document, Config& config, PictureCache& pictures,
                  const QImage& specialBlocks, Palette4& palette, Palette4& shown,
                  QObject* parent = nullptr);

    TileMapState state;
    const Palette4& palette() const { return palette_; }

    // The chooser from the catalogue (section "overworld"); draws map 1.
    void fillList();
    // Chooser entry `index`: the swatches become the shown palette, map
    // index + 1 is drawn.
    void selectMap(int index);
    // Map n (1-based): its tile sheet, its cells and, with paths shown, the
    // overworld paths. Parts past the end of the ROM are left out with one
    // warning.
    void drawMap(int n);

    // The tile sheet tiles2 picks the brush (any button); the canvas paints
    // with it, the right button alone samples a cell into it.
    void sheetMouse(MousePhase phase, Qt::MouseButtons buttons, QPointF pos);
    void canvasMouse(MousePhase phase, Qt::MouseButtons buttons, QPointF pos);

    // Check9(2) "Paths", and swatch `index` set to `colour`: both redraw.
    void setShowPaths(bool on);
    void setPaletteColour(int index, QRgb colour);

    // File offset of canvas cell (x, y) of the current map.
    int64_t Tile_Map_Cell_Offset(int x, int y) const;
    // File offset of a node's path in a direction, 0 for none.
    int64_t Path_Segment_Address(int node, int direction) const;
    // The overworld paths from `node`, depth first; each node is visited once.
    void tracePaths(int node);

signals:
    void changed();

private:
    int drawSheet(int64_t tileBase);
    int loadCells(int64_t M, const QString& mode, int quadrant);
    void drawCells();
    void warnMissing(int n, int missingCells, int missingTiles);
    void drawPaths(int n);
    void loadPathMarkers();
    void drawPathSegment(int node, int direction);
    void paintBrush(int X, int Y);

    Document& doc_;
    Config& config_;
    PictureCache& pictures_;
    const QImage& specialBlocks_;
    Palette4& palette_;
    Palette4& shown_;
};
