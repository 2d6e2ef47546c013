// A day's work through the window, across the features that meet on the
// level page: the Levels tab, Find and Replace, copy and paste of cells, the
// flood fill, Delete on a sprite, Ctrl+S, and File > Compare. What the build
// holds, what the comparison lists and what undo brings back must agree.
#include "compare/compare_service.h"
#include "find/level_search.h"
#include "rom/map_storage.h"
#include "rom/read_game.h"
#include "rom/sprite_record.h"
#include "support/cli_run.h"
#include "support/scripted_prompts.h"
#include "ui/levels_page.h"
#include "ui_fixture.h"

#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeView>
#include <map>

namespace {

constexpr int LevelsTab = 4;

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every level's map as the ROM image stores it; empty for a level with no map bank.
std::vector<Bytes> storedMaps(const Game& game) {
    std::vector<Bytes> out;
    for (const Level_Info& l : game.Levels) {
        out.emplace_back();
        try {
            ParsedMap parsed = Parse_Map(game.Rom_Image, Map_Address(game, l.Map_Bank, l.Sub_Bank));
            parsed.data.resize(Map_Size);
            out.back() = parsed.data;
        } catch (const RunError&) {
        }
    }
    return out;
}

class WorkingDay : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        start({demoRom()});
        ASSERT_EQ(editor->game.CL, 0);
        prompts.install(*editor);
        canvas = control<QWidget>("TileMap1");
    }

    void key(int k, Qt::KeyboardModifiers mods = {}) {
        QTest::keyClick(window.get(), Qt::Key(k), mods);
    }
    // Clicks level n's thumbnail on the Levels tab, then goes back to the map.
    void chooseOnLevelsTab(int n) {
        auto* tabs = control<QTabWidget>("SSTab2");
        tabs->setCurrentIndex(LevelsTab);
        QTest::qWait(0);
        auto* view = control<LevelsOverviewView>("LevelsOverview");
        const auto& tiles = editor->levelOverview.tiles();
        int tile = -1;
        for (int t = 0; t < int(tiles.size()) && tile < 0; ++t)
            if (tiles[size_t(t)].level == n) tile = t;
        ASSERT_GE(tile, 0) << "no thumbnail of level " << n;
        QTest::mouseClick(view, Qt::LeftButton, {}, view->thumbnailRect(tile).center());
        ASSERT_EQ(editor->game.CL, n);
        tabs->setCurrentIndex(0);
        control<QTabWidget>("SSTab1")->setCurrentIndex(0);
        QTest::qWait(0);
    }
    // Every level's thumbnail as the Levels tab paints it, once pending redraws are done.
    std::map<int, QImage> thumbnails() {
        auto* tabs = control<QTabWidget>("SSTab2");
        const int shown = tabs->currentIndex();
        tabs->setCurrentIndex(LevelsTab);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !editor->levelOverview.pending(); }));
        auto* view = control<LevelsOverviewView>("LevelsOverview");
        std::map<int, QImage> out;
        const auto& tiles = editor->levelOverview.tiles();
        for (int t = 0; t < int(tiles.size()); ++t)
            out[tiles[size_t(t)].level] =
                view->grab(view->thumbnailRect(t)).toImage().convertToFormat(QImage::Format_RGB32);
        tabs->setCurrentIndex(shown);
        QTest::qWait(0);
        return out;
    }
    QPoint block(int x, int y) const {
        const int z = editor->Map_Zoom();
        return {1 + z * x + z / 2, 1 + z * y + z / 2};
    }
    void mouse(QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent e(type, QPointF(pos), canvas->mapToGlobal(QPointF(pos)), button, held, {});
        QApplication::sendEvent(canvas, &e);
    }
    void drag(QPoint from, QPoint to) {
        mouse(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        mouse(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    }
    void click(QPoint at) { drag(at, at); }
    // Shows map block (x, y) so that a click on it reaches the canvas.
    void show(int x, int y) {
        editor->levelEditor.showMapCell(x, y);
        QTest::qWait(0);
    }
    uint8_t& cell(int level, int x, int y) {
        return editor->game.Levels[size_t(level)].Map_Data[size_t(y * 256 + x)];
    }
    // Every level's map: the one in memory, else (a level not loaded yet) the stored one.
    std::vector<Bytes> maps() const {
        std::vector<Bytes> out = storedMaps(editor->game);
        for (size_t l = 0; l < out.size(); ++l)
            if (!editor->game.Levels[l].Map_Data.empty()) out[l] = editor->game.Levels[l].Map_Data;
        return out;
    }
    // Which levels' maps differ from `want`, and where first, for a readable failure.
    static std::string mapDiff(const std::vector<Bytes>& got, const std::vector<Bytes>& want) {
        std::string out;
        for (size_t l = 0; l < std::max(got.size(), want.size()); ++l) {
            const Bytes g = l < got.size() ? got[l] : Bytes();
            const Bytes w = l < want.size() ? want[l] : Bytes();
            if (g == w) continue;
            size_t i = 0;
            while (i < g.size() && i < w.size() && g[i] == w[i])
                ++i;
            out += QString("level %1 (%2 against %3 bytes) first at cell (%4, %5); ")
                       .arg(l)
                       .arg(g.size())
                       .arg(w.size())
                       .arg(i % 256)
                       .arg(i / 256)
                       .toStdString();
        }
        return out.empty() ? "equal" : out;
    }
    QImage painted() {
        canvas->repaint();
        return canvas->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    // The list lines a comparison of `before` with `after` maps should show.
    static QStringList cellLines(const std::vector<Bytes>& before,
                                 const std::vector<Bytes>& after) {
        QStringList out;
        for (size_t l = 0; l < before.size(); ++l)
            for (size_t i = 0; i < before[l].size(); ++i)
                if (before[l][i] != after[l][i])
                    out << QString("Level %1: cell (%2, %3): %4 to %5")
                               .arg(l)
                               .arg(i % 256)
                               .arg(i / 256)
                               .arg(before[l][i])
                               .arg(after[l][i]);
        return out;
    }
    // Every level's map as a fresh read of `path` holds it, and level 2's sprites.
    std::pair<std::vector<Bytes>, Bytes> readBack(const QString& path) {
        StatusLog quiet;
        Config config(quiet);
        config.setConfigDir(demo.configDir());
        auto read = readGame(path, config, quiet);
        EXPECT_TRUE(read) << path.toStdString();
        if (!read) return {};
        return {storedMaps(read.value().game), read.value().game.Levels[2].Sprite_Data};
    }
    RomComparison compareFiles(const QString& before, const QString& after) {
        StatusLog quiet;
        Config config(quiet);
        config.setConfigDir(demo.configDir());
        auto a = readGame(before, config, quiet);
        auto b = readGame(after, config, quiet);
        EXPECT_TRUE(a && b);
        if (!a || !b) return {};
        return compareGames(a.value().game, a.value().creditsBlock, b.value().game,
                            b.value().creditsBlock, config);
    }
    QStringList listed() {
        auto* list = control<QListWidget>("CompareList");
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    }
    void compareWith(const QString& path) {
        window->openFileName = [path](const QString&, const QString&) { return path; };
        action("menu_compare")->trigger();
        ASSERT_TRUE(editor->compare.active()) << prompts.lastMessage().toStdString();
    }

    ScriptedPrompts prompts;
    QWidget* canvas = nullptr;
};

// The first block some level other than `level` uses; -1 when none does.
int blockUsedElsewhere(LevelSearch& search, int level) {
    for (int b = 1; b < 128; ++b)
        for (const FindHit& h : search.find(FindKind::Block, b).hits)
            if (h.level != level) return b;
    return -1;
}

} // namespace

TEST_F(WorkingDay, EditsAcrossTheFeaturesAreBuiltComparedAndUndoneToTheUntouchedBuild) {
    ASSERT_GE(editor->game.Levels.size(), 3u);
    const auto [original, originalSprites] = readBack(demoRom());
    ASSERT_EQ(original.size(), editor->game.Levels.size());
    ASSERT_FALSE(original[2].empty());
    const QByteArray originalRom = readAll(demoRom());

    // The Levels tab chooses level 2, as it is painted before the day, then level 1.
    chooseOnLevelsTab(2);
    const QImage untouched = painted();
    const std::map<int, QImage> pictured = thumbnails();
    chooseOnLevelsTab(1);

    // Find a block another level uses, and go there from the results.
    const int from = blockUsedElsewhere(editor->levelSearch, 1);
    ASSERT_GE(from, 1);
    const int to = from == 1 ? 2 : 1;
    action("menu_find")->trigger();
    auto* panel = window->findChild<QDialog*>("FindPanel");
    ASSERT_NE(panel, nullptr);
    panel->findChild<QComboBox*>("findKind")->setCurrentIndex(0);
    QTest::keyClicks(panel->findChild<QLineEdit*>("findValue"), QString::number(from));
    QTest::mouseClick(panel->findChild<QPushButton*>("findButton"), Qt::LeftButton);
    auto* results = panel->findChild<QTreeView*>("findResults");
    ASSERT_GT(results->model()->rowCount(), 0);
    const FindHit first = editor->levelSearch.last().hits[0];
    results->setFocus();
    results->setCurrentIndex(results->model()->index(0, 0));
    QTest::keyClick(results, Qt::Key_Return);
    EXPECT_EQ(editor->game.CL, first.level);
    // Replace it in all levels: one step.
    const int steps = editor->document.undo.count();
    panel->findChild<QComboBox*>("replaceLevels")->setCurrentIndex(1);
    QTest::keyClicks(panel->findChild<QLineEdit*>("replaceValue"), QString::number(to));
    QTest::mouseClick(panel->findChild<QPushButton*>("replaceButton"), Qt::LeftButton);
    std::vector<Bytes> want = original;
    for (Bytes& m : want)
        std::replace(m.begin(), m.end(), uint8_t(from), uint8_t(to));
    ASSERT_NE(want, original);
    ASSERT_EQ(mapDiff(maps(), want), "equal");
    EXPECT_EQ(editor->document.undo.count(), steps + 1);
    // Back to the main window, as a click on it does.
    panel->close();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));

    // Copy a box of level 0 and paste it into level 2 with a click.
    chooseOnLevelsTab(0);
    control<QToolButton>("SelectTool")->click();
    show(12, 42);
    drag(block(10, 41), block(14, 43));
    ASSERT_EQ(editor->levelEditor.state.clip.selection, QRect(10, 41, 5, 3));
    key(Qt::Key_C, Qt::ControlModifier);
    chooseOnLevelsTab(2);
    show(40, 20);
    key(Qt::Key_V, Qt::ControlModifier);
    ASSERT_TRUE(editor->levelEditor.state.clip.pasting) << prompts.lastMessage().toStdString();
    mouse(QEvent::MouseMove, block(40, 20), Qt::NoButton, Qt::NoButton);
    click(block(40, 20));
    EXPECT_FALSE(editor->levelEditor.state.clip.pasting);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            want[2][size_t((20 + y) * 256 + 40 + x)] = want[0][size_t((41 + y) * 256 + 10 + x)];
    ASSERT_EQ(mapDiff(maps(), want), "equal");

    // Flood fill the cells joined to (60, 10) in level 2 with block 5.
    key(Qt::Key_F);
    editor->levelEditor.selectBlock(5);
    show(60, 10);
    const uint8_t filled = want[2][size_t(10 * 256 + 60)];
    ASSERT_NE(filled, 5);
    click(block(60, 10));
    const std::vector<Bytes> afterFill = maps();
    ASSERT_NE(afterFill, want);
    for (size_t i = 0; i < want[2].size(); ++i)
        if (afterFill[2][i] != want[2][i]) {
            ASSERT_EQ(want[2][i], filled) << i;
            ASSERT_EQ(afterFill[2][i], 5) << i;
        }
    want = afterFill;

    // Pick a sprite of level 2 with the sprite tool and delete it.
    control<QToolButton>("ToolBox1_10")->click();
    auto& list = editor->sprites.Sprite_List;
    int victim = -1;
    for (int i = 1; i < int(list.size()) && victim < 0; ++i) {
        const Sprite_Entry& s = list[size_t(i)];
        const QPoint atStart(list[0].X, list[0].Y);
        if (s.X <= 512 && std::abs(s.X - atStart.x()) > 8 && s.X > 8) victim = i;
    }
    ASSERT_GE(victim, 1);
    const Sprite_Entry gone = list[size_t(victim)];
    // The click lands on the half block the sprite sits on, so that the pick moves nothing.
    const int z = editor->Map_Zoom();
    const QPoint on(1 + (gone.X - 2) * z / 2 + z / 4, 1 + (gone.Y - 2) * z / 2 + z / 4);
    show((gone.X - 2) / 2, (gone.Y - 2) / 2);
    click(on);
    ASSERT_EQ(editor->sprites.Selected_Sprite, victim);
    key(Qt::Key_Delete);
    ASSERT_EQ(list[size_t(victim)].X, Deleted_Sprite_X);
    EXPECT_EQ(mapDiff(maps(), want), "equal");

    // Ctrl+S builds. Every build marks the title (and so the header
    // checksum), so the edits are measured against a build of the untouched ROM.
    const QString patched = file("Tumbo 2 Patched.gb");
    const QString plain = file("plain.gb");
    const CliResult plainBuild =
        runCli({"build", demoRom(), "-o", plain, "--config-dir", demo.configDir()});
    ASSERT_EQ(plainBuild.code, 0) << plainBuild.err.toStdString();
    key(Qt::Key_S, Qt::ControlModifier);
    ASSERT_FALSE(readAll(patched).isEmpty());
    EXPECT_EQ(readAll(demoRom()), originalRom) << "the opened ROM was written";

    std::set<int> changed{2};
    for (size_t l = 0; l < want.size(); ++l)
        if (want[l] != original[l]) changed.insert(int(l));
    const std::vector<SpriteChange> removed{
        {SpriteChange::Kind::Removed, {gone.type(), gone.X - 1, gone.Y}, {}}};
    const RomComparison edits = compareFiles(plain, patched);
    EXPECT_TRUE(edits.credits.empty());
    EXPECT_TRUE(edits.tileMaps.empty());
    for (const ByteRange& r : edits.otherBytes) // only the checksums follow the edits
        EXPECT_TRUE(r.from >= 0x14D && r.to <= 0x150) << r.from << " to " << r.to;
    EXPECT_EQ(edits.changedLevels(), changed);
    for (const LevelChanges& l : edits.levels) {
        SCOPED_TRACE(l.level);
        EXPECT_TRUE(l.blockTiles.empty());
        EXPECT_TRUE(l.borders.empty());
        EXPECT_TRUE(l.warps.empty());
        EXPECT_EQ(l.sprites, l.level == 2 ? removed : std::vector<SpriteChange>{});
    }

    // File > Compare with the build: the same levels, and a list of exactly
    // the cells and the sprite, besides the header's marked bytes.
    compareWith(patched);
    const RomComparison& c = editor->compare.comparison();
    ASSERT_EQ(c.levels.size(), edits.levels.size());
    for (size_t k = 0; k < c.levels.size(); ++k) {
        EXPECT_EQ(c.levels[k].level, edits.levels[k].level);
        EXPECT_EQ(c.levels[k].cells, edits.levels[k].cells) << c.levels[k].level;
        EXPECT_EQ(c.levels[k].sprites, edits.levels[k].sprites) << c.levels[k].level;
    }
    for (const ByteRange& r : c.otherBytes)
        EXPECT_TRUE(r.header) << r.from << " to " << r.to;
    QStringList lines = listed();
    for (const QString& header : lines.filter("(cartridge header)"))
        lines.removeOne(header);
    const QStringList sprites = lines.filter(": sprite ");
    EXPECT_EQ(sprites, QStringList{QString("Level 2: sprite removed (type %1 at %2, %3)")
                                       .arg(gone.type())
                                       .arg(gone.X - 1)
                                       .arg(gone.Y)});
    for (const QString& s : sprites)
        lines.removeOne(s);
    QStringList cells = cellLines(original, want);
    lines.sort();
    cells.sort();
    EXPECT_EQ(lines, cells) << lines.join('\n').toStdString();
    for (int l = 0; l < int(want.size()); ++l)
        EXPECT_EQ(editor->levelOverview.levelNote(l), changed.count(l) ? "changed" : "") << l;

    // The Levels tab pictures the changed levels anew, and only them.
    const std::map<int, QImage> edited = thumbnails();
    EXPECT_EQ(editor->game.CL, 2) << "a look at the Levels tab chose another level";
    ASSERT_EQ(edited.size(), pictured.size());
    for (const auto& [level, picture] : pictured)
        EXPECT_EQ(edited.at(level) != picture, changed.count(level) == 1) << level;

    // The built ROM read back holds the same maps and the sprite list without it.
    const auto [builtMaps, builtSprites] = readBack(patched);
    EXPECT_EQ(mapDiff(builtMaps, want), "equal");
    EXPECT_EQ(builtSprites, editor->game.Levels[2].Sprite_Data);
    EXPECT_NE(builtSprites, originalSprites);

    // Undo it all, build again: the untouched ROM's build, and a comparison says equal.
    const QImage editedMap = painted();
    control<QTabWidget>("SSTab2")->setCurrentIndex(0);
    for (int n = 0; editor->document.undo.canUndo() && n < 100; ++n)
        key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_FALSE(editor->document.undo.canUndo());
    EXPECT_EQ(mapDiff(maps(), original), "equal");
    EXPECT_NE(painted(), editedMap);
    control<QToolButton>("ToolBox1_0")->click();
    QEvent leave(QEvent::Leave); // no ghost under the mouse
    QApplication::sendEvent(canvas, &leave);
    key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(readAll(patched), readAll(plain));
    EXPECT_TRUE(compareFiles(plain, patched).equal());
    compareWith(patched);
    EXPECT_TRUE(editor->compare.comparison().levels.empty());
    EXPECT_TRUE(listed().filter(QRegularExpression("^Level ")).isEmpty())
        << listed().join('\n').toStdString();
    for (int l = 0; l < int(want.size()); ++l)
        EXPECT_EQ(editor->levelOverview.levelNote(l), "") << l;
    key(Qt::Key_Escape); // the pasted cells' frame
    const QImage now = painted();
    EXPECT_EQ(now, untouched) << "level 2 is not painted as it was before the day";
    const std::map<int, QImage> undone = thumbnails();
    for (const auto& [level, picture] : pictured)
        EXPECT_EQ(undone.at(level), picture) << level;
}
