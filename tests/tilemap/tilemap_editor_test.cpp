// The tile-map editor on a document of its own: it draws with its own
// swatches whatever the other pages left in the shared palette, and takes the
// pickers' phases and Qt's buttons.
#include "doc/document.h"
#include "gfx/config_picture.h"
#include "tilemap/tilemap_editor.h"
#include "tilemap_fixture.h"

#include <memory>

namespace {

// Runs a TileMapEditor on its own document and checks its colours, strokes, sampling and signals.
// The shared palette starts with these four colours, which differ from the map's swatches, so a
// test can tell whether a call wrote to it. ROM bytes and the catalogue come from the base
// fixture; open() hands the bytes to this document and has to run before a map is drawn. The base
// fixture's Editor serves only to check that it relays the signal.
constexpr Palette4 LevelColours{0xFF102030, 0xFF405060, 0xFF708090, 0xFFA0B0C0};

template <typename Sender, typename Signal>
std::shared_ptr<int> countOf(Sender* sender, Signal signal) {
    // The lambda holds its own share of the counter, so the counter stays valid for late emissions
    // even after the test has dropped its copy.
    auto n = std::make_shared<int>(0);
    QObject::connect(sender, signal, [n] { ++*n; });
    return n;
}

} // namespace

// Two documents live side by side here: open() fills doc for maps, while the inherited load()
// fills the one inside e.
class TileMapService : public TileMapTest {
protected:
    void SetUp() override {
        TileMapTest::SetUp();
        // The base SetUp has already written "Tumbo 2.ini" into this folder, and the game name
        // selects it.
        config.setConfigDir(dir.path());
        config.setGameName("Tumbo 2");
        doc.game.Game_Name = "Tumbo 2";
        doc.log.setClock([] { return QString("00:00:00"); });
    }
    void open() { doc.game.Rom_Image = rom; }
    QRgb cellColour(int x, int y) const { return maps.state.tilemap2.pixel(8 * x + 3, 8 * y + 3); }
    // Sends one move per cell, so x0 must not be greater than x1; the release carries the same
    // buttons as the press.
    void stroke(int x0, int x1, int y, Qt::MouseButtons held) {
        maps.canvasMouse(MousePhase::Press, held, QPointF(8 * x0 + 4, 8 * y + 4));
        for (int x = x0 + 1; x <= x1; ++x)
            maps.canvasMouse(MousePhase::Move, held, QPointF(8 * x + 4, 8 * y + 4));
        maps.canvasMouse(MousePhase::Release, held, QPointF(8 * x1 + 4, 8 * y + 4));
    }

    Document doc;
    Config config{doc.log};
    PictureCache pictures;
    QImage special;
    Palette4 swatches = Swatches::TileMap;
    Palette4 shown = LevelColours; // what the level page left there
    // Declared last because it is built from the members above; it is also destroyed before them.
    TileMapEditor maps{doc, config, pictures, special, swatches, shown};
};

TEST_F(TileMapService, DrawsWithItsSwatchesAndWritesTheSharedPaletteOnlyWhenChosen) {
    rom[size_t(MapA)] = 0x80; // tile 0: colour 3, swatch 0
    open();
    maps.drawMap(1);
    EXPECT_EQ(cellColour(0, 0), swatches[0]);
    // The untouched cell holds code 0x00, which is tile 128 in colour 0, and colour 0 is drawn
    // with swatch 3.
    EXPECT_EQ(cellColour(1, 0), swatches[3]);
    EXPECT_EQ(shown, LevelColours); // a redraw leaves the other pages' colours

    // Index 0 is the same map that drawMap calls 1, but choosing it also copies the swatches to
    // the shared palette.
    maps.selectMap(0);
    EXPECT_EQ(shown, swatches);

    shown = LevelColours;
    maps.setPaletteColour(3, 0xFF123456);
    EXPECT_EQ(swatches[3], 0xFF123456u);
    EXPECT_EQ(shown[3], 0xFF123456u); // the one swatch, as the window shows it
    EXPECT_EQ(shown[0], LevelColours[0]);
    EXPECT_EQ(cellColour(1, 0), 0xFF123456u);
}

