// The credits editor on a small ROM: revert, save, the pictures, painting, undo.
#include "workspace/editor.h"
#include "credits/credits_picture.h"
#include "support/scripted_prompts.h"

#include <QTemporaryDir>
#include <cstring>
#include <gtest/gtest.h>

namespace {

Bytes row(const char* s) {
    Bytes r(s, s + strlen(s));
    r.resize(20, 0x20);
    return r;
}

// A ROM just long enough for the credits block, with a font where tile 'A'
// is solid colour 3 and tile 'B' solid colour 1, and credits of two screens.
class CreditsEditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        rom.assign(size_t(Credits::Block_Offset + Credits::Block_Size), 0x00);
        setTile('A', 0xFF, 0xFF);
        setTile('B', 0xFF, 0x00);
        setTile(0x20, 0xFF, 0xFF); // whatever the font holds, the blank shows white
        Bytes block = row("ABBA");
        block.push_back(0xFF);
        const Bytes more = row("BAAB");
        block.insert(block.end(), more.begin(), more.end());
        block.resize(size_t(Credits::Block_Size), 0xFF);
        std::copy(block.begin(), block.end(), rom.begin() + Credits::Block_Offset);
        e.game.Rom_Image = rom;
        e.log.setClock([] { return QString("00:00:00"); });
    }
    void setTile(int t, uint8_t low, uint8_t high) {
        for (int r = 0; r < 8; ++r) {
            rom[size_t(Credits::Tile_Base + 16 * t + 2 * r)] = low;
            rom[size_t(Credits::Tile_Base + 16 * t + 2 * r + 1)] = high;
        }
    }
    int warnings() const {
        int n = 0;
        for (const LogRecord& r : e.log.records())
            n += r.level == 3 ? 1 : 0;
        return n;
    }
    QRgb cellColour(int column, int row) const {
        return e.credits.credits1.pixel(8 * column + 3, 8 * row + 3);
    }

    QTemporaryDir dir;
    Bytes rom;
    Editor e{dir.path(), dir.path()};
};

} // namespace

TEST_F(CreditsEditorTest, RevertReadsTheBlockAndShowsIt) {
    e.Revert_Credits();
    EXPECT_EQ(e.Credits_Text, Bytes(rom.begin() + Credits::Block_Offset, rom.end()));
    ASSERT_GE(e.credits.Credits_Rows.size(), 60u);
    EXPECT_EQ(Bytes(e.credits.Credits_Rows.begin(), e.credits.Credits_Rows.begin() + 20),
              row("ABBA"));
    EXPECT_EQ(Bytes(e.credits.Credits_Rows.begin() + 20, e.credits.Credits_Rows.begin() + 40),
              Bytes(20, 0x20));
    EXPECT_TRUE(e.credits.credits_Text1.startsWith("ABBA" + QString(16, ' ') + "\r\n"));
    EXPECT_EQ(e.credits.credits1.width(), 160);
    EXPECT_EQ(e.credits.credits1.height(), int(8 * e.credits.Credits_Rows.size() / 20));
}

TEST_F(CreditsEditorTest, RevertOnAShortRomReportsAndKeepsTheCredits) {
    e.Credits_Text = row("KEEP");
    e.game.Rom_Image.resize(size_t(Credits::Block_Offset + 100));
    e.Revert_Credits();
    EXPECT_EQ(e.Credits_Text, row("KEEP"));
    EXPECT_TRUE(e.log.text().contains("Revert_Credits"));
}

TEST_F(CreditsEditorTest, RowsPictureAndBorderLines) {
    e.gfx.Tile_Palette = e.gfx.palette3;
    e.Draw_Credits_Tiles();
    // Code 0x20 is white on the sheet and in the rows whatever the font holds.
    EXPECT_EQ(e.credits.credits_tiles1.pixel(3, 19), 0xFFFFFFFF);
    EXPECT_EQ(e.credits.credits_tiles1.pixel(8 * 1 + 3, 8 * 4 + 3), 0xFF000000); // 'A'
    EXPECT_EQ(e.credits.credits_tiles1.pixel(8 * 2 + 3, 8 * 4 + 3), 0xFFFFFFFF); // 'B': entry 2
    e.Revert_Credits();
    EXPECT_EQ(cellColour(0, 0), 0xFF000000);
    EXPECT_EQ(cellColour(5, 0), 0xFFFFFFFF);

    // Two screens and a row: lines under the fourth and the eighth row.
    Bytes rows;
    for (int i = 0; i < 9; ++i) {
        const Bytes r = row("ABBA");
        rows.insert(rows.end(), r.begin(), r.end());
    }
    e.credits.Credits_Rows = rows;
    e.Show_Credits();
    auto redRows = [&] {
        QList<int> ys;
        const QImage& pic = e.credits.credits1;
        for (int y = 0; y < pic.height(); ++y)
            if (pic.pixel(0, y) == CreditsLineRed && pic.pixel(159, y) == CreditsLineRed) ys << y;
        return ys;
    };
    EXPECT_TRUE(redRows().isEmpty());
    e.Set_Credits_Border_Lines(true);
    const QList<int> ys = redRows();
    ASSERT_GE(ys.size(), 2);
    EXPECT_EQ(ys[0], 31);
    EXPECT_EQ(ys[1], 63);
    for (int i = 0; i < ys.size(); ++i)
        EXPECT_EQ(ys[i], 32 * (i + 1) - 1);
}

