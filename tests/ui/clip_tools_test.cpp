// The select, paste and flood-fill tools on the level page, driven with the
// mouse, the keys and the Edit menu as a user drives them.
#include "edit/canvas_tools.h"
#include "edit/map_clip.h"
#include "rom/bank_meter.h"
#include "rom/map_storage.h"
#include "support/scripted_prompts.h"
#include "ui_fixture.h"

#include <QClipboard>
#include <QMimeData>
#include <QTabWidget>
#include <QToolButton>

namespace {

// Sends mouse, key and menu input to the level page and checks selecting, copying, cutting,
// pasting and filling by map bytes, canvas pixels, undo steps and messages. SetUp opens level 0,
// and the helpers turn map cells into canvas positions, deliver events there and read back cells
// or pictures. A typical test takes a snapshot of the maps, acts, builds the expected bytes by
// hand and compares whole maps, so a write outside the target cells is noticed too. Messages the
// editor would show are collected in prompts.
class ClipPage : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        // A failed ASSERT inside a called function only leaves that function; this wrapper makes
        // SetUp stop as well, before the canvas is looked up.
        ASSERT_NO_FATAL_FAILURE(startOnLevelTab(0));
        canvas = control<QWidget>("TileMap1");
        prompts.install(*editor);
    }
    // Canvas pixel in the middle of map block (x, y), and its top-left corner.
    QPoint block(int x, int y) const {
        // The zoom is the width of a block in canvas pixels, and the 1 skips the canvas's border.
        // At a zoom of 16, block (3, 2) gives (1 + 48 + 8, 1 + 32 + 8) = (57, 41).
        const int z = editor->Map_Zoom();
        return {1 + z * x + z / 2, 1 + z * y + z / 2};
    }
    QPoint corner(int x, int y) const {
        const int z = editor->Map_Zoom();
        return {1 + z * x, 1 + z * y};
    }
    // Follows Qt's convention: button is the one that changed and held is what is down afterwards,
    // so a move passes NoButton and a left release passes nothing held.
    void mouse(QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons held,
               Qt::KeyboardModifiers mods = {}) {
        QMouseEvent e(type, QPointF(pos), canvas->mapToGlobal(QPointF(pos)), button, held, mods);
        // sendEvent delivers at once and does not take ownership, so the event can live on the
        // stack and the handler has finished on return.
        QApplication::sendEvent(canvas, &e);
    }
    // Sends a single move straight to the end point; blocks in between get no event of their own.
    void drag(QPoint from, QPoint to, Qt::KeyboardModifiers mods = {}) {
        mouse(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton, mods);
        mouse(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton, mods);
        mouse(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton, mods);
    }
    // Goes through drag, so a click also contains a move on the spot.
    void click(QPoint at, Qt::KeyboardModifiers mods = {}) { drag(at, at, mods); }
    void hover(QPoint at) { mouse(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton); }
    QImage painted() {
        canvas->repaint();
        // One fixed format lets pictures taken at different times be compared with ==.
        return canvas->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    void tool(const char* name) { control<QToolButton>(name)->click(); }
    Level_Info& level(int n) { return editor->game.Levels[size_t(n)]; }
    // Reads the current level's map, which is stored in rows of 256 cells: (10, 42) is byte 42 *
    // 256 + 10 = 10762.
    uint8_t cell(int x, int y) { return level(editor->game.CL).Map_Data[size_t(y * 256 + x)]; }
    // Chooses level n from the zone lists, as a user does.
    bool chooseLevel(int n) {
        // The entry list belongs to the chosen zone, so its size is read again after each
        // chooseZone. Levels tried on the way really become current, and a failed search ends on
        // another level than it began with.
        for (int z = 0; z < int(editor->zones.zoneNames.size()); ++z) {
            editor->chooseZone(z);
            for (int k = 0; k < int(editor->zones.levelEntries.size()); ++k) {
                // Choosing the zone may already have made n current, in which case no entry is
                // chosen.
                if (editor->game.CL != n) editor->chooseLevelEntry(k);
                if (editor->game.CL == n) return true;
            }
        }
        return false;
    }
    // Block b's pixel (px, py) as the block bar draws it.
    QRgb blockPixel(int b, int px, int py) {
        // The bar holds 16 blocks of 16 x 16 pixels per row: block 35 is column 3 of row 2 and
        // starts at (48, 32).
        return editor->gfx.Blocks1.pixel(16 * (b % 16) + px, 16 * (b / 16) + py);
    }
    // Copies the map of every level. One not read yet is empty, so comparing two snapshots also
    // notices a map that was read in between.
    std::vector<Bytes> maps() {
        std::vector<Bytes> out;
        for (const Level_Info& l : editor->game.Levels)
            out.push_back(l.Map_Data);
        return out;
    }

    QWidget* canvas = nullptr;
    ScriptedPrompts prompts;
};

} // namespace

