/*
 * Tests that edits can be undone and redone exactly, from single pen strokes up to random series
 * of gestures. A gesture from press to release becomes at most one step on the undo stack, and one
 * that changes nothing leaves no step. Steps have to restore the level bytes and also the drawn
 * layer, but only when the level they belong to is the one shown. The random part at the end
 * compares full copies of the levels and the ROM, so it catches any byte that a step misses.
 */
#include "doc/edit_commands.h"
#include "edit_fixture.h"

#include <random>

TEST_F(EditFixture, PenStrokeIsOneStepMergedWhileTheButtonIsHeld) {
    const Bytes before = level().Map_Data;
    ed.edit.Selected_Block = 120;
    press(at(1, 1));
    for (int x = 2; x < 8; ++x) drag(at(x, 1));
    // The step has to keep the value from before the first paint. If the second pass replaced it,
    // undo would put 120 back.
    drag(at(2, 1)); // painted twice: still comes back to its first value
    release(at(2, 1));
    press(at(1, 9));
    release(at(1, 9));
    ASSERT_EQ(ed.undo.count(), 2);
    EXPECT_EQ(ed.undo.undoText(), "Block Pen");
    const Bytes after = level().Map_Data;

    ed.undo.undo();
    EXPECT_NE(cell(1, 9), 120);
    EXPECT_EQ(cell(7, 1), 120);
    ed.undo.undo();
    EXPECT_EQ(level().Map_Data, before);
    // Map bytes run row by row with 256 to a row, so column 2 of row 1 is at 256 + 2. Checking the
    // layer as well proves that undo redraws and does not only change data.
    EXPECT_EQ(layerCell(1, 2, 1), blockColour(before[256 + 2]));
    ed.undo.redo();
    ed.undo.redo();
    EXPECT_EQ(level().Map_Data, after);
    EXPECT_EQ(layerCell(1, 2, 1), blockColour(120));
}

TEST_F(EditFixture, ClicksWithoutChangeMakeNoStep) {
    // Painting a cell with the block it already holds must not push a step, or undo would seem to
    // do nothing.
    ed.edit.Selected_Block = cell(4, 4);
    press(at(4, 4));
    release(at(4, 4));
    ed.Select_Tool(8); // history brush over an unedited cell
    press(at(5, 5));
    release(at(5, 5));
    EXPECT_EQ(ed.undo.count(), 0);
}

TEST_F(EditFixture, UndoOfAWholeMapFillRedrawsAndKeepsTheBackup) {
    const Bytes before = level().Map_Data;
    ed.Select_Tool(4);
    ed.edit.Selected_Block = 1;
    press(at(0, 0));
    release(at(255, 47));
    ASSERT_EQ(ed.undo.count(), 1);
    const int composedBefore = composed;
    ed.undo.undo();
    EXPECT_EQ(level().Map_Data, before);
    // Undo writes to the map only. The backup must stay as it was, because Revert_Level goes back
    // to it.
    EXPECT_EQ(level().Map_Backup, before);
    EXPECT_EQ(layerCell(1, 255, 47), blockColour(before[Map_Size - 1]));
    EXPECT_GT(composed, composedBefore);
    EXPECT_EQ(mapChanges.back(), QRect(0, 0, 256, 48));
}

TEST_F(EditFixture, UndoOfAnotherLevelChangesItsDataOnly) {
    ed.edit.Selected_Block = 50;
    press(at(0, 0));
    release(at(0, 0));
    ed.game.Levels.push_back(level());
    // The copy becomes the level shown, and undo must still go to level 0. As push_back may move
    // the vector's elements, a step cannot rely on the address of a level.
    ed.game.CL = 1;
    const QRgb shown = layerCell(1, 0, 0);
    ed.undo.undo();
    EXPECT_NE(ed.game.Levels[0].Map_Data[0], 50);
    EXPECT_EQ(ed.game.Levels[1].Map_Data[0], 50);
    EXPECT_EQ(layerCell(1, 0, 0), shown);
}

