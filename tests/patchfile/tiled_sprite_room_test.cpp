// A Tiled map that adds sprites is refused exactly when the build could not
// store them: the same room (key Sprites of [Max], else the loaded table with
// its 0xFF padding) and every level's list, those not read yet included.
#include "doc/document.h"
#include "patch/patch_state.h"
#include "patchfile/tiled_project.h"
#include "rom/rom_layout.h"
#include "rom/sprite_record.h"
#include "rom/sprite_table.h"
#include "support/demo_fixture.h"
#include "support/rom_builder.h"
#include "support/scripted_prompts.h"
#include "support/tiled_edit.h"
#include "workspace/editor.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace te = tiled_edit;

namespace {

// Checks that importing Tiled maps with extra sprites is accepted or refused at the exact byte
// where the sprite table is full. Each case exports maps through one editor, computes the bytes
// needed once the added sprites are in, and sets the room a chosen distance from that need. A
// second editor, opened only after the settings are rewritten, imports the maps; then the outcome,
// the log text and the sprite lists are checked. A refused import must leave the lists as they
// were.
constexpr int Level = 3;
constexpr int Added = 2;
constexpr int Reverted = 5;

std::unique_ptr<Editor> opened(const DemoFolder& demo, const QString& rom, ScriptedPrompts& p) {
    auto e = demo.makeEditor();
    e->writeAutoload = false;
    e->Load_ROM(rom);
    p.install(*e);
    e->Load_Level(Level, 1);
    return e;
}

// Level `Level` as exported, with `Added` more sprites beside its first one.
QByteArray withMoreSprites(const QByteArray& tmx, const Bytes& sprites) {
    const Sprite_Entry first = decodeSprite(sprites[0], sprites[1], sprites[2]);
    QByteArray t = te::withCopiedObject(tmx, 2, 900, Added);
    // A sprite's x in the map is 8 * X - 16. With first.X = 10 the copies, ids 900 and 901, get 8
    // * 12 - 16 = 80 and 8 * 14 - 16 = 96, two and four columns to the right.
    for (int k = 0; k < Added; ++k)
        t = te::withObjectAttribute(t, 900 + k, "x",
                                    QString::number(8 * (first.X + 2 * k + 2) - 16));
    return t;
}

} // namespace