TEST_F(ClipPage, SelectFrameIsPaintedOverTheMapAndEscapeTakesItAway) {
    const QImage before = painted();
    QTest::keyClick(window.get(), Qt::Key_F);
    EXPECT_EQ(editor->edit.Selected_Tool, FloodFillPair);
    EXPECT_TRUE(control<QToolButton>("FillTool")->isChecked());
    EXPECT_FALSE(control<QToolButton>("ToolBox1_0")->isChecked());
    QTest::keyClick(window.get(), Qt::Key_S);
    EXPECT_EQ(editor->edit.Selected_Tool, SelectPair);
    EXPECT_TRUE(control<QToolButton>("SelectTool")->isChecked());
    EXPECT_FALSE(control<QToolButton>("FillTool")->isChecked());
    drag(block(3, 2), block(6, 4));
    // Both end blocks belong to the selection: columns 3 to 6 and rows 2 to 4 make 4 x 3.
    EXPECT_EQ(editor->levelEditor.state.clip.selection, QRect(3, 2, 4, 3));
    const QImage framed = painted();
    // The frame's corner pixel is the frame's white or black, the middle untouched.
    const QRgb edge = framed.pixel(corner(3, 2));
    EXPECT_TRUE(edge == qRgb(0, 0, 0) || edge == qRgb(255, 255, 255));
    EXPECT_NE(framed, before);
    EXPECT_EQ(framed.pixel(block(4, 3)), before.pixel(block(4, 3)));
    QTest::keyClick(window.get(), Qt::Key_Escape);
    EXPECT_TRUE(editor->levelEditor.state.clip.selection.isEmpty());
    // The whole canvas is compared, so any leftover piece of the frame would fail here.
    EXPECT_EQ(painted(), before);
}

TEST_F(ClipPage, CopyAndPasteIntoAnotherLevelChangesOnlyTheTargetCellsAndTheBuildKeepsThem) {
    ASSERT_GE(editor->game.Levels.size(), 2u);
    tool("SelectTool");
    drag(block(10, 42), block(13, 44)); // the ground, pasted into the sky
    const QRect src(10, 42, 4, 3);
    Bytes source;
    // QRect's bottom() and right() are the last row and column inside it, hence <=.
    for (int y = src.top(); y <= src.bottom(); ++y)
        for (int x = src.left(); x <= src.right(); ++x)
            source.push_back(cell(x, y));
    QTest::keyClick(window.get(), Qt::Key_C, Qt::ControlModifier);
    const QMimeData* clip = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(clip && clip->hasFormat(MapClipMime));
    // The plain-text form ends each of the three copied rows with a line break.
    EXPECT_EQ(clip->text().count('\n'), 3);

    ASSERT_TRUE(chooseLevel(1));
    // Taken after the level change, because showing level 1 may read its map and so alter the
    // snapshot.
    const std::vector<Bytes> before = maps();
    const QImage shown = painted();
    QTest::keyClick(window.get(), Qt::Key_V, Qt::ControlModifier);
    ASSERT_TRUE(editor->levelEditor.state.clip.pasting) << prompts.lastMessage().toStdString();
    hover(block(40, 20));
    const QImage ghost = painted();
    // This QRect constructor includes its bottom-right point, so the area covers the 4 x 3 target
    // blocks and one pixel row and column beyond.
    const QRect under(corner(40, 20), corner(44, 23));
    EXPECT_NE(ghost.copy(under), shown.copy(under)); // the ghost shows
    EXPECT_EQ(maps(), before);                       // and changes nothing yet
    click(block(40, 20));
    const QImage landed = painted();
    EXPECT_NE(landed.copy(under), ghost.copy(under)); // no longer faded

    std::vector<Bytes> want = before;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            want[1][size_t((20 + y) * 256 + 40 + x)] = source[size_t(y * 4 + x)];
    // If the source matched the cells already there, the comparison below would pass without any
    // paste.
    ASSERT_NE(want, before) << "the paste should change cells";
    EXPECT_EQ(maps(), want);
    EXPECT_EQ(editor->undo.count(), 1);
    QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(maps(), before);
    // Redo puts the pasted cells back, since the build below has to write them.
    QTest::keyClick(window.get(), Qt::Key_Y, Qt::ControlModifier);

    const QString out = demo.path() + "/pasted.gb";
    PatchOutputs outputs;
    outputs.rom = out;
    ASSERT_TRUE(editor->build.build(outputs));
    // A second editor reads the built file, so the check rests on the file's bytes and not on maps
    // still in memory.
    auto fresh = demo.makeEditor();
    fresh->Load_ROM(out);
    ASSERT_TRUE(fresh->game.loaded());
    for (size_t n = 0; n < want.size(); ++n) {
        const Level_Info& l = fresh->game.Levels[n];
        // A negative bank means the level has no map address to read from.
        if (l.Map_Bank < 0) continue;
        const Bytes map =
            Parse_Map(fresh->game.Rom_Image, Map_Address(fresh->game, l.Map_Bank, l.Sub_Bank)).data;
        if (want[n].empty()) continue; // never read: the build keeps the ROM's bytes
        // Compares as many bytes as want[n] holds, so the parsed map has to be at least that long.
        EXPECT_TRUE(std::equal(want[n].begin(), want[n].end(), map.begin())) << "level " << n;
    }
}

