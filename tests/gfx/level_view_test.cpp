// The level view on its own, with a stand-in for the sprite editing above it.
#include "gfx/level_fixture.h"
#include "level/level_host.h"
#include "level/level_view.h"

namespace {

// Notes each request; a sprite load with the last log line before it.
class RecordingHost : public LevelHost {
public:
    explicit RecordingHost(const StatusLog& log) : log_(log) {}
    QStringList calls;
    void storeSprites() override { calls << "store"; }
    void loadLevelSprites(int level) override {
        const QList<LogRecord> records = log_.records();
        calls << QString("load %1 after %2")
                     .arg(level)
                     .arg(records.isEmpty() ? QString() : records.last().text);
    }

private:
    const StatusLog& log_;
};

class LevelViewAlone : public LevelFixture {
protected:
    std::unique_ptr<RecordingHost> host;
    std::unique_ptr<LevelView> view;

    void SetUp() override {
        LevelFixture::SetUp();
        makeTumbo();
        for (auto& level : game().Levels)
            level.Map_Data.assign(Map_Size, 1);
        host = std::make_unique<RecordingHost>(ed->log);
        view = std::make_unique<LevelView>(ed->document, ed->config, ed->options, ed->zones, *host);
        QObject::connect(view.get(), &LevelView::levelChanged,
                         [this](int level) { host->calls << QString("level %1").arg(level); });
    }
};

} // namespace

// The list of the level left is stored before the level changes; the new
// level's sprites are read after its map is drawn, and only with sprites shown.
TEST_F(LevelViewAlone, SpritesAreStoredOnLeavingAndReadAfterTheMap) {
    game().CL = 0;
    ed->sprites.sprites_Loaded = true;
    ed->sprites.Selected_Sprite = 1;
    view->Load_Level(1, 1);
    EXPECT_EQ(host->calls,
              QStringList({"store", "level 1", "load 1 after Displaying: Tile Map 1"}));
    EXPECT_FALSE(ed->sprites.sprites_Loaded);
    EXPECT_EQ(ed->sprites.Selected_Sprite, -1);

    host->calls.clear();
    view->Load_Level(1, 0); // a redraw stores nothing
    EXPECT_EQ(host->calls, QStringList({"load 1 after Displaying: Tile Map 1"}));

    host->calls.clear();
    ed->options.displaySprites = false;
    view->Load_Level(1, 0);
    EXPECT_TRUE(host->calls.isEmpty());
}

// Another page drawing with its own colours leaves the level's alone.
TEST_F(LevelViewAlone, TilesAreDrawnWithTheLevelsOwnPalette) {
    constexpr QRgb Black = 0xFF000000, Red = 0xFFFF0000;
    game().CL = 0;
    view->Apply_Level_Palette();
    putTile(0x40000, 0xFF, 0xFF); // colour 3: entry 0 of the level's palette
    const Palette4 other{Red, Red, Red, Red};
    view->gfx.Tile_Palette = other; // as the credits page leaves it
    view->Draw_Tile_Set(0x40001, view->Common_Tiles());
    EXPECT_EQ(view->gfx.Tiles1.pixel(0, 8 * 10), Black); // sheet position 160
    EXPECT_EQ(view->gfx.Tile_Palette, other);            // still the other page's
    EXPECT_EQ(view->palette()[0], Black);
}
