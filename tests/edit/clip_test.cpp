// The select tool, the clipboard's two forms of map cells, paste and flood fill.
#include "edit/canvas_tools.h"
#include "edit/map_clip.h"
#include "edit_fixture.h"
#include "support/demo_fixture.h"
#include "support/scripted_prompts.h"

#include <QMimeData>
#include <algorithm>
#include <memory>

// Ids in the text count from 1 and blocks from 0, so "128" reads as block 127, while "0" and "129"
// lie just outside the range on either side. One comma at the end of a row is accepted, but an
// empty place between two ids is refused, and blank lines do not count as rows.
TEST(MapClipCsv, ReadsTiledRowsAndRefusesWhatIsNoRectangleOfBlocks) {
    const struct {
        const char* text;
        int width, height; // 0: refused
        std::vector<uint8_t> cells;
        const char* why; // words of the reason when refused
    } cases[] = {
        {"1,2,3\n4,5,6", 3, 2, {0, 1, 2, 3, 4, 5}, ""},
        {"1,2,3,\n4,5,6\n", 3, 2, {0, 1, 2, 3, 4, 5}, ""}, // as Tiled ends its rows
        {"\r\n 128 , 1 \r\n\r\n", 2, 1, {127, 0}, ""},
        {"7", 1, 1, {6}, ""},
        {"1,2\n3", 0, 0, {}, "row 2 has 1 ids"},
        {"1,2\n3,4,5", 0, 0, {}, "not a rectangle"},
        {"1,0", 0, 0, {}, "row 1, column 2: \"0\""},
        {"1,129", 0, 0, {}, "\"129\" is no tile id from 1 to 128"},
        {"1,x", 0, 0, {}, "\"x\""},
        {"1,,2", 0, 0, {}, "column 2"},
        {"-3", 0, 0, {}, "\"-3\""},
        {"", 0, 0, {}, "no tile ids"},
        {" \n,\n", 0, 0, {}, "no tile ids"},
    };
    for (const auto& c : cases) {
        QString why;
        const std::optional<MapClip> clip = parseClipCsv(QString::fromUtf8(c.text), &why);
        // A width of 0 in the table stands for a refusal, so this one comparison checks both
        // outcomes. It has to be fatal, as the lines after it read the clip.
        ASSERT_EQ(clip.has_value(), c.width > 0) << c.text << ": " << why.toStdString();
        if (!clip) {
            EXPECT_TRUE(why.contains(QString::fromUtf8(c.why)))
                << c.text << ": " << why.toStdString();
            continue;
        }
        EXPECT_EQ(clip->width, c.width) << c.text;
        EXPECT_EQ(clip->height, c.height) << c.text;
        EXPECT_EQ(clip->cells, c.cells) << c.text;
        // Text has no place for a game's name. The empty name is what tells such a clip from one
        // copied out of a certain game, which startPaste refuses in another game.
        EXPECT_TRUE(clip->game.isEmpty());
    }
}

TEST(MapClipCsv, WritesIdsAsTheTmxExportAndReadsThemBack) {
    MapClip clip{"Tumbo 2", 3, 2, {0, 127, 5, 9, 200, 1}};
    EXPECT_EQ(clipCsv(clip), "1,128,6,\n10,0,2\n"); // a block the map cannot store has no id
    // The 0 written for block 200 would be refused on reading, so that cell gets a block with an
    // id before the round trip.
    clip.cells[4] = 3;
    QString why;
    const std::optional<MapClip> back = parseClipCsv(clipCsv(clip), &why);
    ASSERT_TRUE(back) << why.toStdString();
    EXPECT_EQ(back->cells, clip.cells);
}

