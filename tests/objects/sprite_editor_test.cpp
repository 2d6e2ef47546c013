// The sprite editor works on a document alone: what it wants drawn it asks
// for with signals, in the order the drawing must happen.
#include "doc/document.h"
#include "objects/sprite_editor.h"
#include "rom/sprite_record.h"
#include "support/scripted_prompts.h"

#include <gtest/gtest.h>

namespace {

class SpriteEditing : public ::testing::Test {
protected:
    Document doc;
    ScriptedPrompts prompts;
    Prompts* current = &prompts;
    SpriteEditor editor{doc, current};
    QStringList events; // the signals, as they came

    QString logged() const {
        QString s;
        if (doc.log.text().contains("sprites of this level are not shown")) s += ", not shown";
        if (doc.log.text().contains("Sprite picture drawn")) s += ", pictures";
        return s;
    }

    void SetUp() override {
        doc.game.Levels.assign(2, Level_Info{});
        doc.game.Levels[1].Map_Bank = -1; // no level
        doc.game.CL = 0;
        // Two sprites: type 26 at H 170, type 0 at H 2.
        doc.game.Levels[0].Sprite_Data = {0x35, 0x4A, 0x8C, 0x00, 0x02, 0x10};
        // Each signal with what the log held then.
        QObject::connect(&editor, &SpriteEditor::picturesNeeded, [this](int level) {
            events << QString("pictures %1%2").arg(level).arg(logged());
            doc.log.Status("Sprite picture drawn", 3); // as a picture problem would log
        });
        QObject::connect(&editor, &SpriteEditor::listLoaded, [this](int level) {
            events << QString("list %1%2").arg(level).arg(logged());
        });
    }
};

} // namespace

// The pictures are wanted after the list's bytes were read (whose failure is
// logged first) and before the list is drawn; a list already loaded is only
// drawn again, and a level that does not exist is neither.
TEST_F(SpriteEditing, LoadingAsksForPicturesThenTheList) {
    doc.game.Levels[0].Sprite_Data.clear();
    doc.game.Rom_Image.assign(0xE077 + 2, 0x01); // the table runs off the end
    editor.loadLevelSprites(0);
    EXPECT_EQ(events, (QStringList{"pictures 0, not shown", "list 0, not shown, pictures"}));
    EXPECT_FALSE(doc.sprites.sprites_Loaded);

    events.clear();
    doc.sprites.sprites_Loaded = true;
    editor.loadLevelSprites(0);
    EXPECT_EQ(events, QStringList{"list 0, not shown, pictures"});

    events.clear();
    doc.sprites.sprites_Loaded = false;
    editor.loadLevelSprites(1);
    EXPECT_TRUE(events.isEmpty()) << events.join(" | ").toStdString();
}

TEST_F(SpriteEditing, PickerPresses) {
    struct Case {
        const char* name;
        MousePhase phase;
        QPointF pos;
        int picked;     // Selected_Sprite before the press
        int spriteX;    // X of entry 1
        int type;       // Selected_Sprite_Type after
        int entryType;  // type of entry 1 after
        int steps;      // undo steps pushed
        int applied;    // typeApplied emitted
        int frameMoves; // typeFrameMoved emitted
        int told;       // messages told
    } cases[] = {
        {"no sprite picked", MousePhase::Press, {70, 100}, -1, 171, 26, 26, 0, 0, 1, 0},
        {"retype", MousePhase::Press, {250, 500}, 1, 171, 127, 127, 1, 1, 0, 0},
        {"same type", MousePhase::Press, {70, 100}, 1, 171, 26, 26, 0, 1, 0, 0},
        {"would read as the list's end",
         MousePhase::Press,
         {250, 500},
         1,
         482,
         127,
         26,
         0,
         1,
         0,
         1},
        {"picked entry gone", MousePhase::Press, {250, 500}, 7, 171, 127, 26, 0, 1, 0, 0},
        {"outside the picker", MousePhase::Press, {260, 10}, 1, 171, 1, 26, 0, 0, 0, 0},
        {"move", MousePhase::Move, {250, 500}, 1, 171, 1, 26, 0, 0, 0, 0},
        {"release", MousePhase::Release, {250, 500}, 1, 171, 1, 26, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        doc.undo.clear();
        doc.sprites.sprites_Loaded = false;
        editor.loadLevelSprites(0);
        doc.sprites.Sprite_List[1].X = int16_t(c.spriteX);
        doc.sprites.Selected_Sprite = int16_t(c.picked);
        prompts.messages.clear();
        int applied = 0, frameMoves = 0;
        const auto a = QObject::connect(&editor, &SpriteEditor::typeApplied, [&](int level) {
            EXPECT_EQ(level, 0);
            ++applied;
        });
        const auto f =
            QObject::connect(&editor, &SpriteEditor::typeFrameMoved, [&] { ++frameMoves; });
        editor.pickerMouse(c.phase, Qt::LeftButton, c.pos);
        EXPECT_EQ(doc.sprites.Selected_Sprite_Type, c.type);
        EXPECT_EQ(doc.sprites.Sprite_List[1].type(), c.entryType);
        EXPECT_EQ(doc.undo.count(), c.steps);
        QObject::disconnect(a);
        QObject::disconnect(f);
        EXPECT_EQ(applied, c.applied);
        EXPECT_EQ(frameMoves, c.frameMoves);
        EXPECT_EQ(prompts.messages.size(), c.told);
        if (c.steps) {
            EXPECT_EQ(doc.undo.undoText(), "Sprite Type");
            doc.undo.undo();
            EXPECT_EQ(doc.sprites.Sprite_List[1].type(), 26);
        }
    }
}

// The prompts the owner swaps in are the ones told.
TEST_F(SpriteEditing, RefusalsGoToThePromptsInUse) {
    ScriptedPrompts later;
    current = &later;
    Sprite_Entry e{482, 3, 15, 7}; // type 127 at H 481
    EXPECT_TRUE(editor.refuseListEnd(e));
    EXPECT_TRUE(prompts.messages.isEmpty());
    EXPECT_EQ(later.messages.size(), 1);
    e.X = 400;
    EXPECT_FALSE(editor.refuseListEnd(e));
}
