// Unbuilt edits in the window: the "*" in the title, the status bar summary,
// the question on every route that drops them, the History window's mark of
// the built state, and the offer to restore a journal at start.
#include "patchfile/tpf_format.h"
#include "recovery/work_keeper.h"
#include "ui/patching_window.h"
#include "ui/tile_close_up.h"
#include "ui_fixture.h"

#include <QComboBox>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QTabWidget>
#include <QUndoView>
#include <functional>

namespace {

void penStroke(Editor& e, int x, int y) {
    e.Select_Tool(0);
    e.selectBlock((e.Get_Map_Block(x, y) + 1) % 128);
    const double z = e.Map_Zoom();
    const QPointF at(z * x + z / 2, z * y + z / 2);
    e.TileMap1_MouseDown(Qt::LeftButton, {}, at);
    e.TileMap1_MouseUp(Qt::LeftButton, {}, at);
}

} // namespace

class UnbuiltEdits : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        prompts.install(*editor);
    }
    // The demo ROM of "Tumbo 2" open, "Vargo" second under Recent ROMs.
    void startOnTumbo() {
        start();
        window->openRom(demoRom("Vargo"));
        window->openRom(demoRom());
        ASSERT_EQ(editor->game.romPath, demoRom());
    }
    void drop(const QString& path) {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(window.get(), &enter);
        QDropEvent e(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window.get(), &e);
    }
    QStringList journals() const {
        return QDir(demo.configDir()).entryList({"*.tpf"}, QDir::Files, QDir::Name);
    }
    ScriptedPrompts prompts;
    QStringList& messages = prompts.messages;
};

struct DropRoute {
    const char* name;
    std::function<void()> go;
    bool opensVargo; // else it ends the program
};

TEST_F(UnbuiltEdits, EveryRouteThatDropsEditsAsksFirst) {
    const std::vector<DropRoute> routes{
        {"Open ROM",
         [this] {
             window->openFileName = [this](const QString&, const QString&) {
                 return demoRom("Vargo");
             };
             action("menu_open_rom")->trigger();
         },
         true},
        {"Recent ROMs", [this] { action("menu_recent_2")->trigger(); }, true},
        {"dropped ROM", [this] { drop(demoRom("Vargo")); }, true},
        {"Exit", [this] { action("menu_exit")->trigger(); }, false},
        {"close", [this] { window->close(); }, false},
    };
    startOnTumbo();
    int exits = 0;
    window->exitNow = [&] { ++exits; };
    for (const DropRoute& r : routes) {
        SCOPED_TRACE(r.name);
        choices.clear();
        exitQuestions = 0;
        // With an edit: asked, and Cancel keeps everything.
        penStroke(*editor, 12, 12);
        const Bytes edited = editor->game.Levels[0].Map_Data;
        const int steps = editor->undo.count();
        choiceAnswer = "Cancel";
        r.go();
        EXPECT_EQ(choices, QStringList{"Save/Discard/Cancel"});
        EXPECT_EQ(editor->game.romPath, demoRom());
        EXPECT_EQ(editor->game.Levels[0].Map_Data, edited);
        EXPECT_EQ(editor->undo.count(), steps);
        EXPECT_EQ(exits, 0);
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(exitQuestions, 0);

        // Without edits: no such question.
        while (editor->undo.canUndo())
            editor->undo.undo();
        choices.clear();
        r.go();
        EXPECT_TRUE(choices.isEmpty());
        if (r.opensVargo) {
            EXPECT_EQ(editor->game.romPath, demoRom("Vargo"));
            window->openRom(demoRom());
        } else if (QString(r.name) == "Exit") {
            EXPECT_EQ(exits, 1);
            EXPECT_EQ(exitQuestions, 0);
            exits = 0;
        } else {
            EXPECT_EQ(exitQuestions, 1); // the close keeps its own question
            EXPECT_FALSE(window->isVisible());
        }
    }
}

