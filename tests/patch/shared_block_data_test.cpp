// Block data that several levels share: "Tumbo 2" demo levels 12 and 13 have
// one block index; "Vargo" levels lie 256 bytes apart with 512 bytes each.
// An edit through any of them is seen by all, is one undo step, and reaches
// the built ROM whatever else was viewed or imported.
#include "workspace/editor.h"
#include "patch/patch_builder.h"
#include "patchfile/tpf_format.h"
#include "rom/shared_blocks.h"
#include "support/cli_run.h"
#include "support/demo_fixture.h"

#include <QFile>

namespace {

Bytes fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? toBytes(f.readAll()) : Bytes();
}

void writeFile(const QString& path, const QByteArray& data) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(data);
}

class SharedBlocks : public DemoTest {
protected:
    std::unique_ptr<Editor> open(const QString& game) { return openFile(demo.romPath(game)); }
    std::unique_ptr<Editor> openFile(const QString& path) {
        auto e = demo.makeEditor();
        e->writeAutoload = false;
        e->Load_ROM(path);
        return e;
    }
    QString out() const { return demo.path() + "/out.gb"; }
    // The 512 bytes a level's block data has in the built file.
    Bytes builtBlocks(const Editor& e, int level) {
        const Bytes rom = fileBytes(out());
        const int64_t at = blockDataOffset(e.game, level);
        return Bytes(rom.begin() + at, rom.begin() + at + 512);
    }
    bool build(Editor& e) {
        PatchOutputs o;
        o.rom = out();
        return e.Patch_Rom(o);
    }
    // Paints tile code `code` into byte `byteIndex` of the current level's
    // blocks as the block picker does: one undo step.
    static void paint(Editor& e, int byteIndex, uint8_t code) {
        e.paintBlockTile(byteIndex, code);
        e.edit.blockStroke = 0;
    }
};

} // namespace

// The edit through one level, then the other level only viewed: both hold the
// edit, the build writes it, and one undo takes it back from both.
TEST_F(SharedBlocks, AnEditShowsInEveryLevelSharingTheBytes) {
    const struct {
        const char* game;
        int edited, viewed;
        int byteIndex; // of the edited level
        int viewedIndex;
    } cases[] = {
        {"Tumbo 2", 12, 13, 77, 77},     // the same block index
        {"Tumbo 2", 13, 12, 500, 500},   // the other way round
        {"Vargo", 2, 3, 300, 300 - 256}, // the second half is the next level's first
        {"Vargo", 3, 2, 10, 10 + 256},   // the first half is the previous level's second
    };
    for (const auto& c : cases) {
        auto e = open(c.game);
        ASSERT_TRUE(e->game.loaded()) << c.game;
        e->Load_Level(c.edited, 1);
        const uint8_t old = e->game.Levels[size_t(c.edited)].Block_Data[size_t(c.byteIndex)];
        const uint8_t code = uint8_t(old ^ 0x5A);
        paint(*e, c.byteIndex, code);
        e->Load_Level(c.viewed, 1);
        EXPECT_EQ(e->game.Levels[size_t(c.viewed)].Block_Data[size_t(c.viewedIndex)], code)
            << c.game << " " << c.edited;

        ASSERT_TRUE(build(*e)) << c.game;
        EXPECT_EQ(builtBlocks(*e, c.edited)[size_t(c.byteIndex)], code)
            << c.game << " " << c.edited;

        ASSERT_EQ(e->undo.count(), 1);
        e->undo.undo();
        EXPECT_EQ(e->game.Levels[size_t(c.edited)].Block_Data[size_t(c.byteIndex)], old);
        EXPECT_EQ(e->game.Levels[size_t(c.viewed)].Block_Data[size_t(c.viewedIndex)], old)
            << "the level on screen follows the undo";
    }
}

// The command line case: the later import wins, in either order, and the
// warning naming the level whose copy it overwrote reaches stderr too.
TEST_F(SharedBlocks, TheLaterImportWins) {
    auto e = open("Tumbo 2");
    e->Load_Level(12, 1);
    const Bytes stored = e->game.Levels[12].Block_Data;
    Bytes changed = stored;
    changed[40] ^= 0x11;
    const QString unchanged13 = demo.path() + "/b13.tpf", changed12 = demo.path() + "/b12.tpf";
    writeFile(unchanged13, tpfSection("Block", toQByteArray(stored), 14));
    writeFile(changed12, tpfSection("Block", toQByteArray(changed), 13));

    for (const bool changedLast : {true, false}) {
        QStringList args{"build", demo.romPath("Tumbo 2"), "--config-dir", demo.configDir()};
        const QStringList first{"--import", changedLast ? unchanged13 : changed12};
        const QStringList second{"--import", changedLast ? changed12 : unchanged13};
        args << first << second << "-o" << out();
        const CliResult r = runCli(args);
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains("shares bytes with level(s)")) << r.err.toStdString();
        EXPECT_EQ(builtBlocks(*e, 12), changedLast ? changed : stored) << changedLast;
        EXPECT_EQ(builtBlocks(*e, 13), changedLast ? changed : stored) << changedLast;
    }

    // In the editor: the second import names the level it overwrote.
    ASSERT_TRUE(e->Import_File(unchanged13));
    ASSERT_TRUE(e->Import_File(changed12));
    EXPECT_TRUE(e->log.text().contains("Block data of level 12 shares bytes with level(s) 13"))
        << e->log.text().toStdString();
    EXPECT_EQ(e->game.Levels[13].Block_Data, changed);
    e->undo.undo();
    EXPECT_EQ(e->game.Levels[12].Block_Data, stored) << "one undo step for both levels";
    EXPECT_EQ(e->game.Levels[13].Block_Data, stored);
}

// Reverting the block data of one level takes the shared bytes back in the
// others too, and the build then writes the ROM's bytes.
TEST_F(SharedBlocks, RevertReachesEveryCopy) {
    auto e = open("Vargo");
    e->Load_Level(4, 1);
    const Bytes stored4 = e->game.Levels[4].Block_Data;
    paint(*e, 0, uint8_t(stored4[0] ^ 1)); // shared with level 3
    e->Load_Level(3, 1);
    e->Load_Level(4, 1);
    e->Revert_Block_Data();
    EXPECT_EQ(e->game.Levels[4].Block_Data, stored4);
    EXPECT_EQ(e->game.Levels[3].Block_Data[256], stored4[0]);
    ASSERT_TRUE(build(*e));
    EXPECT_EQ(builtBlocks(*e, 4), stored4);
}
