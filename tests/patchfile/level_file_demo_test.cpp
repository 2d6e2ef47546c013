// A level written with File > Export > Level comes back with File > Import,
// for both demo games: export, edit, import is a round trip.
#include "workspace/editor.h"
#include "support/demo_fixture.h"

class LevelFileDemo : public DemoTest {};

TEST_F(LevelFileDemo, ExportEditImportGivesTheExportedLevelBack) {
    for (const QString game : {"Tumbo 2", "Vargo"}) {
        auto e = demo.makeEditor();
        e->writeAutoload = false;
        e->Load_ROM(demo.romPath(game));
        ASSERT_TRUE(e->game.loaded()) << game.toStdString();
        e->Load_Level(2, 1);
        // A copy, not a reference: the two edits below change the level in place, and the
        // comparison at the end needs the parts as they went into the file.
        const Level_Info exported = e->game.Levels[2];
        const QString file = demo.path() + "/level.tpf";
        ASSERT_TRUE(e->Export_Patch_File(PatchFileKind::Level, file)) << game.toStdString();

        // Adding one modulo 128 gives another block number that stays below 128, so 127 becomes 0.
        // Flipping bit 0 of the tile likewise cannot leave it as it was.
        e->Set_Map_Block(3, 3, (e->Get_Map_Block(3, 3) + 1) % 128, false);
        e->Set_Block_Tile(5, uint8_t(exported.Block_Data[5] ^ 1));
        // Counted after the edits, so the import itself must add exactly one step however many
        // parts it puts back.
        const int steps = e->undo.count();
        ASSERT_TRUE(e->Import_File(file)) << game.toStdString() << "\n"
                                          << e->log.text().toStdString();
        const Level_Info& back = e->game.Levels[2];
        EXPECT_EQ(back.Map_Data, exported.Map_Data) << game.toStdString();
        EXPECT_EQ(back.Block_Data, exported.Block_Data) << game.toStdString();
        EXPECT_EQ(back.Border_Data, exported.Border_Data) << game.toStdString();
        EXPECT_EQ(e->undo.count(), steps + 1) << game.toStdString();
    }
}
