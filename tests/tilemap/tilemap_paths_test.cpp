// Overworld paths: markers, node positions and hostile path data.
#include "tilemap_fixture.h"

namespace {
// The empty map's cells show tile 128, all colour 0: palette2 entry 3.
constexpr QRgb Blank = 0xFFFFFFFF;
} // namespace

TEST_F(TileMapTest, StepsDrawMarkersAndPlaceTheEndNode) {
    // Node 32 starts at (9, 4): half a cell right, then one right and one up.
    setPath(32, 0, 0x100, {0x11, 0x05, 0x00, 7});
    load();
    e.Draw_Tile_Map(1);
    const QImage& c = e.tilemap.tilemap2;
    EXPECT_EQ(c.pixel(73, 33), MarkRight); // first marker at (72, 32)
    EXPECT_EQ(c.pixel(77, 33), MarkRight); // second at (76, 32), half a cell on
    EXPECT_EQ(c.pixel(85, 33), MarkUp);    // up marker at the already moved x
    EXPECT_EQ(c.pixel(85, 25), Blank);
    const PathNode& end = e.tilemap.Path_Nodes[7];
    EXPECT_FLOAT_EQ(end.X, 10.5f);
    EXPECT_FLOAT_EQ(end.Y, 3.0f);
    EXPECT_EQ(e.tilemap.Path_Nodes[32].dest[0], 7);
    EXPECT_TRUE(end.visited);
    EXPECT_EQ(e.Path_Segment_Address(32, 0), OverworldPaths::Data_Base + 0x100);
    EXPECT_EQ(e.Path_Segment_Address(32, 1), 0);
    EXPECT_EQ(warnings(), 0);

    // Drawing again (toggling "Paths" twice) draws the whole network again.
    const QImage first = c.copy();
    e.Set_Tile_Map_Paths(false);
    EXPECT_EQ(e.tilemap.tilemap2.pixel(73, 33), Blank);
    e.Set_Tile_Map_Paths(true);
    EXPECT_EQ(e.tilemap.tilemap2, first);
}

TEST_F(TileMapTest, DirectionsAndStepSizes) {
    // From (9, 4): left a whole cell, down half (0xF8), then left+down whole (0x0A).
    setPath(32, 1, 0x100, {0x02, 0xF8, 0x0A, 0x00, 9});
    load();
    e.Draw_Tile_Map(1);
    const QImage& c = e.tilemap.tilemap2;
    EXPECT_EQ(c.pixel(73, 33), MarkLeft); // (72, 32)
    EXPECT_EQ(c.pixel(65, 33), MarkDown); // (64, 32), then y 4.5
    EXPECT_EQ(c.pixel(65, 37), MarkLeft); // (64, 36)
    EXPECT_EQ(c.pixel(57, 37), MarkDown); // (56, 36)
    EXPECT_FLOAT_EQ(e.tilemap.Path_Nodes[9].X, 7.0f);
    EXPECT_FLOAT_EQ(e.tilemap.Path_Nodes[9].Y, 5.5f);
}

TEST_F(TileMapTest, NoPathLeavesTheDestinationUnchanged) {
    load();
    e.tilemap.Path_Nodes[32].dest[2] = 9;
    e.Draw_Tile_Map(1);
    EXPECT_EQ(e.tilemap.Path_Nodes[32].dest[2], 9);
    EXPECT_TRUE(e.tilemap.Path_Nodes[9].visited); // followed as before
}

TEST_F(TileMapTest, LoopsEndAtVisitedNodes) {
    setPath(32, 0, 0x100, {0x01, 0x00, 40});
    setPath(40, 0, 0x110, {0x00, 40});       // to itself
    setPath(40, 1, 0x120, {0x02, 0x00, 32}); // back to the start
    setPath(40, 3, 0x130, {0x08, 0x00, 0});  // a dead end
    load();
    e.Draw_Tile_Map(1);
    EXPECT_TRUE(e.tilemap.Path_Nodes[40].visited);
    EXPECT_EQ(e.tilemap.Path_Nodes[40].dest, (std::array<int16_t, 4>{40, 32, 0, 0}));
    // The start node keeps its fixed place although a path comes back to it.
    EXPECT_FLOAT_EQ(e.tilemap.Path_Nodes[32].X, 9.0f);
    EXPECT_EQ(warnings(), 0);
}

TEST_F(TileMapTest, HostilePathDataStopsTheSegmentWithOneWarning) {
    Bytes noEndNode(16, 0x01);
    noEndNode.back() = 0x00;
    struct Case {
        const char* name;
        uint16_t pointer;
        Bytes data; // placed at 0x5C000 + pointer
    } cases[] = {
        {"pointer past the end", 0xF000, {}},
        {"no end mark before the end", 0x7FF0, Bytes(16, 0x01)},
        {"end mark without an end node", 0x7FF0, noEndNode},
    };
    for (const auto& c : cases) {
        SetUp();
        setPath(32, 0, c.pointer, c.data);
        load();
        e.Draw_Tile_Map(1);
        EXPECT_EQ(warnings(), 1) << c.name;
        EXPECT_EQ(e.tilemap.tilemap2.pixel(73, 33), Blank) << c.name;
        EXPECT_EQ(e.tilemap.Path_Nodes[32].dest[0], 0) << c.name;
        e.log.setText(QString());
    }
}

TEST_F(TileMapTest, NodeTablePastTheRomEnd) {
    // The ROM ends inside the direction table: node 60's entries are missing.
    setPath(32, 0, 0x100, {0x01, 0x00, 60});
    load();
    e.game.Rom_Image.resize(size_t(OverworldPaths::Direction_Table + 8 * 60 + 3));
    e.Draw_Tile_Map(1);
    EXPECT_TRUE(e.tilemap.Path_Nodes[60].visited);
    EXPECT_EQ(warnings(), 3); // directions 1 to 3; direction 0 is still in the ROM

    e.log.setText(QString());
    writeConfig("[overworld]\n1mode=full\n1map=266240\n1path=1001\n");
    e.Draw_Tile_Map(1);
    EXPECT_EQ(warnings(), 1);
    EXPECT_FALSE(e.tilemap.Path_Nodes[1].visited);
}
