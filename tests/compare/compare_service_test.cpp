// The window's comparison service on a bare workspace: the other side read
// from a ROM or built from a patch file, the changes listed and outlined,
// and cleared when another ROM opens.
#include "codec/map_shape.h"
#include "compare/compare_service.h"
#include "doc/document.h"
#include "patch/bps_patch.h"
#include "rom/shared_blocks.h"
#include "support/cli_run.h"
#include "support/demo_fixture.h"
#include "workspace/workspace.h"

#include <QFile>

namespace {

using workspace::Workspace;

// How many times a signal was sent.
struct Count {
    template <class Sender, class Signal> Count(Sender* sender, Signal signal) {
        QObject::connect(sender, signal, sender, [this] { ++n; });
    }
    int n = 0;
};

class CompareServiceTest : public DemoTest {
protected:
    void SetUp() override {
        DemoTest::SetUp();
        ASSERT_EQ(runCli({"make-examples", demo.path()}).code, 0);
        w = std::make_unique<Workspace>(demo.path(), demo.configDir());
        w->romOpener.writeAutoload = false;
        w->romOpener.open(demo.romPath("Tumbo 2"));
        ASSERT_TRUE(w->document.game.loaded());
    }
    QString bridge() const { return demo.path() + "/help/examples/Level 1 - bridge.tpf"; }
    bool errorLogged() const {
        for (const LogRecord& r : w->document.log.records())
            if (r.level == 4 && r.text.contains("Compare with")) return true;
        return false;
    }
    std::unique_ptr<Workspace> w;
};

} // namespace

// The bridge (row 40, columns 16 to 47 of level 0), from the patch file: listed
// cell by cell with its place, outlined while shown, and nothing else changed.
TEST_F(CompareServiceTest, APatchFilesChangesAreListedAndOutlined) {
    CompareService& c = w->compare;
    Count changed(&c, &CompareService::comparisonChanged);
    const Bytes before = w->document.game.Rom_Image;
    ASSERT_TRUE(c.compareWith(bridge()));
    EXPECT_EQ(changed.n, 1);
    EXPECT_EQ(w->document.game.Rom_Image, before) << "the work was touched";
    EXPECT_TRUE(w->document.undo.isClean());
    EXPECT_EQ(c.changedLevels(), std::set<int>{0});
    std::vector<QPoint> listed;
    for (const CompareService::Entry& e : c.entries())
        if (e.level == 0) listed.push_back(e.block);
    ASSERT_FALSE(listed.empty());
    for (const QPoint& p : listed)
        EXPECT_TRUE(p.y() == 40 && p.x() >= 16 && p.x() <= 47) << p.x() << ", " << p.y();
    EXPECT_EQ(c.outlinedBlocks(0), listed);
    EXPECT_TRUE(c.outlinedBlocks(1).empty());
    // The overview marks the changed level, and only it.
    for (int L = 0; L < int(w->document.game.Levels.size()); ++L)
        EXPECT_EQ(w->levelOverview.levelNote(L), L == 0 ? "changed" : "") << L;

    Count shown(&c, &CompareService::showChangesChanged);
    c.setShowChanges(false);
    EXPECT_EQ(shown.n, 1);
    EXPECT_TRUE(c.outlinedBlocks(0).empty());
    EXPECT_EQ(c.changedLevels(), std::set<int>{0}) << "hiding the outlines keeps the comparison";

    w->romOpener.open(demo.romPath("Vargo"));
    EXPECT_FALSE(c.active());
    EXPECT_TRUE(c.changedLevels().empty());
    EXPECT_TRUE(c.entries().empty());
    EXPECT_TRUE(w->levelOverview.levelNote(0).isEmpty());
}

TEST_F(CompareServiceTest, AnotherRomsPatchIsRefusedAndTheComparisonStays) {
    CompareService& c = w->compare;
    ASSERT_TRUE(c.compareWith(bridge()));
    const Bytes vargo = demo.romBytes("Vargo");
    Bytes changedVargo = vargo;
    changedVargo[0x300] ^= 1;
    ASSERT_TRUE(demo.writeFile("v.bps", toQByteArray(makeBpsPatch(vargo, changedVargo))));
    Count changed(&c, &CompareService::comparisonChanged);
    EXPECT_FALSE(c.compareWith(demo.path() + "/v.bps"));
    EXPECT_TRUE(errorLogged());
    EXPECT_EQ(changed.n, 0);
    EXPECT_EQ(c.changedLevels(), std::set<int>{0});
}

