// The level overview on the demo ROMs: thumbnails against the level view's
// own pictures, edits redrawing only their level, labels, notes and choosing.
#include "demo/demo.h"
#include "level/level_overview.h"
#include "rom/bank_meter.h"
#include "rom/rom_layout.h"
#include "rom/shared_blocks.h"
#include "support/demo_fixture.h"
#include "workspace/editor.h"
#include "workspace/level_session.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <functional>
#include <set>

namespace {

// The redraw timer needs an event loop.
QCoreApplication& app() {
    // QCoreApplication keeps references to argc and argv, so they are static and are set up before
    // it. The instance is static too: one application serves all cases in the process.
    static int argc = 1;
    static char name[] = "test_level";
    static char* argv[] = {name, nullptr};
    static QCoreApplication instance(argc, argv);
    return instance;
}

// Holds the editor under test and the helpers that snapshot, compare and draw. Thumbnails are
// indexed by level number while tiles are indexed by their position in the overview, so the two
// numbers must not be mixed.
class Overview : public DemoTest {
public: // the cases below drive the editor through these helpers
    std::unique_ptr<Editor> open(const QString& game) {
        auto ed = demo.makeEditor();
        // A fixed time makes the log text of two editors comparable, which the case about choosing
        // tiles depends on.
        ed->log.setClock([] { return QString("00:00:00"); });
        // The load returns a value only when it fails, so an empty result is success.
        EXPECT_FALSE(ed->Load_ROM(demo.romPath(game)).has_value());
        return ed;
    }
    // Replaces the editor in use, so a loop that calls this starts each round without the edits,
    // notes or drawn thumbnails of the last. References into the old editor end here.
    void open() { ed = open("Tumbo 2"); }
    void SetUp() override {
        // The application object has to exist before anything made by the set-up or the test can
        // use a timer.
        app();
        DemoTest::SetUp();
    }
    // Looked up through ed on each call, so it follows the editor when open() replaces it.
    LevelOverview& ov() { return ed->levelOverview; }

    // QImage shares its pixels until one side is written to, so the returned list stays a snapshot
    // of the old pictures while the overview redraws.
    std::vector<QImage> thumbnails() {
        std::vector<QImage> out;
        for (int n = 0; n < tableLevelCount(ed->game); ++n)
            out.push_back(ov().thumbnail(n));
        return out;
    }
    // Finds redrawn levels by their pixels, not by signals: a level redrawn to the same picture
    // does not count as changed. The index in before is the level number.
    std::set<int> changedLevels(const std::vector<QImage>& before) {
        std::set<int> changed;
        for (int n = 0; n < int(before.size()); ++n)
            if (ov().thumbnail(n) != before[size_t(n)]) changed.insert(n);
        return changed;
    }
    int tileOf(int level) {
        for (int t = 0; t < int(ov().tiles().size()); ++t)
            if (ov().tiles()[size_t(t)].level == level) return t;
        return -1;
    }
    // Acts as a mouse would: a press, eight evenly spaced moves and a release. From (40, 40) to
    // (200, 90) the first move is at (60, 46.25) and the eighth at the end point. With equal end
    // points it is a click in one place.
    void stroke(int tool, QPointF from, QPointF to) {
        ed->Select_Tool(tool);
        ed->TileMap1_MouseDown(Qt::LeftButton, {}, from);
        for (int k = 1; k <= 8; ++k)
            ed->TileMap1_MouseMove(Qt::LeftButton, {}, from + (to - from) * k / 8);
        ed->TileMap1_MouseUp(Qt::LeftButton, {}, to);
    }

