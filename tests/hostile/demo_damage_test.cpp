// The demo ROM cut short and overwritten with noise where the catalogue reads:
// the load and every level load end in a loaded level or in a logged error,
// never in a crash, and the file on disk is never touched.
#include "workspace/editor.h"
#include "demo/demo_layout.h"
#include "demo_inputs.h"
#include "hostile_fixture.h"

#include <random>

using namespace hostile;
namespace layout = demo::layout;

namespace {

int errorCount(const Editor& e) {
    int n = 0;
    for (const LogRecord& r : e.log.records())
        n += r.level == 4;
    return n;
}

// Loads the image and then every level of its table, the end entry and one
// past it. Returns false when a load failed without an error in the log.
::testing::AssertionResult loadsOrReports(Editor& editor, const QString& path, bool everyLevel) {
    editor.log.setText(QString());
    editor.Load_ROM(path);
    if (!editor.game.loaded()) {
        if (errorCount(editor) == 0) return ::testing::AssertionFailure() << "load failed silently";
        return ::testing::AssertionSuccess();
    }
    const int count = int(editor.game.Levels.size());
    for (int n = everyLevel ? 0 : count - 1; n <= count; ++n)
        editor.Load_Level(n, 1);
    // The end entry and the level past the table must be refused in the log.
    if (errorCount(editor) == 0) return ::testing::AssertionFailure() << "invalid levels loaded silently";
    return ::testing::AssertionSuccess();
}

std::vector<int64_t> cutPoints(int64_t size) {
    std::vector<int64_t> cuts;
    for (int64_t bank = 0; bank * layout::BankSize < size; ++bank)
        cuts.push_back(bank * layout::BankSize + layout::TumboMapStart + 0x20);
    for (int64_t at : {int64_t(0x14C), layout::HeaderTable, layout::HeaderTable + 25, layout::SpriteTable,
                       layout::SpriteTable + 40, layout::BlockDataBase + 100, layout::CommonTiles + 10,
                       layout::LevelTilesGroup1 + 700, layout::CreditsBlock + 5, layout::PathDirections + 9})
        cuts.push_back(at);
    return cuts;
}

} // namespace

TEST(HostileDemo, CutShortAnywhere) {
    DemoInputs d;
    const Bytes full = d.demo.romBytes("Tumbo 2");
    ASSERT_FALSE(full.empty());
    Editor editor(d.root());
    editor.writeAutoload = false;
    const QString path = d.root() + "/cut.gb";
    for (int64_t cut : cutPoints(int64_t(full.size()))) {
        SCOPED_TRACE(QString("cut at 0x%1").arg(cut, 0, 16).toStdString());
        const Bytes image(full.begin(), full.begin() + cut);
        ASSERT_TRUE(d.demo.writeFile("cut.gb", toQByteArray(image)));
        EXPECT_TRUE(loadsOrReports(editor, path, true));
        EXPECT_EQ(readFile(path), toQByteArray(image));
    }
}

TEST(HostileDemo, NoiseWhereTheCatalogueReads) {
    DemoInputs d;
    const Bytes full = d.demo.romBytes("Tumbo 2");
    ASSERT_FALSE(full.empty());
    const int64_t regions[] = {layout::HeaderTable, layout::SpriteTable, 9 * layout::BankSize,
                               9 * layout::BankSize + layout::TumboMapStart, layout::BlockDataBase,
                               layout::LevelTilesGroup1};
    Editor editor(d.root());
    editor.writeAutoload = false;
    const QString path = d.root() + "/noisy.gb";
    std::mt19937 rng(2024);
    for (int round = 0; round < 120; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        Bytes image = full;
        const int64_t base = regions[round % std::size(regions)];
        for (int k = 0; k < 1 + round % 16; ++k)
            image[size_t(base + int64_t(rng() % 0x200))] = uint8_t(rng());
        ASSERT_TRUE(d.demo.writeFile("noisy.gb", toQByteArray(image)));
        EXPECT_TRUE(loadsOrReports(editor, path, round % 8 == 0));
        EXPECT_EQ(readFile(path), toQByteArray(image));
    }
}