TEST_F(EditFixture, LoadingARomClearsTheHistory) {
    ed.edit.Selected_Block = 50;
    press(at(0, 0));
    release(at(0, 0));
    ASSERT_EQ(ed.undo.count(), 1);
    // Steps hold bytes of the ROM that was open, so undoing them after another load would write
    // old data into the new one. Loading and unloading are both checked.
    emit ed.romLoaded();
    EXPECT_EQ(ed.undo.count(), 0);
    press(at(1, 0));
    release(at(1, 0));
    emit ed.romUnloaded();
    EXPECT_EQ(ed.undo.count(), 0);
}

TEST_F(EditFixture, BytesEditKeepsOnlyTheDifferingSpan) {
    int redraws = 0;
    const Bytes before = level().Block_Data;
    level().Block_Data[7] = 1;
    level().Block_Data[9] = 2;
    level().Block_Data.push_back(3); // a field may change length (imports)
    const Bytes after = level().Block_Data;
    // Connected after the direct changes but before the push, since QUndoStack calls redo on a
    // pushed command. That first redo must not redraw; the later undo and redo each do, which
    // makes 2.
    QObject::connect(&ed.document, &Document::blockDataReplaced, &ed,
                     [&](int, const std::vector<int>&) { ++redraws; });
    ed.pushEdit(
        BytesEditCommand::field(ed.document, 0, &Level_Info::Block_Data, before, "Paint Block"));
    ASSERT_EQ(ed.undo.count(), 1);
    EXPECT_EQ(redraws, 0); // the change was made already
    ed.undo.undo();
    EXPECT_EQ(level().Block_Data, before);
    ed.undo.redo();
    EXPECT_EQ(level().Block_Data, after);
    EXPECT_EQ(redraws, 2);

    // Rom_Image ranges, and a change that changed nothing is not a step.
    Bytes& rom = ed.game.Rom_Image;
    // The old bytes have to be copied before the ROM is changed, because the command compares them
    // with what the ROM holds when it is made. The copy covers 16 bytes, and only the one at
    // offset 4 differs.
    const Bytes range(rom.begin() + 0x100, rom.begin() + 0x110);
    const uint8_t was = rom[0x104];
    rom[0x104] = 0xAA;
    ed.pushEdit(BytesEditCommand::romRange(ed.document, 0x100, range, "Paint Tile Map"));
    ed.pushEdit(BytesEditCommand::romRange(ed.document, 0x200, Bytes(4, 0), "Nothing"));
    // Three pushes but two steps: the block data edit and the ROM edit. The range at 0x200 already
    // held four zeros.
    EXPECT_EQ(ed.undo.count(), 2);
    ed.undo.undo();
    EXPECT_EQ(rom[0x104], was);
}

TEST_F(EditFixture, RevertLevelEnablingAndUndo) {
    EXPECT_FALSE(ed.canRevertLevel());
    ed.edit.Selected_Block = 127;
    press(at(9, 9));
    release(at(9, 9));
    EXPECT_TRUE(ed.canRevertLevel());
    const Bytes edited = level().Map_Data;
    // Reverting is a step of its own, so undo brings the edited map back and makes the revert
    // available again.
    ed.Revert_Level();
    EXPECT_FALSE(ed.canRevertLevel());
    EXPECT_EQ(level().Map_Data, level().Map_Backup);
    ed.undo.undo();
    EXPECT_EQ(level().Map_Data, edited);
    EXPECT_TRUE(ed.canRevertLevel());

    // With no current level, or with an empty backup, there is nothing to compare the map with,
    // and the answer is false.
    ed.game.CL = -1;
    EXPECT_FALSE(ed.canRevertLevel());
    ed.game.CL = 0;
    level().Map_Backup.clear();
    EXPECT_FALSE(ed.canRevertLevel());
    ed.Revert_Level(); // nothing to go back to: the map stays
    EXPECT_EQ(level().Map_Data, edited);
}

// ---- random edit sequences ---------------------------------------------------------

namespace {
// A deep copy of the level data and the ROM. Comparing the level counts first keeps o.levels[i] in
// range, and only the fields listed in operator== take part, so a new field that edits can change
// must be added there.
struct LevelSnapshot {
    std::vector<Level_Info> levels;
    Bytes rom;
    bool operator==(const LevelSnapshot& o) const {
        if (rom != o.rom || levels.size() != o.levels.size()) return false;
        for (size_t i = 0; i < levels.size(); ++i) {
            const Level_Info &a = levels[i], &b = o.levels[i];
            if (a.Map_Data != b.Map_Data || a.Map_Backup != b.Map_Backup ||
                a.Block_Data != b.Block_Data || a.Border_Data != b.Border_Data ||
                a.Sprite_Data != b.Sprite_Data || a.Warp_Data != b.Warp_Data ||
                a.Map_Compressed != b.Map_Compressed)
                return false;
        }
        return true;
    }
};
} // namespace

