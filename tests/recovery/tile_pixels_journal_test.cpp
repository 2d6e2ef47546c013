// Painted tile pixels are unbuilt work like any other: the journal keeps
// them, and a restart restores them onto the sheet.
#include "recovery_fixture.h"

#include "recovery/journal.h"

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
