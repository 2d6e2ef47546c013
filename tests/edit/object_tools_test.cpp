#include "edit_fixture.h"

namespace {
Sprite_Entry sprite(int x, int y, int type = 0) {
    Sprite_Entry e;
    e.X = int16_t(x);
    e.Y = int16_t(y);
    e.Type_Row = uint8_t(type / 8);
    e.Type_Column = uint8_t(type % 8);
    return e;
}
} // namespace

class ObjectTools : public EditFixture {
protected:
    ObjectTools() {
        ed.sprites.Sprite_List = {sprite(3000, 600)}; // start marker far from the tests
        ed.sprites.sprites_Loaded = true;
        ed.Select_Tool(10);
    }
    std::vector<Sprite_Entry>& list() { return ed.sprites.Sprite_List; }
};

TEST_F(ObjectTools, PickHitsASpriteWithinItsHalfBlockRange) {
    // A press at block (10, 5): 2 x 10 = 20 and 2 x 5 = 10.
    const struct {
        int x, y;
        bool hit;
    } cases[] = {{22, 12, true}, {25, 12, false}, {20, 12, true}, {24, 12, true},
                 {19, 12, false}, {22, 11, true}, {22, 15, true}, {22, 10, false},
                 {22, 16, false}};
    for (const auto& c : cases) {
        list().resize(1);
        list().push_back(sprite(c.x, c.y, 9));
        press(at(10, 5), Qt::MiddleButton);
        EXPECT_EQ(ed.sprites.Selected_Sprite, c.hit ? 1 : -1) << c.x << "," << c.y;
        if (c.hit) {
            EXPECT_EQ(ed.sprites.Selected_Sprite_Type, 9);
        }
    }
}

TEST_F(ObjectTools, TheFirstSpriteHitWinsAndTheStartMarkerWinsOverIt) {
    list().push_back(sprite(25, 12));
    list().push_back(sprite(22, 12, 3));
    list().push_back(sprite(21, 12, 4));
    press(at(10, 5), Qt::RightButton);
    EXPECT_EQ(ed.sprites.Selected_Sprite, 2);
    EXPECT_EQ(ed.edit.Shape3.rect, QRectF(168, 88, 16, 16)); // the half block under the mouse
    release(at(10, 5), Qt::RightButton);

    list()[0] = sprite(170, 90); // start marker in map pixels
    press(QPointF(165, 85), Qt::RightButton);
    EXPECT_EQ(ed.sprites.Selected_Sprite, 0);
    EXPECT_EQ(ed.edit.Shape3.rect.topLeft(), QPointF(165, 85));
}

TEST_F(ObjectTools, PlacingAddsTheSelectedTypeUnderTheMouse) {
    ed.sprites.Selected_Sprite_Type = 20;
    press(QPointF(100, 50));
    release(QPointF(100, 50));
    ASSERT_EQ(list().size(), 2u);
    EXPECT_EQ(list()[1], sprite(14, 8, 20));
    EXPECT_EQ(list()[1].Type_Row, 2);
    EXPECT_EQ(list()[1].Type_Column, 4);
    EXPECT_EQ(ed.sprites.Selected_Sprite, 1);
    EXPECT_FALSE(ed.edit.Shape3.visible);
    ASSERT_EQ(ed.undo.count(), 1);

    // Another type chosen in the picker retypes the sprite just placed.
    ed.Sprite_Picker_Mouse(32 * 5 + 3, 32 * 1 + 3);
    EXPECT_EQ(list()[1].type(), 13);
    ASSERT_EQ(ed.undo.count(), 2);
    ed.undo.undo();
    EXPECT_EQ(list()[1].type(), 20);
    ed.undo.undo();
    EXPECT_EQ(list().size(), 1u);
    ed.undo.redo();
    EXPECT_EQ(list()[1], sprite(14, 8, 20));
}

TEST_F(ObjectTools, DraggingMovesThePickedSprite) {
    list().push_back(sprite(22, 12, 5));
    press(at(10, 5));
    drag(QPointF(300, 100));
    EXPECT_EQ(ed.edit.Shape3.rect.topLeft(), QPointF(296, 96));
    release(QPointF(300, 100));
    EXPECT_EQ(list()[1], sprite(39, 14, 5));
    ed.undo.undo();
    EXPECT_EQ(list()[1], sprite(22, 12, 5));
}

TEST_F(ObjectTools, ReleasesBeyondTheMapPlaceAtItsEdge) {
    ed.sprites.Selected_Sprite_Type = 1;
    press(QPointF(-40, -40));
    release(QPointF(-40, -40));
    press(QPointF(4097, 300));
    release(QPointF(4097, 300));
    ASSERT_EQ(list().size(), 3u);
    EXPECT_EQ(list()[1].X, 2);
    EXPECT_EQ(list()[1].Y, 2);
    EXPECT_EQ(list()[2].X, 513);
}

TEST_F(ObjectTools, DeleteMarksThePickedSpriteWhereverTheRelease) {
    list().push_back(sprite(22, 12, 5));
    press(at(10, 5), Qt::RightButton);
    release(at(90, 30), Qt::RightButton);
    EXPECT_EQ(list()[1].X, Deleted_Sprite_X);
    ed.undo.undo();
    EXPECT_EQ(list()[1].X, 22);
    // Nothing picked: nothing deleted, no step.
    press(at(100, 30), Qt::RightButton);
    release(at(100, 30), Qt::RightButton);
    EXPECT_EQ(ed.undo.count(), 1);
}

TEST_F(ObjectTools, SpriteToolsWithoutASpriteListReportTheError) {
    list().clear();
    press(at(1, 1));
    EXPECT_TRUE(logHas("Caught in: 'TileMap1_MouseDown'"));
    release(at(1, 1));
    EXPECT_TRUE(logHas("Caught in: 'TileMap1_MouseUp'"));
}

TEST_F(ObjectTools, BorderPressFlipsTheEdgesNearIt) {
    ed.Select_Tool(14);
    while (ed.Map_Zoom() > 8) ed.Step_Map_Zoom(Qt::RightButton);
    press(QPointF(20, 10)); // map position (40, 20): top and left of screen 0
    release(QPointF(20, 10));
    EXPECT_EQ(level().Border_Data[0], 0x06);
    press(QPointF(64, 64)); // the middle of a screen flips nothing: no step
    EXPECT_EQ(ed.undo.count(), 1);
    ed.undo.undo();
    EXPECT_EQ(level().Border_Data[0], 0);

    level().Border_Data.clear();
    press(QPointF(20, 10));
    EXPECT_TRUE(logHas("[9] Caught in: 'TileMap1_MouseDown'"));
}

TEST_F(ObjectTools, RevertSpritesForgetsTheEditsUntilUndone) {
    level().Sprite_Data = {0x35, 0x4A, 0x0C};
    list().push_back(sprite(171, 12, 26));
    list().push_back(sprite(40, 10, 2));
    ed.Revert_Sprites();
    EXPECT_TRUE(level().Sprite_Data.empty());
    EXPECT_FALSE(ed.sprites.sprites_Loaded);
    list().clear(); // as a redraw would rebuild it
    ed.undo.undo();
    EXPECT_EQ(level().Sprite_Data, Bytes({0x35, 0x4A, 0x0C}));
    EXPECT_TRUE(ed.sprites.sprites_Loaded);
    EXPECT_EQ(list().size(), 3u);
}
