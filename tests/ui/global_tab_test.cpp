// The Global tab on the demo ROM: tile-map painting and sampling, the canvas
// scroll bars, the credits text and graphics pages, their menu entries and undo.
#include "ui_fixture.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabWidget>

namespace {

// A mouse event with the buttons held, as a drag sends it.
void mouse(QWidget* w, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held,
           QPoint at) {
    // The event lives on the stack, which is fine because sendEvent delivers it before returning
    // and takes no ownership. The global position is derived from the same local point, so the two
    // cannot disagree.
    QMouseEvent e(type, QPointF(at), w->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// Sends press, moves and release straight to one widget. The list must not be empty, since its
// first and last points place the press and the release. A list of one point still sends a move,
// at the press position.
void drag(QWidget* w, Qt::MouseButton button, const QList<QPoint>& points) {
    mouse(w, QEvent::MouseButtonPress, button, button, points.first());
    for (const QPoint& p : points)
        mouse(w, QEvent::MouseMove, Qt::NoButton, button, p);
    // By Qt's convention the released button is no longer among those held, so a release passes
    // the button itself but an empty held set.
    mouse(w, QEvent::MouseButtonRelease, button, Qt::NoButton, points.last());
}

// The centre of 8 x 8 cell (x, y).
QPoint cell(int x, int y) {
    // An offset of 3 keeps the point well inside the cell, clear of its edges: cell (2, 1) gives
    // (19, 11), within 16..23 by 8..15.
    return QPoint(8 * x + 3, 8 * y + 3);
}

// Starts each test on the demo ROM with the Global tab in front and its first page, the tile map,
// in use. Tests reach the other pages through showPage.
class GlobalTab : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        start({demoRom()});
        // A fatal failure here keeps the test body from running, so the tests may index the ROM
        // image and use the map list without checking again.
        ASSERT_TRUE(editor->game.loaded());
        control<QTabWidget>("SSTab2")->setCurrentIndex(1);
        QTest::qWait(0);
    }
    // Takes the zero-based row of the list. Qt emits activated only for a choice made by the user,
    // so setting the index in code is followed by the signal by hand, in the order a real pick
    // would give.
    void chooseMap(int index) {
        auto* combo = control<QComboBox>("Combo3");
        combo->setCurrentIndex(index);
        emit combo->activated(index);
        QTest::qWait(0);
    }
    void showPage(int index) {
        control<QTabWidget>("SSTab3")->setCurrentIndex(index);
        QTest::qWait(0);
    }
    // The offset counts from the start of the ROM image and is not range checked. The image is
    // read afresh at each call, so the result reflects strokes and undo steps made in between.
    uint8_t romByte(int64_t offset) const { return editor->game.Rom_Image[size_t(offset)]; }
    QPlainTextEdit* creditsText() { return control<QPlainTextEdit>("credits_Text1"); }
    QString firstLine() { return creditsText()->toPlainText().section('\n', 0, 0); }
};

} // namespace

TEST_F(GlobalTab, ChoosingTheTabListsTheMapsAndDrawsTheFirst) {
    auto* combo = control<QComboBox>("Combo3");
    EXPECT_TRUE(combo->isEnabled());
    ASSERT_EQ(combo->count(), editor->tilemap.names.size());
    EXPECT_EQ(combo->itemText(0), "World Map");
    EXPECT_EQ(combo->currentIndex(), 0);
    // 64 cells of 8 pixels plus one extra pixel make 513. The one-row map below has 20 cells, so
    // 20 * 8 + 1 = 161 wide and 8 + 1 = 9 high.
    EXPECT_EQ(control<QWidget>("tilemap2")->size(), QSize(513, 513));
    chooseMap(3);
    // The current map is counted from one while the list counts from zero, so row 3 is map 4.
    EXPECT_EQ(editor->tilemap.current, 4);
    EXPECT_EQ(control<QWidget>("tilemap2")->size(), QSize(161, 9));
}