TEST_F(CreditsEditorTest, SavePadsWithBlankRowsOrRefusesWhenTooLong) {
    e.Revert_Credits();
    e.credits.credits_Text1 = "HELLO\r\n\r\nWORLD\r\n";
    ASSERT_TRUE(e.Save_Credits());
    Bytes want = row("HELLO");
    want.push_back(0xFF);
    const Bytes world = row("WORLD");
    want.insert(want.end(), world.begin(), world.end());
    want.resize(size_t(Credits::Block_Size), 0xFF);
    EXPECT_EQ(e.Credits_Text, want);
    Bytes block;
    ASSERT_TRUE(e.Credits_Block(block));
    EXPECT_EQ(block, want);

    // 90 rows of text need 1800 bytes: more than the block holds.
    QString text;
    for (int i = 0; i < 90; ++i)
        text += "ROW" + QString::number(i) + "\r\n";
    e.credits.credits_Text1 = text;
    e.credits.Credits_Rows.clear();
    ScriptedPrompts prompts;
    prompts.install(e);
    EXPECT_FALSE(e.Save_Credits());
    EXPECT_EQ(e.Credits_Text, want);
    const QString message = prompts.lastMessage();
    EXPECT_TRUE(message.contains("1800") && message.contains("1797")) << message.toStdString();
    EXPECT_EQ(warnings(), 1);
    QString error;
    EXPECT_FALSE(e.Credits_Block(block, &error));
    EXPECT_TRUE(error.contains("1800"));
}

TEST_F(CreditsEditorTest, UnchangedCreditsGiveTheStoredBytes) {
    // A blank-row byte in mid-row cannot be packed back the same way; the
    // builder must still write the block exactly as read.
    Bytes stored(5, 'A');
    stored.push_back(0xFF);
    stored.resize(size_t(Credits::Block_Size), 'B');
    e.Credits_Text = stored;
    e.Show_Credits_Text_Tab();
    Bytes block;
    ASSERT_TRUE(e.Credits_Block(block));
    EXPECT_EQ(block, stored);
    // No ROM and no credits: nothing to write.
    Editor empty(dir.path(), dir.path());
    ASSERT_TRUE(empty.Credits_Block(block));
    EXPECT_TRUE(block.empty());
}

TEST_F(CreditsEditorTest, PaintingChangesRowsAndUndoesAsOneStroke) {
    e.Show_Credits_Graphics_Tab();
    e.Revert_Credits();
    const Bytes before = e.credits.Credits_Rows;
    e.undo.clear();
    // Pick tile 'B' (column 2, row 4) on the sheet.
    e.Credits_Tile_Picker_Mouse(0, 8 * 2 + 1, 8 * 4 + 1);
    e.Credits_Tile_Picker_Mouse(2, 8 * 2 + 1, 8 * 4 + 1);
    EXPECT_EQ(e.credits.selectedCode(), 'B');
    // A move without a held button changes nothing.
    e.Credits_Picture_Mouse(1, 4, 4);
    EXPECT_EQ(e.credits.Credits_Rows, before);

    e.Credits_Picture_Mouse(0, 19 * 8 + 2, 2); // cell (19, 0)
    e.Credits_Picture_Mouse(1, 160.5, 2);      // past the right edge: nothing
    e.Credits_Picture_Mouse(1, 2, 8 + 2);      // cell (0, 1)
    e.Credits_Picture_Mouse(2, 2, 8 + 2);
    Bytes want = before;
    want[19] = 'B';
    want[20] = 'B';
    EXPECT_EQ(e.credits.Credits_Rows, want);
    EXPECT_EQ(cellColour(19, 0), 0xFFFFFFFF);
    EXPECT_TRUE(e.credits.refreshEnabled);
    EXPECT_EQ(e.undo.count(), 1);

    e.undo.undo();
    EXPECT_EQ(e.credits.Credits_Rows, before);
    EXPECT_EQ(cellColour(19, 0), 0xFFFFFFFF); // back to the blank
    e.undo.redo();
    EXPECT_EQ(e.credits.Credits_Rows, want);
    // The text tab shows the painted character.
    e.Show_Credits_Text_Tab();
    EXPECT_TRUE(e.credits.credits_Text1.startsWith("ABBA" + QString(15, ' ') + "B\r\n"));
}

