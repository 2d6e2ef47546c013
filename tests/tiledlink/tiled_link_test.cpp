// Level > Edit in Tiled without a window: the level goes to its file, Tiled
// (a stand-in that only notes the call) is started on it, and saves made to
// the file the way Tiled makes them come back as undo steps.
#include "patchfile/tiled_project.h"
#include "support/demo_fixture.h"
#include "support/scripted_prompts.h"
#include "support/tiled_edit.h"
#include "tiledlink/tiled_link.h"
#include "workspace/editor.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QThread>
#include <cstdio>
#include <gtest/gtest.h>
#include <map>

namespace te = tiled_edit;

namespace {

constexpr int Level = 3;

// The application keeps references to argc and argv, so both are static. An application that
// already exists is used as it is, because Qt allows one per process.
QCoreApplication& app() {
    static int argc = 1;
    static char name[] = "test_tiledlink";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* a = QCoreApplication::instance() ? QCoreApplication::instance()
                                                              : new QCoreApplication(argc, argv);
    return *a;
}

// Runs the event loop between checks, since file watching and timers deliver their signals through
// it; a plain sleep would let nothing arrive. The condition is asked once more after the deadline,
// so one met during the last pass still counts.
bool waitUntil(const std::function<bool()>& done, int ms = 3000) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
    }
    return done();
}

// Lets every signal of a save settle and be read.
void settle() {
    // The condition is never met, so this waits out the full time, three times SettleMs, while
    // handling events.
    waitUntil([] { return false; }, 3 * TiledLink::SettleMs);
}

// Tiled's save: the whole map into a new file beside it, renamed over it.
void saveAsTiledDoes(const QString& path, const QByteArray& data) {
    // The temporary file lies in the same folder, so the rename stays within one file system and
    // replaces the map in a single step.
    const QString temp = path + ".Ab12Cd";
    ASSERT_TRUE(te::writeFile(temp, data));
    // std::rename replaces an existing file, which QFile::rename refuses to do. The path then
    // names a new file, and a watch on the old one no longer sees it.
    ASSERT_EQ(std::rename(QFile::encodeName(temp).constData(), QFile::encodeName(path).constData()),
              0);
}

// The name (without .tsx) of the tileset file a map names for its blocks or sprites.
QString tilesetOf(const QByteArray& map, const QString& kind) {
    // For the kind "blocks", source="blocks-0a1f.tsx" gives "blocks-0a1f". A map without such a
    // name gives an empty string.
    const QRegularExpression re("source=\"(" + kind + "-[0-9a-f]+)\\.tsx\"");
    return re.match(QString::fromUtf8(map)).captured(1);
}

// The parts of a level that a save from Tiled could change. Equality compares the three arrays
// byte by byte, so a single check shows that a level is untouched or fully restored.
struct LevelCopy {
    Bytes map, sprites, borders;
    bool operator==(const LevelCopy&) const = default;
};

// An editor with level 3 of the Tumbo 2 demo open and its link wired to record instead of act:
// program starts go to starts, the link's two signals to arrived and failed. A test calls edit()
// to send the level, rewrites the file with saveAsTiledDoes, then waits for the undo stack, a
// question or a message to change.
class TiledLinkTest : public DemoTest {
protected:
    void SetUp() override {
        // Must come before the editor is made, as event handling in Qt needs an application
        // object.
        app();
        DemoTest::SetUp();
        e = demo.makeEditor();
        e->writeAutoload = false;
        e->Load_ROM(demo.romPath("Tumbo 2"));
        prompts.install(*e);
        e->Load_Level(Level, 1);
        // The leading dash and the space are deliberate: they would show a path taken for an
        // option or split into two arguments.
        link().setFolder(demo.path() + "/-Tiled levels");
        // Each entry holds the program first and its arguments after it, so starts[0][1] is the
        // map path of the first start. Returning true reports a successful start.
        link().setStarter([this](const QString& program, const QStringList& args, QString&) {
            starts << QStringList{program} + args;
            return true;
        });
        QObject::connect(&link(), &TiledLink::arrived, [this](const QString& t) { arrived << t; });
        QObject::connect(&link(), &TiledLink::failed, [this](const QString& t) { failed << t; });
        tiled = demo.path() + "/my tiled";
        ASSERT_TRUE(te::writeFile(tiled, "#!/bin/sh\n"));
        QFile(tiled).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        ASSERT_TRUE(e->config.writeValue(e->config.mainFile(), "config", "tiled", tiled));
    }

