// Undo commands need only the document: they write back through its writers,
// which say what changed, and it knows which image bytes edits wrote.
#include "doc/document.h"
#include "doc/edit_commands.h"
#include "doc/import_command.h"
#include "doc/tilemap_paint_command.h"

#include <gtest/gtest.h>

namespace {

class DocumentCommands : public ::testing::Test {
protected:
    DocumentCommands() {
        Level_Info lv;
        lv.Map_Data.assign(Map_Size, 7);
        lv.Block_Data.assign(512, 0x80);
        doc.game.Levels = {lv, lv};
        doc.game.Rom_Image.assign(0x1000, 0);
        doc.game.CL = 0;
    }
    // A tile-map drag that wrote `value` at these offsets (it is made first).
    void paint(std::vector<int64_t> offsets, uint8_t value) {
        std::vector<TileMapWrite> writes;
        for (int64_t o : offsets) {
            writes.push_back({o, doc.game.Rom_Image[size_t(o)], value});
            doc.game.Rom_Image[size_t(o)] = value;
        }
        doc.pushEdit(new TileMapPaintCommand(doc, std::move(writes)));
    }
    Document doc;
};

using Offsets = std::vector<int64_t>;

// Recovery saves image bytes only where a step on the stack wrote them.
TEST_F(DocumentCommands, ImageBytesStayRecordedWhileAStepThatWroteThemIsOnTheStack) {
    paint({0x10, 0x20}, 1);
    paint({0x20, 0x30}, 2);
    EXPECT_EQ(doc.romOffsetsWritten(), (Offsets{0x10, 0x20, 0x30}));

    doc.undo.undo(); // an undone step can be redone: still recorded
    EXPECT_EQ(doc.romOffsetsWritten(), (Offsets{0x10, 0x20, 0x30}));
    EXPECT_EQ(doc.game.Rom_Image[0x20], 1);

    paint({0x40}, 3); // drops the undone step; 0x20 stays with the first
    EXPECT_EQ(doc.romOffsetsWritten(), (Offsets{0x10, 0x20, 0x40}));

    ImportSnapshot before, after;
    before.romBytes = {{0x50, 0}, {0x2000, 0}}; // the second lies past the image
    after.romBytes = {{0x50, 9}};
    doc.game.Rom_Image[0x50] = 9;
    doc.pushEdit(new ImportCommand(doc, before, after, "Import x.tpf"));
    EXPECT_EQ(doc.romOffsetsWritten(), (Offsets{0x10, 0x20, 0x40, 0x50}));

    doc.clearHistory(); // another ROM
    EXPECT_TRUE(doc.romOffsetsWritten().empty());
}

TEST_F(DocumentCommands, MapCellStepsWriteTheirLevelAndSayWhichCells) {
    std::vector<std::pair<int, std::vector<uint16_t>>> restored;
    QObject::connect(&doc, &Document::mapCellsRestored,
                     [&](int level, const std::vector<uint16_t>& offsets, const QRect& bounds) {
                         restored.emplace_back(level, offsets);
                         EXPECT_EQ(bounds, QRect(1, 0, 3, 2));
                     });
    doc.game.Levels[1].Map_Data[1] = 9;
    doc.game.Levels[1].Map_Data[256 + 3] = 9;
    doc.pushEdit(new MapCellsCommand(doc, 1, {{1, 7, 9}, {256 + 3, 7, 9}}, 0, "Block Pen"));
    EXPECT_TRUE(restored.empty()); // made already when pushed

    doc.undo.undo();
    EXPECT_EQ(doc.game.Levels[1].Map_Data[1], 7);
    EXPECT_EQ(doc.game.Levels[1].Map_Data[256 + 3], 7);
    EXPECT_EQ(doc.game.Levels[0].Map_Data[1], 7);
    doc.undo.redo();
    EXPECT_EQ(doc.game.Levels[1].Map_Data[256 + 3], 9);
    using R = std::pair<int, std::vector<uint16_t>>;
    EXPECT_EQ(restored, (std::vector<R>{{1, {1, 259}}, {1, {1, 259}}}));
}

// An import's undo tells the views once, after everything is back: the
// credits rows, then the image bytes, then the levels.
TEST_F(DocumentCommands, ImportStepDeliversItsChangesOnceInOrder) {
    QStringList heard;
    QObject::connect(&doc, &Document::creditsRowsChanged, [&] { heard << "credits"; });
    QObject::connect(&doc, &Document::romBytesChanged, [&](int64_t from, int64_t length) {
        heard << QString("rom %1+%2").arg(from).arg(length);
    });
    QObject::connect(&doc, &Document::levelPartsReplaced, [&](const std::vector<int>& levels) {
        heard << QString("levels %1").arg(levels.size());
    });
    ImportSnapshot before, after;
    for (int n : {0, 1}) {
        before.levels[n] = {doc.game.Levels[size_t(n)].Map_Data, {}, {}, {}};
        after.levels[n] = {Bytes(Map_Size, 1), {}, {}, {}};
    }
    before.hasCredits = after.hasCredits = true;
    after.creditsRows = Bytes(20, 3);
    before.romBytes = {{0x100, 0}, {0x180, 0}};
    after.romBytes = {{0x100, 4}, {0x180, 5}};
    doc.pushEdit(new ImportCommand(doc, before, after, "Import x.tpf"));

    doc.undo.undo();
    EXPECT_EQ(heard, QStringList({"credits", "rom 256+129", "levels 2"}));
    EXPECT_EQ(doc.game.Levels[1].Map_Data, Bytes(Map_Size, 7));
    EXPECT_TRUE(doc.credits.Credits_Rows.empty());
    doc.undo.redo();
    EXPECT_EQ(doc.game.Levels[0].Map_Data, Bytes(Map_Size, 1));
    EXPECT_EQ(doc.game.Rom_Image[0x180], 5);
    EXPECT_EQ(doc.credits.Credits_Rows, Bytes(20, 3));
    EXPECT_EQ(heard.size(), 6);
}

} // namespace