TEST(TiledSpriteRoom, ImportRefusesWhatTheBuildWouldRefuse) {
    const struct {
        const char* name;
        bool configured; // room from [Max] Sprites, else from the padding in the ROM
        int margin;      // bytes of room beyond what the map needs
    } cases[] = {
        {"[Max] Sprites, one byte to spare", true, 1}, {"[Max] Sprites, exactly full", true, 0},
        {"[Max] Sprites, one byte short", true, -1},   {"padding, one byte to spare", false, 1},
        {"padding, exactly full", false, 0},           {"padding, one byte short", false, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DemoFolder demo;
        ASSERT_TRUE(demo.ok());
        ScriptedPrompts prompts;
        const QString dir = demo.path() + "/tiled";
        QByteArray map;
        int64_t need = 0;
        Bytes rom = demo.romBytes("Tumbo 2");
        {
            auto e = opened(demo, demo.romPath("Tumbo 2"), prompts);
            ASSERT_TRUE(e->Export_Tmx(Level, dir));
            map = withMoreSprites(te::readFile(dir + "/level-3.tmx"),
                                  e->game.Levels[Level].Sprite_Data);
            const SpriteRoom before = e->build.spriteRoom();
            ASSERT_TRUE(before.valid) << before.error.toStdString();
            need = before.used + 3 * Added;
            // The largest margin is 1, so the room must exceed need + 1 for every case to shrink
            // it.
            ASSERT_GT(before.total, need + 1) << "the demo's table has room for the test";
        }
        // The room set to need + margin, by the key or by where the padding ends.
        QString ini = QString::fromUtf8(te::readFile(demo.configFile("Tumbo 2.ini")));
        const QRegularExpression key("\\nSprites=\\d+\\n");
        ASSERT_TRUE(ini.contains(key));
        // Putting back only a newline drops the key, so the room is then found from the padding.
        ini.replace(key, c.configured ? QString("\nSprites=%1\n").arg(need + c.margin) : "\n");
        ASSERT_TRUE(demo.writeFile("config/Tumbo 2.ini", ini.toUtf8()));
        if (!c.configured) {
            // Room counted from the padding ends at the first byte that is not 0xFF. With need =
            // 500 and margin = -1, a zero at offset 499 leaves bytes 0 to 498, which is 499 bytes
            // of room. The checksums are redone because the byte changes.
            ASSERT_EQ(rom[size_t(Sprite_Table + need + c.margin)], 0xFF);
            rom[size_t(Sprite_Table + need + c.margin)] = 0x00;
            fixRomChecksums(rom);
        }
        ASSERT_TRUE(
            demo.writeFile("demo/room.gb", QByteArray(reinterpret_cast<const char*>(rom.data()),
                                                      qsizetype(rom.size()))));
        auto e = opened(demo, demo.demoDir() + "/room.gb", prompts);
        // Another level's list as a revert leaves it: to be read from the ROM again.
        ASSERT_FALSE(e->game.Levels[Reverted].Sprite_Data.empty());
        // A count that passed over this level would come out too small and let the one-byte-short
        // case through.
        e->document.forgetSpriteData(Reverted);
        const Bytes sprites = e->game.Levels[Level].Sprite_Data;
        ASSERT_TRUE(te::writeFile(dir + "/more.tmx", map));

        const bool imported = e->Import_File(dir + "/more.tmx");
        // A margin of 0 must be accepted: a table filled to its last byte still fits.
        EXPECT_EQ(imported, c.margin >= 0) << e->log.text().toStdString();
        // Confirms that the key or the zero byte gave the intended room; otherwise the case would
        // test another limit than its name says.
        ASSERT_EQ(e->build.spriteRoom().total, need + c.margin);
        const QString built = demo.path() + "/built.gb";
        if (!imported) {
            // Only margin -1 gets here, hence the fixed 1; the count covers the map's whole list,
            // old sprites and added ones.
            EXPECT_TRUE(
                e->log.text().contains(QString("layer \"sprites\": %1 sprites need 1 more bytes")
                                           .arg(sprites.size() / 3 + Added)))
                << e->log.text().toStdString();
            EXPECT_EQ(e->game.Levels[Level].Sprite_Data, sprites);
            continue;
        }
        EXPECT_EQ(e->game.Levels[Level].Sprite_Data.size(), sprites.size() + 3 * Added);
        EXPECT_TRUE(e->build.spriteRoom().fits());
        ASSERT_TRUE(e->Patch_Rom(PatchOutputs{built, true, {}, {}})) << e->log.text().toStdString();
        auto reread = opened(demo, built, prompts);
        EXPECT_EQ(reread->game.Levels[Level].Sprite_Data.size(), sprites.size() + 3 * Added);
    }
}

TEST(TiledSpriteRoom, MapsImportedTogetherMustFitTogether) {
    const struct {
        const char* name;
        int spare; // bytes of room beyond what both maps need
    } cases[] = {{"room for both", 0}, {"room for one", -3 * Added}};
    // With the room 6 bytes short, either map alone would just fit, since each adds 2 * 3 = 6
    // bytes; only both together are too much. Checking each map by itself would accept them.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DemoFolder demo;
        ASSERT_TRUE(demo.ok());
        ScriptedPrompts prompts;
        const QString dir = demo.path() + "/tiled";
        QStringList maps;
        int64_t need = 0;
        {
            auto e = opened(demo, demo.romPath("Tumbo 2"), prompts);
            for (const int n : {Level, Level + 1}) {
                ASSERT_TRUE(e->Export_Tmx(n, dir));
                const QString map = dir + QString("/more-%1.tmx").arg(n);
                ASSERT_TRUE(te::writeFile(
                    map, withMoreSprites(te::readFile(dir + QString("/level-%1.tmx").arg(n)),
                                         e->game.Levels[size_t(n)].Sprite_Data)));
                maps << map;
            }
            // Two maps with two added sprites of three bytes each: 12 bytes on top of what is
            // used.
            need = e->build.spriteRoom().used + 2 * 3 * Added;
        }
        QString ini = QString::fromUtf8(te::readFile(demo.configFile("Tumbo 2.ini")));
        ini.replace(QRegularExpression("\\nSprites=\\d+\\n"),
                    QString("\nSprites=%1\n").arg(need + c.spare));
        ASSERT_TRUE(demo.writeFile("config/Tumbo 2.ini", ini.toUtf8()));
        auto e = opened(demo, demo.romPath("Tumbo 2"), prompts);
        const Bytes before3 = e->game.Levels[Level].Sprite_Data,
                    before4 = e->game.Levels[Level + 1].Sprite_Data;

        const bool imported = e->tiledProject.importFiles(maps);
        EXPECT_EQ(imported, c.spare >= 0) << e->log.text().toStdString();
        // True in both cases: a refused import leaves the shorter lists, which still fit.
        EXPECT_EQ(e->build.spriteRoom().fits(), true);
        if (imported) {
            EXPECT_EQ(e->game.Levels[Level].Sprite_Data.size(), before3.size() + 3 * Added);
            EXPECT_EQ(e->game.Levels[Level + 1].Sprite_Data.size(), before4.size() + 3 * Added);
            continue;
        }
        EXPECT_TRUE(e->log.text().contains(
            QString("the maps' sprites need %1 more bytes than the sprite table").arg(-c.spare)))
            << e->log.text().toStdString();
        // Neither map may be applied, not even the first, which alone would have fitted.
        EXPECT_EQ(e->game.Levels[Level].Sprite_Data, before3);
        EXPECT_EQ(e->game.Levels[Level + 1].Sprite_Data, before4);
    }
}
