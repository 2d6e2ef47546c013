// Opening ROMs from the command line, the File menu and by dropping files.
#include "rom/rom_fixture.h"
#include "ui_fixture.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QUndoCommand>

namespace {

// Supplies generated ROMs and ini files for the tests below. Those that need a game's ini write it
// before start(), so that it is in place when a ROM is opened.
class RomOpen : public MainWindowTest {
protected:
    // Returns the full path, ready for start() or openRom(). The default name is reused on each
    // call, so a test with two ROMs has to name them.
    QString writeRom(const romtest::RomBuilder& rom, const QString& name = "game.gb") {
        romtest::Workspace::writeFile(file(name), toQByteArray(rom.rom));
        return file(name);
    }
    void writeIni(const QString& name, const QByteArray& text) {
        romtest::Workspace::writeFile(file("config/" + name), text);
    }
    // Entries come in display order, so comparing the result checks order and number as well as
    // the texts.
    QStringList items(const char* combo) {
        QStringList out;
        auto* c = control<QComboBox>(combo);
        for (int i = 0; i < c->count(); ++i)
            out << c->itemText(i);
        return out;
    }
};

} // namespace

TEST_F(RomOpen, CommandLineRomFillsTheLevelTab) {
    writeIni("Tumbo 2.ini", romtest::tumboIni());
    const QString rom = writeRom(romtest::tumboRom(), "Game.GB");
    // The path is passed inside quotation marks and with an upper-case extension; neither may keep
    // the ROM from opening.
    start({"\"" + rom + "\""});
    auto* tabs = control<QTabWidget>("SSTab2");
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(tabs->isTabEnabled(i)) << i;
    EXPECT_EQ(items("combo1"), (QStringList{"Tree", "zone2"}));
    EXPECT_EQ(items("Combo2"), (QStringList{"Start - 0", "Map - 1"}));
    EXPECT_EQ(control<QComboBox>("combo1")->currentIndex(), 0);
    EXPECT_EQ(control<QComboBox>("Combo2")->currentIndex(), 0);
    EXPECT_TRUE(control<QComboBox>("combo1")->isEnabled());
    EXPECT_EQ(control<QLabel>("Label11")->text(), "TQB2 ROM v1.1");
    EXPECT_EQ(control<QLineEdit>("Text2")->text(), "TUMBO 2");
    EXPECT_EQ(control<QLineEdit>("Text3")->text(), "1");
    EXPECT_EQ(editor->game.CL, 0);
    auto* meter = control<QLabel>("bankMeter");
    // The meter is filled some time after the ROM has opened, so the test waits up to a second for
    // a text before comparing it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !meter->text().isEmpty(); }, 1000));
    EXPECT_EQ(meter->text(), "Bank 9: 192 bytes (room to bank end 15104)");
    // The command line does not change the remembered ROM.
    EXPECT_EQ(editor->config.getText("config", "rom", {}, editor->config.mainFile()), "");
}

TEST_F(RomOpen, ChoosingAZoneAndALevel) {
    writeIni("Tumbo 2.ini", romtest::tumboIni());
    start({writeRom(romtest::tumboRom())});
    auto* zones = control<QComboBox>("combo1");
    QTest::keyClick(zones, Qt::Key_T); // typed keys are dropped
    EXPECT_EQ(zones->currentIndex(), 0);
    zones->setCurrentIndex(1);
    // setCurrentIndex() alone does not emit activated(), the signal a user's choice sends, so each
    // choice in this test does both.
    emit zones->activated(1);
    // The number in an entry is the level's index in the whole game, not its place in the list:
    // zone 1 has a single entry, at position 0, and choosing the zone loads level 2.
    EXPECT_EQ(items("Combo2"), (QStringList{"Map - 2"}));
    EXPECT_EQ(editor->game.CL, 2);
    zones->setCurrentIndex(0);
    emit zones->activated(0);
    auto* levels = control<QComboBox>("Combo2");
    // Zone 0 was chosen again just above, so the list holds "Start - 0" and "Map - 1" once more
    // and position 1 means level 1.
    levels->setCurrentIndex(1);
    emit levels->activated(1);
    EXPECT_EQ(editor->game.CL, 1);
}

TEST_F(RomOpen, SecondGameDisablesGlobalTabAndBorders) {
    writeIni("Vargo.ini", "[config]\nheaders=-1\nlevels=1\nzones=1\n[maps]\n0bank=9,0\n"
                          "[zone1]\n1num=0\n");
    romtest::RomBuilder vargo;
    vargo.title("VARGO").version(5);
    // 9 * 0x4000 is 0x24000, where bank 9 begins with banks of 16 KB. This is the place the ini
    // entry "0bank=9,0" points to, so the two must change together.
    vargo.put(9 * 0x4000, romtest::RomBuilder::flatMap(1));
    start({writeRom(vargo)});
    auto* tabs = control<QTabWidget>("SSTab2");
    EXPECT_TRUE(tabs->isTabEnabled(0));
    EXPECT_FALSE(tabs->isTabEnabled(1));
    EXPECT_EQ(control<QLabel>("Label11")->text(), "VQB ROM v1.2");
    EXPECT_EQ(control<QLineEdit>("Text3")->text(), "5");
    auto* borders = control<QAbstractButton>("Check8_3");
    // The button must be off as well as disabled: if it stayed checked, the user could not switch
    // the borders off.
    EXPECT_FALSE(borders->isChecked());
    EXPECT_FALSE(borders->isEnabled());
}

