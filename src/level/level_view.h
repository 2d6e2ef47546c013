#pragma once
// The level view: the current level drawn for the Level tab. Tile sheet,
// block pickers, the four map layers, the composed view and the minimap, and
// the pickers' gestures. It reads the document and draws with its own
// palette; it signals what it drew and never calls a widget. What undo and
// redo change of the level's pictures it draws again by itself.
#include "core/mouse_phase.h"
#include "gfx/level_graphics.h"
#include "rom/level_settings.h"

#include <QObject>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <vector>

class Config;
class Document;
class LevelHost;
struct Options;
struct ZoneLists;

class LevelView : public QObject {
    Q_OBJECT
public:
    // Blocks2 (the block bar) picks the block to draw with; Blocks1 takes
    // the selected tile into the block quarter under the mouse.
    enum class BlockPicker { Bar = 1, Painter = 2 };

    LevelView(Document& document, Config& config, Options& options, const ZoneLists& zones,
              LevelHost& host, QObject* parent = nullptr);

    // The configuration the view reads (the tools measure banks with it).
    Config& config() const { return config_; }

    LevelGraphics gfx;
    LevelSettings levelSettings; // the Advanced tab's values for CL

    // ---- the level pipeline ------------------------------------------------
    // Makes level cl current and draws it; mode 0 redraw, 1 full load, 2 tiles and blocks.
    void Load_Level(int cl, int mode);
    void Show_Level_Settings();
    // Position (file offset + 1) of level n's own tile set, -1 when none is configured.
    int32_t Level_Tile_Address(int n);
    // Position (file offset + 1) of the tiles all levels share.
    int32_t Common_Tiles() const;
    // The block (x, y) to centre a view viewportHeight pixels high on for the
    // current level's start; emits centreOnBlock.
    QPoint Center_On_Start(int viewportHeight);

    // ---- palettes ----------------------------------------------------------
    // The colours the level's tiles are drawn with; each change is also
    // written to gfx.Tile_Palette, the palette last drawn with.
    const Palette4& palette() const { return palette_; }
    void setPalette(const Palette4& colours);
    // The level header's mapping of the level swatches (palette1).
    void Apply_Level_Palette();
    // The current level's colours again: the header's mapping, or the
    // swatches as they are for a game without headers.
    void restoreLevelPalette();
    // Level swatch `index` set to `colour` (the colour dialog), level redrawn.
    void setLevelSwatch(int index, QRgb colour);

    // ---- tile sheet Tiles1 (positions counted from 1; -1 level tiles: none) --
    void Draw_Tile_Set(int32_t levelTiles, int32_t commonTiles);
    void Draw_Placeholder_Tiles();
    // File offset of the 16 bytes Draw_Tile_Set draws at sheet position p,
    // -1 when it draws none there.
    int64_t tileSheetSource(int32_t levelTiles, int32_t commonTiles, int p) const;
    // The same for the current level as drawn now (none while placeholders show).
    int64_t tileSource(int p);
    // Whether the byte at `offset` is part of a tile some level's sheet draws
    // (the tile editor paints only those).
    bool isTileByte(int64_t offset);
    // The tile sheet, the blocks and, unless `sheetOnly`, the map drawn again
    // from the ROM's tiles (after tile pixels changed).
    void redrawTiles(bool sheetOnly);
    void tileSheetMouse(MousePhase phase, Qt::MouseButtons buttons, QPointF pos);

    // ---- block pickers Blocks1 / Blocks2; block data at file offset 256 * p + q --
    void Draw_Block_Set(int32_t p, int32_t q);
    // The block pickers of the current level, from where Load_Level reads them.
    void redrawBlockSet();
    void Draw_Placeholder_Blocks();
    void Colorize_Block(int column, int row);
    void blockPickerMouse(BlockPicker picker, MousePhase phase, Qt::MouseButtons buttons,
                          QPointF pos);
    // Stores tile code `code` as byte `byteIndex` of the current level's
    // Block_Data (through the document) and draws that tile into Blocks1;
    // returns the old code. Every block-tile paint goes through here.
    uint8_t Set_Block_Tile(int byteIndex, uint8_t code);
    // Byte byteIndex of the current level's Block_Data drawn into Blocks1 as it holds now.
    void showBlockTile(int byteIndex);
    // Whether the current level is `level` or one of the levels in `shared`.
    bool showsAnyOf(int level, const std::vector<int>& shared) const;

    // ---- map layers and the view -------------------------------------------
    void Draw_Level_Map(int level);
    void Draw_Map_Block(int x, int y); // one cell of layer 1 from the current Map_Data
    // Cells of the current map (offsets y * 256 + x) drawn into layer 1 with
    // their cell colours, the same pixels as Draw_Map_Block gives each, as one
    // batch: a large one takes the block colours once instead of shrinking
    // every cell. Drawn now, even the whole map: a pen cell after it must not
    // pay for drawing the layer. Returns the cells' bounds; nothing is signalled.
    QRect Draw_Map_Cells(const std::vector<uint16_t>& offsets);
    // The minimap pixels of `cells` copied from the cell colours kept by the
    // drawing (cells drawn by other means need Draw_Minimap(cells)).
    void showCellColours(const QRect& cells);
    void Compose_Map_View();
    void Draw_Minimap();
    void Draw_Minimap(const QRect& cells); // only these block cells
    QSize mapViewSize(int zoom) const;     // 256 * zoom x 48 * zoom
    // The view at `zoom`, only `region` (view pixels), from layer 0.
    QImage renderMapView(const QRect& region, int zoom);
    void renderMapViewInto(QImage& out, QPoint at, const QRect& region, int zoom);
    // The same pixels for a one-off picture: while layer 0 is out of date the
    // region is composed a few block rows at a time and layer 0 stays as it
    // is (a whole-map picture drawn band by band never touches its 12 MB).
    void renderMapViewOnce(QImage& out, QPoint at, const QRect& region, int zoom);

    // ---- sprites and borders (layers 2 and 3) ----------------------------------
    // The sprite sheets of level n (sprites1 to sprites3 of the document's sprites).
    void Load_Sprite_Images(int level);
    // The working sprite list into layer 2.
    void Draw_Sprites();
    // Level n's borders and warp outlines into layer 3.
    void Draw_Borders(int level);

signals:
    void levelChanged(int level); // CL switched
    void tilesChanged();          // tile sheet redrawn
    void blocksChanged();         // block pickers redrawn
    void blockPicked(int block);  // a block chosen on the block bar
    // The painter's drag over quarter byteIndex with the selected tile: the
    // editor that listens paints it (Set_Block_Tile as an undo step).
    void blockTilePainted(int byteIndex, uint8_t code);
    void viewComposed(); // layer 0 rebuilt: repaint the canvas
    void minimapChanged();
    void spritesDrawn();
    void spriteImagesChanged();
    void bordersDrawn();
    void levelSettingsChanged();
    void centreOnBlock(int x, int y); // scroll the view so this block is centred
    void optionsChanged();            // a game without headers switched sprites off
    void beep();

private:
    void connectRedraws();

    Document& doc_;
    Config& config_;
    Options& options_;
    const ZoneLists& zones_;
    LevelHost& host_;
    Palette4 palette_; // as gfx.Tile_Palette starts
};