TEST_F(CreditsEditorTest, PaintingOutsideTheRowsOrWithTile255ChangesNothing) {
    e.Show_Credits_Graphics_Tab();
    e.credits.Credits_Rows = row("SHORT");
    e.credits.Credits_Rows.resize(25, 'X'); // a last row of 5 codes
    e.Show_Credits();
    const Bytes before = e.credits.Credits_Rows;
    e.Credits_Picture_Mouse(0, 8 * 6 + 1, 8 + 1); // cell (6, 1): past the end of the rows
    e.Credits_Picture_Mouse(2, 8 * 6 + 1, 8 + 1);
    EXPECT_EQ(e.credits.Credits_Rows, before);
    e.credits.Shape6 = QPoint(120, 120); // tile 0xFF
    e.Credits_Picture_Mouse(0, 1, 1);
    e.Credits_Picture_Mouse(2, 1, 1);
    EXPECT_EQ(e.credits.Credits_Rows, before);
    EXPECT_EQ(warnings(), 1);
}

TEST_F(CreditsEditorTest, TypingMakesTheTextBoxTheSource) {
    e.Revert_Credits();
    const CreditsKey k = e.Credits_Key_Press(u'a');
    EXPECT_EQ(k.key, u'A');
    EXPECT_TRUE(e.credits.Credits_Rows.empty());
    EXPECT_TRUE(e.credits.refreshEnabled && e.credits.revertMenuEnabled);
    // A pasted text arrives with LF line ends; Refresh builds the rows from it.
    e.Set_Credits_Text_Box("PASTED\n<FADE>\nTEXT\n");
    e.Refresh_Credits();
    Bytes want = row("PASTED");
    const Bytes text = row("TEXT");
    want.insert(want.end(), text.begin(), text.end());
    EXPECT_EQ(e.credits.Credits_Rows, want);
    // The widget echoing the shown text back with LF ends is no change.
    QString echoed = e.credits.credits_Text1;
    e.Set_Credits_Text_Box(echoed.replace("\r\n", "\n"));
    EXPECT_EQ(e.credits.Credits_Rows, want);
}

// Ctrl+Z in the text box reaches the Edit menu, so typing is an undo step:
// keystrokes in a row make one, and undoing it brings the rows back. Going to
// another tab and back to the text keeps what was typed.
TEST_F(CreditsEditorTest, TypedTextIsOneUndoStepAndSurvivesTheTabs) {
    e.Credits_Text = Bytes(rom.begin() + Credits::Block_Offset, rom.end());
    e.Show_Credits_Text_Tab();
    const Bytes stored = e.credits.Credits_Rows;
    const QString shown = e.credits.credits_Text1;
    e.undo.clear();
    QString typed = shown;
    typed[0] = 'B';
    e.Set_Credits_Text_Box(typed);
    typed[1] = 'A';
    e.Set_Credits_Text_Box(typed);
    ASSERT_EQ(e.undo.count(), 1) << "keystrokes in a row are one step";
    EXPECT_EQ(e.undo.undoText(), "Type Credits");

    e.Show_Credits_Text_Tab(); // back from another tab
    Bytes want = stored;
    want[0] = 'B';
    want[1] = 'A';
    EXPECT_EQ(e.Current_Credits_Rows(), want) << "the typed text is still the source";
    EXPECT_TRUE(e.credits.credits_Text1.startsWith("BABA"))
        << e.credits.credits_Text1.toStdString();

    e.undo.undo();
    EXPECT_EQ(e.Current_Credits_Rows(), stored);
    EXPECT_EQ(e.credits.credits_Text1, shown);
    e.undo.redo();
    EXPECT_EQ(e.Current_Credits_Rows(), want);
}

TEST_F(CreditsEditorTest, PaletteSwatchRedrawsTheSheet) {
    e.Show_Credits_Graphics_Tab();
    e.Set_Credits_Palette(0, 0xFF123456);
    EXPECT_EQ(e.gfx.palette3[0], 0xFF123456);
    EXPECT_EQ(e.credits.credits_tiles1.pixel(8 * 1 + 3, 8 * 4 + 3), 0xFF123456);
    EXPECT_EQ(e.credits.credits_tiles1.pixel(3, 19), 0xFFFFFFFF);
}
