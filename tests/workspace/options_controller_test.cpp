// The options a game switches off by itself, and what the next game gives back.
#include "workspace/editor.h"
#include "support/demo_fixture.h"

namespace {

class GameOptions : public DemoTest {};

// "Vargo" has neither sprites nor borders: its levels switch "Display Sprites"
// off and it takes the "Borders" toggle. "Tumbo 2" opened after it gives both
// back as the user had left them.
TEST_F(GameOptions, AGameWithSpritesAndBordersGivesBackTheUsersChoice) {
    const struct {
        const char* name;
        bool sprites, borders; // the user's choice before
        QStringList between;   // the games opened in between
    } cases[] = {
        {"both on", true, true, {"Vargo"}},
        {"both off", false, false, {"Vargo"}},
        {"sprites off, borders on", false, true, {"Vargo"}},
        {"two games without them", true, true, {"Vargo", "Vargo"}},
        {"no game without them", true, false, {"Tumbo 2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto e = demo.makeEditor();
        e->writeAutoload = false;
        e->Open_ROM(demo.romPath("Tumbo 2"));
        ASSERT_TRUE(e->game.loaded());
        e->setOption(OptionId::DisplaySprites, c.sprites);
        e->setOption(OptionId::Borders, c.borders);
        for (const QString& game : c.between) {
            e->Open_ROM(demo.romPath(game));
            ASSERT_TRUE(e->game.loaded());
            if (game == "Vargo") {
                EXPECT_FALSE(e->option(OptionId::DisplaySprites));
                EXPECT_FALSE(e->option(OptionId::Borders));
                EXPECT_FALSE(e->optionEnabled(OptionId::Borders));
            }
        }
        e->Open_ROM(demo.romPath("Tumbo 2"));
        EXPECT_EQ(e->option(OptionId::DisplaySprites), c.sprites);
        EXPECT_EQ(e->option(OptionId::Borders), c.borders);
        EXPECT_TRUE(e->optionEnabled(OptionId::Borders));
    }
}

} // namespace
