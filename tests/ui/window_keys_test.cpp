// The keys where the window's features meet: no two entries or shortcuts
// answer the same key, letters and map keys typed into a text box stay
// there, and Escape lets go of one thing a press.
#include "edit/canvas_tools.h"
#include "rom/sprite_record.h"
#include "ui_fixture.h"

#include <QClipboard>
#include <QLineEdit>
#include <QMap>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QTabWidget>
#include <QToolButton>

namespace {

class WindowKeys : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        start({demoRom()});
        ASSERT_EQ(editor->game.CL, 0);
        // Shortcuts answer key presses only in the active window, so the tests must not type
        // before it is.
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    // Every key of the menus, of the window's own actions and of its
    // shortcuts, each with the names of what it starts.
    QMap<QString, QStringList> keyOwners() {
        QMap<QString, QStringList> owners;
        // An action can sit in a menu and on a widget as well. Counting it once keeps it from
        // looking like a clash with itself.
        QSet<QAction*> seen;
        auto addAction = [&](QAction* a) {
            // Entries that only open a submenu are left out here; walk goes into their menus and
            // adds what it finds there.
            if (a->isSeparator() || seen.contains(a) || a->menu()) return;
            seen.insert(a);
            // Such a shortcut works only while its own widget has the focus, so it may share a key
            // with others.
            if (a->shortcutContext() == Qt::WidgetShortcut) return;
            // Takes alternative keys too, not just the first one shown in the menu.
            for (const QKeySequence& k : a->shortcuts())
                owners[k.toString()] << a->objectName() + " (" + a->text() + ")";
        };
        // A std::function, since the lambda calls itself for submenus and a plain auto lambda
        // could not name itself.
        std::function<void(QMenu*)> walk = [&](QMenu* menu) {
            for (QAction* a : menu->actions()) {
                if (a->menu()) walk(a->menu());
                addAction(a);
            }
        };
        for (QAction* a : window->menuBar()->actions())
            if (a->menu()) walk(a->menu());
        // Child widgets include dialogs and popup menus, which are windows of their own. The
        // window() test leaves them out, so a dialog may reuse a key of the main window.
        for (QWidget* w : window->findChildren<QWidget*>())
            if (w->window() == window.get())
                for (QAction* a : w->actions())
                    addAction(a);
        for (QShortcut* s : window->findChildren<QShortcut*>())
            if (s->parentWidget() && s->parentWidget()->window() == window.get() &&
                s->context() != Qt::WidgetShortcut)
                owners[s->key().toString()] << "shortcut of " + s->parent()->objectName();
        return owners;
    }
    void showEditPage() {
        control<QTabWidget>("SSTab2")->setCurrentIndex(0);
        control<QTabWidget>("SSTab1")->setCurrentIndex(0);
        QTest::qWait(0);
    }
    QPoint block(int x, int y) const {
        const int z = editor->Map_Zoom();
        return {1 + z * x + z / 2, 1 + z * y + z / 2};
    }
    void click(QWidget* canvas, QPoint at) {
        for (auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent e(type, QPointF(at), canvas->mapToGlobal(QPointF(at)), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, {});
            QApplication::sendEvent(canvas, &e);
        }
    }
};

} // namespace

TEST_F(WindowKeys, NoTwoEntriesOrShortcutsShareAKey) {
    const QMap<QString, QStringList> owners = keyOwners();
    // Guards against an empty or partial walk, with which the loop below would pass without
    // checking anything.
    ASSERT_TRUE(owners.contains("Ctrl+S"));
    ASSERT_TRUE(owners.contains("Esc"));
    for (auto it = owners.begin(); it != owners.end(); ++it)
        EXPECT_EQ(it.value().size(), 1)
            << it.key().toStdString() << ": " << it.value().join(", ").toStdString();
}

