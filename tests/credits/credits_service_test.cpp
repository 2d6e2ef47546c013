// CreditsEditor on a bare Document: it draws with the palette it was given,
// tells a refused save to its host, and keeps its own pictures in step with
// the document's undo steps.
#include "credits/credits_codec.h"
#include "credits/credits_editor.h"
#include "credits/credits_host.h"
#include "doc/document.h"
#include "support/scripted_prompts.h"

#include <gtest/gtest.h>

namespace {

struct StubHost final : CreditsHost {
    Prompts& prompts() override { return told; }
    ScriptedPrompts told;
};

// A ROM just long enough for the credits block; font tile 'A' is solid
// colour 3 (swatch 0), every other tile colour 0 (swatch 3).
class CreditsEditorOnADocument : public ::testing::Test {
protected:
    void SetUp() override {
        Bytes& rom = doc.game.Rom_Image;
        rom.assign(size_t(Credits::Block_Offset + Credits::Block_Size), 0x00);
        for (int r = 0; r < 16; ++r)
            rom[size_t(Credits::Tile_Base + 16 * 'A' + r)] = 0xFF;
        Bytes block(20, 'A');
        block.resize(size_t(Credits::Block_Size), Credits::Blank_Row);
        std::copy(block.begin(), block.end(), rom.begin() + Credits::Block_Offset);
        doc.Credits_Text = block; // as opening the ROM reads it
        QObject::connect(&credits, &CreditsEditor::changed, [this] { ++changes; });
    }
    QRgb sheetCell(int code) const {
        return credits.state.credits_tiles1.pixel(8 * (code % 16) + 3, 8 * (code / 16) + 3);
    }
    QRgb pictureCell(int column) const { return credits.state.credits1.pixel(8 * column + 3, 3); }

    Document doc;
    StubHost host;
    Palette4 palette{0xFF0000AA, 0xFF0000BB, 0xFF0000CC, 0xFF0000DD};
    Palette4 shown{0xFF110000, 0xFF220000, 0xFF330000, 0xFF440000};
    CreditsEditor credits{doc, host, palette, shown};
    int changes = 0;
};

TEST_F(CreditsEditorOnADocument, DrawsWithItsOwnPaletteAndShowsItWithTheGraphicsTab) {
    const Palette4 levelColours = shown;
    credits.drawSheet();
    EXPECT_EQ(sheetCell('A'), palette[0]);
    EXPECT_EQ(sheetCell('C'), palette[3]);
    EXPECT_EQ(shown, levelColours); // drawing alone leaves the display palette

    credits.setSwatch(3, 0xFF00EE00);
    EXPECT_EQ(sheetCell('C'), 0xFF00EE00u);
    EXPECT_EQ(sheetCell('A'), palette[0]); // not the display palette's entry
    EXPECT_EQ(shown[3], 0xFF00EE00u);

    credits.graphicsTabShown();
    EXPECT_EQ(shown, palette);
    EXPECT_EQ(pictureCell(0), palette[0]);
    EXPECT_TRUE(credits.state.grabMenuEnabled);
}

TEST_F(CreditsEditorOnADocument, ARefusedSaveIsToldToTheHost) {
    credits.textTabShown();
    const Bytes stored = doc.Credits_Text;
    QString text;
    for (int i = 0; i < 90; ++i) // 1800 bytes: more than the block holds
        text += "ROW" + QString::number(i) + "\r\n";
    credits.setTextBox(text);
    const int steps = doc.undo.count();
    EXPECT_FALSE(credits.save());
    EXPECT_EQ(doc.Credits_Text, stored);
    ASSERT_EQ(host.told.messages.size(), 1);
    EXPECT_TRUE(host.told.lastMessage().contains("1800"));
    EXPECT_EQ(doc.undo.count(), steps);
}

// The document's undo swaps the rows back; the rows picture follows, and the
// pages hear of it once.
TEST_F(CreditsEditorOnADocument, UndoOfAPaintStrokeRedrawsThePicture) {
    credits.graphicsTabShown();
    credits.revert();
    doc.undo.clear();
    credits.sheetMouse(MousePhase::Press, Qt::LeftButton, QPointF(8 * 2 + 1, 8 * 4 + 1)); // 'B'
    credits.sheetMouse(MousePhase::Release, Qt::LeftButton, QPointF(8 * 2 + 1, 8 * 4 + 1));
    credits.pictureMouse(MousePhase::Press, Qt::LeftButton, QPointF(2, 2));
    credits.pictureMouse(MousePhase::Release, Qt::LeftButton, QPointF(2, 2));
    ASSERT_EQ(doc.undo.count(), 1);
    EXPECT_EQ(doc.credits.Credits_Rows[0], 'B');
    EXPECT_EQ(pictureCell(0), palette[3]);

    changes = 0;
    doc.undo.undo();
    EXPECT_EQ(doc.credits.Credits_Rows[0], 'A');
    EXPECT_EQ(pictureCell(0), palette[0]);
    EXPECT_EQ(changes, 1);
}

} // namespace
