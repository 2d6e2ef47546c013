// The level session opens and draws a ROM as the editor does: the same log,
// the same first level, and the same pictures of the level drawn next (the
// first load decides the palette and the cells the next one does not repaint).
#include "workspace/editor.h"
#include "support/demo_fixture.h"
#include "workspace/level_session.h"

namespace {

class LevelSessionTest : public DemoTest {};

QStringList logTexts(const StatusLog& log) {
    QStringList texts;
    for (const LogRecord& r : log.records())
        texts << QString::number(r.level) + " " + r.text;
    return texts;
}

TEST_F(LevelSessionTest, DrawsALevelAsTheEditorDoes) {
    const struct {
        const char* game;
        int level;
        bool sprites;
    } cases[] = {
        {"Tumbo 2", 0, true}, {"Tumbo 2", 1, true}, {"Tumbo 2", 2, false},
        {"Vargo", 0, true},   {"Vargo", 2, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.game) + " level " + std::to_string(c.level));
        auto editor = demo.makeEditor();
        editor->writeAutoload = false;
        LevelSession session(demo.configDir());
        session.opener.writeAutoload = false;
        editor->options.displaySprites = session.options.displaySprites = c.sprites;

        ASSERT_FALSE(editor->Load_ROM(demo.romPath(c.game)));
        ASSERT_FALSE(session.opener.load(demo.romPath(c.game)));
        EXPECT_EQ(session.game.CL, editor->game.CL);
        EXPECT_EQ(session.options.borders, editor->options.borders);
        EXPECT_EQ(session.options.displaySprites, editor->options.displaySprites);
        EXPECT_EQ(session.levelView.gfx.Tile_Palette, editor->gfx.Tile_Palette);

        editor->Load_Level(c.level, 1);
        session.levelView.Load_Level(c.level, 1);
        EXPECT_EQ(logTexts(session.log), logTexts(editor->log));
        EXPECT_EQ(session.levelView.gfx.Tiles1, editor->gfx.Tiles1);
        EXPECT_EQ(session.levelView.gfx.Blocks1, editor->gfx.Blocks1);
        EXPECT_EQ(session.document.sprites.Sprite_List.size(), editor->sprites.Sprite_List.size());
        const QRect all(QPoint(0, 0), editor->levelView.mapViewSize(4));
        EXPECT_EQ(session.levelView.renderMapView(all, 4), editor->levelView.renderMapView(all, 4));
    }
}

// A file that is no ROM of a known game: both log the same failure and keep no ROM.
TEST_F(LevelSessionTest, ARefusedRomLeavesNothingLoaded) {
    ASSERT_TRUE(demo.writeFile("demo/junk.gb", QByteArray(0x8000, '\x11')));
    auto editor = demo.makeEditor();
    editor->writeAutoload = false;
    LevelSession session(demo.configDir());
    session.opener.writeAutoload = false;
    const auto viaEditor = editor->Load_ROM(demo.demoDir() + "/junk.gb");
    const auto viaSession = session.opener.load(demo.demoDir() + "/junk.gb");
    ASSERT_TRUE(viaEditor && viaSession);
    EXPECT_EQ(viaSession->logText(), viaEditor->logText());
    EXPECT_EQ(logTexts(session.log), logTexts(editor->log));
    EXPECT_FALSE(session.game.loaded());
    EXPECT_EQ(session.game.CL, -1);
}

} // namespace