TEST_F(GlobalTab, PaintedCellsGoIntoTheRomAsOneUndoStep) {
    // Base of the map on show. The cell offsets below are relative to it, so it has to be read
    // while that map is still the chosen one.
    const int64_t M = editor->tilemap.Tile_Map_Address; // mode "4"
    // Brush: sheet cell (2, 1), code 0x92.
    QTest::mouseClick(control<QWidget>("tiles2"), Qt::LeftButton, {}, cell(2, 1));
    // The frame marks the picked sheet cell: column 2 and row 1, times 8 pixels. The sheet has 16
    // cells to a row, so this is position 0x12, and its code is that position with the top bit
    // flipped, 0x92.
    EXPECT_EQ(control<QWidget>("Shape7")->geometry(), QRect(16, 8, 8, 8));
    // The 64 x 64 map is stored as four 32 x 32 quarters of 1024 bytes each. Cell (33, 0) is
    // column 1 of the second quarter, 1024 + 1, and cell (0, 32) opens the third, 2 * 1024. The
    // three cells thus cover both quarter boundaries.
    const int64_t offsets[] = {M + 1025, M + 1026, M + 2048}; // (33, 0), (34, 0), (0, 32)
    uint8_t before[3];
    for (int i = 0; i < 3; ++i)
        before[i] = romByte(offsets[i]);
    // Two separate drags, so two undo steps: the first covers two cells and the second one cell.
    auto* canvas = control<QWidget>("tilemap2");
    drag(canvas, Qt::LeftButton, {cell(33, 0), cell(34, 0)});
    drag(canvas, Qt::LeftButton, {cell(0, 32)});
    for (int64_t o : offsets)
        EXPECT_EQ(romByte(o), 0x92) << o - M;
    // The canvas shows the tile at once.
    EXPECT_EQ(editor->tilemap.tilemap2.copy(8 * 33, 0, 8, 8),
              editor->tilemap.tiles2.copy(16, 8, 8, 8));

    // Undo takes the newest stroke first. The first stroke's byte must survive this, which shows
    // that the two drags were not merged into one step.
    action("menu_undo")->trigger(); // the second stroke
    EXPECT_EQ(romByte(offsets[2]), before[2]);
    EXPECT_EQ(romByte(offsets[0]), 0x92);
    action("menu_undo")->trigger(); // the first stroke, both cells
    EXPECT_EQ(romByte(offsets[0]), before[0]);
    EXPECT_EQ(romByte(offsets[1]), before[1]);
    // Redo brings back the stroke undone last, which is the two-cell one. Its second cell is
    // checked because a step that kept just the first cell would miss it.
    action("menu_redo")->trigger();
    EXPECT_EQ(romByte(offsets[1]), 0x92);
}

TEST_F(GlobalTab, RightButtonSamplesTheTileUnderThePointer) {
    chooseMap(3); // "line": cell (x, 0) at M + x
    const int64_t M = editor->tilemap.Tile_Map_Address;
    // Written straight into the image, so the tile to be sampled is known whatever the demo ROM
    // holds there. No undo step or redraw is asked for.
    editor->game.Rom_Image[size_t(M + 6)] = 0x05;
    drag(control<QWidget>("tilemap2"), Qt::RightButton, {cell(6, 0)});
    // Code 0x05 with its top bit flipped is sheet position 0x85, that is row 8, column 5, so the
    // brush starts at pixel (40, 64). This is the reverse of the mapping used when painting.
    EXPECT_EQ(editor->tilemap.brush, QRect(40, 64, 8, 8)); // sheet cell (5, 8)
    EXPECT_EQ(control<QWidget>("Shape7")->geometry(), QRect(40, 64, 8, 8));
    EXPECT_EQ(romByte(M + 6), 0x05); // the press paints the same tile back
}