TEST(MapClipMime, OwnFormRoundTripsAndDamagedBytesAreRefused) {
    // The values are chosen to be awkward: block 250 has no id in the text form, and one sprite
    // has a negative offset, which must come back with its sign.
    const MapClip clip{"Vargo", 2, 3, {1, 2, 3, 4, 250, 6}, {{3, -1, 7}, {0, 5, 127}}};
    std::unique_ptr<QMimeData> data(clipMimeData(clip));
    QString why;
    std::optional<MapClip> back = readClipMime(*data, &why);
    ASSERT_TRUE(back) << why.toStdString();
    EXPECT_EQ(back->game, "Vargo");
    EXPECT_EQ(back->cells, clip.cells); // exact, even where the text form has no id
    EXPECT_EQ(back->sprites, clip.sprites);
    // The same clipboard data also carries the cells as text. There block 250 becomes 0 and the
    // sprites are left out, so only the own form is exact.
    EXPECT_EQ(data->text(), "2,3,\n4,5,\n0,7\n");

    const QByteArray good = encodeClip(clip);
    QByteArray wrongSize = good;
    // Found by counting back from the end: ten bytes for the two sprites, five each, then eleven
    // more to reach the height. The sum fits this clip only, so adding a cell or a sprite above
    // means working it out again.
    const int heightAt = int(good.size()) - 2 * 5 - 4 - 7;
    wrongSize[heightAt] = 9; // the height claims 9 rows that are not there
    const QByteArray damaged[] = {good.left(good.size() - 1),
                                  good + "x",
                                  "",
                                  "QCLP",
                                  QByteArray(good).replace(0, 4, "ABCD"),
                                  wrongSize,
                                  encodeClip(MapClip{"Vargo", 300, 1, {}})};
    for (const QByteArray& bytes : damaged) {
        // Emptied for each sample, so a reason left by the one before cannot pass for this one's.
        why.clear();
        EXPECT_FALSE(decodeClip(bytes, &why)) << bytes.toHex().toStdString();
        EXPECT_FALSE(why.isEmpty());
    }
    QMimeData none;
    EXPECT_FALSE(readClipMime(none, &why));
    EXPECT_EQ(why, "the clipboard holds no map cells");
}

namespace {
class ClipTools : public EditFixture {
protected:
    // The prompts are installed before any test body runs, so the message of a refused paste lands
    // in prompts.messages, where the tests read it.
    ClipTools() { prompts.install(ed); }
    // Takes cells, not pixels, and picks the select tool itself. The modifiers are held through
    // press, drag and release alike, as Shift is when a box is extended.
    void selectDrag(QPoint from, QPoint to, Qt::KeyboardModifiers m = {}) {
        ed.Select_Tool(SelectPair);
        press(at(from.x(), from.y()), Qt::LeftButton, m);
        drag(at(to.x(), to.y()), Qt::LeftButton, m);
        release(at(to.x(), to.y()), Qt::LeftButton, m);
    }
    void click(QPoint p, Qt::KeyboardModifiers m = {}, Qt::MouseButtons b = Qt::LeftButton) {
        press(at(p.x(), p.y()), b, m);
        release(at(p.x(), p.y()), b, m);
    }
    Bytes cellsOf(const QRect& r) {
        // Cells are gathered row by row, the order a clip stores them in, so the result compares
        // directly with a clip's cells. QRect's right and bottom belong to the rectangle, hence <=
        // in both loops.
        Bytes out;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                out.push_back(cell(x, y));
        return out;
    }
    // A reference to the live state, so each call shows the selection as the last step left it.
    const QRect& selection() { return ed.levelEditor.state.clip.selection; }
    ScriptedPrompts prompts;
};
} // namespace

TEST_F(ClipTools, SelectDragsABoxShiftExtendsItEscapeClearsIt) {
    selectDrag({10, 5}, {12, 7});
    EXPECT_TRUE(ed.edit.panels.blocks2); // the block a cut leaves stays in view
    EXPECT_EQ(selection(), QRect(10, 5, 3, 3));
    selectDrag({14, 2}, {11, 1}); // dragged up and left: still a box
    EXPECT_EQ(selection(), QRect(11, 1, 4, 2));
    // The box from before, columns 11 to 14 and rows 1 to 2, is kept and grown until it reaches
    // (21, 10). A fresh box would have started at (20, 10).
    selectDrag({20, 10}, {21, 10}, Qt::ShiftModifier);
    EXPECT_EQ(selection(), QRect(QPoint(11, 1), QPoint(21, 10)));
    selectDrag({250, 40}, {300, 90}); // held to the map's edge
    EXPECT_EQ(selection(), QRect(QPoint(250, 40), QPoint(255, 47)));
    EXPECT_EQ(ed.undo.count(), 0); // selecting changes no data
    // The result says whether there was anything to let go of: true while a selection stands,
    // false on the second call, when it is already gone.
    EXPECT_TRUE(ed.levelEditor.escapeClip());
    EXPECT_TRUE(selection().isEmpty());
    EXPECT_FALSE(ed.levelEditor.escapeClip());
}

