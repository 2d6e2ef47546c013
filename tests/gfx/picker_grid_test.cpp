// A picker's layout: cells wrapped to a width at a zoom, and the cell and
// picture point under a screen point.
#include "gfx/picker_grid.h"

#include <gtest/gtest.h>

namespace {
PickerGrid blocks() { // the block bar: 128 blocks of 16 x 16, 16 to a picture row
    return PickerGrid(QSize(16, 16), 16, 128);
}
} // namespace

// As many to a row as fit, spread so the rows come out even.
TEST(PickerGridTest, WrapsToTheWidth) {
    struct Case {
        int zoom, width, columns, rows;
    } cases[] = {
        {1, 256, 16, 8},   {1, 270, 16, 8}, {1, 255, 15, 9},  {1, 1000, 43, 3},
        {1, 4000, 128, 1}, {2, 200, 6, 22}, {3, 500, 10, 13}, {4, 10, 1, 128},
    };
    for (const Case& c : cases) {
        PickerGrid g = blocks();
        g.setZoom(c.zoom);
        g.fit(c.width);
        EXPECT_EQ(g.columns(), c.columns) << c.zoom << " " << c.width;
        EXPECT_EQ(g.rows(), c.rows) << c.zoom << " " << c.width;
        EXPECT_EQ(g.size(), QSize(c.columns, c.rows) * 16 * c.zoom);
        EXPECT_TRUE(g.size().width() <= c.width || c.columns == 1);
    }
}

TEST(PickerGridTest, ScreenPointsMapToTheCellAndPicturePixelUnderThem) {
    struct Case {
        int zoom, width;
        QPointF screen;
        int cell; // -1: none
        QPointF picture;
    } cases[] = {
        {1, 256, {5 * 16 + 3, 2 * 16 + 3}, 37, {5 * 16 + 3, 2 * 16 + 3}},
        {1, 1000, {37 * 16 + 15.5, 15.5}, 37, {5 * 16 + 15.5, 2 * 16 + 15.5}},
        {1, 1000, {0, 16}, 43, {11 * 16, 2 * 16}},
        {2, 200, {32 + 31, 6 * 32}, 37, {5 * 16 + 15.5, 2 * 16}},
        {3, 500, {2 * 48 + 40, 48 + 30}, 12, {12 * 16 + 40 / 3.0, 10}},
        {1, 1000, {42 * 16 + 1, 2 * 16 + 1}, -1, {}}, // past the last cell of the last row
        {1, 1000, {43 * 16, 0}, -1, {}},              // right of the rows
        {1, 1000, {-1, 0}, -1, {}},
    };
    for (const Case& c : cases) {
        PickerGrid g = blocks();
        g.setZoom(c.zoom);
        g.fit(c.width);
        const auto cell = g.cellAt(c.screen);
        const auto picture = g.toPicture(c.screen);
        EXPECT_EQ(cell.value_or(-1), c.cell) << c.screen.x() << "," << c.screen.y();
        ASSERT_EQ(picture.has_value(), c.cell >= 0);
        if (picture) {
            EXPECT_DOUBLE_EQ(picture->x(), c.picture.x());
            EXPECT_DOUBLE_EQ(picture->y(), c.picture.y());
        }
    }
}

// Only the shown cells are laid out, in the order given; the others have no place.
TEST(PickerGridTest, ShowsTheChosenCellsInOrder) {
    PickerGrid g(QSize(32, 32), 8, 128);
    g.show({42, 7, 42, 200, -1, 9});
    EXPECT_EQ(g.shown(), (std::vector<int>{42, 7, 9}));
    g.fit(64);
    EXPECT_EQ(g.screenRect(42), QRect(0, 0, 32, 32));
    EXPECT_EQ(g.screenRect(9), QRect(0, 32, 32, 32));
    EXPECT_TRUE(g.screenRect(8).isEmpty());
    EXPECT_EQ(g.cellAt(QPointF(40, 10)).value_or(-1), 7);
    EXPECT_EQ(*g.toPicture(QPointF(40, 10)), QPointF(7 * 32 + 8, 10));
    EXPECT_FALSE(g.cellAt(QPointF(40, 40))); // the last row holds one cell
    // A frame over part of a cell follows it; over a hidden cell it has no place.
    EXPECT_EQ(g.screenRect(QRect(2 * 32 + 4, 5 * 32, 8, 8)), QRect(4, 0, 8, 8));
    EXPECT_TRUE(g.screenRect(QRect(0, 0, 32, 32)).isEmpty());
    g.showAll();
    EXPECT_EQ(g.shown().size(), 128u);
}

TEST(PickerGridTest, ZoomStepsStopAtTheEnds) {
    PickerGrid g = blocks();
    EXPECT_EQ(g.steppedZoom(1), 2);
    EXPECT_EQ(g.steppedZoom(-1), 1);
    g.setZoom(5); // between two steps
    EXPECT_EQ(g.steppedZoom(1), 6);
    EXPECT_EQ(g.steppedZoom(-1), 4);
    g.setZoom(1000);
    EXPECT_EQ(g.zoom(), PickerGrid::zoomSteps().back());
    EXPECT_EQ(g.steppedZoom(3), g.zoom());
}