TEST_F(GlobalTab, ScrollBarsFollowTheCanvasSize) {
    auto* viewport = control<QWidget>("Picture4");
    auto* h = control<QScrollBar>("tilemap_HScroll");
    auto* v = control<QScrollBar>("tilemap_VScroll");
    auto* canvas = control<QWidget>("tilemap2");
    // The 513-pixel canvas must exceed the viewport by more than 2 pixels each way, or the ranges
    // below would not be positive and the bars would have nothing to scroll.
    ASSERT_LT(viewport->width(), 511);
    ASSERT_LT(viewport->height(), 511);
    EXPECT_FALSE(h->isHidden());
    EXPECT_FALSE(v->isHidden());
    // The canvas rests at -1, so the range leaves out one pixel at each end. At the maximum its
    // left edge is at width - 512 and its right edge one pixel past the viewport.
    EXPECT_EQ(h->maximum(), 513 - viewport->width() - 2);
    EXPECT_EQ(v->maximum(), 513 - viewport->height() - 2);
    h->setValue(h->maximum());
    v->setValue(10);
    EXPECT_EQ(canvas->pos(), QPoint(-1 - h->maximum(), -11));

    // Chosen while both bars are scrolled away from zero, so the old offset has to be dropped as
    // well as the bars hidden. Otherwise the small map would stay out of view.
    chooseMap(3); // a "line" map fits: no bars, and the canvas back in sight
    EXPECT_TRUE(h->isHidden());
    EXPECT_TRUE(v->isHidden());
    EXPECT_EQ(canvas->pos(), QPoint(-1, -1));
}

TEST_F(GlobalTab, PathsToggleRedrawsTheMap) {
    // A QImage copy shares its pixels until one side is changed. The redraw then detaches, and
    // this copy keeps the picture with the paths on it for both comparisons.
    const QImage withPaths = editor->tilemap.tilemap2;
    auto* paths = control<QCheckBox>("Check9_2");
    EXPECT_TRUE(paths->isChecked());
    EXPECT_FALSE(control<QCheckBox>("Check9_0")->isEnabled());
    paths->click();
    EXPECT_FALSE(editor->tilemap.showPaths);
    EXPECT_NE(editor->tilemap.tilemap2, withPaths);
    paths->click();
    EXPECT_EQ(editor->tilemap.tilemap2, withPaths);
}

// Letters come out in upper case, and a character the filter refuses becomes a blank with one
// beep. Each case sends a hand-made key event so that key, modifiers and text are exactly those
// listed.
TEST_F(GlobalTab, CreditsKeysAreFiltered) {
    showPage(1);
    auto* text = creditsText();
    QSignalSpy beeps(editor.get(), &Editor::beep);
    QGuiApplication::clipboard()->setText("x!y");
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        QString typed;
        int beeps;
    } cases[] = {
        {Qt::Key_A, {}, "A", 0},
        {Qt::Key_7, {}, "7", 0},
        {Qt::Key_Exclam, Qt::ShiftModifier, " ", 1},
        {Qt::Key_V, Qt::ControlModifier, "x!y", 0}, // a paste is taken unchanged
        {Qt::Key_Return, {}, "\n", 0},
    };
    for (const Case& c : cases) {
        text->clear();
        // Cleared after the text box, so that the count covers the case's own key and nothing that
        // emptying the box may set off.
        beeps.clear();
        // The Ctrl+V and Return cases carry no text, so the box has to recognise them by key and
        // modifiers. A filter looking at the text alone would not see them.
        const QString key = c.key == Qt::Key_A        ? "a"
                            : c.key == Qt::Key_7      ? "7"
                            : c.key == Qt::Key_Exclam ? "!"
                                                      : QString();
        QKeyEvent press(QEvent::KeyPress, c.key, c.mods, key);
        QApplication::sendEvent(text, &press);
        EXPECT_EQ(text->toPlainText(), c.typed) << c.typed.toStdString();
        EXPECT_EQ(beeps.count(), c.beeps) << c.typed.toStdString();
    }
}

