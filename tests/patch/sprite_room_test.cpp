// The sprite table's room as the status bar shows it: the figures the build
// checks, measured before building, agree with what the build then writes
// and with whether it refuses.
#include "patch/sprite_room.h"
#include "rom/rom_layout.h"
#include "rom/sprite_table.h"
#include "support/demo_fixture.h"
#include "workspace/editor.h"

#include <QFile>

namespace {

class SpriteRoomTest : public DemoTest {
protected:
    std::unique_ptr<Editor> open(const QString& path) {
        auto e = demo.makeEditor();
        e->writeAutoload = false;
        e->Load_ROM(path);
        return e;
    }
    QString out() const { return demo.path() + "/out.gb"; }
    static bool build(Editor& e, const QString& path) {
        PatchOutputs o;
        o.rom = path;
        return e.Patch_Rom(o);
    }
    // The table as a ROM file holds it: every list and its end byte.
    static int64_t tableLength(const Bytes& rom, int levels) {
        const int64_t last = Find_Sprite_List(rom, levels - 1);
        return last + int64_t(Read_Sprite_List(rom, levels - 1).size()) + 1 - Sprite_Table;
    }
    static Bytes fileBytes(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? toBytes(f.readAll()) : Bytes();
    }
};

} // namespace

// A sprite placed with the sprite tool counts at once, in the level's share
// too; the build then writes a table exactly as long as measured.
TEST_F(SpriteRoomTest, MeasuresTheTableTheBuildWrites) {
    auto e = open(demo.romPath("Tumbo 2"));
    ASSERT_EQ(e->game.CL, 0);
    const int levels = tableLevelCount(e->game);
    const SpriteRoom loaded = e->build.spriteRoom();
    ASSERT_TRUE(loaded.valid) << loaded.error.toStdString();
    EXPECT_EQ(loaded.used, tableLength(e->game.Rom_Image, levels));
    EXPECT_EQ(loaded.total, 2048); // [Max] Sprites of the demo
    EXPECT_EQ(loaded.level, int64_t(e->game.Levels[0].Sprite_Data.size()) + 1);

    e->Select_Tool(10);
    e->sprites.Selected_Sprite = -1;
    const double z = e->Map_Zoom();
    const QPointF spot(z * 200 + z / 2, z * 3 + z / 2); // open sky, far from the demo's sprites
    e->TileMap1_MouseDown(Qt::LeftButton, {}, spot);
    e->TileMap1_MouseUp(Qt::LeftButton, {}, spot);
    const SpriteRoom placed = e->build.spriteRoom();
    EXPECT_EQ(placed.used, loaded.used + 3);
    EXPECT_EQ(placed.level, loaded.level + 3);

    ASSERT_TRUE(build(*e, out()));
    const Bytes built = fileBytes(out());
    EXPECT_EQ(tableLength(built, levels), placed.used);
    EXPECT_EQ(int64_t(Read_Sprite_List(built, 0).size()) + 1, placed.level);
    EXPECT_EQ(e->build.spriteRoom().used, placed.used) << "the same after the build";

    e->undo.undo();
    EXPECT_EQ(e->build.spriteRoom().used, loaded.used);
}

// Without [Max] Sprites the room is the table as loaded with its padding;
// a table past the room is what the build refuses.
TEST_F(SpriteRoomTest, OverTheRoomIsWhatTheBuildRefuses) {
    QFile ini(demo.configFile("Tumbo 2.ini"));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    QByteArray text = ini.readAll();
    ini.close();
    text.replace("Sprites=2048", "");
    ASSERT_TRUE(demo.writeFile("config/Tumbo 2.ini", text));

    auto e = open(demo.romPath("Tumbo 2"));
    const SpriteRoom loaded = e->build.spriteRoom();
    ASSERT_TRUE(loaded.valid) << loaded.error.toStdString();
    EXPECT_EQ(loaded.total, 2048) << "the demo pads its table to the room";
    Bytes& list = e->game.Levels[2].Sprite_Data;
    const int64_t spare = loaded.total - loaded.used;
    for (int64_t k = 0; k < spare / 3; ++k)
        list.insert(list.end(), {0x7A, uint8_t(k), 0x20});
    EXPECT_TRUE(e->build.spriteRoom().fits());
    EXPECT_TRUE(build(*e, demo.path() + "/full.gb"));
    list.insert(list.end(), {0x7A, 0x10, 0x20, 0x7A, 0x11, 0x20});
    const SpriteRoom over = e->build.spriteRoom();
    EXPECT_FALSE(over.fits());
    EXPECT_FALSE(build(*e, demo.path() + "/over.gb"));
}

TEST_F(SpriteRoomTest, AGameWithoutASpriteTableHasNoRoom) {
    auto e = open(demo.romPath("Vargo"));
    ASSERT_TRUE(e->game.loaded());
    const SpriteRoom room = e->build.spriteRoom();
    EXPECT_FALSE(room.valid);
    EXPECT_FALSE(room.error.isEmpty());
}
