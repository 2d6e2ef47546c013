// The window's comparison service on a bare workspace: the other side read
// from a ROM or built from a patch file, the changes listed and outlined,
// and cleared when another ROM opens.
#include "compare/compare_service.h"
#include "patch/bps_patch.h"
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