// Ctrl keys are commands of the text box, not characters: the credits text
// box does with them what a plain text box does (select all, cut, copy, paste,
// its word and line commands), and none of them types a blank.
TEST_F(GlobalTab, CtrlKeysInTheCreditsTextWorkAsInAnyTextBox) {
    showPage(1);
    auto* text = creditsText();
    QPlainTextEdit plain;
    plain.setTabChangesFocus(true);
    using Keys = QList<QPair<Qt::Key, Qt::KeyboardModifiers>>;
    const auto ctrl = [](Qt::Key k) {
        return qMakePair(k, Qt::KeyboardModifiers(Qt::ControlModifier));
    };
    // In the second sequence End drops the selection, so the paste appends instead of replacing
    // the text. In the third everything is selected first: a blank typed by Ctrl+Q would then wipe
    // the whole text and could not be overlooked.
    QList<Keys> cases = {
        {ctrl(Qt::Key_A), ctrl(Qt::Key_X)},
        {ctrl(Qt::Key_A), ctrl(Qt::Key_C), qMakePair(Qt::Key_End, Qt::KeyboardModifiers()),
         ctrl(Qt::Key_V)},
        {ctrl(Qt::Key_A), qMakePair(Qt::Key_Q, Qt::KeyboardModifiers())},
    };
    // Every other Ctrl+letter alone (undo and redo belong to the Edit menu).
    for (int k = Qt::Key_A; k <= Qt::Key_Z; ++k)
        if (k != Qt::Key_Z && k != Qt::Key_Y) cases << Keys{ctrl(Qt::Key(k))};
    for (const Keys& keys : cases) {
        QString name;
        for (const auto& [key, mods] : keys)
            name += QKeySequence(int(mods) | key).toString() + " ";
        int steps = 0;
        // Both boxes start from the same text, cursor and clipboard. The clipboard is set again
        // for each box because a cut or copy in the first would otherwise change what the second
        // one pastes. With the cursor between A and B, deletions to either side show.
        for (QPlainTextEdit* box : {text, static_cast<QPlainTextEdit*>(&plain)}) {
            QGuiApplication::clipboard()->setText("CLIP");
            box->setPlainText("AB CD\nEF");
            box->moveCursor(QTextCursor::Start);
            box->moveCursor(QTextCursor::Right);
            if (box == text) steps = editor->undo.count();
            for (const auto& [key, mods] : keys)
                QTest::keyClick(box, key, mods);
        }
        EXPECT_EQ(text->toPlainText(), plain.toPlainText().toUpper()) << name.toStdString();
        // A key that leaves the text as it was leaves no undo step either.
        if (text->toPlainText() == "AB CD\nEF")
            EXPECT_EQ(editor->undo.count(), steps) << name.toStdString();
    }
    // Select all and cut empties the box and puts the text on the clipboard.
    text->setPlainText("AB");
    QTest::keyClick(text, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(text, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(text->toPlainText(), "");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "AB");
}

// The undo keys typed in the credits text run the Edit menu's undo and redo
// instead of typing a blank.
TEST_F(GlobalTab, UndoKeysInTheCreditsTextReachTheEditMenu) {
    showPage(1);
    // Shortcuts reach the menus of the active window only.
    window->activateWindow();
    // Activation is up to the window system and may come late. Without this wait the first
    // shortcut could be sent before the window is active and do nothing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    auto* text = creditsText();
    text->setFocus();
    text->moveCursor(QTextCursor::Start);
    QTest::keyClicks(text, "ab c");            // one "Type Credits" step
    control<QPushButton>("Command2")->click(); // "Refresh": one more
    QAction* undo = action("menu_undo");
    QAction* redo = action("menu_redo");
    // What the menu entries themselves leave in the text box.
    undo->trigger();
    // Both texts are recorded from the menu entries, so the loop compares the keys with the menu
    // itself. The redo that follows leaves the refreshed state, from which the first Ctrl+Z
    // starts.
    const QString undone = text->toPlainText();
    redo->trigger();
    const QString redone = text->toPlainText();
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        bool undid;
    } cases[] = {
        {Qt::Key_Z, Qt::ControlModifier, true},
        {Qt::Key_Y, Qt::ControlModifier, false},
        {Qt::Key_Z, Qt::ControlModifier, true},
        {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, false},
        {Qt::Key_Y, Qt::ControlModifier, false}, // nothing to redo: nothing typed either
    };
    for (const auto& c : cases) {
        QTest::keyClick(text, c.key, c.mods);
        EXPECT_EQ(text->toPlainText(), c.undid ? undone : redone) << c.key << " " << int(c.mods);
        EXPECT_TRUE(undo->isEnabled()) << "the typing stays below"; // never undone here
        // Redo is available only right after an undo. The last case therefore runs with it
        // disabled, where the key must neither change the text nor type a blank.
        EXPECT_EQ(redo->isEnabled(), c.undid) << c.key << " " << int(c.mods);
    }
}

