// The credits of the demo ROM, in the editor and on the command line.
#include "workspace/editor.h"
#include "demo/demo.h"
#include "support/demo_fixture.h"

#include "support/cli_run.h"
#include <QFileInfo>
#include <QImage>
#include <gtest/gtest.h>

namespace {

// Each test starts with the demo ROM open in an editor, the whole ROM in `rom` and its packed
// credits block in `stored`. The ASSERT in SetUp matters: when the load fails, the test body does
// not run.
class DemoCredits : public DemoTest {
protected:
    void SetUp() override {
        DemoTest::SetUp();
        e = demo.makeEditor();
        e->Load_ROM(demo.romPath("Tumbo 2"));
        ASSERT_TRUE(e->game.loaded());
        rom = demo.romBytes("Tumbo 2");
        stored.assign(rom.begin() + Credits::Block_Offset,
                      rom.begin() + Credits::Block_Offset + Credits::Block_Size);
    }
    std::unique_ptr<Editor> e;
    Bytes rom, stored;
};

CliResult cli(const QStringList& args) {
    return runCli(args);
}

} // namespace

TEST_F(DemoCredits, TextFormShowsTheScreens) {
    e->Revert_Credits();
    EXPECT_EQ(e->Credits_Text, stored);
    const QStringList lines = e->credits.credits_Text1.split("\r\n");
    ASSERT_GT(lines.size(), 10);
    EXPECT_EQ(lines[0], QString(20, ' '));
    // Rows are 20 codes wide, so the title is centred with four blanks on each side. A `<FADE>`
    // line follows each screen of four rows: rows at 0 to 3, fade at 4, rows at 5 to 8, fade at 9.
    EXPECT_EQ(lines[1], "    QUORVEL DEMO    ");
    EXPECT_EQ(lines[4], "<FADE>");
    EXPECT_EQ(lines[9], "<FADE>");
    // Each row of 20 codes is drawn 8 pixels high, so 40 codes would give 16 pixels.
    EXPECT_EQ(e->credits.credits1.height(), int(8 * e->credits.Credits_Rows.size() / 20));
}

TEST_F(DemoCredits, SavingTheUnchangedTextGivesTheStoredBlockBack) {
    e->Revert_Credits();
    ASSERT_TRUE(e->Save_Credits());
    EXPECT_EQ(e->Credits_Text, stored);
    Bytes block;
    ASSERT_TRUE(e->Credits_Block(block));
    EXPECT_EQ(block, stored);
}

TEST_F(DemoCredits, AnEditReachesThePatchBlock) {
    e->Revert_Credits();
    QString text = e->credits.credits_Text1;
    // Six characters replace a full row of 20, so the block can only match if packing pads the row
    // with blanks again.
    text.replace("    QUORVEL DEMO    ", "EDITED");
    e->Set_Credits_Text_Box(text);
    Bytes block;
    // Save_Credits is not called here: the block must pick up the text box edit by itself.
    ASSERT_TRUE(e->Credits_Block(block));
    ASSERT_EQ(block.size(), size_t(Credits::Block_Size));
    EXPECT_EQ(block[0], 0xFF);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(block.data() + 1), 20),
              QByteArray("EDITED").leftJustified(20, ' '));
    // The blank row takes one byte (0xFF) and the title 20, so everything from byte 21 on must be
    // as stored.
    EXPECT_EQ(Bytes(block.begin() + 21, block.end()), Bytes(stored.begin() + 21, stored.end()));
}

TEST_F(DemoCredits, CommandLine) {
    const QString romPath = demo.romPath("Tumbo 2");
    const QStringList config{"--config-dir", demo.configDir()};
    CliResult r = cli(QStringList{"credits", romPath} + config);
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    // The command line ends its lines with LF, where the editor's text uses CRLF.
    EXPECT_TRUE(r.out.startsWith(QByteArray(20, ' ') + "\n    QUORVEL DEMO    \n"));
    EXPECT_TRUE(r.out.contains("\n<FADE>\n"));
    EXPECT_FALSE(r.out.contains('\r'));

    const QString png = demo.path() + "/credits.png";
    r = cli(QStringList{"credits", romPath, "-o", png} + config);
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QImage picture(png);
    EXPECT_EQ(picture.width(), 160);
    // The rows up to the last text: the block's padding is room, not rows.
    EXPECT_EQ(picture.height(), 8 * int(creditsContentRows(expandCredits(stored)).size() / 20));

    // Never over the ROM it reads, and not for the game without credits.
    r = cli(QStringList{"credits", romPath, "-o", romPath} + config);
    EXPECT_EQ(r.code, 1);
    // The exit code alone would not show a ROM overwritten before the refusal, so its bytes are
    // compared with the copy from SetUp.
    EXPECT_EQ(demo.romBytes("Tumbo 2"), rom);
    r = cli(QStringList{"credits", demo.romPath("Vargo")} + config);
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.out.isEmpty());
}