    TiledLink& link() { return e->tiledLink; }

    // Sends the level to Tiled; the map as exported.
    QByteArray edit() {
        // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in
        // a function that returns one.
        EXPECT_TRUE(link().editLevel()) << failed.join("\n").toStdString();
        // Asked anew after each edit, since the link may work in the folder of an earlier export
        // instead of its own.
        file = link().fileOf(Level);
        return te::readFile(file);
    }

    LevelCopy levelNow() {
        e->Store_Sprites();
        const Level_Info& l = e->game.Levels[Level];
        // 0x3000 bytes are 256 columns times 48 rows, one byte per cell; whatever follows them in
        // Map_Data is left out of the comparison.
        return {Bytes(l.Map_Data.begin(), l.Map_Data.begin() + 0x3000), l.Sprite_Data,
                l.Border_Data};
    }

    // The map with cell (x, y) holding `block`.
    static QByteArray withCell(const QByteArray& tmx, int x, int y, int block) {
        std::vector<uint32_t> cells = te::cells(tmx);
        // Cells run row by row, so (30, 20) is entry 256 * 20 + 30 = 5150. The file holds the
        // block number plus one, because 0 means an empty cell in Tiled: block 0 is written as 1.
        cells[size_t(256 * y + x)] = uint32_t(block + 1);
        return te::withCells(tmx, cells);
    }

    // A pen stroke of one cell in the editor.
    void penCell(int x, int y, int block) {
        e->Select_Tool(0);
        e->selectBlock(block);
        const double z = e->Map_Zoom();
        // The middle of the cell, clear of its edges. With a cell 16 pixels wide, (31, 20) gives
        // the point (504, 328).
        const QPointF at(z * x + z / 2, z * y + z / 2);
        e->TileMap1_MouseDown(Qt::LeftButton, {}, at);
        e->TileMap1_MouseUp(Qt::LeftButton, {}, at);
    }

    // Reads level 3 whichever level the editor shows, so it can also check a level in the
    // background.
    uint8_t cell(int x, int y) const { return e->game.Levels[Level].Map_Data[size_t(256 * y + x)]; }
    // Differs from the present cell whatever that holds: 5 gives 6, 127 wraps to 0, and the result
    // stays below 128. It reads the live map, so a test must take the value before the change it
    // is meant for.
    int otherBlock(int x, int y) const { return (cell(x, y) + 1) % 128; }
    // index() is the position after the last step applied, so the step before it is the newest one
    // in effect. At least one step must have been applied.
    QString topStep() const { return e->undo.text(e->undo.index() - 1); }

