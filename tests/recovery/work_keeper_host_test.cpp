// The keeper reads the work from the document and asks the editing above it
// only through WorkKeeperHost: a stand-in host's held gesture holds the
// journal back, and its credits rows are the ones compared and written.
#include "recovery_fixture.h"

#include "patchfile/tpf_format.h"

#include <QFile>

namespace {

struct StandInHost final : WorkKeeperHost {
    bool gestureRunning() const override { return held; }
    Bytes creditsRows() const override { return rows; }

    bool held = false;
    Bytes rows;
};

QByteArray sectionOf(const QString& journal, const QString& type) {
    QFile f(journal);
    if (!f.open(QIODevice::ReadOnly)) return {};
    TpfReader reader(f.readAll(), journal);
    TpfSection s;
    while (reader.next(s))
        if (s.typeWord == type) return s.data;
    return {};
}

class WorkKeeperHostTest : public RecoveryTest {
protected:
    void SetUp() override {
        RecoveryTest::SetUp();
        keeper.reset(); // only the keeper under test writes the journal
        host.rows = editor->Current_Credits_Rows();
    }
    WorkSite site() {
        return {editor->document, editor->config, editor->build, editor->transfer, host};
    }

    StandInHost host;
};

TEST_F(WorkKeeperHostTest, HostsGestureHoldsTheJournalBack) {
    WorkKeeper k(site());
    k.setDelay(20);
    host.held = true;
    penStroke(*editor, 6, 6, (editor->Get_Map_Block(6, 6) + 1) % 128);
    waitUntil([] { return false; }, 300);
    EXPECT_FALSE(QFile::exists(k.journalPath()));
    EXPECT_EQ(k.summaryText(), "");

    host.held = false;
    EXPECT_TRUE(waitUntil([&] { return QFile::exists(k.journalPath()); }, 2000));
    EXPECT_EQ(k.summaryText(), "Level 0 (map)");
}

TEST_F(WorkKeeperHostTest, CreditsRowsComeFromTheHost) {
    WorkKeeper k(site());
    penStroke(*editor, 6, 6, (editor->Get_Map_Block(6, 6) + 1) % 128);
    const Bytes own = host.rows;
    host.rows = toBytes(swappedCredits(*editor)); // the document's rows stay as loaded
    ASSERT_NE(host.rows, own);
    k.update();
    EXPECT_EQ(k.summaryText(), "Level 0 (map); credits");
    EXPECT_EQ(sectionOf(k.journalPath(), "Credits"), toQByteArray(host.rows));

    host.rows = own;
    k.update();
    EXPECT_EQ(k.summaryText(), "Level 0 (map)");
    EXPECT_TRUE(sectionOf(k.journalPath(), "Credits").isEmpty());
}

// The document announces a load and an unload once each, right after the
// editor's own signals, so its listeners see what the editor's saw.
TEST_F(WorkKeeperHostTest, DocumentSignalsFollowTheEditorsOnLoadAndUnload) {
    const QString missing = demo.path() + "/missing.gb";
    const struct {
        const char* what;
        std::function<void(Editor&)> act;
        QStringList heard;
    } cases[] = {
        {"load",
         [&](Editor& e) { e.Load_ROM(demo.romPath("Tumbo 2")); },
         {"romUnloaded", "unloaded", "romLoaded", "reset"}},
        {"unload", [](Editor& e) { e.Unload_ROM(); }, {"romUnloaded", "unloaded"}},
        {"failed load",
         [&](Editor& e) { e.Load_ROM(missing); },
         {"romUnloaded", "unloaded", "romUnloaded", "unloaded"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto e = openEditor();
        QStringList heard;
        const auto note = [&heard](const char* name) { return [&heard, name] { heard << name; }; };
        QObject::connect(e.get(), &Editor::romLoaded, note("romLoaded"));
        QObject::connect(e.get(), &Editor::romUnloaded, note("romUnloaded"));
        QObject::connect(&e->document, &Document::reset, note("reset"));
        QObject::connect(&e->document, &Document::unloaded, note("unloaded"));
        c.act(*e);
        EXPECT_EQ(heard, c.heard);
    }
}

} // namespace
