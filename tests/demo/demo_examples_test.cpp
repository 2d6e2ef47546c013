// The example patch files shipped in help/examples import into the demo ROM
// and carry the changes their README promises.
#include "workspace/editor.h"
#include "workspace/demo_examples.h"
#include "support/demo_fixture.h"

#include <QDir>
#include <QFile>

using DemoExamples = DemoTest;

TEST_F(DemoExamples, EachImportsIntoTheDemoRomAndCarriesItsChange) {
    QString error;
    ASSERT_TRUE(writeExamples(demo.path(), &error)) << error.toStdString();
    const QString dir = demo.path() + "/help/examples/";
    EXPECT_TRUE(QFile::exists(dir + "README.txt"));
    const QStringList files = QDir(dir).entryList({"*.tpf"});
    // The exact count also keeps the loop below from passing on an empty folder.
    EXPECT_EQ(files.size(), 5) << files.join(", ").toStdString();

    for (const QString& name : files) {
        // A new editor for each file keeps one example's changes out of the next one's checks.
        auto e = demo.makeEditor();
        e->writeAutoload = false;
        e->Open_ROM(demo.romPath("Tumbo 2"));
        ASSERT_TRUE(e->game.loaded());
        e->Load_Level(0, 1);
        // Counted after the level has loaded, so only records logged by the import are searched
        // for level 4.
        const qsizetype logged = e->log.records().size();
        EXPECT_TRUE(e->Import_File(dir + name)) << name.toStdString();
        for (qsizetype i = logged; i < e->log.records().size(); ++i)
            EXPECT_NE(e->log.records()[i].level, 4)
                << name.toStdString() << ": " << e->log.records()[i].text.toStdString();
        if (name == "Level 1 - bridge.tpf") {
            const Bytes& map = e->game.Levels[0].Map_Data;
            ASSERT_EQ(map.size(), 0x3000u);
            // The map has 256 bytes to a row, and 0x3000 bytes make 48 rows. The bridge is columns
            // 16 to 47 of row 40, offsets 10256 to 10287, each equal to the first byte of the last
            // row, 47.
            for (int x = 16; x < 48; ++x)
                EXPECT_EQ(map[size_t(40 * 256 + x)], map[47 * 256]);
        }
        if (name == "Credits.tpf") {
            // Showing the text tab builds credits_Text1 from the imported credits, so it has to
            // come before the text is read.
            e->Show_Credits_Text_Tab();
            EXPECT_TRUE(e->credits.credits_Text1.startsWith("MY FIRST LEVEL HACK"))
                << e->credits.credits_Text1.left(40).toStdString();
        }
    }
}
