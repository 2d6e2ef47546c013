/*
 * Checks the arithmetic that ties zoom, viewport size, scroll values and the minimap together,
 * mostly on a bare MapView with no editor behind it. The canvas is 256 x 48 cells at the current
 * zoom plus 2 pixels, so zoom 16 gives 4098 x 770, and the scroll maxima are that size less the
 * viewport. After a change of zoom or viewport the tests call Update_Map_Scrollbars before they
 * read ranges or values. Minimap presses write the same scroll values from which the frame is
 * worked out.
 */
#include "edit/map_view.h"
#include "edit_fixture.h"


TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour) {
    const struct {
        double in;
        int out;
    } cases[] = {{2.5, 2}, {3.5, 4}, {0.5, 0}, {-0.5, 0}, {-1.5, -2}, {2.4, 2}, {2.6, 3}, {7, 7}};
    for (const auto& c : cases) EXPECT_EQ(roundHalfEven(c.in), c.out) << c.in;
}

TEST(MapViewZoom, StepsStayWithinOneTo32) {
    const struct {
        int start;
        Qt::MouseButtons button;
        int zoom;
        bool redraw;
    } cases[] = {
        {16, Qt::LeftButton, 32, true},  {16, Qt::RightButton, 8, true},
        {32, Qt::LeftButton, 32, false}, {1, Qt::RightButton, 1, false},
        {2, Qt::RightButton, 1, true},   {16, Qt::MiddleButton, 16, true},
    };
    for (const auto& c : cases) {
        MapView view;
        while (view.Map_Zoom() < c.start) view.Step_Map_Zoom(Qt::LeftButton);
        while (view.Map_Zoom() > c.start) view.Step_Map_Zoom(Qt::RightButton);
        // The result says whether to redraw, not whether the zoom changed: the middle button
        // leaves 16 alone and still returns true, while a left step at 32 returns false.
        EXPECT_EQ(view.Step_Map_Zoom(c.button), c.redraw) << c.start;
        EXPECT_EQ(view.Map_Zoom(), c.zoom) << c.start;
    }
}

TEST_F(EditFixture, ZoomToolRedrawsOnlyWhenTheZoomCanChange) {
    ed.Select_Tool(12);
    press(QPointF(5, 5), Qt::LeftButton);
    release(QPointF(5, 5), Qt::LeftButton);
    EXPECT_EQ(ed.Map_Zoom(), 32);
    press(QPointF(5, 5), Qt::LeftButton); // at the limit: no redraw
    press(QPointF(5, 5), Qt::RightButton);
    EXPECT_EQ(ed.Map_Zoom(), 16);
    // The steps 16 to 32 and back to 16 compose once each; the press at 32 adds nothing.
    EXPECT_EQ(composed, 2);
    press(QPointF(5, 5), Qt::MiddleButton);
    EXPECT_EQ(ed.Map_Zoom(), 16);
    EXPECT_EQ(composed, 3);
    EXPECT_EQ(ed.edit.view.canvasSize(), QSize(4098, 770));
}

namespace {
// The zoom must be one that steps can reach, from 1 to 32. With 64 the first loop would never end,
// because the zoom stays at 32.
void setUp(MapView& view, int zoom, QSize viewport) {
    while (view.Map_Zoom() < zoom) view.Step_Map_Zoom(Qt::LeftButton);
    while (view.Map_Zoom() > zoom) view.Step_Map_Zoom(Qt::RightButton);
    view.setViewportSize(viewport);
    view.Update_Map_Scrollbars(false);
}
} // namespace

TEST(MapViewScroll, RangesFollowCanvasAndViewport) {
    MapView view;
    view.setViewportSize(QSize(640, 320));
    view.Update_Map_Scrollbars(false);
    EXPECT_TRUE(view.hScroll().visible);
    EXPECT_EQ(view.hScroll().max, 4098 - 640);
    EXPECT_EQ(view.vScroll().max, 770 - 320);
    // A page step is half the viewport: 640 / 2 and 320 / 2.
    EXPECT_EQ(view.hScroll().pageStep, 320);
    EXPECT_EQ(view.vScroll().pageStep, 160);

    view.setHValue(3000);
    view.setVValue(400);
    // The canvas sits one pixel further than the scroll value, so 3000 gives -3001. The frame is
    // in map cells: 400 / 16 = 25 down and 640 / 16 = 40 wide.
    EXPECT_EQ(view.canvasPos(), QPoint(-3001, -401));
    EXPECT_EQ(view.minimapFrame(), QRectF(3000 / 16.0, 25, 40, 20));

    // A larger window brings values above the new maximum down to it.
    view.setViewportSize(QSize(1200, 600));
    view.Update_Map_Scrollbars(false);
    EXPECT_EQ(view.hScroll().value, 4098 - 1200);
    EXPECT_EQ(view.vScroll().value, 770 - 600);
}