TEST_F(RomOpen, UnsupportedRomLeavesNothingLoaded) {
    romtest::RomBuilder other;
    other.title("SOMETHING");
    start({writeRom(other)});
    auto* tabs = control<QTabWidget>("SSTab2");
    EXPECT_FALSE(tabs->isTabEnabled(0));
    // Index 3 is the Status tab, so the user lands where the reason is written.
    EXPECT_EQ(tabs->currentIndex(), 3);
    const QStringList lines = viewLines(control<QPlainTextEdit>("status_text")->toPlainText());
    // The error may stand anywhere in the log, while the warning about AutoLoad has to be its last
    // line.
    EXPECT_TRUE(lines.contains("*ERROR* - ROM not supported: 'SOMETHING'"));
    EXPECT_EQ(lines.last(), "*Warning* - Clearing AutoLoad");
}

TEST_F(RomOpen, OtherCommandLinesOpenNothing) {
    writeIni("Tumbo 2.ini", romtest::tumboIni());
    const QString rom = writeRom(romtest::tumboRom());
    // A ROM that would open is set for autoload, so the checks below show that an argument which
    // is not a ROM also keeps the autoload from running.
    editor->config.setAutoload(rom);
    start({file("notes.txt")});
    EXPECT_FALSE(editor->game.loaded());
    EXPECT_FALSE(control<QTabWidget>("SSTab2")->isTabEnabled(0));
    EXPECT_TRUE(editor->Credits_Text.empty());
}

TEST_F(RomOpen, AutoloadAndTheOpenMenu) {
    writeIni("Tumbo 2.ini", romtest::tumboIni());
    const QString first = writeRom(romtest::tumboRom(), "first.gb");
    const QString second = writeRom(romtest::tumboRom(), "second.gb");
    // Set before start(), which gets no arguments here and so falls back to the remembered ROM.
    editor->config.setAutoload(first);
    start();
    EXPECT_EQ(editor->game.romPath, first);

    // An empty name is what a cancelled file dialog returns.
    window->openFileName = [](const QString&, const QString&) { return QString(); };
    action("menu_open_rom")->trigger(); // cancelled: nothing changes
    EXPECT_EQ(editor->game.romPath, first);

    QString filter;
    window->openFileName = [&](const QString&, const QString& f) {
        filter = f;
        return second;
    };
    action("menu_open_rom")->trigger();
    EXPECT_EQ(filter, "GameBoy Rom's (*.gb *.gbc);;All Files (*.*)");
    EXPECT_EQ(editor->game.romPath, second);
    // Opening from the menu does change the remembered ROM, unlike opening from the command line.
    EXPECT_EQ(editor->config.getText("config", "rom", {}, editor->config.mainFile()), second);
    // The ROM is offered again under "Recent ROMs".
    QAction* recent = action("menu_recent_1");
    // Entry 1 is the ROM opened last. The assertion guards the next line, which uses the pointer.
    ASSERT_NE(recent, nullptr);
    EXPECT_EQ(recent->toolTip(), second);
}

// A ROM named relative to the folder the program started in is remembered by
// its absolute path; an entry whose file went away is marked, and choosing a
// missing file leaves the open ROM (and the autoload) as they were.
TEST_F(RomOpen, RecentRomsHoldAbsolutePathsAndMarkMissingFiles) {
    writeIni("Tumbo 2.ini", romtest::tumboIni());
    const QString first = writeRom(romtest::tumboRom(), "first.gb");
    const QString second = writeRom(romtest::tumboRom(), "second.gb");
    start();
    const QString started = QDir::currentPath();
    // The current folder belongs to the whole process, so it is changed for this one call and put
    // back at once. The relative name then no longer leads to the file, and only a stored absolute
    // path can reopen it.
    QDir::setCurrent(demo.path());
    window->openRom("first.gb");
    QDir::setCurrent(started);
    ScriptedPrompts prompts;
    prompts.install(*editor);
    QStringList& messages = prompts.messages;

    window->openRom(second);
    auto* menu = window->menuBar()->findChild<QMenu*>("menu_recent");
    // The signal is sent by hand because the menu is never opened on screen; its entries are
    // brought up to date when it is about to show.
    emit menu->aboutToShow();
    EXPECT_TRUE(menu->toolTipsVisible());
    // Opening the second ROM moved the first one down to entry 2.
    QAction* older = action("menu_recent_2");
    ASSERT_NE(older, nullptr);
    EXPECT_EQ(older->toolTip(), QDir::toNativeSeparators(first));
    older->trigger(); // from another folder than the one it was named in
    EXPECT_EQ(editor->game.romPath, first);
    EXPECT_EQ(editor->config.getText("config", "rom", {}, editor->config.mainFile()), first);

    // Reopening the first ROM put the second at entry 2, so that is the entry whose file goes away
    // here.
    ASSERT_TRUE(QFile::remove(second));
    emit menu->aboutToShow();
    // Looked up again after the signal, since the pointer taken earlier may belong to an entry
    // that has been replaced.
    QAction* gone = action("menu_recent_2");
    ASSERT_NE(gone, nullptr);
    EXPECT_EQ(gone->text(), "&2 second.gb (not found)");
    EXPECT_FALSE(gone->isEnabled());

    // The undo stack takes ownership of the command, so it is not deleted here.
    editor->undo.push(new QUndoCommand("an edit")); // unbuilt work: would be asked about
    window->openRom(second);
    EXPECT_EQ(editor->game.romPath, first); // nothing was unloaded
    // The missing file must be noticed before the question about unsaved edits: the user should
    // not be asked to give up work for a ROM that cannot be opened.
    EXPECT_TRUE(choices.isEmpty()) << "no question about the edits";
    EXPECT_EQ(messages, QStringList("File not found: " + QDir::toNativeSeparators(second)));
    EXPECT_EQ(editor->config.getText("config", "rom", {}, editor->config.mainFile()), first);
}