    // A cell painted here, another one in Tiled, and the question answered.
    void bothSidesChanged(bool takeTiled) {
        const QByteArray tmx = edit();
        const int tiledBlock = otherBlock(30, 20), mine = otherBlock(31, 20);
        // Taken before the pen stroke: this is what the exported file holds for the cell about to
        // be painted.
        const uint8_t exported = cell(31, 20);
        penCell(31, 20, mine);
        const LevelCopy edited = levelNow();
        // Counted after the pen stroke, so one more step can only be Tiled's.
        const int steps = e->undo.count();
        prompts.yes = takeTiled;

        saveAsTiledDoes(file, withCell(tmx, 30, 20, tiledBlock));
        ASSERT_TRUE(waitUntil([&] { return !prompts.questions.isEmpty(); }));
        // Waits on after the first question, so that a second one for the same save would be
        // caught by the next check.
        settle();
        EXPECT_EQ(prompts.questions, QStringList{"Edit in Tiled"});
        if (takeTiled) {
            EXPECT_EQ(e->undo.count(), steps + 1);
            EXPECT_EQ(topStep(), "Tiled: level-3.tmx");
            EXPECT_EQ(cell(30, 20), tiledBlock);
            // The save was made from the map exported before the pen stroke, so taking it puts the
            // old block back in (31, 20) as well.
            EXPECT_EQ(cell(31, 20), exported) << "Tiled's save is the whole level";
            e->undo.undo();
            // One undo must bring back the pen stroke too, not just remove Tiled's cell.
            EXPECT_TRUE(levelNow() == edited);
            return;
        }
        EXPECT_EQ(e->undo.count(), steps);
        EXPECT_TRUE(levelNow() == edited);
        EXPECT_TRUE(arrived.last().contains("not taken")) << arrived.last().toStdString();
        // Editing again sends the editor's level to the file for Tiled.
        ASSERT_TRUE(link().editLevel());
        // Entry 5151 is cell (31, 20). Finding the pen's block there shows that the refused save
        // was overwritten with the editor's level.
        EXPECT_EQ(te::cells(te::readFile(file))[256 * 20 + 31], uint32_t(mine + 1));
    }

    std::unique_ptr<Editor> e;
    // Declared after the editor, so it is destroyed first and can hand the old prompts back while
    // the editor still exists.
    ScriptedPrompts prompts;
    QList<QStringList> starts;
    QStringList arrived, failed;
    QString tiled, file;
};

} // namespace

TEST_F(TiledLinkTest, EachSaveByRenameIsOneUndoStep) {
    const QByteArray tmx = edit();
    ASSERT_FALSE(tmx.isEmpty());
    const LevelCopy before = levelNow();
    const int steps = e->undo.count();
    // Both values are fixed before the first save, as otherBlock would give others once the map
    // has changed.
    const int b1 = otherBlock(10, 5), b2 = otherBlock(200, 40);

    // Twice: the watch must come back after the first rename took the file away.
    saveAsTiledDoes(file, withCell(tmx, 10, 5, b1));
    ASSERT_TRUE(waitUntil([&] { return e->undo.count() == steps + 1; }))
        << e->log.text().toStdString();
    // The step has arrived, but one rename can cause several file signals; a second step from the
    // same save would show up during this wait.
    settle();
    EXPECT_EQ(e->undo.count(), steps + 1) << "one save, one step";
    EXPECT_EQ(topStep(), "Tiled: level-3.tmx");
    EXPECT_EQ(cell(10, 5), b1);
    EXPECT_EQ(arrived.last(), "Tiled: 1 cell from level-3.tmx");

    // A save is the whole map, so it must repeat the first cell. Leaving it out would undo b1 in
    // the same step.
    saveAsTiledDoes(file, withCell(withCell(tmx, 10, 5, b1), 200, 40, b2));
    ASSERT_TRUE(waitUntil([&] { return e->undo.count() == steps + 2; }))
        << e->log.text().toStdString();
    settle();
    EXPECT_EQ(e->undo.count(), steps + 2);
    EXPECT_EQ(cell(10, 5), b1);
    EXPECT_EQ(cell(200, 40), b2);
    EXPECT_TRUE(prompts.questions.isEmpty()) << "only Tiled changed the level";
    EXPECT_TRUE(failed.isEmpty()) << failed.join("\n").toStdString();

    // A save of the same bytes (Tiled saving again unchanged) brings nothing.
    saveAsTiledDoes(file, te::readFile(file));
    settle();
    EXPECT_EQ(e->undo.count(), steps + 2);

    // Two undos for two saves must lead back to the level as it was before Tiled touched it.
    e->undo.undo();
    e->undo.undo();
    EXPECT_TRUE(levelNow() == before);
}