TEST_F(UnbuiltEdits, SaveBuildsAndDiscardDropsTheJournal) {
    startOnTumbo();
    const QString patched = editor->Patched_File_Name();
    penStroke(*editor, 12, 12);
    window->keeper().update();
    ASSERT_EQ(journals(), QStringList{"recovery.tpf"});

    // A build that cannot write its file cancels the opening.
    ASSERT_TRUE(QDir().mkpath(patched));
    choiceAnswer = "Save";
    window->openRom(demoRom("Vargo"));
    EXPECT_EQ(editor->game.romPath, demoRom());
    EXPECT_TRUE(window->keeper().hasUnbuiltEdits());
    ASSERT_TRUE(QDir(patched).removeRecursively());

    window->openRom(demoRom("Vargo"));
    EXPECT_EQ(editor->game.romPath, demoRom("Vargo"));
    EXPECT_TRUE(QFileInfo(patched).isFile());
    EXPECT_TRUE(journals().isEmpty());

    window->openRom(demoRom());
    penStroke(*editor, 12, 12);
    window->keeper().update();
    choiceAnswer = "Discard";
    window->openRom(demoRom("Vargo"));
    EXPECT_EQ(editor->game.romPath, demoRom("Vargo"));
    EXPECT_TRUE(journals().isEmpty());
}

TEST_F(UnbuiltEdits, TitleStatusBarAndHistoryShowTheBuiltState) {
    start({demoRom()});
    auto* label = control<QLabel>("changesLabel");
    EXPECT_FALSE(window->isWindowModified());
    penStroke(*editor, 12, 12);
    penStroke(*editor, 13, 12);
    EXPECT_TRUE(window->isWindowModified());
    window->keeper().update();
    EXPECT_EQ(label->text(), "Differs from the ROM: Level 0 (map)");

    emit window->patching()->patchAllRequested(); // "Patch All"
    EXPECT_FALSE(window->isWindowModified());
    EXPECT_EQ(label->text(),
              "Differs from the ROM: Level 0 (map)"); // still not the ROM file
    action("menu_history")->trigger();
    auto* history = control<QUndoView>("History");
    // Row 0 is the ROM as loaded, row n the state after step n: the build wrote row 2.
    const auto icon = [&](int row) {
        return history->model()->data(history->model()->index(row, 0), Qt::DecorationRole);
    };
    EXPECT_FALSE(icon(1).isValid() && !icon(1).value<QIcon>().isNull());
    EXPECT_FALSE(icon(2).value<QIcon>().isNull());

    editor->undo.undo();
    EXPECT_TRUE(window->isWindowModified());
    window->keeper().update();
    EXPECT_EQ(label->text(), "Differs from the ROM: Level 0 (map)");
    editor->undo.undo();
    window->keeper().update();
    EXPECT_EQ(label->text(), "");
}

// The status bar follows each step at once, as the title's mark does, and
// names the levels: an import into a level that is not shown says where it went.
TEST_F(UnbuiltEdits, StatusBarNamesTheChangedLevelsAtOnce) {
    start({demoRom()});
    prompts.yes = true; // the named level
    auto* label = control<QLabel>("changesLabel");
    ASSERT_EQ(editor->game.CL, 0);
    QByteArray borders = toQByteArray(editor->game.Levels[4].Border_Data);
    ASSERT_FALSE(borders.isEmpty());
    borders[0] = char(borders[0] ^ 1);
    const QString tpf = file("borders.tpf");
    QFile out(tpf);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(tpfSection("Borders", borders, 5)); // the file counts levels from 1
    out.close();

    const struct {
        std::function<void()> step;
        QString shown;
    } cases[] = {
        {[&] { ASSERT_TRUE(editor->Import_File(tpf)); }, "Level 4 (borders)"},
        {[&] { penStroke(*editor, 12, 12); }, "Level 0 (map), level 4 (borders)"},
        {[&] { action("menu_undo")->trigger(); }, "Level 4 (borders)"},
        {[&] { action("menu_undo")->trigger(); }, ""},
    };
    for (const auto& c : cases) {
        c.step();
        QCoreApplication::processEvents(); // no wait for the journal's delay
        EXPECT_EQ(label->text(), c.shown.isEmpty() ? "" : "Differs from the ROM: " + c.shown);
        EXPECT_EQ(window->isWindowModified(), !c.shown.isEmpty()) << c.shown.toStdString();
    }
}

// A journal of an earlier run, as the keeper of that run left it.
class StartupRecovery : public UnbuiltEdits {
protected:
    void leaveJournal() {
        auto earlier = demo.makeEditor();
        earlier->Open_ROM(demoRom());
        WorkKeeper keeper(*earlier);
        penStroke(*earlier, 30, 20);
        edited = earlier->game.Levels[0].Map_Data;
        keeper.update();
        ASSERT_TRUE(QFile::exists(keeper.journalPath()));
        earlier->config.setAutoload(demoRom());
    }
    // The window comes up first; the journal is offered over it.
    void startAndOffer() {
        start();
        QCoreApplication::processEvents();
    }
    Bytes edited;
};

