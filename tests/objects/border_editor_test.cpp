// The border editor on a document alone: every change is announced by the
// document, and the tool's press is one undo step.
#include "core/run_error.h"
#include "doc/document.h"
#include "objects/border_editor.h"

#include <gtest/gtest.h>

namespace {

class BorderEditing : public ::testing::Test {
protected:
    Document doc;
    BorderEditor editor{doc};
    std::vector<int> changed; // levels bordersChanged named
    Bytes& borders() { return doc.game.Levels[1].Border_Data; }

    void SetUp() override {
        doc.game.Levels.assign(2, Level_Info{});
        doc.game.CL = 1;
        borders().assign(48, 0);
        QObject::connect(&doc, &Document::bordersChanged,
                         [this](int level) { changed.push_back(level); });
    }
};

} // namespace

TEST_F(BorderEditing, PressIsOneUndoStep) {
    editor.screenPressed({300, 20}, "Border Tool"); // screen 1, top and left
    EXPECT_EQ(borders()[1], 0x06);
    ASSERT_EQ(doc.undo.count(), 1);
    EXPECT_EQ(doc.undo.undoText(), "Border Tool");
    doc.undo.undo();
    EXPECT_EQ(borders()[1], 0x00);
    doc.undo.redo();
    EXPECT_EQ(borders()[1], 0x06);
    EXPECT_EQ(changed, (std::vector<int>{1, 1, 1}));
}

// A press the level holds no byte for changes nothing and leaves no step; a
// press that flips nothing still announces the screen, and makes no step.
TEST_F(BorderEditing, PressesThatChangeNothing) {
    borders().resize(20);
    const Bytes before = borders();
    for (const QPoint p : {QPoint(300, 600), QPoint(-5, 20), QPoint(4100, 20)})
        EXPECT_THROW(editor.screenPressed(p, "Border Tool"), RunError) << p.x() << "," << p.y();
    doc.game.CL = 5;
    EXPECT_THROW(editor.screenPressed({300, 20}, "Border Tool"), RunError);
    EXPECT_EQ(borders(), before);
    EXPECT_TRUE(changed.empty());
    EXPECT_EQ(doc.undo.count(), 0);

    doc.game.CL = 1;
    borders().resize(48);
    editor.screenPressed({128, 128}, "Border Tool"); // the middle of screen 0
    EXPECT_EQ(changed, std::vector<int>{1});
    EXPECT_EQ(doc.undo.count(), 0);
}

// Toggling pads a short table to 48 screens; no level, nothing happens.
TEST_F(BorderEditing, ToggleOnShortTablesAndWithoutALevel) {
    borders().assign(2, 0x04);
    editor.toggleScreenBorder(40 * 16, 600); // screen 34, middle: nothing flips
    ASSERT_EQ(borders().size(), 48u);
    EXPECT_EQ(borders()[1], 0x04);
    changed.clear();
    doc.game.CL = 5;
    editor.toggleScreenBorder(300, 20);
    EXPECT_TRUE(changed.empty());
}