TEST_F(ClipPage, FillToolFillsTheTouchingCellsAndShiftEveryCellOfTheBlock) {
    const Bytes before = level(0).Map_Data;
    const uint8_t from = cell(50, 40);
    // Always differs from the old block and stays within 0 to 127; block 127 becomes 0.
    const int to = (from + 1) % 128;
    const QPoint inside = corner(50, 40) + QPoint(1, 1); // block pixel (1, 1)
    // Checks the starting point: a sprite over this pixel would make the colour comparison after
    // the fill meaningless.
    ASSERT_EQ(painted().pixel(inside), blockPixel(from, 1, 1)) << "no sprite over the cell";
    editor->selectBlock(to);
    tool("FillTool");
    EXPECT_TRUE(control<QToolButton>("FillTool")->isChecked());
    click(block(50, 40));
    // Kept past the undo, to be compared with the Shift fill at the end.
    Bytes touching = level(0).Map_Data;
    EXPECT_EQ(cell(50, 40), to);
    EXPECT_EQ(editor->undo.count(), 1);
    const QImage filled = painted();
    // The cell shows the block as the block bar draws it (the top-left pixel).
    EXPECT_EQ(filled.pixel(inside), blockPixel(to, 1, 1));
    // Both fills have to start from the same map, or the second would find the first one's cells
    // already changed.
    editor->undo.undo();
    ASSERT_EQ(level(0).Map_Data, before);

    click(block(50, 40), Qt::ShiftModifier);
    Bytes everywhere = before;
    for (uint8_t& b : everywhere)
        if (b == from) b = uint8_t(to);
    EXPECT_EQ(level(0).Map_Data, everywhere);
    EXPECT_NE(touching, everywhere) << "the level should hold the block apart from the region";
}

TEST_F(ClipPage, AFillThatDoesNotFitTheBankIsRefusedAndChangesNothing) {
    // Cells no run can pack, written into two maps of one bank as an import
    // would write them, fill the bank past its end.
    ASSERT_TRUE(chooseLevel(1));
    // The two maps fill one bank together only if both levels are stored in it.
    ASSERT_EQ(level(1).Map_Bank, level(0).Map_Bank);
    ASSERT_TRUE(chooseLevel(0));
    // Neighbouring cells differ by 7, or by 8 across a row end, modulo 128, so no two in a row are
    // equal: 0, 7, 14 and so on, with 121 followed by 1 at the first row end.
    for (int n : {0, 1})
        for (int off = 0; off < Map_Size; ++off)
            editor->document.setMapCell(n, off % 256, off / 256, (off * 7 + off / 256) % 128);
    Level_Info& lv = level(0);
    // The bank is already too full before the fill, so the refusal does not depend on how many
    // cells the fill would change.
    ASSERT_EQ(measureBank(editor->game, editor->config, 0).state(), BankMeter::OverBank);
    const Bytes before = lv.Map_Data;
    // Read here so that the check below counts only steps added by the fill.
    const int steps = editor->undo.count();
    editor->selectBlock((cell(5, 5) + 1) % 128);
    tool("FillTool");
    click(block(5, 5), Qt::ShiftModifier);
    EXPECT_EQ(lv.Map_Data, before);
    EXPECT_EQ(editor->undo.count(), steps);
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_TRUE(prompts.lastMessage().contains("would need"))
        << prompts.lastMessage().toStdString();
    EXPECT_TRUE(editor->log.text().contains("Flood Fill: The maps of bank"));
}

