// Levels that share block bytes in the ROM ("Tumbo 2" levels with one block
// index, "Vargo" neighbours overlapping by half): the journal carries the
// blocks of every changed level, and a level whose blocks were never loaded
// must carry what the edits through the other levels made of them, not the
// ROM's old bytes, or restoring it paints those back over the edits.
#include "recovery_fixture.h"

#include "patchfile/tpf_format.h"
#include "rom/rom_layout.h"
#include "rom/shared_blocks.h"

#include <algorithm>

TEST_F(RecoveryTest, JournalKeepsBlocksEditedThroughALevelThatSharesThem) {
    keeper.reset(); // each game below has an editor and a keeper of its own
    for (const QString game : {"Tumbo 2", "Vargo"}) {
        SCOPED_TRACE(game.toStdString());
        auto open = [&] {
            auto e = demo.makeEditor();
            e->Open_ROM(demo.romPath(game));
            return e;
        };
        auto e = open();
        WorkKeeper k(*e);
        // A level shown, and a later one sharing its blocks that is not loaded.
        int shown = -1, other = -1;
        for (int n = 0; n < tableLevelCount(e->game) && other < 0; ++n)
            for (int m : levelsSharingBlocks(e->game, n))
                if (m > n && other < 0) shown = n, other = m;
        ASSERT_GE(other, 0) << "no two levels share blocks";
        e->Load_Level(shown, 1);
        ASSERT_EQ(e->game.CL, shown);
        ASSERT_TRUE(e->game.Levels[size_t(other)].Block_Data.empty());
        const int64_t into = blockDataOffset(e->game, other) - blockDataOffset(e->game, shown);
        ASSERT_TRUE(into >= 0 && into < BlockDataBytes);

        // A block tile of the shared bytes painted, then the other level's map imported.
        const int byte = int(into) + 7;
        e->paintBlockTile(byte,
                          uint8_t(e->game.Levels[size_t(shown)].Block_Data[size_t(byte)] ^ 1));
        QByteArray map = toQByteArray(e->game.Levels[size_t(other)].Map_Data);
        if (map.isEmpty()) map = QByteArray(Map_Size, 0);
        map[5] = char((map[5] + 1) % 128);
        ASSERT_TRUE(e->Import_File(writeFile("map.tpf", tpfSection("Map", map, other + 1))));
        ASSERT_TRUE(e->game.Levels[size_t(other)].Block_Data.empty())
            << "the import loaded the other level's blocks: the case is not made";

        k.update();
        auto restarted = open();
        ASSERT_TRUE(restoreJournal(*restarted, k.journalPath()))
            << restarted->log.text().toStdString();
        const Bytes want = builtImage(*e), got = builtImage(*restarted);
        ASSERT_EQ(got.size(), want.size());
        const auto differ = std::mismatch(got.begin(), got.end(), want.begin());
        EXPECT_TRUE(differ.first == got.end())
            << "byte " << (differ.first - got.begin()) << " is " << int(*differ.first)
            << ", edited " << int(*differ.second);
        k.discard();
    }
}
