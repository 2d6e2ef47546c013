// The option boxes: mirrors, the block-data dependents, and what a change redraws.
#include "ui/edit_page.h"
#include "ui_fixture.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QSignalSpy>

using Options_ = MainWindowTest;

TEST_F(Options_, InitialValuesAndEnabledStates) {
    window->Enable_Rom_Controls(true);
    struct Box {
        const char* name;
        bool checked;
        bool enabled;
    } boxes[] = {
        {"Check1_0", true, true},   {"Check1_1", true, true},   {"Check1_2", true, true},
        {"Check1_3", false, true},  {"Check5", true, false},    {"Check2_0", false, false},
        {"Check2_1", false, false}, {"Check2_2", false, true},  {"Check2_3", false, true},
        {"Check2_4", true, true},   {"Check3_0", true, true},   {"Check3_2", false, true},
        {"Check3_3", false, true},  {"Check6", false, false},   {"Check7", true, false},
        {"Check8_0", true, false},  {"Check8_1", true, true},   {"Check8_2", true, true},
        {"Check8_3", true, true},   {"Check10", false, false},
    };
    for (const Box& b : boxes) {
        auto* box = control<QAbstractButton>(b.name);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->isChecked(), b.checked) << b.name;
        EXPECT_EQ(box->isEnabled(), b.enabled) << b.name;
    }
}

TEST_F(Options_, MirroredPairsFollowEachOther) {
    start();
    window->Enable_Rom_Controls(true);
    struct Pair {
        const char* clicked;
        const char* mirror;
    } pairs[] = {{"Check8_1", "Check1_0"}, {"Check1_0", "Check8_1"}, {"Check3_0", "Check1_1"},
                 {"Check1_1", "Check3_0"}, {"Check2_2", "Check3_2"}, {"Check3_2", "Check2_2"}};
    for (const Pair& p : pairs) {
        auto* a = control<QAbstractButton>(p.clicked);
        auto* b = control<QAbstractButton>(p.mirror);
        const bool before = a->isChecked();
        a->click();
        EXPECT_EQ(a->isChecked(), !before) << p.clicked;
        EXPECT_EQ(b->isChecked(), !before) << p.mirror;
        a->click();
        EXPECT_EQ(b->isChecked(), before) << p.mirror;
    }
}

TEST_F(Options_, UseBlockDataSwitchesItsDependents) {
    start();
    window->Enable_Rom_Controls(true);
    const char* dependents[] = {"Check1_1", "Check1_3", "Check2_3", "Check3_3", "Check3_0"};
    control<QAbstractButton>("Check2_2")->click(); // on
    control<QAbstractButton>("Check1_3")->click(); // type guess on
    control<QAbstractButton>("Check2_3")->click(); // tile set on
    control<QAbstractButton>("Check2_2")->click(); // off again
    for (const char* d : dependents) {
        EXPECT_FALSE(control<QAbstractButton>(d)->isChecked()) << d;
        EXPECT_FALSE(control<QAbstractButton>(d)->isEnabled()) << d;
    }
    EXPECT_FALSE(control<QAbstractButton>("Check3_2")->isChecked());

    control<QAbstractButton>("Check3_2")->click(); // on, from the Tiles page
    EXPECT_TRUE(control<QAbstractButton>("Check2_2")->isChecked());
    for (const char* d : dependents) {
        EXPECT_FALSE(control<QAbstractButton>(d)->isChecked()) << d;
        EXPECT_TRUE(control<QAbstractButton>(d)->isEnabled()) << d;
    }
}

TEST_F(Options_, ChangesRedrawOnlyWhatTheyAffect) {
    // Without a window nothing of the graphics is redrawn; the borders toggle
    // always recomposes the view.
    QSignalSpy composed(editor.get(), &Editor::viewComposed);
    editor->setOption(OptionId::SmoothShrink, false);
    editor->setOption(OptionId::DisplaySprites, false);
    EXPECT_EQ(composed.count(), 0);
    editor->setOption(OptionId::Borders, false);
    EXPECT_EQ(composed.count(), 1);
    editor->setOption(OptionId::Borders, false); // no change, nothing runs
    EXPECT_EQ(composed.count(), 1);
    start();
    editor->setOption(OptionId::DisplaySprites, true);
    editor->setOption(OptionId::DisplaySprites, false);
    EXPECT_EQ(composed.count(), 2);
}

TEST_F(Options_, MinimapToggleHidesTheCoordinates) {
    start();
    window->Enable_Rom_Controls(true);
    auto* label7 = control<QLabel>("Label7");
    EXPECT_FALSE(label7->isHidden());
    control<QAbstractButton>("Check8_2")->click();
    EXPECT_TRUE(label7->isHidden());
    EXPECT_TRUE(control<QWidget>("MiniMap1")->isHidden());
    control<QAbstractButton>("Check8_2")->click();
    EXPECT_FALSE(label7->isHidden());
}