TEST(MapViewScroll, MapsWithoutHeaderTableStartFromTheMiddleRow) {
    MapView view;
    // The odd height makes the range odd, so its middle is a tie; a height of 320 would give
    // exactly 225 and not test the rounding.
    view.setViewportSize(QSize(640, 321));
    view.Update_Map_Scrollbars(true);
    EXPECT_EQ(view.vScroll().max, 449);
    EXPECT_EQ(view.vScroll().value, 224); // 224.5 to even
}

TEST(MapViewScroll, WholeMapInTheViewportHidesTheBars) {
    MapView view;
    // At zoom 1 the canvas is only 258 x 50, so centring has no room to scroll.
    setUp(view, 1, QSize(640, 320));
    EXPECT_FALSE(view.hScroll().visible);
    EXPECT_FALSE(view.vScroll().visible);
    EXPECT_EQ(view.canvasPos(), QPoint(-1, -1));
    view.Center_View_On(200, 40);
    EXPECT_EQ(view.hScroll().value, 0);
    EXPECT_EQ(view.vScroll().value, 0);
    // The frame is cut to the minimap.
    EXPECT_EQ(view.minimapFrame(), QRectF(0, 0, 256, 48));
}

TEST(MapViewScroll, ZoomingOutOfAScrolledViewForgetsTheOldOffset) {
    MapView view;
    setUp(view, 32, QSize(640, 320));
    view.setHValue(5000);
    while (view.Map_Zoom() > 1) view.Step_Map_Zoom(Qt::RightButton);
    view.Update_Map_Scrollbars(false);
    EXPECT_EQ(view.hScroll().value, 0);
    EXPECT_EQ(view.minimapFrame().left(), 0);
}

TEST(MapViewMinimap, JumpCentresTheBlockUnderTheMouse) {
    MapView view;
    // Half the viewport is 16 pixels. For x 2.5 the cell rounds to 2, and 2 x 16 - 16 = 16; 3.5
    // rounds to 4 and gives 48. Results below 0 or above the maximum are clamped, as for 0.2 and
    // 255.9.
    setUp(view, 16, QSize(32, 32));
    const struct {
        double x;
        int value;
    } cases[] = {{2.5, 16}, {3.5, 48}, {3.4, 32}, {0.2, 0}, {255.9, 4098 - 32}};
    for (const auto& c : cases) {
        view.minimapPress(QPointF(c.x, 10));
        EXPECT_EQ(view.hScroll().value, c.value) << c.x;
        view.minimapRelease(QPointF(c.x, 10));
    }
}

TEST(MapViewMinimap, DragJumpsOnlyWhileTheButtonIsHeld) {
    MapView view;
    setUp(view, 16, QSize(640, 320));
    view.minimapMove(QPointF(100, 20));
    EXPECT_EQ(view.hScroll().value, 0);
    view.minimapPress(QPointF(0.4, 0.4));
    EXPECT_EQ(view.hScroll().value, 0);
    EXPECT_EQ(view.vScroll().value, 0);
    view.minimapMove(QPointF(100, 20));
    EXPECT_EQ(view.hScroll().value, 1600 - 320);
    EXPECT_EQ(view.vScroll().value, 320 - 160);
    // The release still jumps to its own position before the drag ends: 256 x 16 - 320 = 3776 is
    // cut to the maximum, 3458.
    view.minimapRelease(QPointF(255.6, 47.7));
    EXPECT_FALSE(view.minimapPressed());
    EXPECT_EQ(view.hScroll().value, view.hScroll().max);
    EXPECT_EQ(view.vScroll().value, view.vScroll().max);
    EXPECT_NEAR(view.minimapFrame().right(), 256, 0.2);
    EXPECT_NEAR(view.minimapFrame().bottom(), 48, 0.2);
    view.minimapMove(QPointF(0, 0));
    EXPECT_EQ(view.hScroll().value, view.hScroll().max);
}

TEST(SpriteSheetViewTest, BarsShowOnlyWhenTheSheetIsLarger) {
    SpriteSheetView sheet;
    EXPECT_EQ(sheet.pickerScroll().value, 1);
    EXPECT_EQ(sheet.pickerScroll().min, 1);
    EXPECT_EQ(sheet.pickerScroll().max, 256);
    sheet.setSheetSize(QSize(258, 514));
    sheet.setViewportSize(QSize(200, 300));
    sheet.Update_Sprite_Sheet_Scrollbars();
    EXPECT_TRUE(sheet.hScroll().visible);
    // The range leaves out 2 pixels of the sheet: 258 - 2 - 200 = 56. That is also why a 256 x 512
    // viewport already hides both bars.
    EXPECT_EQ(sheet.hScroll().max, 56);
    EXPECT_EQ(sheet.vScroll().max, 212);
    sheet.setVValue(100);
    EXPECT_EQ(sheet.sheetPos(), QPoint(0, -101));
    sheet.setViewportSize(QSize(256, 512));
    sheet.Update_Sprite_Sheet_Scrollbars();
    EXPECT_FALSE(sheet.hScroll().visible);
    EXPECT_FALSE(sheet.vScroll().visible);
}
