// Unbuilt edits: tracked through the undo stack, summarised against the ROM
// as loaded, and kept in a journal that restores them exactly.
#include "recovery_fixture.h"

#include "patchfile/tpf_format.h"
#include "support/test_mounts.h"

#include <QDir>
#include <QFile>

namespace {
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

TEST_F(RecoveryTest, UndoStackCleanStateIsTheBuiltState) {
    std::vector<bool> unbuilt;
    QObject::connect(keeper.get(), &WorkKeeper::unbuiltChanged,
                     [&](bool on) { unbuilt.push_back(on); });
    EXPECT_FALSE(keeper->hasUnbuiltEdits());
    penStroke(*editor, 3, 3, (editor->Get_Map_Block(3, 3) + 1) % 128);
    EXPECT_TRUE(keeper->hasUnbuiltEdits());
    editor->undo.undo();
    EXPECT_FALSE(keeper->hasUnbuiltEdits()); // back to the ROM as loaded
    editor->undo.redo();
    EXPECT_TRUE(keeper->hasUnbuiltEdits());

    const QString out = demo.path() + "/" + "Tumbo 2 Patched.gb";
    ASSERT_TRUE(keeper->build());
    EXPECT_TRUE(QFile::exists(out));
    EXPECT_FALSE(keeper->hasUnbuiltEdits());
    // Undoing what the build wrote is an edit like any other.
    editor->undo.undo();
    EXPECT_TRUE(keeper->hasUnbuiltEdits());
    EXPECT_EQ(unbuilt, (std::vector<bool>{true, false, true, false, true}));
}

TEST_F(RecoveryTest, SummaryNamesChangedLevelsAndParts) {
    editEverything();
    keeper->update();
    EXPECT_EQ(keeper->summaryText(),
              "Level 0 (map, blocks), level 3 (sprites, borders); credits; tile maps");
    while (editor->undo.canUndo())
        editor->undo.undo();
    keeper->update();
    EXPECT_EQ(keeper->summaryText(), "");
    // A stroke that puts back the block that was there changes nothing.
    const int was = editor->Get_Map_Block(20, 5);
    penStroke(*editor, 20, 5, (was + 1) % 128);
    penStroke(*editor, 20, 5, was);
    keeper->update();
    EXPECT_TRUE(keeper->hasUnbuiltEdits());
    EXPECT_EQ(keeper->summaryText(), "");
}

TEST_F(RecoveryTest, JournalRestoresEveryPartAsOneUndoStep) {
    editEverything();
    keeper->update();
    const QString journal = keeper->journalPath();
    ASSERT_TRUE(QFile::exists(journal));
    EXPECT_EQ(QFileInfo(journal).absolutePath(),
              QFileInfo(editor->config.mainFile()).absolutePath());
    const QByteArray written = readAll(journal);
    const Bytes romFile = demo.romBytes("Tumbo 2");

    // A restart: the ROM opened again, the journal imported.
    auto restarted = openEditor();
    WorkKeeper again(*restarted);
    ASSERT_TRUE(restoreJournal(*restarted, journal)) << restarted->log.text().toStdString();
    EXPECT_EQ(restarted->undo.count(), 1);
    EXPECT_TRUE(again.hasUnbuiltEdits());
    again.update();
    EXPECT_EQ(readAll(journal), written); // the same work, byte for byte
    EXPECT_EQ(again.summaryText(), keeper->summaryText());

    const Bytes expected = builtImage(*editor);
    EXPECT_NE(expected, romFile);
    EXPECT_EQ(builtImage(*restarted), expected);
    EXPECT_EQ(demo.romBytes("Tumbo 2"), romFile); // the ROM file is never written

    // The one step undone leaves the ROM as loaded.
    auto undone = openEditor();
    ASSERT_TRUE(restoreJournal(*undone, journal));
    undone->undo.undo();
    auto fresh = openEditor();
    EXPECT_EQ(builtImage(*undone), builtImage(*fresh));
}

TEST_F(RecoveryTest, JournalGoesAfterBuildOrDiscard) {
    penStroke(*editor, 4, 4, (editor->Get_Map_Block(4, 4) + 1) % 128);
    keeper->update();
    ASSERT_TRUE(QFile::exists(keeper->journalPath()));
    ASSERT_TRUE(keeper->build());
    EXPECT_FALSE(QFile::exists(keeper->journalPath()));

    penStroke(*editor, 5, 4, (editor->Get_Map_Block(5, 4) + 1) % 128);
    keeper->update();
    ASSERT_TRUE(QFile::exists(keeper->journalPath()));
    keeper->discard();
    EXPECT_FALSE(QFile::exists(keeper->journalPath()));
    keeper->update(); // a discarded ROM's edits are not written again
    EXPECT_FALSE(QFile::exists(keeper->journalPath()));
}

// On a full disk the last journal written stays whole, and the log says why
// the newer edits are not in it.
TEST_F(RecoveryTest, FullFileSystemKeepsTheLastJournal) {
    FullFileSystem full;
    if (!full.mounted()) GTEST_SKIP() << full.why().toStdString();
    ASSERT_TRUE(QDir().mkpath(full.path("config")));
    for (const QString& name : QDir(demo.configDir()).entryList(QDir::Files))
        ASSERT_TRUE(full.put("config/" + name, readAll(demo.configFile(name))));
    Editor e(full.path(), full.path("config"));
    e.Open_ROM(demo.romPath("Tumbo 2"));
    ASSERT_TRUE(e.game.loaded());
    WorkKeeper k(e);
    penStroke(e, 4, 4, (e.Get_Map_Block(4, 4) + 1) % 128);
    k.update();
    const QByteArray first = readAll(k.journalPath());
    ASSERT_FALSE(first.isEmpty());

    ASSERT_TRUE(full.fill());
    penStroke(e, 5, 4, (e.Get_Map_Block(5, 4) + 1) % 128);
    k.update();
    EXPECT_EQ(readAll(k.journalPath()), first);
    EXPECT_TRUE(e.log.text().contains("Recovery journal not written: No space left on device"))
        << e.log.text().toStdString();
}

TEST_F(RecoveryTest, JournalWaitsForTheDragToEnd) {
    keeper->setDelay(50);
    const QString journal = keeper->journalPath();
    penStroke(*editor, 6, 6, (editor->Get_Map_Block(6, 6) + 1) % 128);
    // A second stroke held down: the first one's journal must not be written meanwhile.
    const double z = editor->Map_Zoom();
    editor->TileMap1_MouseDown(Qt::LeftButton, {}, QPointF(z * 30 + 1, z * 6 + 1));
    waitUntil([] { return false; }, 400);
    EXPECT_FALSE(QFile::exists(journal));
    editor->TileMap1_MouseMove(Qt::LeftButton, {}, QPointF(z * 40 + 1, z * 6 + 1));
    keeper->setDelay(1000); // the default
    editor->TileMap1_MouseUp(Qt::LeftButton, {}, QPointF(z * 40 + 1, z * 6 + 1));
    EXPECT_TRUE(waitUntil([&] { return QFile::exists(journal); }, 2000));
    const JournalHeader h = readJournal(journal);
    EXPECT_EQ(h.romPath, QFileInfo(demo.romPath("Tumbo 2")).absoluteFilePath());
}
