// The level editor on a bare document with its own level view: no Editor
// around it, so what it does it does through the document and the view.
#include "core/config.h"
#include "core/options.h"
#include "doc/document.h"
#include "edit/level_editor.h"
#include "level/level_host.h"
#include "level/level_view.h"
#include "objects/border_editor.h"
#include "objects/sprite_editor.h"
#include "rom/zone_lists.h"
#include "support/scripted_prompts.h"

#include <gtest/gtest.h>

namespace {

class NoSprites : public LevelHost {
public:
    void storeSprites() override {}
    void loadLevelSprites(int) override {}
};

QRgb blockColour(int b) {
    return qRgb(b, 255 - b, (b * 7) & 0xFF);
}

class LevelEditorAlone : public ::testing::Test {
protected:
    Document doc;
    Config config{doc.log};
    Options options;
    ZoneLists zones;
    NoSprites host;
    LevelView view{doc, config, options, zones, host};
    ScriptedPrompts script;
    Prompts* prompts = &script;
    SpriteEditor sprites{doc, prompts};
    BorderEditor borders{doc};
    LevelEditor editor{doc, view, sprites, borders, prompts};

    int composed = 0;
    std::vector<QRect> changes;

    void SetUp() override {
        Level_Info lv;
        lv.Map_Data.assign(Map_Size, 3);
        lv.Map_Backup = lv.Map_Data;
        lv.Block_Data.assign(512, 0x80);
        doc.game.Levels = {lv};
        doc.game.Rom_Image.assign(0x8000, 0);
        doc.game.CL = 0;
        for (int b = 0; b < 128; ++b)
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 16; ++x)
                    view.gfx.Blocks1.setPixel(16 * (b % 16) + x, 16 * (b / 16) + y, blockColour(b));
        view.Draw_Level_Map(0);
        view.Compose_Map_View();
        QObject::connect(&view, &LevelView::viewComposed, [this] { ++composed; });
        QObject::connect(&editor, &LevelEditor::mapChanged,
                         [this](const QRect& r) { changes.push_back(r); });
    }

    QRgb shown(int layer, int x, int y) {
        return view.gfx.mapLayer(layer).pixel(16 * x + 3, 16 * y + 5);
    }
    QPointF at(int x, int y) const {
        const double z = editor.Map_Zoom();
        return {z * x + z / 2, z * y + z / 2};
    }
    uint8_t cell(int x, int y) const { return doc.game.Levels[0].Map_Data[size_t(256 * y + x)]; }
};

} // namespace

// A pen drag draws each cell onto the canvas at once and composes once, on
// the release; the whole drag is one undo step, and its undo is drawn back
// by the level editor listening to the document, again with one composition.
TEST_F(LevelEditorAlone, PenDragDrawsEachCellAndComposesOnRelease) {
    editor.selectTool(0);
    editor.selectBlock(9);
    editor.canvasPressed(Qt::LeftButton, {}, at(2, 3));
    editor.canvasMoved(Qt::LeftButton, {}, at(3, 3));
    editor.canvasMoved(Qt::LeftButton, {}, at(4, 3));
    EXPECT_EQ(composed, 0);
    EXPECT_EQ(shown(LevelGraphics::Composite, 3, 3), blockColour(9));
    EXPECT_EQ(shown(LevelGraphics::Composite, 4, 3), blockColour(9));
    editor.canvasReleased(Qt::LeftButton, {}, at(4, 3));
    EXPECT_EQ(composed, 1);
    EXPECT_EQ(changes,
              std::vector<QRect>({QRect(2, 3, 1, 1), QRect(3, 3, 1, 1), QRect(4, 3, 1, 1)}));
    ASSERT_EQ(doc.undo.count(), 1);
    EXPECT_EQ(doc.undo.undoText(), "Block Pen");

    changes.clear();
    doc.undo.undo();
    EXPECT_EQ(cell(3, 3), 3);
    EXPECT_EQ(shown(1, 3, 3), blockColour(3));
    EXPECT_EQ(composed, 2);
    EXPECT_EQ(changes, std::vector<QRect>({QRect(2, 3, 3, 1)}));
}

// The view's block painter asks; the level editor paints, one undo step per
// drag, and each paint shows in Blocks1 at once.
TEST_F(LevelEditorAlone, BlockPainterDragsAreOneStepEach) {
    view.gfx.tileSelection = QPoint(24, 72); // code 0x13
    auto drag = [this](QPointF from, QPointF to) {
        view.blockPickerMouse(LevelView::BlockPicker::Painter, MousePhase::Press, {}, from);
        view.blockPickerMouse(LevelView::BlockPicker::Painter, MousePhase::Move, {}, to);
        view.blockPickerMouse(LevelView::BlockPicker::Painter, MousePhase::Release, {}, to);
    };
    drag(QPointF(27, 9), QPointF(2, 2));
    const Bytes& blocks = doc.game.Levels[0].Block_Data;
    EXPECT_EQ(blocks[7], 0x13);
    EXPECT_EQ(blocks[0], 0x13);
    EXPECT_EQ(doc.undo.count(), 1);
    drag(QPointF(40, 2), QPointF(40, 2)); // block 2, top-right quarter
    EXPECT_EQ(blocks[9], 0x13);
    EXPECT_EQ(doc.undo.count(), 2);
    doc.undo.undo();
    doc.undo.undo();
    EXPECT_EQ(blocks[0], 0x80);
    EXPECT_EQ(blocks[7], 0x80);
    EXPECT_EQ(blocks[9], 0x80);
}
