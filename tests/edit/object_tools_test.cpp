#include "edit_fixture.h"
#include "support/scripted_prompts.h"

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

// A deleted entry (X 514) stays in the list until stored; a press in the
// last column must pick the live sprite there, not it.
TEST_F(ObjectTools, DeletedSpritesAreNotPicked) {
    list().push_back(sprite(Deleted_Sprite_X, 12));
    list().push_back(sprite(512, 12, 4));
    press(at(255, 5), Qt::MiddleButton);
    EXPECT_EQ(ed.sprites.Selected_Sprite, 2);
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

TEST_F(ObjectTools, ReleasesBeyondTheMapPlaceAtTheLastStoredPosition) {
    ed.sprites.Selected_Sprite_Type = 1;
    press(QPointF(-40, -40));
    release(QPointF(-40, -40));
    press(QPointF(4097, 300));
    release(QPointF(4097, 300));
    ASSERT_EQ(list().size(), 3u);
    EXPECT_EQ(list()[1].X, 2);
    EXPECT_EQ(list()[1].Y, 2);
    EXPECT_EQ(list()[2].X, 512);
    // Both are stored; the one at the edge as H 511.
    ed.Store_Sprites();
    const Bytes& s = level().Sprite_Data;
    ASSERT_EQ(s.size(), 6u);
    EXPECT_EQ(decodeSprite(s[3], s[4], s[5]).X, 512);
}

// A record of type 120-127 at H 480 and beyond begins with 0xFF and would end
// the level's list when read back.
TEST_F(ObjectTools, PlacingARecordThatReadsAsTheListEndIsRefused) {
    ScriptedPrompts prompts;
    prompts.install(ed);
    QStringList& messages = prompts.messages;
    const auto atH = [](int h) { return 8.0 * (h - 1) + 4; }; // canvas x, zoom 16
    const struct {
        const char* name;
        int type;
        double x;
        bool refused;
    } cases[] = {
        {"type 120 beyond the edge", 120, 4200, true},
        {"type 127 at H 480", 127, atH(480), true},
        {"type 120 at H 479", 120, atH(479), false},
        {"type 119 beyond the edge", 119, 4200, false},
    };
    for (const auto& c : cases) {
        list().resize(1);
        ed.undo.clear();
        messages.clear();
        ed.sprites.Selected_Sprite_Type = int16_t(c.type);
        press(QPointF(c.x, 300));
        release(QPointF(c.x, 300));
        EXPECT_EQ(list().size(), c.refused ? 1u : 2u) << c.name;
        EXPECT_EQ(ed.undo.count(), c.refused ? 0 : 1) << c.name;
        ASSERT_EQ(messages.size(), c.refused ? 1 : 0) << c.name;
        if (c.refused) {
            EXPECT_TRUE(messages[0].contains("end of the level's sprite list")) << c.name;
        }
    }
    ed.Store_Sprites();
    EXPECT_EQ(level().Sprite_Data.size(), 3u) << "the last case was placed";
}

TEST_F(ObjectTools, MovesAndRetypesThatReadAsTheListEndAreRefused) {
    ScriptedPrompts prompts;
    prompts.install(ed);
    list().push_back(sprite(22, 12, 124));
    list().push_back(sprite(500, 12, 3));
    press(at(10, 5));
    release(QPointF(4200, 100));
    EXPECT_EQ(list()[1], sprite(22, 12, 124)) << "stays where it was";
    EXPECT_EQ(prompts.messages.size(), 1);
    EXPECT_EQ(ed.undo.count(), 0);

    // The sprite at H 499 keeps its type when 121 is chosen in the picker.
    press(at(249, 5));
    ASSERT_EQ(ed.sprites.Selected_Sprite, 2);
    ed.Sprite_Picker_Mouse(32 * 1 + 3, 32 * 15 + 3);
    EXPECT_EQ(list()[2].type(), 3);
    EXPECT_EQ(prompts.messages.size(), 2);
    ed.Sprite_Picker_Mouse(32 * 7 + 3, 32 * 14 + 3);
    EXPECT_EQ(list()[2].type(), 119);
}

TEST_F(ObjectTools, DeleteMarksThePickedSpriteWhereverTheRelease) {
    list().push_back(sprite(22, 12, 5));
    list().push_back(sprite(300, 12, 5));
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

// A level keeps at least one sprite: deleting the last one that is not
// already deleted is refused with a message, and makes no step.
TEST_F(ObjectTools, TheLastSpriteIsNotDeleted) {
    ScriptedPrompts prompts;
    prompts.install(ed);
    const struct {
        std::vector<Sprite_Entry> others; // besides the one clicked at (22, 12)
        bool refused;
    } cases[] = {
        {{}, true},
        {{sprite(Deleted_Sprite_X, 12)}, true},
        {{sprite(300, 40)}, false},
    };
    for (const auto& c : cases) {
        list().resize(1);
        list().push_back(sprite(22, 12, 5));
        list().insert(list().end(), c.others.begin(), c.others.end());
        const qsizetype before = prompts.messages.size();
        const int steps = ed.undo.count();
        press(at(10, 5), Qt::RightButton);
        release(at(10, 5), Qt::RightButton);
        EXPECT_EQ(list()[1].X == 22, c.refused);
        EXPECT_EQ(prompts.messages.size() - before, c.refused ? 1 : 0);
        EXPECT_EQ(ed.undo.count() - steps, c.refused ? 0 : 1);
    }
    EXPECT_TRUE(logHas("The last sprite of a level cannot be deleted"));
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
