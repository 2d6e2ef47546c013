// Large map edits are drawn as one batch; what they draw must be what
// drawing each of their cells by itself draws. Two editors hold the same demo
// level: one is edited, the other follows cell by cell (Draw_Map_Block and a
// minimap shrunk from layer 1), and their pictures are compared.
#include "edit/canvas_tools.h"
#include "edit/map_clip.h"
#include "support/demo_fixture.h"
#include "workspace/editor.h"

#include <QMimeData>
#include <functional>

namespace {

struct Shape {
    const char* name;
    std::function<bool(int x, int y)> holds;
};

// A block number for each cell, some of them without a picture (128-255).
uint8_t blockFor(int off) {
    return uint8_t((off * 13 + off / 256 * 5 + 7) % 140);
}

class CellBatch : public DemoTest {
protected:
    void SetUp() override {
        DemoTest::SetUp();
        for (Editor* e : {&edited, &follower}) {
            e->Load_ROM(demo.romPath("Tumbo 2"));
            ASSERT_GE(e->game.CL, 0);
            // Sprites and borders on, so the composed view stacks all layers.
            e->options.displaySprites = e->options.borders = true;
            e->Load_Level(e->game.CL, 0);
        }
        expectSamePictures("after loading");
    }

    Bytes& map(Editor& e) { return e.game.Levels[size_t(e.game.CL)].Map_Data; }

    // The follower takes the edited map's changed cells one at a time.
    void followCellByCell() {
        const Bytes& target = map(edited);
        QRect changed;
        for (int off = 0; off < Map_Size; ++off) {
            if (map(follower)[size_t(off)] == target[size_t(off)]) continue;
            const int x = off % Map_Width, y = off / Map_Width;
            ASSERT_TRUE(follower.document.setMapCell(follower.game.CL, x, y, target[size_t(off)]));
            follower.levelView.Draw_Map_Block(x, y);
            changed |= QRect(x, y, 1, 1);
        }
        follower.levelView.Draw_Minimap(changed);
        follower.Compose_Map_View();
    }

    void expectSamePictures(const std::string& when) {
        SCOPED_TRACE(when);
        ASSERT_EQ(map(edited), map(follower));
        for (int n = 0; n < 4; ++n)
            EXPECT_TRUE(edited.gfx.mapLayer(n) == follower.gfx.mapLayer(n)) << "layer " << n;
        EXPECT_TRUE(edited.gfx.minimap == follower.gfx.minimap);
        EXPECT_TRUE(edited.gfx.cellAverage == follower.gfx.cellAverage);
        for (int zoom : {4, 16}) {
            const QRect region(QPoint(0, 0), edited.levelView.mapViewSize(zoom));
            EXPECT_TRUE(edited.levelView.renderMapView(region, zoom) ==
                        follower.levelView.renderMapView(region, zoom))
                << "view at zoom " << zoom;
        }
    }

    QPointF cellPos(int x, int y) {
        const double z = edited.Map_Zoom();
        return {z * x + z / 2, z * y + z / 2};
    }
    void click(int x, int y, Qt::KeyboardModifiers mods = {}) {
        edited.TileMap1_MouseDown(Qt::LeftButton, mods, cellPos(x, y));
        edited.TileMap1_MouseUp(Qt::LeftButton, mods, cellPos(x, y));
    }
    void boxFill(QRect box, int block) {
        edited.Select_Tool(4);
        edited.edit.Selected_Block = block;
        edited.TileMap1_MouseDown(Qt::LeftButton, {}, cellPos(box.left(), box.top()));
        edited.TileMap1_MouseUp(Qt::LeftButton, {}, cellPos(box.right(), box.bottom()));
    }

    std::unique_ptr<Editor> editedOwner = demo.makeEditor();
    std::unique_ptr<Editor> followerOwner = demo.makeEditor();
    Editor& edited = *editedOwner;
    Editor& follower = *followerOwner;
};

} // namespace

// Cells written back as undo, redo and replace write them, in batches of
// every size: below and above the size that takes the block colours, and the
// whole map, which is drawn when first read.
TEST_F(CellBatch, RestoredCellsDrawAsEachCellByItself) {
    const Shape shapes[] = {
        {"one cell", [](int x, int y) { return x == 5 && y == 7; }},
        {"a short run", [](int x, int y) { return y == 3 && x >= 100 && x < 140; }},
        {"a row", [](int, int y) { return y == 20; }},
        {"a box", [](int x, int y) { return x >= 30 && x < 70 && y >= 10 && y < 30; }},
        {"a scattered set", [](int x, int y) { return (y * 256 + x) % 7 == 3; }},
        {"all but one cell", [](int x, int y) { return x != 255 || y != 47; }},
        {"the whole map", [](int, int) { return true; }},
    };
    int round = 0;
    for (const Shape& shape : shapes) {
        ++round;
        std::vector<Document::CellValue> cells;
        for (int off = 0; off < Map_Size; ++off)
            if (shape.holds(off % Map_Width, off / Map_Width))
                cells.push_back({uint16_t(off), blockFor(off + round)});
        edited.document.setMapCells(edited.game.CL, cells);
        followCellByCell();
        expectSamePictures(shape.name);
    }
}

// The edits that write many cells at once, their undo and redo, and a
// replace across the levels, each compared with the cell-by-cell drawing.
TEST_F(CellBatch, LargeEditsDrawAsEachCellByItself) {
    const auto step = [&](const char* name, const std::function<void()>& edit) {
        edit();
        followCellByCell();
        expectSamePictures(name);
    };
    step("box fill of the whole map", [&] { boxFill(QRect(0, 0, 256, 48), 1); });
    step("box fill of a box", [&] { boxFill(QRect(10, 5, 30, 20), 2); });
    step("line fill", [&] {
        edited.Select_Tool(6);
        edited.edit.Selected_Block = 3;
        click(0, 40);
    });
    step("flood fill of the joined cells", [&] {
        edited.Select_Tool(FloodFillPair);
        edited.edit.Selected_Block = 4;
        click(200, 30);
    });
    step("fill of every cell of a block", [&] {
        edited.edit.Selected_Block = 5;
        click(15, 6, Qt::ShiftModifier);
    });
    step("paste of a large clip", [&] {
        MapClip clip{edited.game.Game_Name, 40, 30, std::vector<uint8_t>(1200)};
        for (size_t k = 0; k < clip.cells.size(); ++k)
            clip.cells[k] = blockFor(int(k));
        const std::unique_ptr<QMimeData> data(clipMimeData(clip));
        ASSERT_TRUE(edited.levelEditor.startPaste(*data));
        click(100, 10);
    });
    step("cut", [&] {
        edited.levelEditor.selectCells(QRect(120, 0, 50, 48));
        edited.edit.Selected_Block = 6;
        delete edited.levelEditor.cutSelection();
    });
    step("undo of the cut and the paste", [&] {
        edited.undo.undo();
        edited.undo.undo();
    });
    step("redo of both", [&] {
        edited.undo.redo();
        edited.undo.redo();
    });
    step("replace across the levels",
         [&] { ASSERT_TRUE(edited.levelSearch.replaceBlock(1, 7, {}).replaced); });
    step("undo back to the loaded level", [&] {
        while (edited.undo.canUndo())
            edited.undo.undo();
    });
    EXPECT_EQ(map(edited), edited.game.Levels[size_t(edited.game.CL)].Map_Backup);
}