// Each text box where a user types, on the page or window that holds it.
TEST_F(WindowKeys, KeysTypedIntoTextBoxesStayThere) {
    // Something each key would change if it reached the map: a picked sprite
    // for Delete, a selection for Escape, the tool for S and F, the block for [ ].
    showEditPage();
    auto& list = editor->sprites.Sprite_List;
    // Takes the first sprite from index 1 on whose X is at most 512. With no match picked stays -1
    // and the ASSERT_GE ends the test.
    int picked = -1;
    for (int i = 1; i < int(list.size()) && picked < 0; ++i)
        if (list[size_t(i)].X <= 512) picked = i;
    ASSERT_GE(picked, 1);
    editor->sprites.Selected_Sprite = int16_t(picked);
    editor->levelEditor.selectBlock(7);
    editor->levelEditor.selectCells(QRect(2, 2, 3, 3));
    const int tool = editor->edit.Selected_Tool;
    // A copy, while list stays a reference to the live sprites; comparing the two later shows
    // whether Delete removed or changed one.
    const std::vector<Sprite_Entry> sprites = list;
    const int zoom = editor->Map_Zoom();

    action("menu_find")->trigger();
    auto* findPanel = window->findChild<QDialog*>("FindPanel");
    ASSERT_NE(findPanel, nullptr);
    // The boxes live in two windows, the main one and the Find dialog, so each opener activates
    // its own window before the keys are typed.
    const struct {
        const char* where;
        std::function<QWidget*()> open; // shows the box and gives it the focus
    } boxes[] = {
        {"SpriteFilter",
         [&]() -> QWidget* {
             window->activateWindow();
             control<QTabWidget>("SSTab2")->setCurrentIndex(0);
             control<QTabWidget>("SSTab1")->setCurrentIndex(2);
             return control<QLineEdit>("SpriteFilter");
         }},
        {"findValue",
         [&]() -> QWidget* {
             findPanel->show();
             findPanel->activateWindow();
             return findPanel->findChild<QLineEdit*>("findValue");
         }},
        {"credits_Text1",
         [&]() -> QWidget* {
             window->activateWindow();
             control<QTabWidget>("SSTab2")->setCurrentIndex(1);
             return control<QPlainTextEdit>("credits_Text1");
         }},
    };
    for (const auto& b : boxes) {
        SCOPED_TRACE(b.where);
        QWidget* box = b.open();
        ASSERT_NE(box, nullptr);
        // Focus inside a window that is not active does not count for hasFocus, so the wait comes
        // before setFocus is checked.
        ASSERT_TRUE(QTest::qWaitForWindowActive(box->window()));
        box->setFocus();
        QTest::qWait(0);
        ASSERT_TRUE(box->hasFocus());
        // Reads either kind of box in the table. Anything that is not a QLineEdit is taken for a
        // QPlainTextEdit, so a third kind would need a case here.
        const auto text = [box] {
            if (auto* line = qobject_cast<QLineEdit*>(box)) return line->text();
            return qobject_cast<QPlainTextEdit*>(box)->toPlainText();
        };
        const QString before = text();
        QTest::keyClicks(box, "sf[]");
        // Four more characters prove that the keys reached the box; unchanged editor state alone
        // would also fit keys that went nowhere.
        EXPECT_EQ(text().size(), before.size() + 4) << text().toStdString();
        QTest::keyClick(box, Qt::Key_Delete);
        // One wheel notch up with Ctrl held, sent to the box. If it got through to the map it
        // could zoom, which the Map_Zoom check at the end would catch.
        QWheelEvent wheel(QPointF(5, 5), box->mapToGlobal(QPointF(5, 5)), {}, QPoint(0, 120),
                          Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(box, &wheel);
        // Escape goes last, as a QDialog closes on it by default and the keys before it need the
        // Find box open.
        QTest::keyClick(box, Qt::Key_Escape);

        EXPECT_EQ(editor->edit.Selected_Tool, tool);
        EXPECT_EQ(editor->edit.Selected_Block, 7);
        EXPECT_EQ(list, sprites);
        EXPECT_EQ(editor->sprites.Selected_Sprite, picked);
        EXPECT_EQ(editor->levelEditor.state.clip.selection, QRect(2, 2, 3, 3));
        EXPECT_EQ(editor->Map_Zoom(), zoom);
    }
}

// Escape lets go of one thing a press: a waiting paste, then the sprite the
// sprite tool picked, then the selection.
TEST_F(WindowKeys, EscapeLetsGoOfOneThingAPress) {
    showEditPage();
    auto* canvas = control<QWidget>("TileMap1");
    control<QToolButton>("SelectTool")->click();
    const QRect cells(10, 41, 3, 2);
    editor->levelEditor.selectCells(cells);
    // Copies while the selection tool is active; the paste further down needs something on the
    // clipboard.
    QTest::keyClick(window.get(), Qt::Key_C, Qt::ControlModifier);
    auto& list = editor->sprites.Sprite_List;
    int picked = -1;
    for (int i = 1; i < int(list.size()) && picked < 0; ++i)
        if (list[size_t(i)].X <= 512) picked = i;
    ASSERT_GE(picked, 1);
    control<QToolButton>("ToolBox1_10")->click();
    // Set directly, without a click on the canvas, so the selection made before stays; the
    // ASSERT_EQ below confirms it outlived the change of tool.
    editor->sprites.Selected_Sprite = int16_t(picked);
    ASSERT_EQ(editor->levelEditor.state.clip.selection, cells);
    QTest::keyClick(window.get(), Qt::Key_V, Qt::ControlModifier);
    // Without a paste in progress the first Escape would already drop the sprite, and the whole
    // table would be off by one press.
    ASSERT_TRUE(editor->levelEditor.state.clip.pasting);
    const QImage pasting = canvas->grab().toImage();

    // The state expected after each press: the first ends only the paste, the second sets the
    // picked sprite to -1, the third clears the selection. A press that let go of two things fails
    // in its own row.
    const struct {
        bool pasting;
        int sprite;
        QRect selection;
    } presses[] = {{false, picked, cells}, {false, -1, cells}, {false, -1, QRect()}};
    for (const auto& p : presses) {
        // Sent to the window and not to the canvas, so the key has to work through the window's
        // own handling.
        QTest::keyClick(window.get(), Qt::Key_Escape);
        EXPECT_EQ(editor->levelEditor.state.clip.pasting, p.pasting);
        EXPECT_EQ(editor->sprites.Selected_Sprite, p.sprite);
        EXPECT_EQ(editor->levelEditor.state.clip.selection, p.selection);
    }
    EXPECT_NE(canvas->grab().toImage(), pasting) << "the paste's ghost still shows";

    // With another tool no frame shows the pick: it goes with the selection.
    control<QToolButton>("SelectTool")->click();
    editor->levelEditor.selectCells(cells);
    editor->sprites.Selected_Sprite = int16_t(picked);
    // One press must clear both here, unlike the sprite tool's case above, where pick and
    // selection took a press each.
    QTest::keyClick(window.get(), Qt::Key_Escape);
    EXPECT_EQ(editor->sprites.Selected_Sprite, -1);
    EXPECT_TRUE(editor->levelEditor.state.clip.selection.isEmpty());
}
