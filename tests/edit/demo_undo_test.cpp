// Random edits on a level of the demo ROM, undone and redone.
#include "workspace/editor.h"
#include "support/demo_fixture.h"

#include <random>

namespace {
// Everything an edit may change: every level's data, the ROM image and the
// working sprite list of the current level.
struct GameState {
    std::vector<Level_Info> levels;
    Bytes rom;
    std::vector<Sprite_Entry> sprites;
    bool spritesLoaded = false;

    // Copies by value, so later edits cannot reach into a snapshot. The braces fill the members in
    // the order they are declared above; a new member has to be added at the same place in both.
    static GameState of(const Editor& ed) {
        return {ed.game.Levels, ed.game.Rom_Image, ed.sprites.Sprite_List,
                ed.sprites.sprites_Loaded};
    }
    // The first difference, or empty.
    QString differenceFrom(const GameState& o) const {
        // Fields are compared one by one so that a failure names the data that differs. A
        // Level_Info field left out of this list goes unnoticed, so a new kind of edit needs its
        // field added here.
        if (rom != o.rom) return "Rom_Image";
        if (sprites != o.sprites) return "Sprite_List";
        if (spritesLoaded != o.spritesLoaded) return "sprites_Loaded";
        // Has to come before the loop, which indexes o.levels by this snapshot's count.
        if (levels.size() != o.levels.size()) return "level count";
        for (size_t i = 0; i < levels.size(); ++i) {
            const Level_Info &a = levels[i], &b = o.levels[i];
            const QString n = QString::number(i);
            if (a.Map_Data != b.Map_Data) return "Map_Data of level " + n;
            if (a.Map_Backup != b.Map_Backup) return "Map_Backup of level " + n;
            if (a.Map_Compressed != b.Map_Compressed) return "Map_Compressed of level " + n;
            if (a.Block_Data != b.Block_Data) return "Block_Data of level " + n;
            if (a.Sprite_Data != b.Sprite_Data) return "Sprite_Data of level " + n;
            if (a.Border_Data != b.Border_Data) return "Border_Data of level " + n;
            if (a.Warp_Data != b.Warp_Data) return "Warp_Data of level " + n;
        }
        return {};
    }
};

class DemoEdits : public DemoTest {
public: // the cases below drive the editor through these helpers
    void SetUp() override {
        DemoTest::SetUp();
        ed = demo.makeEditor();
        ed->Load_ROM(demo.romPath("Tumbo 2"));
        // current() is dereferenced below and needs a chosen level. A fatal failure in SetUp also
        // keeps the test body from running.
        ASSERT_GE(ed->game.CL, 0);
        ASSERT_TRUE(ed->sprites.sprites_Loaded);
        ASSERT_EQ(ed->game.current()->Border_Data.size(), 48u);
    }

    double z() const { return ed->Map_Zoom(); }
    // A random canvas pixel on the map of 256 x 48 blocks, z() pixels to a block: at zoom 16, x is
    // 0 to 4095 and y 0 to 767.
    QPointF anyCell() { return QPointF(rng() % (256 * int(z())), rng() % (48 * int(z()))); }
    // The canvas position that picks sprite entry i.
    QPointF onSprite(size_t i) {
        const Sprite_Entry& s = ed->sprites.Sprite_List[i];
        // Sprite positions count half blocks, so the integer division finds the block before the
        // zoom scales it. With X 22, Y 12 and zoom 16 this is block (10, 4), canvas (161, 65); the
        // 1 keeps the point inside the block.
        return QPointF((s.X - 2) / 2 * z() + 1, (s.Y - 3) / 2 * z() + 1);
    }
    // A whole drag with one tool: press at a, a move to the midpoint, a move to b, release at b.
    // Equal points make it a plain click.
    void click(int tool, QPointF a, QPointF b, Qt::MouseButtons button) {
        ed->Select_Tool(tool);
        ed->TileMap1_MouseDown(button, {}, a);
        ed->TileMap1_MouseMove(button, {}, (a + b) / 2);
        ed->TileMap1_MouseMove(button, {}, b);
        ed->TileMap1_MouseUp(button, {}, b);
    }