TEST_F(ClipPage, CellsGoIntoAnotherRomOfTheGameButNotIntoTheOtherGame) {
    QAction* withSprites = action("menu_cells_with_sprites");
    ASSERT_TRUE(withSprites);
    EXPECT_FALSE(withSprites->isChecked()); // off at first
    withSprites->trigger();
    EXPECT_TRUE(editor->levelEditor.state.clip.withSprites);
    // Switched off again, so the copy below is made without sprites.
    withSprites->trigger();

    tool("SelectTool");
    drag(block(10, 42), block(12, 43));
    Bytes source;
    for (int y = 42; y <= 43; ++y)
        for (int x = 10; x <= 12; ++x)
            source.push_back(cell(x, y));
    action("menu_copy")->trigger();

    // The copied cells lie on the clipboard, so they outlast the change of ROM and the paste can
    // be tried in the other game.
    editor->Load_ROM(demoRom("Vargo"));
    ASSERT_EQ(editor->game.Game_Name, "Vargo");
    const Bytes vargo = level(editor->game.CL).Map_Data;
    action("menu_paste")->trigger();
    EXPECT_FALSE(editor->levelEditor.state.clip.pasting);
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_TRUE(prompts.lastMessage().contains("copied from Tumbo 2 and cannot go into Vargo"))
        << prompts.lastMessage().toStdString();
    EXPECT_EQ(level(editor->game.CL).Map_Data, vargo);

    // The refused paste left the clipboard as it was; the same cells now go into a freshly loaded
    // ROM of their own game.
    editor->Load_ROM(demoRom());
    action("menu_paste")->trigger();
    ASSERT_TRUE(editor->levelEditor.state.clip.pasting);
    // The clicked block receives the clip's top-left cell, so 3 x 2 cells land on columns 100 to
    // 102 of rows 5 and 6.
    click(block(100, 5));
    Bytes landed;
    for (int y = 5; y <= 6; ++y)
        for (int x = 100; x <= 102; ++x)
            landed.push_back(cell(x, y));
    EXPECT_EQ(landed, source);
}

TEST_F(ClipPage, CutThroughTheKeysLeavesTheChosenBlockAndUndoesAsOneStep) {
    const Bytes before = level(0).Map_Data;
    tool("SelectTool");
    drag(block(30, 40), block(33, 41));
    // A cut fills the selected cells with the currently chosen block, so 5 is what must remain.
    editor->selectBlock(5);
    QTest::keyClick(window.get(), Qt::Key_X, Qt::ControlModifier);
    Bytes want = before;
    for (int y = 40; y <= 41; ++y)
        for (int x = 30; x <= 33; ++x)
            want[size_t(y * 256 + x)] = 5;
    EXPECT_EQ(level(0).Map_Data, want);
    EXPECT_EQ(painted().pixel(corner(31, 40) + QPoint(1, 1)), blockPixel(5, 1, 1));
    const QMimeData* clip = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(clip);
    QString why;
    const std::optional<MapClip> cut = readClipMime(*clip, &why);
    ASSERT_TRUE(cut) << why.toStdString();
    // The clip counts from its own corner, so (0, 0) is map cell (30, 40), and it must hold the
    // block from before the cut.
    EXPECT_EQ(cut->at(0, 0), before[40 * 256 + 30]);
    QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
    // One undo restores all eight cells, so the cut is a single step.
    EXPECT_EQ(level(0).Map_Data, before);
}

TEST_F(ClipPage, TheSelectionStaysWithItsLevel) {
    ASSERT_TRUE(chooseLevel(1));
    // Level 1 is pictured before anything is selected, as the reference for finding a frame
    // carried over from level 0.
    const QImage unselected = painted();
    ASSERT_TRUE(chooseLevel(0));
    tool("SelectTool");
    drag(block(3, 2), block(6, 4));
    ASSERT_EQ(editor->levelEditor.state.clip.selection, QRect(3, 2, 4, 3));

    ASSERT_TRUE(chooseLevel(1));
    EXPECT_TRUE(editor->levelEditor.state.clip.selection.isEmpty());
    EXPECT_EQ(painted(), unselected) << "level 0's frame is painted over level 1";
    const std::vector<Bytes> before = maps();
    // With nothing selected on this level, the cut has to leave every map as it is, level 0's
    // included.
    QTest::keyClick(window.get(), Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(maps(), before) << "a cut took cells level 1 never had selected";
}
