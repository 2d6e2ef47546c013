// Both demos open with the shipped config, and every level's map comes back
// as the generator drew it.
#include "workspace/editor.h"
#include "demo/demo.h"
#include "rom/map_storage.h"
#include "support/demo_fixture.h"

#include <gtest/gtest.h>

using namespace demo;

namespace {

QString problems(const StatusLog& log) {
    QString out;
    for (const LogRecord& r : log.records())
        if (r.level >= 3) out += r.text + "\n";
    return out;
}

} // namespace

TEST_F(DemoTest, BothDemosLoadAndEveryLevelDecompresses) {
    struct Case {
        const char* game;
        DemoRom built;
        QString expectedProblems; // warnings the game is meant to log
    } cases[] = {{"Tumbo 2", buildTumboDemo(), ""},
                 {"Vargo", buildVargoDemo(), "*Warning* - No header support\n"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        auto editor = demo.makeEditor();
        editor->Load_ROM(demo.romPath(c.game));
        Game& g = editor->game;
        ASSERT_TRUE(g.loaded()) << problems(editor->log).toStdString();
        EXPECT_EQ(g.Game_Name, c.game);
        EXPECT_EQ(problems(editor->log), c.expectedProblems);

        const auto& levels = c.built.levels;
        // One entry more than there are levels: the table's end.
        ASSERT_EQ(g.Levels.size(), levels.size() + 1);
        for (size_t n = 0; n < levels.size(); ++n) {
            SCOPED_TRACE(n);
            const DemoLevel& want = levels[n];
            const Level_Info& got = g.Levels[n];
            EXPECT_EQ(got.Map_Bank, want.bank);
            EXPECT_EQ(got.Sub_Bank, want.sub);
            const int64_t at = Map_Address(g, got.Map_Bank, got.Sub_Bank);
            EXPECT_EQ(at, want.mapOffset);
            if (got.Map_Data.empty()) Parse_Map(g, at, int(n));
            EXPECT_EQ(got.Map_Data, want.map);
            EXPECT_EQ(got.Map_Backup, want.map);
            EXPECT_EQ(got.Map_Compressed, want.compressed);
            if (g.hasHeaders()) {
                EXPECT_EQ(got.Block_Index, want.blockIndex);
                EXPECT_EQ(got.Sprite_Data, want.sprites);
                EXPECT_EQ(got.Border_Data, want.borders);
                EXPECT_EQ(got.Warp_Data, want.warps);
            }
        }
        // One bank record per map bank, in the order the level table meets them.
        ASSERT_EQ(g.Bank_Usage.size(), c.built.banks.size());
        for (size_t i = 0; i < c.built.banks.size(); ++i) {
            const DemoBank& b = c.built.banks[i];
            EXPECT_EQ(g.Bank_Usage[i].Bank, b.bank);
            EXPECT_EQ(g.Bank_Usage[i].Max_Sub, int(b.levels.size()) - 1);
        }
        // The first zone's first level is shown at once.
        EXPECT_FALSE(editor->zones.zoneNames.isEmpty());
        EXPECT_EQ(editor->game.CL, 0);
    }
}
