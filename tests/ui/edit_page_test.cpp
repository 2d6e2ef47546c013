// The Edit page without a level: the tool box and the strips it shows, the
// flickering selection frames.
#include "ui/outline_shape.h"
#include "ui_fixture.h"

#include <QTabWidget>
#include <QToolButton>

using EditPageTest = MainWindowTest;

TEST_F(EditPageTest, ToolPairsShowTheirStrips) {
    start();
    window->Enable_Rom_Controls(true);
    struct Case {
        int clicked;
        bool blocks, pattern, picker;
    } cases[] = {
        {3, true, true, false},    {0, true, false, false},   {5, true, false, false},
        {6, true, false, false},   {8, false, false, false},  {11, false, false, true},
        {13, false, false, false}, {14, false, false, false},
    };
    for (const Case& c : cases) {
        control<QToolButton>(QString("ToolBox1_%1").arg(c.clicked))->click();
        const int pair = c.clicked - c.clicked % 2;
        // The current pair shows pressed, not greyed like a tool that is not there.
        for (int i = 0; i < 16; ++i) {
            auto* button = control<QToolButton>(QString("ToolBox1_%1").arg(i));
            EXPECT_TRUE(button->isEnabled()) << "pair " << pair << " button " << i;
            EXPECT_EQ(button->isChecked(), i / 2 == pair / 2) << "pair " << pair << " button " << i;
        }
        EXPECT_EQ(!control<QWidget>("Blocks2")->isHidden(), c.blocks) << c.clicked;
        EXPECT_EQ(!control<QWidget>("Pattern1")->isHidden(), c.pattern) << c.clicked;
        EXPECT_EQ(!control<QWidget>("Picture3")->isHidden(), c.picker) << c.clicked;
        EXPECT_EQ(!control<QWidget>("VScroll3")->isHidden(), c.picker) << c.clicked;
    }
}

// A click on the tool in use leaves it pressed and selected.
TEST_F(EditPageTest, ClickOnTheCurrentToolKeepsItPressed) {
    start();
    window->Enable_Rom_Controls(true);
    auto* pen = control<QToolButton>("ToolBox1_0");
    ASSERT_TRUE(pen->isChecked());
    const QImage pressed = pen->grab().toImage();
    pen->click();
    EXPECT_TRUE(pen->isChecked());
    EXPECT_EQ(editor->edit.Selected_Tool, 0);
    EXPECT_EQ(pen->grab().toImage(), pressed);
}

TEST_F(EditPageTest, ToolTipsAndCaptions) {
    EXPECT_EQ(control<QToolButton>("ToolBox1_0")->toolTip(), "Block Pen");
    EXPECT_EQ(control<QToolButton>("ToolBox1_9")->toolTip(), "Block Pen"); // a pen as well
    EXPECT_EQ(control<QToolButton>("ToolBox1_11")->toolTip(), "Tumbo Tool");
    EXPECT_EQ(control<QToolButton>("ToolBox1_15")->text(), "X");
    EXPECT_EQ(control<QToolButton>("ToolBox1_15")->toolTip(), "Events Tool (Advanced)");
    for (int i = 0; i < 15; ++i)
        EXPECT_FALSE(control<QToolButton>(QString("ToolBox1_%1").arg(i))->icon().isNull()) << i;
}

TEST_F(EditPageTest, HidingTheBlockBarGivesTheViewportItsSpace) {
    start();
    window->Enable_Rom_Controls(true);
    control<QTabWidget>("SSTab2")->setCurrentIndex(0);
    auto* viewport = control<QWidget>("Picture2");
    auto* blocks = control<QWidget>("Blocks2");
    QTest::qWait(0);
    const int withBar = viewport->height();
    EXPECT_LT(viewport->mapTo(window.get(), QPoint(0, viewport->height())).y(),
              blocks->mapTo(window.get(), QPoint(0, 0)).y());
    // The bar wraps to the strip's width; hidden, it leaves the map all of its rows.
    const int bar = control<QWidget>("BlockBar")->height();
    EXPECT_GE(bar, 16);
    control<QToolButton>("ToolBox1_8")->click();
    QTest::qWait(0);
    EXPECT_GE(viewport->height(), withBar + bar);
    control<QToolButton>("ToolBox1_0")->click();
    QTest::qWait(0);
    EXPECT_EQ(viewport->height(), withBar);
}

TEST_F(EditPageTest, SelectionFramesFlickerEvery100ms) {
    start();
    auto* frame = control<OutlineShape>("Shape1");
    const int first = frame->look();
    EXPECT_NE(first, -1);
    // A loaded machine may run the 100 ms timer late or twice in a row, so wait
    // for the next change instead of sampling at a fixed moment.
    ASSERT_TRUE(QTest::qWaitFor([&] { return frame->look() != first; }, 2000));
    const int second = frame->look();
    EXPECT_EQ(control<OutlineShape>("Shape4")->look(), -1); // the minimap frame is solid
    for (const char* name : {"Shape2", "Shape3", "Shape5"})
        EXPECT_EQ(control<OutlineShape>(name)->look(), second) << name;
}
