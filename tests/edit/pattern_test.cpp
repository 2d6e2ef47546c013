/*
 * Tests the pattern brush: first its grid of cells on its own, then the editor tools that fill it
 * from the map and paint with it. A cell stores the block number plus 1, so 0 can mean empty,
 * while blockFor takes the 1 off again and answers -1 where the map must stay as it is. The used
 * width and height come from the filled cells, and painting repeats that area from the origin.
 * Direct cell changes are followed by Refresh_Pattern before size or picture is checked.
 */
#include "edit/pattern_brush.h"
#include "edit_fixture.h"

namespace {
// A pattern whose cells hold the given blocks (-1 empty), column by column.
void fill(PatternBrush& p, const std::vector<std::vector<int>>& rows) {
    // Only the size matters here: 16 x 8 blocks of 16 pixels. The pixels are left unset, so tests
    // that look at the picture bring their own image.
    QImage blocks(256, 128, QImage::Format_RGB32);
    p.clear();
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < rows[r].size(); ++c) p.Set_Pattern_Cell(rows[r][c], int(c), int(r), blocks);
    // Refreshing after the last cell lets the used size take in the whole grid. The outer vector
    // holds rows: {{10, 11}, {12, 13}} puts 11 at column 1, row 0.
    p.Refresh_Pattern();
}
} // namespace

TEST(PatternBrushTest, RepeatsFromTheOriginInBothDirections) {
    PatternBrush p;
    fill(p, {{10, 11}, {12, 13}});
    p.Pattern_Origin_X = 5;
    p.Pattern_Origin_Y = 3;
    const struct {
        int x, y, block;
    } cases[] = {{5, 3, 10}, {4, 3, 11}, {7, 6, 12}, {0, 0, 13}, {6, 4, 13}, {-1, 3, -1}, {4, -2, -1}};
    // Left of or above the origin the remainder has to wrap to a positive one: x 4 is -1 from the
    // origin, which means column 1 and block 11. Negative map positions give -1 and do not wrap.
    for (const auto& c : cases) EXPECT_EQ(p.blockFor(c.x, c.y), c.block) << c.x << "," << c.y;
}

TEST(PatternBrushTest, EmptyCellsAndAnEmptyPatternLeaveTheMap) {
    PatternBrush p;
    EXPECT_EQ(p.blockFor(3, 3), -1);
    fill(p, {{0, -1}, {-1, 4}});
    EXPECT_EQ(p.cell(0, 0), 1); // block 0 is stored as 1 and paints block 0
    EXPECT_EQ(p.blockFor(0, 0), 0);
    EXPECT_EQ(p.blockFor(1, 0), -1);
}

TEST(PatternBrushTest, UsedSizeFollowsTheLastNonEmptyCell) {
    PatternBrush p;
    QImage blocks(256, 128, QImage::Format_RGB32);
    fill(p, {{1, -1, 3}, {-1, 2}});
    EXPECT_EQ(p.Pattern_Width, 3);
    EXPECT_EQ(p.Pattern_Height, 2);
    // Column 2 was held only by this cell. Block 2 at column 1, row 1 keeps the size at 2 x 2.
    p.Set_Pattern_Cell(-1, 2, 0, blocks);
    p.Refresh_Pattern();
    EXPECT_EQ(p.Pattern_Width, 2);
    // The extra column and row hold values but never count.
    p.Set_Pattern_Cell(5, 10, 8, blocks);
    p.Refresh_Pattern();
    EXPECT_EQ(p.cell(10, 8), 6);
    EXPECT_EQ(p.Pattern_Width, 2);
    EXPECT_EQ(p.Pattern_Height, 2);
}

TEST(PatternBrushTest, PictureMarksEmptyCellsAndHidesTheUnusedPart) {
    PatternBrush p;
    QImage blocks(256, 128, QImage::Format_RGB32);
    blocks.fill(Qt::black);
    blocks.setPixel(16 * 5 + 2, 16 * 1 + 2, qRgb(1, 2, 3)); // block 21
    p.Set_Pattern_Cell(21, 1, 0, blocks);
    p.Refresh_Pattern();
    EXPECT_EQ(p.picture().pixel(16 + 2, 2), qRgb(1, 2, 3));
    // Cell (0, 0) is empty but inside the used 2 x 1 area, so it gets the mark. Column 2 and row 1
    // lie outside that area and show plain background.
    EXPECT_EQ(p.picture().pixel(4, 4), PatternBrush::EmptyMark);
    EXPECT_EQ(p.picture().pixel(40, 4), PatternBrush::Background);
    EXPECT_EQ(p.picture().pixel(4, 20), PatternBrush::Background);
}