TEST_F(RomOpen, DroppingARomOpensIt) {
    writeIni("Tumbo 2.ini", romtest::tumboIni());
    const QString rom = writeRom(romtest::tumboRom());
    start();
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(rom)});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // The events are built by hand and sent straight to the window, so no real drag is needed. The
    // mime data is only pointed to and has to outlive them.
    QApplication::sendEvent(window.get(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &drop);
    EXPECT_EQ(editor->game.romPath, rom);

    QMimeData text;
    text.setUrls({QUrl::fromLocalFile(file("notes.txt"))});
    QDragEnterEvent refused(QPoint(10, 10), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    // Clears the flag first, so that an accepted state afterwards could come only from the
    // window's own handling.
    refused.setAccepted(false);
    QApplication::sendEvent(window.get(), &refused);
    EXPECT_FALSE(refused.isAccepted());
}

// "Vargo" has no sprites, so no sprite tools; "Tumbo 2" opened after it shows
// its sprites on the map and a drawn sprite picker again.
TEST_F(RomOpen, SpriteToolsFollowTheGame) {
    start({demoRom()});
    window->flicker().timer().stop(); // frames keep one look between grabs
    control<QTabWidget>("SSTab2")->setCurrentIndex(0);
    // The second game switches "Borders" off; compare the maps without them.
    auto* borders = control<QAbstractButton>("Check8_3");
    // A click toggles, so it is made only when the borders are on; the level is then loaded again
    // without them.
    if (borders->isChecked()) borders->click();
    editor->Load_Level(editor->game.CL, 0);
    auto* canvas = control<QWidget>("TileMap1");
    auto* spriteTool = control<QAbstractButton>("ToolBox1_10");
    auto* deleteTool = control<QAbstractButton>("ToolBox1_11");
    auto* picker = control<QWidget>("Picture3");
    spriteTool->click();
    QTest::qWait(0);
    ASSERT_TRUE(picker->isVisible());
    // Both pictures are taken with the sprite tool chosen. The comparison at the end needs the
    // same tool, level and border setting, or the images would differ for other reasons.
    const QImage tumboPicker = picker->grab().toImage();
    const QImage tumboMap = canvas->grab().toImage();

    window->openRom(demoRom("Vargo"));
    ASSERT_EQ(editor->game.Game_Name, "Vargo");
    QTest::qWait(0);
    EXPECT_FALSE(spriteTool->isEnabled());
    EXPECT_FALSE(deleteTool->isEnabled());
    EXPECT_FALSE(picker->isEnabled());
    EXPECT_FALSE(picker->isVisible()) << "the pen took the sprite tool's place";
    // The sprite tool was active when the game changed, so the selection has to move to a tool
    // that still works, here number 0.
    EXPECT_EQ(editor->edit.Selected_Tool, 0);
    // Only the sprite tools go: another tool stays usable.
    EXPECT_TRUE(control<QAbstractButton>("ToolBox1_2")->isEnabled());

    window->openRom(demoRom());
    ASSERT_EQ(editor->game.Game_Name, "Tumbo 2");
    QTest::qWait(0);
    EXPECT_TRUE(deleteTool->isEnabled());
    // The tool is chosen again by hand because the game without sprites left the pen selected, and
    // the picker shows only with the sprite tool.
    spriteTool->click();
    QTest::qWait(0);
    ASSERT_TRUE(picker->isVisible());
    EXPECT_TRUE(picker->isEnabled());
    EXPECT_EQ(picker->grab().toImage(), tumboPicker);
    EXPECT_EQ(canvas->grab().toImage(), tumboMap) << "the sprites are drawn again";
}