TEST_F(ClipTools, CopyThenPasteLandsWhereClickedAsOneStepThatUndoesExactly) {
    selectDrag({3, 2}, {6, 4});
    std::unique_ptr<QMimeData> data(ed.levelEditor.copySelection());
    ASSERT_TRUE(data);
    const Bytes source = cellsOf(QRect(3, 2, 4, 3));
    const Bytes before = level().Map_Data;

    ASSERT_TRUE(ed.levelEditor.startPaste(*data));
    ed.Select_Tool(0); // the paste takes the click whatever the tool
    // A move with no button held is plain hovering: it carries the ghost along, but the map stays
    // as it was until the click.
    drag(at(40, 20), Qt::NoButton);
    EXPECT_EQ(ed.levelEditor.state.clip.ghostAt, QPoint(40, 20)); // the ghost follows
    EXPECT_EQ(level().Map_Data, before);
    click({50, 30});
    EXPECT_FALSE(ed.levelEditor.state.clip.pasting);
    EXPECT_EQ(cellsOf(QRect(50, 30, 4, 3)), source);
    EXPECT_EQ(layerCell(0, 50, 30), blockColour(source[0])); // composed onto the canvas
    // The expected map is a copy of the whole level with just the twelve pasted cells replaced, so
    // a stray write anywhere else shows up too.
    Bytes expected = before;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            expected[size_t((30 + y) * 256 + 50 + x)] = source[size_t(y * 4 + x)];
    EXPECT_EQ(level().Map_Data, expected); // nothing else changed
    EXPECT_EQ(ed.undo.count(), 1);
    EXPECT_EQ(ed.undo.undoText(), "Paste");
    EXPECT_EQ(selection(), QRect(50, 30, 4, 3));
    // The pen needs a block other than the one in the cell, or the click would change nothing and
    // leave no step to count. The remainder keeps the number within the 128 blocks a map can
    // store.
    ed.selectBlock((cell(60, 30) + 1) % 128);
    click({60, 30}); // the pen again, not a second paste
    EXPECT_EQ(ed.undo.count(), 2);
    ed.undo.undo();
    ed.undo.undo();
    EXPECT_EQ(level().Map_Data, before);
}

TEST_F(ClipTools, PasteAtTheEdgeKeepsWhatFitsAndEscapeOrRightButtonLetsItGo) {
    const Bytes before = level().Map_Data;
    QMimeData text;
    text.setText("1,2,3\n4,5,6\n");
    ASSERT_TRUE(ed.levelEditor.startPaste(text));
    EXPECT_TRUE(ed.levelEditor.escapeClip());
    EXPECT_FALSE(ed.levelEditor.state.clip.pasting);
    ASSERT_TRUE(ed.levelEditor.startPaste(text));
    click({100, 10}, {}, Qt::RightButton);
    EXPECT_EQ(level().Map_Data, before);
    EXPECT_FALSE(ed.levelEditor.state.clip.pasting);

    ASSERT_TRUE(ed.levelEditor.startPaste(text));
    // The clip is 3 by 2 cells, but from (254, 47) only two columns and one row are left. Blocks 0
    // and 1 land, and the rest is dropped instead of wrapping round to the other edge.
    click({254, 47});
    Bytes expected = before;
    expected[47 * 256 + 254] = 0;
    expected[47 * 256 + 255] = 1;
    EXPECT_EQ(level().Map_Data, expected);
}

TEST_F(ClipTools, PastesThatCannotLandAreRefusedAndChangeNothing) {
    const Bytes before = level().Map_Data;
    ed.game.Game_Name = "Tumbo 2";
    // The table below only borrows its pointers, so the clipboard objects are kept in locals that
    // outlive the loop.
    std::unique_ptr<QMimeData> other(clipMimeData(MapClip{"Vargo", 1, 1, {4}}));
    QMimeData bad;
    bad.setText("1,2\n3");
    QMimeData none;
    const struct {
        const QMimeData* data;
        const char* told;
    } cases[] = {
        {other.get(), "copied from Vargo and cannot go into Tumbo 2"},
        {&bad, "not a rectangle"},
        {&none, "holds no map cells"},
    };
    for (const auto& c : cases) {
        prompts.messages.clear();
        EXPECT_FALSE(ed.levelEditor.startPaste(*c.data)) << c.told;
        ASSERT_EQ(prompts.messages.size(), 1) << c.told;
        EXPECT_TRUE(prompts.lastMessage().contains(c.told)) << prompts.lastMessage().toStdString();
        EXPECT_TRUE(logHas(c.told)) << c.told;
        EXPECT_FALSE(ed.levelEditor.state.clip.pasting);
        click({5, 5}); // the pen, not a paste
    }
    // One undo is enough for the three clicks: they all hit the same cell with the same block, so
    // those after the first have nothing left to change.
    ed.undo.undo();
    EXPECT_EQ(level().Map_Data, before);
}

