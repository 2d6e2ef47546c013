/*
 * Sets up an editor on a demo ROM with a WorkKeeper watching it, and makes edits the way a user
 * would, through mouse calls and a patch file import. SetUp needs the application object first,
 * then the demo files, then the editor, then the keeper that refers to it. Tests compare two
 * editors by building both in memory and comparing the images.
 */
#include "recovery_fixture.h"

#include "patchfile/tpf_format.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>

QCoreApplication& recoveryApp() {
    // QCoreApplication keeps a reference to argc and the argv pointer, so both must live as long
    // as the application; hence the statics.
    static int argc = 1;
    static char name[] = "test_recovery";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* app = QCoreApplication::instance() ? QCoreApplication::instance()
                                                                : new QCoreApplication(argc, argv);
    return *app;
}

bool waitUntil(const std::function<bool()>& done, int ms) {
    QElapsedTimer clock;
    clock.start();
    // processEvents returns at once when nothing is pending, so the sleep keeps the loop from
    // spinning. done() runs again after the loop and must bear repeated calls; with 0 ms it is
    // still asked.
    while (!done() && clock.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
    }
    return done();
}

QByteArray swappedCredits(const Editor& e) {
    // Two neighbouring letters swapped: the credits still fit their block.
    QByteArray rows = toQByteArray(e.Current_Credits_Rows());
    const char blank = rows.isEmpty() ? 0 : rows[0];
    // The first cell counts as the blank. Only the first pair of unlike, non-blank neighbours is
    // swapped: blank, A, B becomes blank, B, A. Empty rows skip the loop.
    for (qsizetype i = 0; i + 1 < rows.size(); ++i)
        if (rows[i] != blank && rows[i + 1] != blank && rows[i] != rows[i + 1]) {
            std::swap(rows[i], rows[i + 1]);
            break;
        }
    return rows;
}

void RecoveryTest::SetUp() {
    recoveryApp();
    DemoTest::SetUp();
    editor = openEditor();
    ASSERT_TRUE(editor->game.loaded());
    keeper = std::make_unique<WorkKeeper>(*editor);
}

std::unique_ptr<Editor> RecoveryTest::openEditor() {
    auto e = demo.makeEditor();
    e->Open_ROM(demo.romPath("Tumbo 2"));
    return e;
}

void RecoveryTest::penStroke(Editor& e, int x, int y, int block) {
    e.Select_Tool(0);
    e.selectBlock(block);
    const double z = e.Map_Zoom();
    // Aims at the middle of the cell: at a zoom of 16, cell 10 gives 16 * 10 + 8 = 168.
    const QPointF at(z * x + z / 2, z * y + z / 2);
    e.TileMap1_MouseDown(Qt::LeftButton, {}, at);
    e.TileMap1_MouseUp(Qt::LeftButton, {}, at);
}

void RecoveryTest::editEverything() {
    Editor& e = *editor;
    // Level 1 (the current one): a map cell and a block tile.
    penStroke(e, 10, 10, (e.Get_Map_Block(10, 10) + 1) % 128);
    e.paintBlockTile(7, uint8_t(e.game.Levels[0].Block_Data[7] ^ 1));
    // Level 4's sprites and borders, and the credits, by a patch file.
    Level_Info& four = e.game.Levels[3];
    QByteArray sprites = toQByteArray(four.Sprite_Data);
    sprites.chop(3);
    QByteArray borders = toQByteArray(four.Border_Data);
    borders[0] = char(borders[0] ^ 1);
    const QByteArray credits = swappedCredits(e);
    // Section levels count from 1, so level 4 here is Levels[3] above.
    const QString tpf = writeFile("parts.tpf", tpfSection("Sprites", sprites, 4) +
                                                   tpfSection("Borders", borders, 4) +
                                                   tpfSection("Credits", credits, 0));
    ASSERT_TRUE(e.Import_File(tpf));
    // A tile painted into the castle map.
    e.Fill_Tile_Map_List();
    e.Draw_Tile_Map(5);
    e.Tile_Brush_Mouse(8 * 3 + 1, 1, 0);
    e.Tile_Brush_Mouse(8 * 3 + 1, 1, 2);
    e.Tile_Map_Mouse(0, 1, 8 * 5 + 1, 8 * 2 + 1);
    e.Tile_Map_Mouse(2, 1, 8 * 5 + 1, 8 * 2 + 1);
}

Bytes RecoveryTest::builtImage(Editor& e) {
    PatchOutputs none;
    // The build still replaces the editor's Rom_Image in memory; only the ROM file is left out.
    none.writeRom = false;
    EXPECT_TRUE(e.Patch_Rom(none)) << e.log.text().toStdString();
    return e.game.Rom_Image;
}

QString RecoveryTest::writeFile(const QString& name, const QByteArray& data) {
    const QString path = demo.path() + "/" + name;
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(data);
    return path;
}