    std::unique_ptr<Editor> ed;
};

// The expected pictures come from a separate LevelSession that loads the same ROM, so the overview
// is compared with the level view and not with itself.
TEST_F(Overview, ThumbnailsAreTheLevelsAsRenderDrawsThemShrunkSmoothly) {
    for (const QString game : {"Tumbo 2", "Vargo"})
        for (int zoom : {1, 3}) {
            SCOPED_TRACE(game.toStdString() + " at zoom " + std::to_string(zoom));
            ed = open(game);
            // The zoom is set before the first drawing, so the thumbnails are made at that size
            // from the start.
            ov().setZoom(zoom);
            ov().ensureDrawn();
            LevelSession render(demo.configDir());
            // Thumbnails are shrunk smoothly, so the reference view must do the same or the pixels
            // would differ.
            render.options.smoothShrink = true;
            ASSERT_FALSE(render.opener.load(demo.romPath(game)).has_value());
            for (int n = 0; n < tableLevelCount(ed->game); ++n) {
                render.levelView.Load_Level(n, 1);
                // The image takes its size from the view at this zoom, so a thumbnail of the wrong
                // size fails the comparison as well.
                QImage want(render.levelView.mapViewSize(zoom), QImage::Format_RGB32);
                render.levelView.renderMapViewOnce(want, QPoint(0, 0), want.rect(), zoom);
                EXPECT_EQ(ov().thumbnail(n), want) << "level " << n;
            }
        }
}

// Takes a picture of the editor's state before the overview is drawn and compares it afterwards.
// Drawing has to visit every level, and it must not leave their maps unpacked, move the current
// level, write to the log or disturb the working sprites and the composite.
TEST_F(Overview, IsDrawnOnlyWhenAskedAndLeavesTheDocumentAsItWas) {
    open();
    EXPECT_FALSE(ov().drawn());
    EXPECT_TRUE(ov().tiles().empty());
    // Remembers for each level whether its map was read, so that a map filled by the drawing and
    // left behind shows up below.
    std::vector<bool> mapRead;
    for (const Level_Info& l : ed->game.Levels)
        mapRead.push_back(!l.Map_Data.empty());
    EXPECT_EQ(std::count(mapRead.begin(), mapRead.end(), true), 1)
        << "only the first level is read";
    const QString log = ed->log.text();
    const int cl = ed->game.CL;
    const std::vector<Sprite_Entry> working = ed->sprites.Sprite_List;
    // copy() makes a deep copy at once, so later drawing into the composite cannot reach the kept
    // picture.
    const QImage view = ed->gfx.composite().copy();

    ov().ensureDrawn();
    EXPECT_TRUE(ov().drawn());
    for (size_t n = 0; n < mapRead.size(); ++n)
        EXPECT_EQ(!ed->game.Levels[n].Map_Data.empty(), mapRead[n]) << "level " << n;
    EXPECT_EQ(ed->log.text(), log);
    EXPECT_EQ(ed->game.CL, cl);
    EXPECT_EQ(ed->sprites.Sprite_List, working);
    EXPECT_EQ(ed->gfx.composite(), view);
    for (int n = 0; n < tableLevelCount(ed->game); ++n)
        EXPECT_FALSE(ov().thumbnail(n).isNull()) << "level " << n;
}

// Each case starts from a fresh editor, makes one kind of edit, checks which thumbnails moved and
// then undoes everything. The current level must change; other levels may change only where they
// read the same block data.
TEST_F(Overview, AnEditRedrawsOnlyTheLevelsItChangesAndUndoBringsThemBack) {
    struct Case {
        const char* name;
        std::function<void(Overview&)> edit;
        bool sharedMayChange; // block data other levels read too
    };
    const std::vector<Case> cases{
        {"pen stroke", [](Overview& t) { t.stroke(0, QPointF(40, 40), QPointF(200, 90)); }, false},
        {"sprite added", [](Overview& t) { t.stroke(10, QPointF(600, 200), QPointF(600, 200)); },
         false},
        {"border flipped", [](Overview& t) { t.stroke(14, QPointF(3, 3), QPointF(3, 3)); }, false},
        {"block painted",
         [](Overview& t) {
             // Takes every fourth block, 32 in all, since painting a single block might not show
             // on the map.
             for (int b = 0; b < 128; b += 4) { // a tile into many blocks: some are on the map
                 t.ed->gfx.tileSelection = QPoint(40, 48);
                 // Blocks lie 16 to a row and 16 pixels apart; the added 1 puts the point inside
                 // the block. Block 20 gives x = 65, y = 17.
                 const int x = 16 * (b % 16) + 1, y = 16 * (b / 16) + 1;
                 t.ed->Block_Picker_Mouse(x, y, 2, 1);
                 t.ed->Block_Picker_Mouse(x, y, 2, 3);
             }
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        // The block the pen stroke lays down; it has to be set before the edit runs.
        ed->edit.Selected_Block = 127;
        ov().ensureDrawn();
        const std::vector<QImage> before = thumbnails();
        const int cl = ed->game.CL;
        c.edit(*this);
        // Does the waiting redraw now instead of leaving it to the timer, so the thumbnails can be
        // compared right away.
        ov().flush();
        const std::set<int> changed = changedLevels(before);
        EXPECT_TRUE(changed.count(cl));
        // Sharing levels are allowed to change but not required to, because a level can read the
        // same blocks without showing a painted one. The current level is added in both cases, and
        // a duplicate does no harm to the search.
        std::vector<int> allowed =
            c.sharedMayChange ? levelsSharingBlocks(ed->game, cl) : std::vector<int>{};
        allowed.push_back(cl);
        for (int n : changed)
            EXPECT_NE(std::find(allowed.begin(), allowed.end(), n), allowed.end()) << "level " << n;
        // The current level's thumbnail is what the window's view shows once redrawn.
        ed->options.smoothShrink = true;
        ed->levelView.Load_Level(cl, 0);
        QImage view(256, 48, QImage::Format_RGB32);
        ed->levelView.renderMapViewOnce(view, QPoint(0, 0), view.rect(), 1);
        EXPECT_EQ(ov().thumbnail(cl), view);

        // One case can leave many undo steps, as block painting makes 64 picker calls, so this
        // runs until none is left. Comparing with before then shows that the thumbnails follow
        // undo as well.
        while (ed->undo.canUndo())
            ed->undo.undo();
        ov().flush();
        EXPECT_TRUE(changedLevels(before).empty());
    }
}

// Each case holds the same change twice: once made through the editor, as the overview must notice
// it, and once set directly in a separate session that draws the expected pictures.
TEST_F(Overview, AnOptionOrASwatchChangedRedrawsEveryLevelWithIt) {
    struct Case {
        const char* name;
        std::function<void(Editor&)> change;
        std::function<void(LevelSession&)> sameInRender;
    };
    const std::vector<Case> cases{
        {"borders off", [](Editor& e) { e.optionsController.set(OptionId::Borders, false); },
         [](LevelSession& s) { s.options.borders = false; }},
        {"sprites off", [](Editor& e) { e.optionsController.set(OptionId::DisplaySprites, false); },
         [](LevelSession& s) { s.options.displaySprites = false; }},
        {"a swatch", [](Editor& e) { e.levelView.setLevelSwatch(3, qRgb(255, 0, 0)); },
         [](LevelSession& s) { s.levelView.gfx.palette1[3] = qRgb(255, 0, 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        ed->windowShown = true; // options redraw only with a window
        ov().ensureDrawn();
        c.change(*ed);
        // The thumbnails are read only after this, when the redraws caused by the change are done.
        ov().flush();
        LevelSession render(demo.configDir());
        render.options.smoothShrink = true;
        ASSERT_FALSE(render.opener.load(demo.romPath("Tumbo 2")).has_value());
        c.sameInRender(render);
        // The current level as the window's view shows it (a swatch goes
        // straight into its colours), the others as they are drawn when chosen.
        ed->options.smoothShrink = true;
        for (int n = 0; n < tableLevelCount(ed->game); ++n) {
            LevelView& view = n == ed->game.CL ? ed->levelView : render.levelView;
            // The editor's view already holds the current level with the change in it, so it is
            // used as it stands. The separate session is loaded anew for each of the other levels.
            if (n != ed->game.CL) view.Load_Level(n, 1);
            QImage want(256, 48, QImage::Format_RGB32);
            view.renderMapViewOnce(want, QPoint(0, 0), want.rect(), 1);
            EXPECT_EQ(ov().thumbnail(n), want) << "level " << n;
        }
    }
}

// Checks the timing of the redraw: nothing is drawn during the stroke, one redraw waits
// afterwards, and the event loop carries it out without a call to flush().
TEST_F(Overview, AStrokeIsRedrawnOnceSoonAfterWithoutHoldingTheWindow) {
    open();
    ov().ensureDrawn();
    const std::vector<QImage> before = thumbnails();
    // Collects the level number of every announcement, so that a repeated redraw is seen even when
    // the final picture is the same.
    std::vector<int> announced;
    QObject::connect(&ov(), &LevelOverview::thumbnailChanged,
                     [&](int level) { announced.push_back(level); });
    ed->edit.Selected_Block = 127;
    stroke(0, QPointF(10, 10), QPointF(300, 60));
    // Drawn later, by the event loop, not during the stroke.
    EXPECT_TRUE(changedLevels(before).empty());
    EXPECT_TRUE(ov().pending());
    QElapsedTimer clock;
    clock.start();
    // Each pass handles events for at most about 20 ms. The limit of one second turns a redraw
    // that never comes into a failed check instead of an endless loop.
    while (ov().pending() && clock.elapsed() < 1000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_FALSE(ov().pending()) << "not redrawn within a second";
    EXPECT_EQ(changedLevels(before), std::set<int>{ed->game.CL});
    // The press, eight moves and release are ten mouse events, yet they must be gathered into a
    // single announcement for this level.
    EXPECT_EQ(std::count(announced.begin(), announced.end(), ed->game.CL), 1);
}

// The expected labels are put together from the descriptions the demo ROMs are built from, so the
// figures do not come from the overview or from the bank meter it is checked against elsewhere.
TEST_F(Overview, LabelsHoldTheDemoFigures) {
    struct Case {
        QString game;
        demo::DemoRom rom;
        bool sprites;
    };
    for (const Case& c : {Case{"Tumbo 2", demo::buildTumboDemo(), true},
                          Case{"Vargo", demo::buildVargoDemo(), false}}) {
        SCOPED_TRACE(c.game.toStdString());
        ed = open(c.game);
        ov().ensureDrawn();
        ASSERT_EQ(ov().tiles().size(), c.rom.levels.size());
        const ZoneLists& lists = ed->levelChooser.lists;
        ASSERT_EQ(int(ov().groups().size()), lists.zoneNames.size());
        // Starting at -1 lets the first tile pass the order check, as zones and levels count from
        // 0.
        int previousZone = -1, previousLevel = -1;
        for (size_t g = 0; g < ov().groups().size(); ++g) {
            EXPECT_EQ(ov().groups()[g].name, lists.zoneNames[int(g)]);
            for (int t : ov().groups()[g].tiles) {
                const OverviewTile& tile = ov().tiles()[size_t(t)];
                const demo::DemoLevel& l = c.rom.levels[size_t(tile.level)];
                // Demo levels count their zones from 1 and tiles from 0, so demo zone 1 is tile
                // zone 0.
                EXPECT_EQ(tile.zone, l.zone - 1);
                EXPECT_EQ(tile.zone, int(g));
                // In the order of the level lists: zone by zone, then as listed.
                EXPECT_TRUE(tile.zone > previousZone || tile.level > previousLevel);
                previousZone = tile.zone;
                previousLevel = tile.level;
                // Points into c.rom.banks, which stays unchanged here. It remains null when no
                // bank has the level's number, and the assertion below stops the test before it is
                // used.
                const demo::DemoBank* bank = nullptr;
                for (const demo::DemoBank& b : c.rom.banks)
                    if (b.bank == l.bank) bank = &b;
                ASSERT_NE(bank, nullptr);
                // The first arg() fills both places marked %1, so level 4 named Deep reads "4
                // Deep - 4".
                QStringList want{QString("%1  %2 - %1").arg(tile.level).arg(l.name),
                                 QString("Bank %1: %2 bytes of %3")
                                     .arg(bank->bank)
                                     .arg(bank->used)
                                     .arg(bank->capacity)};
                if (c.sprites) {
                    // A sprite takes three bytes, and the division drops an incomplete rest. Three
                    // bytes give "1 sprite"; none give "0 sprites".
                    const size_t count = l.sprites.size() / 3;
                    want << (count == 1 ? QString("1 sprite") : QString("%1 sprites").arg(count));
                }
                EXPECT_EQ(ov().labelLines(t), want) << "level " << tile.level;
            }
        }
    }
}

// Edits both things a label counts, sprites and packed map bytes, and compares the new labels with
// fresh measurements.
TEST_F(Overview, LabelsFollowTheBankAndTheSpritesAsEdited) {
    open();
    ov().ensureDrawn();
    const int cl = ed->game.CL;
    const int sprites = ov().figures(cl).sprites;
    stroke(10, QPointF(600, 200), QPointF(600, 200)); // one sprite added
    ed->edit.Selected_Block = 127;
    stroke(0, QPointF(40, 40), QPointF(1500, 300)); // the map packs differently
    ov().flush();
    EXPECT_EQ(ov().figures(cl).sprites, sprites + 1);
    // The used bytes belong to a bank, so an edit to one level can change the label of others in
    // that bank. That is why all tiles are checked, not just the current one.
    for (int t = 0; t < int(ov().tiles().size()); ++t) {
        const int n = ov().tiles()[size_t(t)].level;
        const BankMeter m = measureBank(ed->game, ed->config, n);
        // value(1) gives an empty string when the second line is absent, so a short label fails
        // the check instead of reading out of range.
        EXPECT_TRUE(ov().labelLines(t).value(1).startsWith(
            QString("Bank %1: %2 bytes").arg(m.bank).arg(m.used)))
            << "level " << n;
    }
}

// Follows notes from set to cleared, using the sheet without notes as the baseline that must come
// back exactly.
TEST_F(Overview, NotesAreKeptDrawnHighlightedAndFramedUntilCleared) {
    open();
    ov().ensureDrawn();
    int announced = 0;
    QObject::connect(&ov(), &LevelOverview::notesChanged, [&] { ++announced; });
    const QImage plain = ov().sheet();
    // Searches for one exact colour, alpha included, and stops at the first hit. It shows that a
    // mark was drawn, not where.
    auto has = [](const QImage& image, QRgb colour) {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) == colour) return true;
        return false;
    };
    constexpr QRgb Highlight = 0xFFFFE040, SecondFrame = 0xFFFF8000;
    EXPECT_FALSE(has(plain, Highlight));
    EXPECT_FALSE(has(plain, SecondFrame));

    ov().setLevelNote(2, "12 found");
    ov().setLevelNote(2, "12 found"); // the same again is no change
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(ov().levelNote(2), "12 found");
    EXPECT_EQ(ov().levelNote(3), QString());
    const QImage noted = ov().sheet();
    EXPECT_TRUE(has(noted, Highlight));
    EXPECT_TRUE(has(noted, SecondFrame));
    EXPECT_EQ(noted.size(), plain.size()) << "a note has room in the label";

    ov().setLevelNote(4, "changed");
    ov().setLevelNote(2, QString()); // an empty note removes it
    EXPECT_EQ(ov().levelNote(2), QString());
    EXPECT_EQ(ov().levelNote(4), "changed");
    ov().clearNotes();
    // One announcement each for the note on level 2, the note on level 4, the removal on level 2
    // and the clearing. The repeated note added none.
    EXPECT_EQ(announced, 4);
    EXPECT_EQ(ov().sheet(), plain);
}

// For each move a second editor is brought to the same starting point and makes the choice through
// the lists. The tile choice must then give the same level, list positions and log text.
TEST_F(Overview, ChoosingATileGoesThroughTheListsAsTheUserDoes) {
    open();
    ov().ensureDrawn();
    // Zone and entry of every kind of move: same zone, another zone's first
    // entry, another zone's later entry, back to where it started.
    struct Case {
        int zone, entry;
    };
    // The first editor is kept through the loop, so each move starts where the one before ended
    // and the order of the cases matters.
    for (const Case& c : {Case{0, 2}, Case{1, 0}, Case{2, 1}, Case{0, 0}}) {
        SCOPED_TRACE(std::to_string(c.zone) + "/" + std::to_string(c.entry));
        int tile = -1;
        for (int t = 0; t < int(ov().tiles().size()); ++t)
            if (ov().tiles()[size_t(t)].zone == c.zone && ov().tiles()[size_t(t)].entry == c.entry)
                tile = t;
        ASSERT_GE(tile, 0);
        // The same choice in the lists of a second editor, started alike.
        auto user = open("Tumbo 2");
        LevelChooser& lists = user->levelChooser;
        // The zone goes first, because an entry is a position within the chosen zone.
        lists.chooseZone(ed->levelChooser.lists.zoneIndex);
        lists.chooseLevelEntry(ed->levelChooser.lists.entryIndex);
        // Overwrites the lines logged while catching up, so only the move itself can make the two
        // logs differ.
        user->log.setText(ed->log.text());
        if (lists.lists.zoneIndex != c.zone) lists.chooseZone(c.zone);
        // Read again after the zone choice, which may have moved the entry. If that already lands
        // on the wanted one, no second choice is made, and so no extra log line.
        if (lists.lists.entryIndex != c.entry) lists.chooseLevelEntry(c.entry);

        EXPECT_TRUE(ov().choose(tile));
        EXPECT_EQ(ed->game.CL, ov().tiles()[size_t(tile)].level);
        EXPECT_EQ(ed->game.CL, user->game.CL);
        EXPECT_EQ(ed->levelChooser.lists.zoneIndex, c.zone);
        EXPECT_EQ(ed->levelChooser.lists.entryIndex, c.entry);
        EXPECT_EQ(ov().currentTile(), tile);
        EXPECT_EQ(ed->log.text(), user->log.text());
    }
    // One below the first tile and one past the last: both are refused.
    EXPECT_FALSE(ov().choose(-1));
    EXPECT_FALSE(ov().choose(int(ov().tiles().size())));
}

TEST_F(Overview, ALevelListNamingNoLevelLeavesItsLevelWithThoseNoZoneLists) {
    QFile ini(demo.configFile("Tumbo 2.ini"));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    QByteArray text = ini.readAll();
    ini.close();
    const QByteArray entry = "[zone2]\nname=Deep Caves\nlevels=4\n1num=4\n";
    // Makes sure the replacement finds its text; otherwise the list would stay as it was and the
    // test would check nothing.
    ASSERT_TRUE(text.contains(entry));
    text.replace(entry, "[zone2]\nname=Deep Caves\nlevels=4\n1num=99\n");
    // The changed list has to be on disk before open(), which loads the ROM with it.
    ASSERT_TRUE(demo.writeFile("config/Tumbo 2.ini", text));
    open();
    ov().ensureDrawn();
    ASSERT_FALSE(ov().groups().empty());
    // The extra group comes after the listed zones. Level 4 lands in it because its only entry now
    // names 99.
    const OverviewGroup& rest = ov().groups().back();
    EXPECT_EQ(rest.name, "Levels no zone lists");
    ASSERT_EQ(rest.tiles.size(), 1u);
    const int tile = rest.tiles[0];
    EXPECT_EQ(ov().tiles()[size_t(tile)].level, 4);
    EXPECT_EQ(ov().labelLines(tile).value(0), "Level 4");
    EXPECT_FALSE(ov().thumbnail(4).isNull());
    const int cl = ed->game.CL;
    EXPECT_FALSE(ov().choose(tile)) << "no list entry to choose it by";
    EXPECT_EQ(ed->game.CL, cl);
}

// Loads a second ROM into the same editor, so anything the overview kept from the first would
// show.
TEST_F(Overview, AnotherRomStartsAfreshWithoutNotes) {
    open();
    ov().ensureDrawn();
    ov().setLevelNote(1, "changed");
    ASSERT_FALSE(ed->Load_ROM(demo.romPath("Vargo")).has_value());
    EXPECT_FALSE(ov().drawn());
    EXPECT_EQ(ov().levelNote(1), QString());
    ov().ensureDrawn();
    EXPECT_EQ(ov().tiles().size(), demo::buildVargoDemo().levels.size());
    // The two lines are the title and the bank; the sprite line is left out entirely, not shown as
    // zero.
    EXPECT_EQ(ov().labelLines(0).size(), 2) << "Vargo levels have no sprites";
}

} // namespace