TEST_F(GlobalTab, CreditsTypedRefreshedPaintedAndUndone) {
    EXPECT_FALSE(action("menu_grab_credits")->isEnabled());
    showPage(1);
    auto* refresh = control<QPushButton>("Command2");
    // The untouched text, kept for the comparison after the revert at the end. It must not be
    // empty, or that comparison would prove little.
    const QString shown = creditsText()->toPlainText();
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_FALSE(refresh->isEnabled());
    EXPECT_FALSE(action("menu_revert_credits")->isEnabled());

    creditsText()->moveCursor(QTextCursor::Start);
    QTest::keyClicks(creditsText(), "ab c");
    QTest::keyClick(creditsText(), Qt::Key_Return);
    EXPECT_TRUE(refresh->isEnabled());
    EXPECT_TRUE(action("menu_revert_credits")->isEnabled());
    refresh->click();
    // Refresh lays the text out in rows of 20 characters, so the four typed ones are followed by
    // 16 blanks. The Return typed after them keeps the old text out of this row.
    EXPECT_EQ(firstLine(), "AB C" + QString(16, ' '));
    // Held by reference, so the checks after painting read the current rows and not a copy from
    // before the stroke. The first row takes bytes 0 to 19.
    const Bytes& rows = editor->credits.Credits_Rows;
    ASSERT_GE(rows.size(), 20u);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(rows.data()), 4), "AB C");

    showPage(2);
    EXPECT_TRUE(action("menu_grab_credits")->isEnabled());
    EXPECT_FALSE(refresh->isEnabled());
    // Tile 'Z' (0x5A) painted over cell (1, 0).
    QTest::mouseClick(control<QWidget>("credits_tiles1"), Qt::LeftButton, {}, cell(10, 5));
    EXPECT_EQ(control<QWidget>("Shape6")->pos(), QPoint(80, 40));
    // Events go to cells 1 and 3 only, and the cell between them is not filled in: the row reads
    // "AZ Z" afterwards, with the blank at index 2 untouched. On the first row a cell's column is
    // also its byte index.
    drag(control<QWidget>("credits1"), Qt::LeftButton, {cell(1, 0), cell(3, 0)});
    EXPECT_EQ(rows[1], 'Z');
    EXPECT_EQ(rows[3], 'Z');
    EXPECT_TRUE(refresh->isEnabled());

    showPage(1);
    // The text page shows the painted tiles without a click on Refresh, so both pages present the
    // same rows.
    EXPECT_EQ(firstLine(), "AZ Z" + QString(16, ' '));
    // Takes back the stroke alone. The typed and refreshed text below it stays until the revert.
    action("menu_undo")->trigger(); // the paint stroke
    EXPECT_EQ(firstLine(), "AB C" + QString(16, ' '));
    action("menu_revert_credits")->trigger();
    EXPECT_EQ(creditsText()->toPlainText(), shown);
}