TEST_F(ClipTools, CutLeavesTheChosenBlockAsOneStep) {
    selectDrag({8, 8}, {10, 9});
    const Bytes source = cellsOf(QRect(8, 8, 3, 2));
    const Bytes before = level().Map_Data;
    ed.selectBlock(99);
    std::unique_ptr<QMimeData> data(ed.levelEditor.cutSelection());
    ASSERT_TRUE(data);
    EXPECT_EQ(cellsOf(QRect(8, 8, 3, 2)), Bytes(6, 99));
    EXPECT_EQ(ed.undo.count(), 1);
    EXPECT_EQ(ed.undo.undoText(), "Cut");
    QString why;
    // The clip must hold the cells as they were before the cut, not the block 99 that replaced
    // them.
    EXPECT_EQ(readClipMime(*data, &why)->cells, source);
    ed.undo.undo();
    EXPECT_EQ(level().Map_Data, before);

    ed.levelEditor.escapeClip();
    EXPECT_EQ(ed.levelEditor.cutSelection(), nullptr); // nothing selected: nothing cut
    EXPECT_EQ(ed.undo.index(), 0);
}

TEST_F(ClipTools, FloodFillTakesSideNeighboursAndShiftTakesTheWholeLevel) {
    // A plus of block 121 (no neighbour holds it) with a cell touching it only at a corner, and
    // another patch of 121 far away.
    for (QPoint p : {QPoint(20, 10), QPoint(19, 10), QPoint(21, 10), QPoint(20, 9), QPoint(20, 11),
                     QPoint(22, 12), QPoint(200, 40), QPoint(201, 40)})
        ed.Set_Map_Block(p.x(), p.y(), 121, false);
    // Taken after the patches are laid down. They add no undo step, which is why the count is 1
    // after the first fill.
    const Bytes before = level().Map_Data;
    ed.Select_Tool(FloodFillPair);
    ed.selectBlock(7);

    click({20, 10});
    Bytes expected = before;
    // Only the clicked cell and its four side neighbours change. The 121 at (22, 12) and the patch
    // in row 40 are not joined to them by a side and keep their block.
    for (QPoint p : {QPoint(20, 10), QPoint(19, 10), QPoint(21, 10), QPoint(20, 9), QPoint(20, 11)})
        expected[size_t(p.y() * 256 + p.x())] = 7;
    EXPECT_EQ(level().Map_Data, expected);
    EXPECT_EQ(ed.undo.count(), 1);
    EXPECT_EQ(ed.undo.undoText(), "Flood Fill");
    EXPECT_EQ(layerCell(0, 21, 10), blockColour(7));
    EXPECT_EQ(ed.gfx.minimap.pixel(21, 10), blockColour(7)); // caught up at once
    ed.undo.undo();
    EXPECT_EQ(level().Map_Data, before);

    click({200, 40}, Qt::ShiftModifier);
    expected = before;
    for (uint8_t& b : expected)
        if (b == 121) b = 7;
    EXPECT_EQ(level().Map_Data, expected);
    // Still one step: the first fill was undone, and pushing a new step drops whatever could have
    // been redone.
    EXPECT_EQ(ed.undo.count(), 1);

    click({201, 40}); // already the chosen block: no step
    EXPECT_EQ(ed.undo.count(), 1);
    click({30, 30}, {}, Qt::RightButton); // the right button samples
    EXPECT_EQ(ed.edit.Selected_Block, cell(30, 30));
}