TEST_F(TiledLinkTest, BrokenSaveChangesNothingAndSaysWhy) {
    const QByteArray tmx = edit();
    const LevelCopy before = levelNow();
    const int steps = e->undo.count();
    // One save for each way to fail: text that does not parse, an object that may not move, and a
    // size that does not fit. Only the width is changed in the last, so the message names 12
    // columns and the untouched 48 rows.
    const struct {
        const char* what;
        QByteArray save;
        QString reason; // a part of the message
    } cases[] = {
        {"cut short", tmx.left(tmx.size() / 2), "line "},
        {"start moved", te::withObjectAttribute(tmx, 1, "x", "8"), "start position moved"},
        {"too narrow", te::withMapAttribute(tmx, "width", "12"), "the map is 12 x 48 tiles"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this the wait below would end at once on the message of the case before.
        failed.clear();
        saveAsTiledDoes(file, c.save);
        ASSERT_TRUE(waitUntil([&] { return !failed.isEmpty(); })) << e->log.text().toStdString();
        EXPECT_TRUE(failed.last().startsWith("Tiled: level-3.tmx was not taken: "))
            << failed.last().toStdString();
        EXPECT_TRUE(failed.last().contains(c.reason)) << failed.last().toStdString();
        EXPECT_EQ(e->undo.count(), steps);
        EXPECT_TRUE(levelNow() == before);
    }
    // Editing again meanwhile keeps Tiled's broken save for Tiled to mend.
    penCell(1, 2, otherBlock(1, 2));
    ASSERT_TRUE(link().editLevel());
    // The file still holds the save of the last case, the narrow map, so editing again did not
    // write the editor's level over it.
    EXPECT_EQ(te::readFile(file), std::data(cases)[std::size(cases) - 1].save);
    // Mended in Tiled, it arrives (after the question: both sides changed now).
    const int b = otherBlock(1, 1);
    saveAsTiledDoes(file, withCell(tmx, 1, 1, b));
    // Two steps beyond the count taken at the start: the pen stroke at (1, 2) and the mended save.
    // The three broken saves added none.
    ASSERT_TRUE(waitUntil([&] { return e->undo.count() == steps + 2; }));
    EXPECT_EQ(cell(1, 1), b);
    // The broken saves asked nothing. The single question belongs to the mended save, which is
    // taken because prompts.yes is true by default.
    EXPECT_EQ(prompts.questions, QStringList{"Edit in Tiled"});
}

TEST_F(TiledLinkTest, BothSidesChangedTakingTiledsIsOneStep) {
    bothSidesChanged(true);
}

TEST_F(TiledLinkTest, BothSidesChangedKeepingTheEditorsLeavesTheLevel) {
    bothSidesChanged(false);
}

TEST_F(TiledLinkTest, TiledIsStartedWithTheMapAsOneArgument) {
    edit();
    ASSERT_EQ(starts.size(), 1);
    const QString expected = QDir(demo.path()).absoluteFilePath("-Tiled levels/level-3.tmx");
    // Comparing the whole list also proves that the path, despite its space, was passed as one
    // argument.
    EXPECT_EQ(starts[0], (QStringList{tiled, expected}));
    // The folder's name begins with a dash, but an absolute path does not, so a program cannot
    // mistake it for an option.
    EXPECT_FALSE(starts[0][1].startsWith('-'));
    EXPECT_TRUE(QFileInfo::exists(expected));

    // Again: the same file, not written anew while nothing changed.
    const QString blocks =
        QFileInfo(expected).dir().filePath(tilesetOf(te::readFile(expected), "blocks") + ".png");
    // The picture serves as a marker: had the second edit written the project again, the file
    // would be back at the end of the test.
    ASSERT_TRUE(QFile::remove(blocks));
    edit();
    ASSERT_EQ(starts.size(), 2);
    EXPECT_EQ(starts[1], starts[0]);
    EXPECT_FALSE(QFileInfo::exists(blocks));
}

TEST_F(TiledLinkTest, TiledFoundOnThePathOrReportedMissing) {
    const QByteArray path = qgetenv("PATH");
    const QString bin = demo.path() + "/bin";
    ASSERT_TRUE(QDir().mkpath(bin));
    const QString onPath = bin + "/tiled";
    ASSERT_TRUE(QFile::copy(tiled, onPath));
    // PATH now holds this one folder, so a Tiled installed on the machine cannot influence the
    // result. The old value is put back at the end.
    qputenv("PATH", QFile::encodeName(bin));
    // In "named, missing" a tiled does lie on the PATH: a configured program that cannot be found
    // is reported, not replaced by another. A bare name such as "tiled" is looked up on the PATH.
    const struct {
        const char* what;
        QString configured;
        bool onPath;
        QString program; // started; empty: the message says
        QString message;
    } cases[] = {
        {"named by its path", tiled, false, tiled, {}},
        {"tiled on the PATH", "", true, onPath, {}},
        {"named, on the PATH", "tiled", true, onPath, {}},
        {"named, missing",
         "/no/such/tiled",
         true,
         {},
         "The program '/no/such/tiled' named by tiled= under [config] in config.ini was not "
         "found or cannot be run"},
        {"none at all",
         "",
         false,
         {},
         "Tiled was not found: install it, or name it with tiled= under [config] in config.ini"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        starts.clear();
        failed.clear();
        // Each case brings the PATH folder into the state it needs, so the result does not depend
        // on the order of the cases.
        if (!c.onPath)
            QFile::remove(onPath);
        else if (!QFileInfo::exists(onPath))
            ASSERT_TRUE(QFile::copy(tiled, onPath));
        ASSERT_TRUE(e->config.writeValue(e->config.mainFile(), "config", "tiled", c.configured));
        const bool started = link().editLevel();
        EXPECT_EQ(started, !c.program.isEmpty());
        if (started) {
            ASSERT_EQ(starts.size(), 1);
            EXPECT_EQ(starts[0].first(), c.program);
        } else {
            EXPECT_TRUE(starts.isEmpty());
            ASSERT_EQ(failed.size(), 1);
            EXPECT_TRUE(failed[0].startsWith(c.message)) << failed[0].toStdString();
            // The map is written even when no program is found, and the message ends with its path
            // so that the user can open it by hand.
            EXPECT_TRUE(failed[0].endsWith("level-3.tmx")) << "where the map is";
        }
    }
    qputenv("PATH", path);
}

TEST_F(TiledLinkTest, AStartThatFailsIsReported) {
    link().setStarter([](const QString&, const QStringList&, QString& why) {
        why = "Permission denied";
        return false;
    });
    // The result is false although the map has been written, which is why fileOf can still name it
    // below.
    EXPECT_FALSE(link().editLevel());
    ASSERT_EQ(failed.size(), 1);
    EXPECT_TRUE(
        failed[0].startsWith("Tiled (" + tiled + ") could not be started: Permission denied"))
        << failed[0].toStdString();
    // The map is watched all the same: opened by hand, its saves arrive.
    const int steps = e->undo.count();
    const QString map = link().fileOf(Level);
    saveAsTiledDoes(map, withCell(te::readFile(map), 2, 2, otherBlock(2, 2)));
    EXPECT_TRUE(waitUntil([&] { return e->undo.count() == steps + 1; }));
}

TEST_F(TiledLinkTest, AnotherRomEndsTheLink) {
    const QByteArray tmx = edit();
    // Taken while Tumbo 2 is loaded, since afterwards the same level number refers to a level of
    // the other game.
    const int block = otherBlock(10, 5);
    e->Load_ROM(demo.romPath("Vargo"));
    EXPECT_TRUE(link().fileOf(Level).isEmpty());
    const int steps = e->undo.count();
    saveAsTiledDoes(file, withCell(tmx, 10, 5, block));
    // Nothing is expected to happen, so there is no condition to wait for; the full time has to
    // pass before the checks mean anything.
    settle();
    EXPECT_EQ(e->undo.count(), steps);
    EXPECT_TRUE(failed.isEmpty());
}

TEST_F(TiledLinkTest, ASaveOfALevelNotShownGoesThereAndNowhereElse) {
    const QByteArray tmx = edit();
    const int block = otherBlock(40, 30);
    e->Load_Level(Level + 1, 1);
    // A copy of the bytes, not a reference, so that it can be compared after the save has arrived.
    const Bytes shown = e->game.Levels[Level + 1].Map_Data;
    const int steps = e->undo.count();
    saveAsTiledDoes(file, withCell(tmx, 40, 30, block));
    ASSERT_TRUE(waitUntil([&] { return e->undo.count() == steps + 1; }))
        << e->log.text().toStdString();
    // The cell is checked in level 3, the level of the file, while level 4 is the one open in the
    // editor.
    EXPECT_EQ(cell(40, 30), block);
    EXPECT_EQ(e->game.CL, Level + 1);
    EXPECT_EQ(e->game.Levels[Level + 1].Map_Data, shown);
    EXPECT_TRUE(prompts.questions.isEmpty());
}

namespace {

// Every file of a folder by name, with its bytes.
std::map<QString, QByteArray> folderFiles(const QString& dir) {
    // Comparing two of these maps checks names and bytes together. Subfolders are not entered, and
    // a missing folder gives an empty map.
    std::map<QString, QByteArray> out;
    for (const QString& f : QDir(dir).entryList(QDir::Files, QDir::Name))
        out[f] = te::readFile(dir + "/" + f);
    return out;
}

} // namespace

TEST_F(TiledLinkTest, TheWholeGameGoesAndASaveOfAnyMapArrives) {
    edit();
    const QString dir = QFileInfo(file).absolutePath();
    EXPECT_EQ(link().projectFolder(), dir);
    const std::map<QString, QByteArray> sent = folderFiles(dir);
    ASSERT_TRUE(e->tiledProject.exportGame(demo.path() + "/whole"));
    // Equal bytes from two different folders also show that the project's files do not depend on
    // where they are written.
    EXPECT_TRUE(sent == folderFiles(demo.path() + "/whole"))
        << "the project as File > Export writes it";

    // The designer opened another level from the world: its save is that level's step.
    constexpr int Other = 5;
    // The edit was made for level 3, yet level 5 has a file too, because the first edit sends the
    // whole game.
    const QString map = link().fileOf(Other);
    ASSERT_EQ(map, dir + "/level-5.tmx");
    // Read from level 5 directly, as cell() looks at level 3 only. Column 9 of row 7 is entry 256
    // * 7 + 9 = 1801.
    const uint8_t was = e->game.Levels[Other].Map_Data[256 * 7 + 9];
    const int block = (was + 1) % 128;
    const Bytes shown = e->game.Levels[Level].Map_Data;
    const int steps = e->undo.count();
    saveAsTiledDoes(map, withCell(te::readFile(map), 9, 7, block));
    ASSERT_TRUE(waitUntil([&] { return e->undo.count() == steps + 1; }))
        << e->log.text().toStdString();
    EXPECT_EQ(topStep(), "Tiled: level-5.tmx");
    EXPECT_EQ(e->game.Levels[Other].Map_Data[256 * 7 + 9], block);
    EXPECT_EQ(e->game.Levels[Level].Map_Data, shown);
    EXPECT_EQ(e->game.CL, Level);
    e->undo.undo();
    EXPECT_EQ(e->game.Levels[Other].Map_Data[256 * 7 + 9], was);
}

TEST_F(TiledLinkTest, AnEditedLevelAloneIsWrittenAsTheWholeExportWritesIt) {
    edit();
    const QString dir = link().projectFolder();
    const std::map<QString, QByteArray> before = folderFiles(dir);
    // A cell and a block's tile: the map changes and so does its block tileset.
    penCell(12, 6, otherBlock(12, 6));
    const Bytes& blocks = e->game.Levels[Level].Block_Data;
    // The cast wraps 255 to 0, so the tile changes whatever its value was.
    e->document.setBlockTile(Level, 0, uint8_t(blocks[0] + 1));
    edit();
    const std::map<QString, QByteArray> after = folderFiles(dir);
    ASSERT_TRUE(e->tiledProject.exportGame(demo.path() + "/whole"));
    const std::map<QString, QByteArray> whole = folderFiles(demo.path() + "/whole");

    const QByteArray map = after.at("level-3.tmx");
    EXPECT_EQ(map, whole.at("level-3.tmx"));
    EXPECT_EQ(te::cells(map)[256 * 6 + 12], uint32_t(cell(12, 6) + 1));
    const QString tileset = tilesetOf(map, "blocks");
    // A changed block gives the tileset a new name instead of new contents under the old one, so
    // maps that name the old file are not affected.
    EXPECT_NE(tileset, tilesetOf(before.at("level-3.tmx"), "blocks"));
    ASSERT_FALSE(before.count(tileset + ".tsx"));
    for (const QString& name : {tileset + ".tsx", tileset + ".png"})
        EXPECT_EQ(after.at(name), whole.at(name)) << name.toStdString();
    // Nothing else was written.
    for (const auto& [name, bytes] : after)
        if (name != "level-3.tmx" && !name.startsWith(tileset)) {
            // The edit may add the new tileset and rewrite its own map. A further file that
            // appears, or one whose bytes differ, fails here.
            ASSERT_TRUE(before.count(name)) << name.toStdString();
            EXPECT_EQ(bytes, before.at(name)) << name.toStdString();
        }
}

TEST_F(TiledLinkTest, TheProjectOfAnExportThisRunIsUsed) {
    const QString mine = demo.path() + "/my project";
    // Painted before the export, so the exported project already holds the stroke and the edit
    // below finds nothing left to write.
    penCell(3, 3, otherBlock(3, 3));
    ASSERT_TRUE(e->tiledProject.exportGame(mine));
    const std::map<QString, QByteArray> exported = folderFiles(mine);
    edit();
    EXPECT_EQ(file, QDir(mine).absoluteFilePath("level-3.tmx"));
    EXPECT_EQ(starts.last().last(), file);
    // The link's own folder must not even have been created, since the exported project took its
    // place.
    EXPECT_FALSE(QFileInfo::exists(link().folder())) << "no second export";
    EXPECT_TRUE(folderFiles(mine) == exported) << "nothing changed since the export";

    // Its maps are watched, and another export elsewhere does not move the link.
    ASSERT_TRUE(e->tiledProject.exportGame(demo.path() + "/copy"));
    const int steps = e->undo.count();
    const QString map = link().fileOf(Level + 1);
    ASSERT_EQ(map, QDir(mine).absoluteFilePath("level-4.tmx"));
    // The sum stays within 1 to 127 and differs from the present block: 5 gives 6, 126 gives 127,
    // and 127 gives 1.
    saveAsTiledDoes(map, withCell(te::readFile(map), 2, 2,
                                  1 + e->game.Levels[Level + 1].Map_Data[256 * 2 + 2] % 127));
    ASSERT_TRUE(waitUntil([&] { return e->undo.count() == steps + 1; }))
        << e->log.text().toStdString();
    EXPECT_EQ(topStep(), "Tiled: level-4.tmx");
}

TEST_F(TiledLinkTest, TheFirstEditChoosesItsFolder) {
    const QString mine = QDir(demo.path()).absoluteFilePath("mine");
    // A TMX export made since the ROM was loaded is used as the link's project; a JSON one is not,
    // and the link falls back to its own folder. In the last case the maps are still there but
    // game.world is gone, and the edit has to write it again in the same place.
    const struct {
        const char* what;
        std::function<void(TiledProject&)> before;
        bool inMine; // else the link's own folder
    } cases[] = {
        {"no export", [](TiledProject&) {}, false},
        {"a TMX export", [&](TiledProject& p) { ASSERT_TRUE(p.exportGame(mine)); }, true},
        {"a JSON export",
         [&](TiledProject& p) { ASSERT_TRUE(p.exportGame(mine, TiledProject::Format::Json)); },
         false},
        {"a TMX export whose world is gone, exported there again",
         [&](TiledProject& p) {
             ASSERT_TRUE(p.exportGame(mine));
             ASSERT_TRUE(QFile::remove(mine + "/game.world"));
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        e->Load_ROM(demo.romPath("Tumbo 2")); // a new start of the link
        e->Load_Level(Level, 1);
        // Both folders are cleared, so what is found after the edit was made by this case alone.
        QDir(mine).removeRecursively();
        QDir(link().folder()).removeRecursively();
        c.before(e->tiledProject);
        edit();
        const QString dir = c.inMine ? mine : link().folder();
        EXPECT_EQ(file, dir + "/level-3.tmx");
        EXPECT_TRUE(QFileInfo::exists(dir + "/game.world"));
        // Exactly one of the two places is used: the link's folder appears when the edit did not
        // go to the exported project.
        EXPECT_EQ(QFileInfo::exists(link().folder()), !c.inMine);
    }
}

// The maps a run leaves in the link's folder may hold saves of Tiled's that
// never came back: the next run's first export copies them aside first and
// keeps the copies when they differ from what it wrote, naming their folder.
TEST_F(TiledLinkTest, MapsOfAnEarlierRunAreNeverLost) {
    const QByteArray exported = edit();
    const QString dir = QFileInfo(file).absolutePath();
    const QDir parent = QFileInfo(dir).absoluteDir();
    // Lists the folders beside the link's own whose names are its name followed by " (earlier "
    // and more text.
    auto asideFolders = [&] {
        return parent.entryList({QFileInfo(dir).fileName() + " (earlier *"}, QDir::Dirs);
    };
    // The order matters: the first case must leave no folder aside, so that the one counted in the
    // second case is its own.
    const struct {
        const char* what;
        bool tiledSaved; // a save of Tiled's left unread when the run ended
    } cases[] = {{"the maps as exported", false}, {"a save never read", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        e->Load_ROM(demo.romPath("Tumbo 2")); // the next run, as far as the link knows
        e->Load_Level(Level, 1);
        const QByteArray saved = withCell(exported, 40, 20, otherBlock(40, 20));
        // Written after the ROM was loaded again, when the link had ended, so this save is not
        // read before the next edit exports over it.
        if (c.tiledSaved) ASSERT_TRUE(te::writeFile(file, saved));
        // The game never received the save, so the new export matches the first one byte for byte
        // and the file in place no longer holds Tiled's cell.
        EXPECT_EQ(edit(), exported) << "the export writes the game as it is";
        const QStringList aside = asideFolders();
        ASSERT_EQ(aside.size(), c.tiledSaved ? 1 : 0) << aside.join(", ").toStdString();
        if (!c.tiledSaved) continue;
        const QString kept = parent.filePath(aside.front());
        // The save that the export replaced must survive in the folder set aside, with the bytes
        // Tiled left.
        EXPECT_EQ(te::readFile(kept + "/level-3.tmx"), saved);
        EXPECT_TRUE(e->log.text().contains("they were kept in " + kept));
    }
}