// What cannot be a side is logged, and the comparison before stays.
TEST_F(CompareServiceTest, WhatCannotBeReadIsLogged) {
    CompareService& c = w->compare;
    ASSERT_TRUE(c.compareWith(bridge()));
    ASSERT_TRUE(demo.writeFile("text.gb", "hello"));
    ASSERT_TRUE(demo.writeFile("cut.ips", QByteArray("PATCH\0\0\x10\0", 9)));
    const Bytes rom = demo.romBytes("Tumbo 2");
    ASSERT_TRUE(demo.writeFile("short.gb", toQByteArray(Bytes(rom.begin(), rom.begin() + 0x8000))));
    for (const char* name : {"text.gb", "cut.ips", "short.gb", "missing.gb"}) {
        const qsizetype from = w->document.log.records().size();
        EXPECT_FALSE(c.compareWith(demo.path() + "/" + name)) << name;
        const QList<LogRecord> records = w->document.log.records();
        ASSERT_GT(records.size(), from) << name;
        EXPECT_TRUE(records.back().text.contains(name)) << records.back().text.toStdString();
        EXPECT_EQ(c.changedLevels(), std::set<int>{0}) << name;
    }
}

TEST_F(CompareServiceTest, TheSameRomIsEqual) {
    CompareService& c = w->compare;
    ASSERT_TRUE(c.compareWith(demo.romPath("Tumbo 2")));
    EXPECT_TRUE(c.active());
    EXPECT_TRUE(c.comparison().equal());
    EXPECT_TRUE(c.entries().empty());
}

// Changed block tiles are listed block by block, each with the first cell of
// the map, as the work holds it now, that uses it, outlined there; a block
// no cell uses says so.
TEST_F(CompareServiceTest, ChangedBlocksAreListedWhereTheMapUsesThem) {
    Document& doc = w->document;
    ASSERT_EQ(doc.game.CL, 0);
    const Bytes map = doc.game.Levels[0].Map_Data;
    ASSERT_EQ(map.size(), size_t(Map_Size));
    std::vector<int> first(128, -1);
    for (int k = Map_Size - 1; k >= 0; --k)
        first[map[size_t(k)]] = k;
    int used = -1, unused = -1, other = -1;
    for (int b = 0; b < 128; ++b) {
        if (first[b] < 0 && unused < 0) unused = b;
        if (first[b] > Map_Width && used < 0)
            used = b; // not on the first row
        else if (first[b] >= 0 && other < 0)
            other = b;
    }
    ASSERT_TRUE(used >= 0 && unused >= 0 && other >= 0) << "the demo's level 0 uses no such blocks";
    const QPoint usedAt(first[used] % Map_Width, first[used] / Map_Width);

    Bytes rom = demo.romBytes("Tumbo 2");
    const size_t blocks = size_t(blockDataOffset(doc.game, 0));
    rom[blocks + 4 * size_t(used) + 1] ^= 1;
    rom[blocks + 4 * size_t(used) + 2] ^= 1;
    rom[blocks + 4 * size_t(unused)] ^= 1;
    ASSERT_TRUE(demo.writeFile("blocks.gb", toQByteArray(rom)));
    CompareService& c = w->compare;
    ASSERT_TRUE(c.compareWith(demo.path() + "/blocks.gb"));
    const auto levelZero = [&c] {
        std::vector<CompareService::Entry> out;
        for (const CompareService::Entry& e : c.entries())
            if (e.level == 0) out.push_back(e);
        return out;
    };
    std::vector<CompareService::Entry> listed = levelZero();
    ASSERT_EQ(listed.size(), 2u);
    const CompareService::Entry& u = listed[used < unused ? 0 : 1];
    const CompareService::Entry& n = listed[used < unused ? 1 : 0];
    EXPECT_EQ(u.text, QString("Level 0: block %1, 2 tiles, first used at (%2, %3)")
                          .arg(used)
                          .arg(usedAt.x())
                          .arg(usedAt.y()));
    EXPECT_TRUE(u.placed);
    EXPECT_EQ(u.block, usedAt);
    EXPECT_EQ(n.text, QString("Level 0: block %1, 1 tile, no cell uses it").arg(unused));
    EXPECT_FALSE(n.placed);
    EXPECT_EQ(c.outlinedBlocks(0), std::vector<QPoint>{usedAt});

    // Painted over everywhere, the block is used by no cell of the work.
    for (int k = 0; k < Map_Size; ++k)
        if (map[size_t(k)] == used) doc.setMapCell(0, k % Map_Width, k / Map_Width, other);
    listed = levelZero();
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[used < unused ? 0 : 1].text,
              QString("Level 0: block %1, 2 tiles, no cell uses it").arg(used));
    EXPECT_TRUE(c.outlinedBlocks(0).empty());
}