    // One user action, chosen at random.
    void randomAction() {
        // Left in two of three cases.
        const Qt::MouseButtons button = rng() % 3 ? Qt::LeftButton : Qt::RightButton;
        ed->edit.Selected_Block = int(rng() % 128);
        const std::vector<Sprite_Entry>& list = ed->sprites.Sprite_List;
        switch (rng() % 12) {
        case 0: click(0, anyCell(), anyCell(), button); break;
        case 1: click(2, anyCell(), anyCell(), button); break;
        case 2: click(4, anyCell(), anyCell(), button); break;
        case 3: click(6, anyCell(), anyCell(), button); break;
        case 4: click(8, anyCell(), anyCell(), button); break;
        case 5: // pick a sprite (or the start marker) and move or delete it
            // The empty check also keeps rng() % 0, which is undefined, from being evaluated.
            click(10, list.empty() ? anyCell() : onSprite(rng() % list.size()), anyCell(), button);
            break;
        case 6: click(10, anyCell(), anyCell(), Qt::LeftButton); break; // add a sprite
        // The picker is 8 columns by 16 rows of 32-pixel cells: (163, 35) is column 5, row 1, type
        // 13.
        case 7: ed->Sprite_Picker_Mouse(rng() % 256, rng() % 512); break;
        case 8: click(14, anyCell(), anyCell(), Qt::LeftButton); break;
        case 9: { // paint tiles into blocks
            // Snapped to the corner of one of 16 x 16 tiles of 8 pixels.
            ed->gfx.tileSelection = QPoint(8 * int(rng() % 16), 8 * int(rng() % 16));
            // The last argument is the phase of the stroke: 1 presses, 2 moves (up to three times
            // here), 3 releases. The release belongs to the same action, so no stroke is left open
            // for the next one.
            ed->Block_Picker_Mouse(rng() % 256, rng() % 128, 2, 1);
            for (int i = int(rng() % 4); i > 0; --i)
                ed->Block_Picker_Mouse(rng() % 256, rng() % 128, 2, 2);
            ed->Block_Picker_Mouse(rng() % 256, rng() % 128, 2, 3);
            break;
        }
        case 10:
            switch (rng() % 3) {
            case 0: ed->Revert_Level(); break;
            case 1: ed->Revert_Block_Data(); break;
            default: ed->Revert_Sprites(); break;
            }
            break;
        // Zooming changes no game data, but it changes z() and so the positions that later actions
        // compute.
        default: ed->Step_Map_Zoom(button); break;
        }
    }

    std::unique_ptr<Editor> ed;
    std::mt19937 rng;
};
} // namespace

TEST_F(DemoEdits, UndoingEveryEditRestoresEveryByteAndRedoBringsThemBack) {
    for (unsigned seed = 1; seed <= 6; ++seed) {
        rng.seed(seed);
        // With an empty stack, undoing until canUndo() is false leads back to exactly this
        // snapshot.
        ed->undo.clear();
        const GameState start = GameState::of(*ed);
        for (int i = 0; i < 40; ++i) randomAction();
        // A redraw reads a reverted sprite list from the ROM; it is no edit.
        ed->Load_Level(ed->game.CL, 0);
        const GameState end = GameState::of(*ed);
        // Zoom steps and clicks that hit nothing add no undo step; this makes sure enough real
        // edits were made for the comparisons to mean something.
        ASSERT_GT(ed->undo.count(), 5) << "seed " << seed;

        while (ed->undo.canUndo()) ed->undo.undo();
        ASSERT_EQ(GameState::of(*ed).differenceFrom(start), QString()) << "seed " << seed;
        while (ed->undo.canRedo()) ed->undo.redo();
        // The end snapshot was taken after a redraw, so a sprite list that a redone revert has
        // unloaded must be read again before comparing.
        ed->Load_Level(ed->game.CL, 0);
        ASSERT_EQ(GameState::of(*ed).differenceFrom(end), QString()) << "seed " << seed;
        while (ed->undo.canUndo()) ed->undo.undo();
        // Checks that redone steps can be undone too, and leaves the next seed the same starting
        // data.
        ASSERT_EQ(GameState::of(*ed).differenceFrom(start), QString()) << "seed " << seed;
        EXPECT_FALSE(ed->log.text().contains("*ERROR*")) << ed->log.text().toStdString();
    }
}