namespace {
class ClipSprites : public DemoTest {
protected:
    void SetUp() override {
        DemoTest::SetUp();
        ed = demo.makeEditor();
        ed->Load_ROM(demo.romPath("Tumbo 2"));
        ASSERT_TRUE(ed->sprites.sprites_Loaded);
        const auto& list = ed->sprites.Sprite_List;
        // Entry 0 is passed over, as it is the start marker. Positions count half blocks with an
        // offset of 2, so a sprite at X 22, Y 12 belongs to cell (10, 5). Requiring at least 2
        // keeps the cell from going negative. A sprite in cell (0, 0) is passed over as well,
        // since that point counts as null.
        for (size_t k = 1; k < list.size() && on.isNull(); ++k)
            if (list[k].X != Deleted_Sprite_X && list[k].X >= 2 && list[k].Y >= 2)
                on = QPoint((list[k].X - 2) / 2, (list[k].Y - 2) / 2), first = list[k];
        ASSERT_FALSE(on.isNull()) << "the demo level has a sprite";
    }
    std::optional<MapClip> copied() {
        std::unique_ptr<QMimeData> data(ed->levelEditor.copySelection());
        QString why;
        return data ? readClipMime(*data, &why) : std::nullopt;
    }
    void pasteAt(const MapClip& clip, int x, int y) {
        std::unique_ptr<QMimeData> data(clipMimeData(clip));
        ASSERT_TRUE(ed->levelEditor.startPaste(*data));
        const double z = ed->Map_Zoom();
        ed->TileMap1_MouseDown(Qt::LeftButton, {}, QPointF(z * x + 1, z * y + 1));
        ed->TileMap1_MouseUp(Qt::LeftButton, {}, QPointF(z * x + 1, z * y + 1));
    }
    // Counts entries equal in full, so a sprite that was moved or marked as deleted no longer
    // matches.
    int live(const Sprite_Entry& e) {
        return int(std::count(ed->sprites.Sprite_List.begin(), ed->sprites.Sprite_List.end(), e));
    }
    std::unique_ptr<Editor> ed;
    QPoint on;
    Sprite_Entry first;
};
} // namespace

TEST_F(ClipSprites, SpritesComeAlongOnlyWhenAskedAndLandWithTheCellsAsOneStep) {
    ed->levelEditor.selectCells(QRect(on, QSize(2, 2)));
    ASSERT_TRUE(copied());
    EXPECT_TRUE(copied()->sprites.empty()); // off at first

    ed->levelEditor.setClipWithSprites(true);
    const std::optional<MapClip> clip = copied();
    ASSERT_TRUE(clip);
    // A clip's sprite is placed relative to the clip's corner, still in half blocks. With the
    // selection starting at the sprite's own cell, each offset is 0 or 1: X 23 in column 10 gives
    // 23 - 2 - 20 = 1.
    const ClipSprite want{int16_t(first.X - 2 - 2 * on.x()), int16_t(first.Y - 2 - 2 * on.y()),
                          uint8_t(first.type())};
    // Looked for rather than compared as a list, because the two by two cells may hold other
    // sprites as well.
    EXPECT_NE(std::find(clip->sprites.begin(), clip->sprites.end(), want), clip->sprites.end());

    const auto listBefore = ed->sprites.Sprite_List;
    const Bytes mapBefore = ed->game.current()->Map_Data;
    // Goes a hundred columns to whichever side has room, so the clip lands whole. The row stays
    // the same, and the expected sprite differs in X alone, by 200 half blocks.
    const QPoint to = on.x() < 120 ? on + QPoint(100, 0) : on - QPoint(100, 0);
    Sprite_Entry moved = first;
    moved.X = int16_t(first.X + 2 * (to.x() - on.x()));
    pasteAt(*clip, to.x(), to.y());
    EXPECT_EQ(live(moved), 1);
    EXPECT_EQ(ed->undo.count(), 1);
    EXPECT_EQ(ed->undo.undoText(), "Paste");

    const QString out = demo.path() + "/sprites.gb";
    PatchOutputs outputs;
    outputs.rom = out;
    ASSERT_TRUE(ed->build.build(outputs));
    // A second editor reads the built file from scratch, so the sprite must have reached the ROM
    // itself and not just the first editor's list.
    auto fresh = demo.makeEditor();
    fresh->Load_ROM(out);
    const auto& built = fresh->sprites.Sprite_List;
    EXPECT_NE(std::find(built.begin(), built.end(), moved), built.end()) << "the build has it";

    // A single undo has to bring back both the sprite list and the map, which shows that the paste
    // did not split them into two steps.
    ed->undo.undo();
    EXPECT_EQ(ed->sprites.Sprite_List, listBefore);
    EXPECT_EQ(ed->game.current()->Map_Data, mapBefore);
}

TEST_F(ClipSprites, CutTakesTheSpritesOffTheCellsInTheSameStep) {
    ed->levelEditor.setClipWithSprites(true);
    ed->levelEditor.selectCells(QRect(on, QSize(2, 2)));
    const auto listBefore = ed->sprites.Sprite_List;
    std::unique_ptr<QMimeData> data(ed->levelEditor.cutSelection());
    ASSERT_TRUE(data);
    // The sprite has to leave the level along with its cells, and the count of 1 below shows that
    // both went in one step.
    EXPECT_EQ(live(first), 0);
    EXPECT_EQ(ed->undo.count(), 1);
    ed->undo.undo();
    EXPECT_EQ(ed->sprites.Sprite_List, listBefore);
}