TEST_F(TileMapService, UndoAfterAnotherPageDrewRedrawsInTheMapsColours) {
    open();
    maps.selectMap(0);
    stroke(0, 2, 0, Qt::LeftButton);
    ASSERT_EQ(doc.undo.count(), 1);
    EXPECT_EQ(doc.undo.text(0), "Paint Tile Map");
    EXPECT_EQ(cellColour(1, 0), swatches[0]);

    shown = LevelColours; // the level page took the shared palette back
    doc.undo.undo();
    EXPECT_EQ(doc.game.Rom_Image, rom);
    // A redraw through the shared palette would give one of LevelColours here.
    EXPECT_EQ(cellColour(1, 0), swatches[3]);
    EXPECT_EQ(maps.state.tiles2.pixel(3, 3), swatches[0]);
    doc.undo.redo();
    EXPECT_EQ(cellColour(1, 0), swatches[0]);
}

TEST_F(TileMapService, OnlyTheRightButtonAloneSamples) {
    // The sheet begins at code 0x80, so 0x05 is tile (0x05 - 0x80) mod 256 = 133 = 16 * 8 + 5.
    rom[size_t(MapA + 5)] = 0x05; // sheet cell (5, 8)
    open();
    maps.drawMap(1);
    struct Case {
        const char* name;
        Qt::MouseButtons buttons;
        QRect brush;
    } cases[] = {
        {"right", Qt::RightButton, QRect(40, 64, 8, 8)},
        {"left", Qt::LeftButton, QRect(0, 0, 8, 8)},
        {"right and left", Qt::RightButton | Qt::LeftButton, QRect(0, 0, 8, 8)},
        {"middle", Qt::MiddleButton, QRect(0, 0, 8, 8)},
    };
    for (const Case& c : cases) {
        // A painting case changes the map byte, so brush, image and undo list are put back before
        // each case.
        maps.state.brush = QRect(0, 0, 8, 8);
        doc.game.Rom_Image = rom;
        doc.undo.clear();
        maps.canvasMouse(MousePhase::Press, c.buttons, QPointF(5 * 8 + 4, 4));
        maps.canvasMouse(MousePhase::Release, c.buttons, QPointF(5 * 8 + 4, 4));
        EXPECT_EQ(maps.state.brush, c.brush) << c.name;
    }
}

TEST_F(TileMapService, TheSheetDragGrowsTheBrushAndTheEditorRelaysEachChange) {
    open();
    maps.drawMap(1);
    const auto changes = countOf(&maps, &TileMapEditor::changed);
    maps.sheetMouse(MousePhase::Press, Qt::LeftButton, QPointF(17, 9));
    maps.sheetMouse(MousePhase::Move, Qt::LeftButton, QPointF(30, 20));
    maps.sheetMouse(MousePhase::Release, Qt::LeftButton, QPointF(33, 20));
    // Pixels (17, 9) and (33, 20) lie in cells (2, 1) and (4, 2), giving 3 x 2 cells; column 4 is
    // reached only by the release.
    EXPECT_EQ(maps.state.brush, QRect(16, 8, 24, 16));
    EXPECT_FALSE(maps.state.sheetPressed);
    EXPECT_EQ(*changes, 3);

    // The editor's old signal: one emission for each of the service's.
    const auto service = countOf(&e.tileMaps, &TileMapEditor::changed);
    const auto relayed = countOf(&e, &Editor::tileMapChanged);
    load();
    e.Fill_Tile_Map_List();
    e.Tile_Brush_Mouse(1, 1, 0);
    e.Tile_Brush_Mouse(1, 1, 2);
    EXPECT_GT(*service, 0);
    // Equal counts rule out both a lost and a doubled relay.
    EXPECT_EQ(*relayed, *service);
}