TEST_F(GlobalTab, SaveImagesWritesTheTileMapAndTheCredits) {
    QStringList proposed;
    const QString dir = file("out");
    QDir().mkpath(dir);
    // Stands in for the save dialog and records the proposed names. The answer ends in .bmp, a
    // lossless format, in place of the proposed .jpg. The lambda refers to local variables, so it
    // must not be called after this test body has ended.
    window->saveFileName = [&](const QString&, const QString& name, const QString&) {
        proposed << name;
        return dir + "/" + QString(name).replace(".jpg", ".bmp");
    };
    action("menu_grab_tilemap")->trigger();
    showPage(2);
    action("menu_grab_credits")->trigger();
    EXPECT_EQ(proposed, QStringList({"tilemap.jpg", "credits.jpg"}));
    const QImage map(dir + "/tilemap.bmp");
    EXPECT_EQ(map.size(), QSize(513, 513));
    const QImage credits(dir + "/credits.bmp");
    EXPECT_EQ(credits.size(), editor->credits.credits1.size());

    // An empty name is how a cancelled dialog answers. The earlier file is removed first, since it
    // would otherwise still exist and hide whether the cancelled save wrote anything.
    window->saveFileName = [](const QString&, const QString&, const QString&) { return QString(); };
    QFile::remove(dir + "/tilemap.bmp");
    action("menu_grab_tilemap")->trigger(); // cancelled
    EXPECT_FALSE(QFile::exists(dir + "/tilemap.bmp"));
}

TEST_F(GlobalTab, SwatchesRecolourTheirPalettes) {
    struct Case {
        int page;
        const char* swatch;
        const Palette4* palette;
    } cases[] = {{0, "palette2", &editor->gfx.palette2}, {2, "palette3", &editor->gfx.palette3}};
    // The palettes are reached by pointer, so each check reads the editor's present colours. The
    // number at the end of a swatch's name is its index in the palette.
    for (const Case& c : cases) {
        showPage(c.page);
        const QColor chosen(10, 20, 30);
        // Refers to a colour local to this pass of the loop. It is replaced below before the pass
        // ends, so no reference to a dead variable is left behind.
        window->chooseColor = [&](const QColor&) { return chosen; };
        auto* swatch = control<QLabel>(QString(c.swatch) + "_1");
        QTest::mouseClick(swatch, Qt::LeftButton);
        EXPECT_EQ((*c.palette)[1], chosen.rgb()) << c.swatch;
        EXPECT_EQ(swatch->palette().color(QPalette::Window), chosen) << c.swatch;
        const Palette4 before = *c.palette;
        // An invalid QColor means the dialog was cancelled. The whole palette is compared, so a
        // change to another entry would be noticed too.
        window->chooseColor = [](const QColor&) { return QColor(); }; // cancelled
        QTest::mouseClick(control<QLabel>(QString(c.swatch) + "_2"), Qt::LeftButton);
        EXPECT_EQ(*c.palette, before) << c.swatch;
    }
}

TEST_F(GlobalTab, CreditsPictureBorderLinesAndScrolling) {
    showPage(2);
    auto* picture = control<QWidget>("credits1");
    auto* bar = control<QScrollBar>("credits_VScroll1");
    // Guarantees that pixel row 63, read below, lies inside the picture.
    ASSERT_GT(picture->height(), 64);
    EXPECT_EQ(bar->maximum(), picture->height());
    control<QCheckBox>("Check4")->click();
    // The lines fall on the last pixel row of every 32, that is of four text rows: 31 for the
    // first group and 63 for the second. Different columns are sampled to show that a line runs
    // across.
    EXPECT_EQ(editor->credits.credits1.pixel(0, 31), qRgb(255, 0, 0));
    EXPECT_EQ(editor->credits.credits1.pixel(100, 63), qRgb(255, 0, 0));
    bar->setValue(40);
    // The offset is the plain negative of the bar's value, without the extra pixel the tile map
    // canvas has.
    EXPECT_EQ(picture->pos(), QPoint(0, -40));
}
