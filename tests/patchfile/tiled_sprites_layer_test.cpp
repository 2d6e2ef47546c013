// The sprites layer of a level exported for Tiled, emptied there: the level
// would keep no sprite, which the game cannot read back, so the import is
// refused naming the level and the level keeps its sprites.
#include "workspace/editor.h"
#include "support/demo_fixture.h"
#include "support/tiled_edit.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

TEST(TiledSpritesLayer, EmptiedLayerIsRefused) {
    DemoFolder demo;
    ASSERT_TRUE(demo.ok()) << demo.error().toStdString();
    auto e = demo.makeEditor();
    e->writeAutoload = false;
    e->Load_ROM(demo.romPath("Tumbo 2"));
    const QString dir = demo.path() + "/tiled";
    ASSERT_TRUE(e->Export_Tmx(3, dir));
    QString tmx = QString::fromUtf8(tiled_edit::readFile(dir + "/level-3.tmx"));
    const QRegularExpression layer("(<objectgroup[^>]*name=\"sprites\"[^>]*>).*?(</objectgroup>)",
                                   QRegularExpression::DotMatchesEverythingOption);
    ASSERT_TRUE(layer.match(tmx).hasMatch());
    tmx.replace(layer, "\\1\\2");
    ASSERT_TRUE(tiled_edit::writeFile(dir + "/empty.tmx", tmx.toUtf8()));

    const Bytes before = e->game.Levels[3].Sprite_Data;
    ASSERT_FALSE(before.empty());
    EXPECT_FALSE(e->Import_File(dir + "/empty.tmx"));
    EXPECT_TRUE(e->log.text().contains("layer \"sprites\": level 3 has no sprites"))
        << e->log.text().toStdString();
    EXPECT_EQ(e->game.Levels[3].Sprite_Data, before);
    EXPECT_EQ(e->undo.count(), 0);
}