TEST_F(StartupRecovery, RestoreShowsTheEditsAsOneStep) {
    leaveJournal();
    choiceAnswer = "Restore";
    startAndOffer();
    EXPECT_EQ(choices, QStringList{"Restore/Discard/Later"});
    EXPECT_EQ(editor->game.romPath, demoRom());
    EXPECT_EQ(editor->game.Levels[0].Map_Data, edited);
    EXPECT_EQ(editor->undo.count(), 1);
    EXPECT_TRUE(window->isWindowModified());
    EXPECT_EQ(journals(), QStringList{"recovery.tpf"}); // this run's own
}

// The question comes up over the shown window, and Restore brings the user
// back to the level the edits were made on.
TEST_F(StartupRecovery, RestoreAsksOverTheWindowAndShowsTheEditedLevel) {
    {
        auto earlier = demo.makeEditor();
        earlier->Open_ROM(demoRom());
        earlier->chooseZone(1); // "Deep Caves": levels 4 to 7
        earlier->chooseLevelEntry(1);
        ASSERT_EQ(earlier->game.CL, 5);
        WorkKeeper keeper(*earlier);
        penStroke(*earlier, 30, 20);
        edited = earlier->game.Levels[5].Map_Data;
        keeper.update();
        earlier->config.setAutoload(demoRom());
    }
    bool shownWhenAsked = false;
    window->askChoice = [&](const QString&, const QString&, const QStringList& buttons) {
        shownWhenAsked = window->isVisible();
        return int(buttons.indexOf("Restore"));
    };
    startAndOffer();
    EXPECT_TRUE(shownWhenAsked);
    EXPECT_EQ(editor->game.Levels[5].Map_Data, edited);
    EXPECT_EQ(editor->game.CL, 5);
    EXPECT_EQ(control<QComboBox>("combo1")->currentIndex(), 1);
    EXPECT_EQ(control<QComboBox>("Combo2")->currentIndex(), 1);
}

TEST_F(StartupRecovery, DiscardAndLater) {
    leaveJournal();
    choiceAnswer = "Later";
    startAndOffer();
    EXPECT_EQ(editor->undo.count(), 0);
    ASSERT_EQ(journals().size(), 1);
    EXPECT_TRUE(journals()[0].startsWith("recovery-"));
    // Offered again at the next start; this time discarded.
    window.reset();
    window = std::make_unique<Main>(*editor);
    prompts.install(*editor);
    window->askChoice = [this](const QString&, const QString&, const QStringList& b) {
        choices << b.join("/");
        return int(b.indexOf("Discard"));
    };
    choices.clear();
    window->Form_Load({});
    EXPECT_TRUE(choices.isEmpty()) << "not before the window is shown";
    window->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(choices, QStringList{"Restore/Discard/Later"});
    EXPECT_TRUE(journals().isEmpty());
}

TEST_F(StartupRecovery, JournalOfAChangedRomIsKeptAndReported) {
    leaveJournal();
    Bytes changed = demo.romBytes("Tumbo 2");
    changed[0x150] ^= 1;
    ASSERT_TRUE(demo.writeFile("demo/Tumbo2-demo.gb", toQByteArray(changed)));
    startAndOffer();
    EXPECT_TRUE(choices.isEmpty());
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains("changed since")) << messages[0].toStdString();
    ASSERT_EQ(journals().size(), 1);
    EXPECT_TRUE(journals()[0].startsWith("kept-recovery-"));
    EXPECT_TRUE(messages[0].contains(journals()[0]));
}

// Pixels painted on the Tiles page's close-up are named as such, not as a tile map.
TEST_F(UnbuiltEdits, StatusBarNamesPaintedTilePixels) {
    start({demoRom()});
    control<QTabWidget>("SSTab1")->setCurrentIndex(1);  // Tiles
    editor->gfx.tileSelection = QPoint(8 * 10, 8 * 10); // one of the level's own tiles
    auto* closeUp = control<TileCloseUp>("TileCloseUp");
    const int shade = (editor->tileEditor.shadeAt(0, 0) + 1) % 4;
    QTest::mouseClick(control<QWidget>(QString("TileShade_%1").arg(shade)), Qt::LeftButton);
    const int z = closeUp->zoom();
    QTest::mouseClick(closeUp, Qt::LeftButton, {}, QPoint(z / 2, z / 2));
    ASSERT_EQ(editor->tileEditor.shadeAt(0, 0), shade);
    QCoreApplication::processEvents();
    EXPECT_EQ(control<QLabel>("changesLabel")->text(), "Differs from the ROM: tile pixels");
}