TEST_F(DemoEdits, EveryKindOfEditIsOneStep) {
    const struct {
        const char* what;
        // Takes the fixture as DemoEdits&. Through that type a derived test class may not use
        // protected members, which is why the helpers are public.
        std::function<void(DemoEdits&)> edit;
    } cases[] = {
        {"pen stroke", [](DemoEdits& t) { t.click(0, QPointF(5, 5), QPointF(300, 90), Qt::LeftButton); }},
        {"box fill", [](DemoEdits& t) { t.click(4, QPointF(5, 5), QPointF(300, 90), Qt::LeftButton); }},
        {"line fill", [](DemoEdits& t) { t.click(6, QPointF(5, 5), QPointF(300, 90), Qt::LeftButton); }},
        {"sprite added", [](DemoEdits& t) { t.click(10, QPointF(2000, 400), QPointF(2000, 400), Qt::LeftButton); }},
        {"border flip", [](DemoEdits& t) { t.click(14, QPointF(3, 3), QPointF(3, 3), Qt::LeftButton); }},
        {"block painted", [](DemoEdits& t) {
             t.ed->gfx.tileSelection = QPoint(40, 48);
             t.ed->Block_Picker_Mouse(1, 1, 2, 1);
             t.ed->Block_Picker_Mouse(9, 1, 2, 2);
             // Moves from x 9 to x 17, over the edge of a 16-pixel block; a stroke across two
             // blocks must still be one step.
             t.ed->Block_Picker_Mouse(17, 9, 2, 2);
             t.ed->Block_Picker_Mouse(17, 9, 2, 3);
         }},
        {"sprites reverted", [](DemoEdits& t) { t.ed->Revert_Sprites(); }},
    };
    for (const auto& c : cases) {
        ed->edit.Selected_Block = 127;
        const GameState before = GameState::of(*ed);
        const int steps = ed->undo.count();
        c.edit(*this);
        EXPECT_EQ(ed->undo.count(), steps + 1) << c.what;
        EXPECT_NE(GameState::of(*ed).differenceFrom(before), QString()) << c.what;
        ed->undo.undo();
        EXPECT_EQ(GameState::of(*ed).differenceFrom(before), QString()) << c.what;
        // Leaves the edit in place for the next case. A new step would discard an undone one, and
        // count() would then stay the same instead of growing by one.
        ed->undo.redo();
    }
}

TEST_F(DemoEdits, RevertBlockDataReadsTheRomAgain) {
    Level_Info& lv = *ed->game.current();
    // Block_Index counts units of 256 bytes, while a level reads 512: index 3 covers 0x1C300 to
    // 0x1C4FF.
    const int64_t at = 0x1C000 + 256 * int64_t(lv.Block_Index);
    const Bytes fromRom(ed->game.Rom_Image.begin() + at, ed->game.Rom_Image.begin() + at + 512);
    ASSERT_EQ(lv.Block_Data, fromRom);
    // One byte in each 256-byte half, written directly and so without an undo step. The revert is
    // then the only step, and undoing it must bring back these bytes, not the ROM's.
    lv.Block_Data[5] ^= 0x01;
    lv.Block_Data[300] ^= 0x10;
    const Bytes edited = lv.Block_Data;
    ed->Revert_Block_Data();
    EXPECT_EQ(lv.Block_Data, fromRom);
    ed->undo.undo();
    EXPECT_EQ(lv.Block_Data, edited);
}

TEST_F(DemoEdits, RevertedSpritesComeBackFromTheRomAtTheNextRedraw) {
    const std::vector<Sprite_Entry> original = ed->sprites.Sprite_List;
    ASSERT_GE(original.size(), 2u);
    click(10, onSprite(1), QPointF(1000, 300), Qt::LeftButton); // move sprite 1
    // Without a real move, the comparison with the original list at the end would prove nothing.
    ASSERT_NE(ed->sprites.Sprite_List, original);
    ed->Revert_Sprites();
    // The revert only marks the list as not loaded; this redraw reads it from the ROM, so neither
    // the move nor the new type may remain.
    ed->Sprite_Picker_Mouse(40, 40); // retypes the picked sprite, then redraws
    EXPECT_EQ(ed->sprites.Sprite_List, original);
    EXPECT_TRUE(ed->sprites.sprites_Loaded);
}
