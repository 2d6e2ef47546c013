// Painted tile pixels are unbuilt work like any other: the summary names
// them, the journal keeps them, and a restart restores them onto the sheet.
#include "recovery_fixture.h"

#include "recovery/journal.h"

namespace {

// One pixel of tile 170 (one of the level's own) painted with another shade.
void paintPixel(Editor& e) {
    e.gfx.tileSelection = QPoint(8 * 10, 8 * 10);
    ASSERT_GE(e.tileEditor.tileOffset(), 0);
    e.tileEditor.setPen((e.tileEditor.shadeAt(2, 6) + 1) % 4);
    e.tileEditor.mouse(MousePhase::Press, Qt::LeftButton, QPointF(2, 6));
    e.tileEditor.mouse(MousePhase::Release, Qt::LeftButton, QPointF(2, 6));
}

// A tile put into a cell of the castle map.
void paintTileMapCell(Editor& e) {
    e.Fill_Tile_Map_List();
    e.Draw_Tile_Map(5);
    e.Tile_Brush_Mouse(8 * 3 + 1, 1, 0);
    e.Tile_Brush_Mouse(8 * 3 + 1, 1, 2);
    e.Tile_Map_Mouse(0, 1, 8 * 5 + 1, 8 * 2 + 1);
    e.Tile_Map_Mouse(2, 1, 8 * 5 + 1, 8 * 2 + 1);
}

} // namespace

// Both are bytes of the ROM image that edits wrote; the summary tells them apart.
TEST_F(RecoveryTest, TheSummaryNamesTilePixelsApartFromTileMaps) {
    const struct {
        const char* name;
        bool pixel, cell;
        QString summary;
    } cases[] = {
        {"a pixel", true, false, "tile pixels"},
        {"a tile-map cell", false, true, "tile maps"},
        {"both", true, true, "tile maps; tile pixels"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.pixel) paintPixel(*editor);
        if (c.cell) paintTileMapCell(*editor);
        keeper->update();
        EXPECT_EQ(keeper->summaryText(), c.summary);
        while (editor->undo.canUndo())
            editor->undo.undo();
        keeper->update();
        EXPECT_EQ(keeper->summaryText(), "");
    }
}

TEST_F(RecoveryTest, PaintedTilePixelsComeBackFromTheJournal) {
    editor->gfx.tileSelection = QPoint(8 * 10, 8 * 10); // one of the level's own tiles
    const int64_t at = editor->tileEditor.tileOffset();
    ASSERT_GE(at, 0);
    const int shade = (editor->tileEditor.shadeAt(2, 6) + 1) % 4;
    editor->tileEditor.setPen(shade);
    editor->tileEditor.mouse(MousePhase::Press, Qt::LeftButton, QPointF(2, 6));
    editor->tileEditor.mouse(MousePhase::Release, Qt::LeftButton, QPointF(2, 6));
    ASSERT_TRUE(keeper->hasUnbuiltEdits());
    keeper->update();
    ASSERT_TRUE(QFile::exists(keeper->journalPath()));

    auto restarted = openEditor();
    WorkKeeper again(*restarted);
    ASSERT_TRUE(restoreJournal(*restarted, keeper->journalPath()))
        << restarted->log.text().toStdString();
    restarted->gfx.tileSelection = QPoint(8 * 10, 8 * 10);
    EXPECT_EQ(restarted->tileEditor.shadeAt(2, 6), shade);
    EXPECT_EQ(restarted->gfx.Tiles1, editor->gfx.Tiles1)
        << "the sheet drawn from the restored bytes";
    EXPECT_EQ(builtImage(*restarted), builtImage(*editor));
}
