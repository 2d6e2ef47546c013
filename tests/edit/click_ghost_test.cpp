// What each tool's ghost says a left click will put down, without a window.
#include "edit/canvas_tools.h"
#include "edit/click_ghost.h"
#include "edit_fixture.h"
#include "support/demo_fixture.h"

namespace {

Sprite_Entry sprite(int x, int y) {
    Sprite_Entry e;
    e.X = int16_t(x);
    e.Y = int16_t(y);
    return e;
}

class ClickGhost : public EditFixture {
protected:
    ClickGhost() {
        ed.sprites.Sprite_List = {sprite(3000, 600)}; // start marker far from the tests
        ed.sprites.sprites_Loaded = true;
        ed.levelEditor.selectBlock(7);
        ed.sprites.Selected_Sprite_Type = 10; // column 2, row 1 of the sheet
    }
    QRect cells(int x, int y, int w, int h) const {
        const int z = ed.Map_Zoom();
        return {x * z, y * z, w * z, h * z};
    }
    static QRect blockSource(int b) { return {16 * (b % 16), 16 * (b / 16), 16, 16}; }
};

} // namespace

TEST_F(ClickGhost, EachToolShowsWhatItsClickPutsDown) {
    ed.levelEditor.Set_Pattern_Cell(12, 0, 0);
    ed.levelEditor.Refresh_Pattern();
    level().Map_Backup[size_t(5 * 256 + 10)] = 33;
    const int z = ed.Map_Zoom();
    const struct {
        int tool;
        QRect view;   // empty: no ghost
        QRect source; // in Blocks1, or in sprites2 when keyed
        bool keyed;
    } cases[] = {
        {0, cells(10, 5, 1, 1), blockSource(7), false},
        {4, cells(10, 5, 1, 1), blockSource(7), false},
        {6, cells(0, 5, 256, 1), blockSource(7), false},
        {2, cells(10, 5, 1, 1), blockSource(12), false},
        {8, cells(10, 5, 1, 1), blockSource(33), false},
        // The half block under the mouse (the cell's top-left quarter), the
        // picture from a block above it.
        {10, QRect(10 * z, 4 * z, 2 * z, 2 * z), QRect(64, 32, 32, 32), true},
        {12, {}, {}, false},
        {14, {}, {}, false},
        {FloodFillPair, cells(10, 5, 1, 1), blockSource(7), false},
        {SelectPair, {}, {}, false},
    };
    const QPointF mouse(10 * z + 1, 5 * z + 1);
    for (const auto& c : cases) {
        ed.levelEditor.selectTool(c.tool);
        const MapGhost g = clickGhost(ed.levelEditor, mouse, true);
        EXPECT_EQ(g.shown(), !c.view.isEmpty()) << "tool " << c.tool;
        if (!g.shown()) continue;
        EXPECT_EQ(g.view, c.view) << "tool " << c.tool;
        EXPECT_EQ(g.sourceRect, c.source) << "tool " << c.tool;
        EXPECT_EQ(g.keyed, c.keyed) << "tool " << c.tool;
        EXPECT_EQ(g.source, c.keyed ? &ed.sprites.sprites2 : &ed.gfx.Blocks1) << "tool " << c.tool;
    }
}

// No ghost where a click would not put that down: off the map, during a
// drag, on an empty pattern cell, over a sprite (a click picks it), or with
// the sprites hidden.
TEST_F(ClickGhost, NoneWhereTheClickDoesSomethingElse) {
    const int z = ed.Map_Zoom();
    const QPointF inside(10 * z + 1, 5 * z + 1);
    for (QPointF off : {QPointF(-1, 5), QPointF(256.0 * z, 5), QPointF(5, 48.0 * z)})
        EXPECT_FALSE(clickGhost(ed.levelEditor, off, true).shown()) << off.x() << "," << off.y();
    press(inside);
    EXPECT_FALSE(clickGhost(ed.levelEditor, inside, true).shown());
    release(inside);
    EXPECT_TRUE(clickGhost(ed.levelEditor, inside, true).shown());

    ed.levelEditor.selectTool(2); // the pattern holds nothing yet
    EXPECT_FALSE(clickGhost(ed.levelEditor, inside, true).shown());

    ed.levelEditor.selectTool(10);
    EXPECT_FALSE(clickGhost(ed.levelEditor, inside, false).shown());
    ed.sprites.Sprite_List.push_back(sprite(22, 12)); // covers block (10, 5)
    EXPECT_FALSE(clickGhost(ed.levelEditor, inside, true).shown());
    ed.sprites.Sprite_List.back().X = Deleted_Sprite_X; // a deleted one does not count
    EXPECT_TRUE(clickGhost(ed.levelEditor, inside, true).shown());

    // A waiting paste shows the cells it lands instead.
    ed.levelEditor.selectTool(0);
    ed.levelEditor.state.clip.pasting = true;
    EXPECT_FALSE(clickGhost(ed.levelEditor, inside, true).shown());
}

// Each level's zoom and scroll are kept for the run; another ROM has other
// levels, and none of them has a place yet.
TEST(ViewPlaces, KeptPerLevelAndForgottenWithTheRom) {
    DemoFolder demo;
    ASSERT_TRUE(demo.ok());
    auto ed = demo.makeEditor();
    ed->Load_ROM(demo.romPath("Tumbo 2"));
    ASSERT_EQ(ed->game.CL, 0);
    MapView& view = ed->edit.view;
    ed->levelEditor.stepZoom(Qt::RightButton);
    view.setHValue(300);
    const int v = view.vScroll().value;
    ed->Load_Level(1, 1);
    ed->levelView.Center_On_Start(view.viewportSize().height());
    ASSERT_EQ(ed->game.CL, 1);
    ed->levelEditor.stepZoom(Qt::LeftButton);
    ed->levelEditor.stepZoom(Qt::LeftButton);
    view.setHValue(100);

    const ViewPlaces::Place* first = ed->viewPlaces.placeOf(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->zoom, 8);
    EXPECT_EQ(first->h, 300);
    EXPECT_EQ(first->v, v);
    ASSERT_NE(ed->viewPlaces.placeOf(1), nullptr);
    EXPECT_EQ(ed->viewPlaces.placeOf(1)->zoom, 32);
    EXPECT_EQ(ed->viewPlaces.placeOf(1)->h, 100);

    ed->Load_ROM(demo.romPath("Tumbo 2"));
    EXPECT_EQ(ed->viewPlaces.placeOf(1), nullptr);
}