class RandomEdits : public EditFixture {
protected:
    LevelSnapshot snapshot() { return {ed.game.Levels, ed.game.Rom_Image}; }

    QPointF randomCell(std::mt19937& rng) {
        // Gives columns -2 to 257 and rows -2 to 49, so some points fall just outside the 256 x 48
        // map. The cast to int comes before the subtraction; otherwise a remainder of 0 would wrap
        // to a huge unsigned number.
        return at(int(rng() % 260) - 2, int(rng() % 52) - 2);
    }

    // One user gesture with a random tool, or a revert.
    void randomGesture(std::mt19937& rng) {
        static const int tools[] = {0, 2, 4, 6, 8};
        const int kind = int(rng() % 7);
        if (kind == 6) {
            ed.Revert_Level();
            return;
        }
        // Kinds 0 to 4 each pick their own tool and 5 wraps round to the first, so tool 0 comes up
        // twice as often as the others.
        ed.Select_Tool(tools[kind % 5]);
        ed.edit.Selected_Block = int(rng() % 128);
        const Qt::MouseButtons button = rng() % 3 ? Qt::LeftButton : Qt::RightButton;
        const Qt::KeyboardModifiers mods = rng() % 4 ? Qt::NoModifier : Qt::ShiftModifier;
        if (kind == 1 && rng() % 2) {
            // a fresh pattern now and then, copied from the map
            ed.Select_Tool(3);
            const QPointF a = randomCell(rng);
            press(a, Qt::RightButton);
            // The offset is in cells and is scaled to canvas pixels. Boxes reach 12 x 10 cells,
            // more than the 10 x 8 a pattern keeps, so the cut is exercised too.
            release(a + QPointF(int(rng() % 12) * ed.Map_Zoom(), int(rng() % 10) * ed.Map_Zoom()),
                    Qt::RightButton);
            // Back to the pattern brush, or the gesture below would copy again instead of
            // painting.
            ed.Select_Tool(2);
        }
        press(randomCell(rng), button, mods);
        for (int steps = int(rng() % 6); steps > 0; --steps) drag(randomCell(rng), button, mods);
        release(randomCell(rng), button, mods);
    }
};

TEST_F(RandomEdits, UndoingEverythingRestoresEveryByteAndRedoComesBack) {
    for (unsigned seed = 1; seed <= 12; ++seed) {
        std::mt19937 rng(seed);
        // The map is not reset between seeds: each round starts from what the last one left, so
        // the history is cleared before the start state is copied.
        ed.undo.clear();
        const LevelSnapshot start = snapshot();
        for (int i = 0; i < 25; ++i) randomGesture(rng);
        const LevelSnapshot end = snapshot();
        while (ed.undo.canUndo()) ed.undo.undo();
        ASSERT_TRUE(snapshot() == start) << "seed " << seed;
        // Steps of 17 check 16 columns of row 7, from 0 to 255, which is enough to notice a layer
        // that no longer matches the data.
        for (int x = 0; x < 256; x += 17)
            ASSERT_EQ(layerCell(1, x, 7), blockColour(cell(x, 7))) << "seed " << seed;
        while (ed.undo.canRedo()) ed.undo.redo();
        ASSERT_TRUE(snapshot() == end) << "seed " << seed;
        // Undo half way and edit again: the dropped redo steps never come back.
        for (int i = ed.undo.count() / 2; i > 0; --i) ed.undo.undo();
        const LevelSnapshot middle = snapshot();
        // The index is compared, not the count, because a new edit drops the steps that were
        // undone. If the gesture changed nothing, the loop below undoes nothing and the snapshot
        // must still match.
        const int index = ed.undo.index();
        randomGesture(rng);
        EXPECT_LE(ed.undo.index(), index + 1); // one gesture, at most one step
        while (ed.undo.index() > index) ed.undo.undo();
        ASSERT_TRUE(snapshot() == middle) << "seed " << seed;
    }
}