TEST(PatternBrushTest, MouseDrawsWithLeftAndEmptiesWithRight) {
    PatternBrush p;
    QImage blocks(256, 128, QImage::Format_RGB32);
    p.press(Qt::LeftButton, QPointF(20, 5), 7, blocks);
    EXPECT_EQ(p.cell(1, 0), 8);
    p.move(Qt::LeftButton, QPointF(36, 5), 7, blocks);
    p.move(Qt::MiddleButton, QPointF(52, 5), 7, blocks);
    p.move(Qt::LeftButton | Qt::RightButton, QPointF(68, 5), 7, blocks);
    // Dividing -3 by 16 truncates to column 0, so a position left of the grid needs its own check;
    // the last line of the test would also show a stray write there.
    p.move(Qt::LeftButton, QPointF(-3, 5), 7, blocks);
    EXPECT_EQ(p.cell(2, 0), 8);
    EXPECT_EQ(p.cell(3, 0), 0);
    EXPECT_EQ(p.cell(4, 0), 0);
    // The release applies its own button before the press ends: it empties column 1, and column 2
    // still holds the width at 3.
    p.release(Qt::RightButton, QPointF(20, 5), 7, blocks);
    EXPECT_EQ(p.cell(1, 0), 0);
    EXPECT_EQ(p.Pattern_Width, 3);
    p.move(Qt::LeftButton, QPointF(4, 4), 7, blocks); // not pressed any more
    EXPECT_EQ(p.cell(0, 0), 0);
}

TEST_F(EditFixture, CopyToPatternKeepsTheBoxTopLeft) {
    ed.Select_Tool(3);
    ed.edit.pattern.Pattern_Origin_X = 4;
    // A 12 x 10 box keeps its top-left 10 x 8 blocks.
    press(at(20, 30), Qt::RightButton);
    release(at(31, 39), Qt::RightButton);
    EXPECT_EQ(ed.edit.pattern.Pattern_Width, 10);
    EXPECT_EQ(ed.edit.pattern.Pattern_Height, 8);
    EXPECT_EQ(ed.edit.pattern.cell(9, 7), cell(29, 37) + 1);
    EXPECT_FALSE(ed.edit.Shape3.visible);
    // A 3 x 2 box then replaces the whole pattern.
    press(at(100, 1), Qt::RightButton);
    release(at(102, 2), Qt::RightButton);
    EXPECT_EQ(ed.edit.pattern.Pattern_Width, 3);
    EXPECT_EQ(ed.edit.pattern.Pattern_Height, 2);
    // Checking the whole grid shows that nothing of the earlier 10 x 8 pattern remains beyond the
    // new box.
    for (int c = 0; c < PatternBrush::Columns; ++c)
        for (int r = 0; r < PatternBrush::Rows; ++r)
            EXPECT_EQ(ed.edit.pattern.cell(c, r), c < 3 && r < 2 ? cell(100 + c, 1 + r) + 1 : 0);
    EXPECT_EQ(ed.edit.pattern.Pattern_Origin_X, 4); // the origin stays
    // A collapsed box keeps the pattern.
    press(at(50, 5), Qt::RightButton);
    // Releasing left of the press leaves a box with no width, although it spans five rows.
    release(at(49, 9), Qt::RightButton);
    EXPECT_EQ(ed.edit.pattern.Pattern_Width, 3);
}

TEST_F(EditFixture, PatternBrushPaintsAndAModifierMovesTheOrigin) {
    ed.Select_Tool(3);
    press(at(0, 0), Qt::RightButton);
    release(at(1, 0), Qt::RightButton); // pattern: the first two cells of row 0
    const int a = cell(0, 0), b = cell(1, 0);
    ed.Select_Tool(2);
    press(at(10, 7), Qt::LeftButton, Qt::ShiftModifier);
    drag(at(11, 7), Qt::LeftButton, Qt::ShiftModifier);
    release(at(12, 7), Qt::LeftButton, Qt::ShiftModifier);
    // The drag with Shift moved the origin on to 11, which is why cell 11 shows the first block
    // again. Later, x 20 is 9 from the origin and takes column 1, block b.
    EXPECT_EQ(ed.edit.pattern.Pattern_Origin_X, 11);
    EXPECT_EQ(cell(10, 7), a); // origin there at the press
    EXPECT_EQ(cell(11, 7), a);
    EXPECT_NE(cell(12, 7), a); // a release with a modifier does not paint
    press(at(20, 7));
    release(at(21, 7));
    EXPECT_EQ(cell(20, 7), b);
    EXPECT_EQ(cell(21, 7), a);
}
