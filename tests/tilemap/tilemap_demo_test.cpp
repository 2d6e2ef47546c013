// The demo ROM's tile-map catalogue: every layout mode, the version entry,
// the path networks, painting, and the command line.
#include "workspace/editor.h"
#include "demo/demo.h"
#include "support/demo_fixture.h"

#include "support/cli_run.h"
#include <QFileInfo>
#include <QImage>
#include <gtest/gtest.h>

namespace {

// Draws, paints and exports the demo ROM's tile maps and checks the results against the ROM bytes.
// The fixture loads the ROM into a fresh editor, and most tests then draw a map and compare the
// editor's tilemap state or canvas with Rom_Image. The command-line test goes through cli()
// instead and sees only exit codes, error text and the picture written.
class DemoTileMaps : public DemoTest {
protected:
    void SetUp() override {
        DemoTest::SetUp();
        e = demo.makeEditor();
        e->Load_ROM(demo.romPath("Tumbo 2"));
        ASSERT_TRUE(e->game.loaded());
        // Emptying the log after the load makes warnings() count only what the test itself causes.
        e->log.setText(QString());
    }
    int warnings() const {
        int n = 0;
        for (const LogRecord& r : e->log.records())
            n += r.level >= 3 ? 1 : 0;
        return n;
    }
    std::unique_ptr<Editor> e;
};

int cli(const QStringList& args, QByteArray* err = nullptr) {
    const CliResult r = runCli(args);
    if (err) *err = r.err;
    return r.code;
}

} // namespace

TEST_F(DemoTileMaps, EveryEntryDrawsFromItsCells) {
    e->Fill_Tile_Map_List();
    EXPECT_EQ(e->tilemap.names, QStringList({"World Map", "Title Screen", "Zone Map", "Status Bar",
                                             "Castle Map", "Game Over"}));
    struct Case {
        int n;
        const char* mode;
        int64_t map;
    } cases[] = {
        {1, "4", demo::layout::WorldMap},       {2, "title", demo::layout::TitleMap},
        {3, "screen", demo::layout::ZoneMapV1}, {4, "line", demo::layout::StatusBarMap},
        {5, "full", demo::layout::CastleMap},   {6, "screen", demo::layout::GameOverMap},
    };
    const Bytes& rom = e->game.Rom_Image;
    for (const auto& c : cases) {
        // The list index counts from 0 while the catalogue number counts from 1, and Draw_Tile_Map
        // takes the latter.
        e->Select_Tile_Map(c.n - 1);
        EXPECT_EQ(e->tilemap.Tile_Map_Mode, c.mode) << c.n;
        EXPECT_EQ(e->tilemap.Tile_Map_Address, c.map) << c.n;
        const QSize grid = tileMapGrid(c.mode);
        for (int y = 0; y < grid.height(); ++y)
            for (int x = 0; x < grid.width(); ++x)
                ASSERT_EQ(e->tilemap.cell(x, y), rom[size_t(e->Tile_Map_Cell_Offset(x, y))])
                    << c.n << ": " << x << "," << y;
    }
    EXPECT_EQ(warnings(), 0);

    // Version 2 of the zone map is a full map of its own.
    e->game.Rom_Version = 2;
    // The version entry is resolved at drawing time, so setting Rom_Version and drawing again is
    // enough to turn "screen" into "full".
    e->Draw_Tile_Map(3);
    EXPECT_EQ(e->tilemap.Tile_Map_Mode, "full");
    EXPECT_EQ(e->tilemap.Tile_Map_Address, demo::layout::ZoneMapV2);
}

TEST_F(DemoTileMaps, WorldPathsReachEveryNodeOfTheirNetwork) {
    e->Draw_Tile_Map(1);
    const auto& nodes = e->tilemap.Path_Nodes;
    for (int n = 1; n <= 9; ++n)
        EXPECT_TRUE(nodes[size_t(n)].visited) << n;
    EXPECT_FALSE(nodes[41].visited); // another network
    // Node 2 lies six cells right of node 1 at (17, 41); node 9 four cells below node 2.
    EXPECT_FLOAT_EQ(nodes[2].X, 23);
    EXPECT_FLOAT_EQ(nodes[2].Y, 41);
    EXPECT_FLOAT_EQ(nodes[9].X, 23);
    EXPECT_FLOAT_EQ(nodes[9].Y, 45);
    EXPECT_EQ(nodes[1].dest[0], 2);
    EXPECT_EQ(warnings(), 0);

    // The first marker at node 1 is the right marker of the special-blocks picture.
    const QImage special =
        QImage(demo.configFile(demo::SpecialBlocksFile)).convertToFormat(QImage::Format_RGB32);
    int marked = 0;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const QRgb m = special.pixel(288 + x, y);
            // Key-green pixels of the marker are not painted, so the map shows through there and
            // nothing can be compared.
            if (m == KeyGreen) continue;
            // Node 1 at cell (17, 41) has its top-left pixel at (8 * 17, 8 * 41) = (136, 328).
            EXPECT_EQ(e->tilemap.tilemap2.pixel(136 + x, 328 + y), m);
            ++marked;
        }
    // Without this, a marker made only of key green would pass with no pixel compared.
    EXPECT_GT(marked, 0);
}

TEST_F(DemoTileMaps, PaintingWritesTheRomImage) {
    e->Draw_Tile_Map(5); // castle, "FULL"
    // Sheet x = 25 is column 3 of row 0, and the sheet starts at code 0x80, so the brush paints
    // 0x83.
    e->Tile_Brush_Mouse(8 * 3 + 1, 1, 0);
    e->Tile_Brush_Mouse(8 * 3 + 1, 1, 2);
    // Canvas pixel (41, 17) lies in cell (5, 2), which is byte 32 * 2 + 5 = 69 of a full map.
    e->Tile_Map_Mouse(0, 1, 8 * 5 + 1, 8 * 2 + 1);
    e->Tile_Map_Mouse(2, 1, 8 * 5 + 1, 8 * 2 + 1);
    EXPECT_EQ(e->game.Rom_Image[size_t(demo::layout::CastleMap + 69)], 0x83);
    e->undo.undo();
    // Comparing the whole image also shows that the stroke left no stray byte behind.
    EXPECT_EQ(e->game.Rom_Image, demo.romBytes("Tumbo 2"));
}

TEST_F(DemoTileMaps, CommandLine) {
    const QString rom = demo.romPath("Tumbo 2");
    const QStringList config{"--config-dir", demo.configDir()};
    const QString png = demo.path() + "/world.png";
    QByteArray err;
    ASSERT_EQ(cli(QStringList{"tilemap", rom, "--map", "1", "-o", png} + config, &err), 0)
        << err.toStdString();
    // Mode "4" has 64 x 64 cells of 8 pixels, 512 in all, plus one pixel.
    EXPECT_EQ(QImage(png).size(), QSize(513, 513));
    EXPECT_EQ(cli(QStringList{"tilemap", rom, "--map", "7", "-o", png} + config, &err), 1);
    EXPECT_TRUE(err.contains("no tile map 7"));
    // Naming the input ROM as the output is refused with 1, the code for a failed run; 2 is kept
    // for wrong usage.
    EXPECT_EQ(cli(QStringList{"tilemap", rom, "--map", "1", "-o", rom} + config), 1);
    EXPECT_EQ(cli(QStringList{"tilemap", rom, "-o", png} + config), 2); // no --map: usage
    EXPECT_EQ(cli(QStringList{"tilemap", demo.romPath("Vargo"), "--map", "1", "-o", png} + config),
              1);
}
