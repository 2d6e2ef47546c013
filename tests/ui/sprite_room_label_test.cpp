// The status bar's sprite-table room beside the bank meter, as sprites are
// placed, deleted and undone with the sprite tool on the demo level.
#include "rom/sprite_record.h"
#include "ui_fixture.h"

#include <QLabel>
#include <QRegularExpression>
#include <QTabWidget>
#include <QToolButton>

namespace {

// The three numbers read from the label. They start at -1, which the label's pattern cannot yield,
// and the defaulted comparison checks all of them at once.
struct Room {
    int used = -1, total = -1, level = -1;
    bool operator==(const Room&) const = default;
};

class SpriteRoomLabelTest : public MainWindowTest {
protected:
    Room shown() {
        const QString text = control<QLabel>("SpriteRoomLabel")->text();
        const auto m = QRegularExpression(R"(^Sprites: (\d+) of (\d+) bytes \(this level (\d+)\)$)")
                           .match(text);
        // A text that does not fit fails the test here but does not stop it; the empty captures
        // then turn into 0, 0, 0.
        EXPECT_TRUE(m.hasMatch()) << text.toStdString();
        return {m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt()};
    }
    void click(QPoint block, Qt::MouseButton button) {
        QWidget* canvas = control<QWidget>("TileMap1");
        // Zoom is the width of a block in pixels, and the point lies just past the block's middle.
        // With a zoom of 16, block (200, 3) gives 200 * 16 + 8 + 1 = 3209 across and 3 * 16 + 8 +
        // 1 = 57 down.
        const int z = editor->Map_Zoom();
        const QPointF at(z * block.x() + z / 2 + 1, z * block.y() + z / 2 + 1);
        for (auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            // The buttons still held are empty on release, as in a real click.
            QMouseEvent e(type, at, canvas->mapToGlobal(at), button,
                          type == QEvent::MouseButtonPress ? button : Qt::NoButton, {});
            QApplication::sendEvent(canvas, &e);
        }
    }
};

} // namespace

TEST_F(SpriteRoomLabelTest, FollowsEverySpriteEditAndItsUndo) {
    start({demoRom()});
    control<QTabWidget>("SSTab2")->setCurrentIndex(0);
    QTest::qWait(0);
    const Room loaded = shown();
    EXPECT_EQ(loaded.total, 2048); // [Max] Sprites of the demo
    // The label counts one byte more than the level's sprite data: 30 bytes show as 31.
    EXPECT_EQ(loaded.level, int(editor->game.Levels[0].Sprite_Data.size()) + 1);

    control<QToolButton>("ToolBox1_10")->click();
    editor->sprites.Selected_Sprite = -1;
    const QPoint sky(200, 3); // far from the demo's sprites
    const size_t before = editor->sprites.Sprite_List.size();
    click(sky, Qt::LeftButton);
    ASSERT_EQ(editor->sprites.Sprite_List.size(), before + 1);
    // One placed sprite takes 3 bytes, both of the table and of this level's share.
    EXPECT_EQ(shown(), (Room{loaded.used + 3, 2048, loaded.level + 3}));

    click(sky, Qt::RightButton); // deleted
    // Deleting marks the entry through its X and keeps it in the list, so back() is still the
    // placed sprite. The label must leave marked entries out.
    ASSERT_EQ(editor->sprites.Sprite_List.back().X, Deleted_Sprite_X);
    EXPECT_EQ(shown(), loaded);

    QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier); // the delete undone
    EXPECT_EQ(shown(), (Room{loaded.used + 3, 2048, loaded.level + 3}));
    QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier); // the placing undone
    EXPECT_EQ(shown(), loaded);

    // Another level shows its own share of the same table.
    editor->Load_Level(2, 1);
    // The used figure covers the whole table and stays the same; just the level's share changes.
    EXPECT_EQ(shown().used, loaded.used);
    EXPECT_EQ(shown().level, int(editor->game.Levels[2].Sprite_Data.size()) + 1);
}

TEST_F(SpriteRoomLabelTest, EmptyForAGameWithoutSprites) {
    start({demoRom("Vargo")});
    QTest::qWait(0);
    EXPECT_TRUE(control<QLabel>("SpriteRoomLabel")->text().isEmpty());
}
