#pragma once
#include "ui/about_window.h"
#include "ui/flicker_clock.h"
#include "ui/help_links.h"

#include <QColor>
#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <memory>

class Editor;
class FindPanel;
class GlobalPage;
class Patching;
class LevelPage;
class MainMenus;
class MessageBar;
class RecoveryPrompt;
class StartPanel;
class QDockWidget;
class QLabel;
class UnbuiltEditsPrompt;
class WindowModelWork;
class WorkKeeper;
class WindowPrompts;
class QTabWidget;
namespace workspace {
class Workspace;
}

// The main window: the three nested tab controls and every page, the status
// bar, the title, the window's place, and opening what is chosen or dropped.
// The menus, the question about unbuilt edits and the recovery offer are
// classes of their own; widgets only forward input to the Editor and show
// what it holds.
class Main : public QMainWindow {
    Q_OBJECT
public:
    explicit Main(Editor& editor, QWidget* parent = nullptr);
    ~Main() override;

    // The start-up sequence: log, tool, caption, first tabs, filter, then the
    // command line (the arguments after the program name).
    void Form_Load(const QStringList& arguments);

    // Enables or disables what needs a ROM.
    void Enable_Rom_Controls(bool enabled);

    Editor& editor() { return editor_; }
    // The same editor, for those that need only its services.
    workspace::Workspace& workspace() { return ws_; }
    Patching* patching() { return patching_; }
    About* about() { return about_; }
    FlickerClock& flicker() { return flicker_; }
    HelpLinks& help() { return help_; }

    // Dialogs, replaced by tests. An empty path means cancelled.
    std::function<bool(const QString& title, const QString& text)> askOkCancel;
    std::function<QString(const QString& caption, const QString& filter)> openFileName;
    std::function<QString(const QString& caption, const QString& defaultName,
                          const QString& filter)>
        saveFileName;
    // The colour chooser; an invalid colour means cancelled.
    std::function<QColor(const QColor& initial)> chooseColor;
    // Ends the program at once ("E&xit"); by default leaves the event loop.
    std::function<void()> exitNow;
    // A question with its own buttons; the index of the button chosen, or the
    // last one (the cancelling one) when the box was closed.
    std::function<int(const QString& title, const QString& text, const QStringList& buttons)>
        askChoice;
    // Every question answered with the first of these button texts it offers
    // ("Yes", "OK", "Restore", ...), messages only logged: for driving the
    // program from a script.
    void answerWith(const QStringList& answers);
    // Questions and messages come up over the window the user is in.
    QWidget* dialogParent();
    // Remembers the folder of a file chosen in a dialog; returns the path.
    QString usedFolderOf(const QString& chosen);

    WorkKeeper& keeper() { return *keeper_; }
    // Asks "Save / Discard / Cancel" when the loaded ROM has unbuilt edits;
    // true when they may be dropped (saved by a build, or discarded).
    bool keepOrDropEdits();
    // "Patch All": builds into the patch target (asking for a name when the
    // default one is the opened ROM); the work then counts as built.
    bool buildPatched();

    // File menu commands, also used by drag and drop.
    void openRom(const QString& path);
    void importPatch(const QString& path);
    // "&Open ROM": the file dialog, then openRom.
    void chooseRomToOpen();

    // What menu entries bring up.
    void showPatching();
    void showAbout();
    void showHistory();
    void showPreferences();
    // Edit > Find: the find panel, made at its first showing.
    void showFind();
    // Makes `level` the current one through the zone and level lists, as the user would.
    void showLevel(int level);

    static QString caption();
    // Where file dialogs start: the folder last chosen in one, else the ROM's.
    QString dialogFolder() const;
    // Dialogs the window's own dialogs stand for, and the editor's prompts
    // answered by them; public so tests can bring them back.
    void installDialogs();

protected:
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dropEvent(QDropEvent* e) override;

private:
    void buildTabs();
    void showLoggedError(qsizetype from);
    void showTitle();
    void buildHistoryDock();
    void connectEditor();
    // The Global tab's pages: their tab click and their colour chooser.
    void connectGlobalPage();
    void developerSwitch();
    // Window size, place, maximised state and the level shown, kept in config.ini.
    void restoreWindowState();
    void restoreLastLevel();
    void saveWindowState();
    QString demoRom() const;
    void showStartPanel();

    Editor& editor_;
    workspace::Workspace& ws_; // editor_, as the window's parts that need only its services see it
    std::unique_ptr<WindowPrompts> prompts_;
    FlickerClock flicker_;
    HelpLinks help_;
    Patching* patching_ = nullptr;
    QPointer<About> about_;
    WorkKeeper* keeper_ = nullptr;
    std::unique_ptr<UnbuiltEditsPrompt> unbuilt_;
    RecoveryPrompt* recovery_ = nullptr;
    MainMenus* menus_ = nullptr;
    WindowModelWork* modelWork_ = nullptr;
    QLabel* changesLabel_ = nullptr;
    MessageBar* messageBar_ = nullptr;
    StartPanel* startPanel_ = nullptr;
    QDockWidget* historyDock_ = nullptr;

    QTabWidget* SSTab2_ = nullptr;
    QTabWidget* SSTab3_ = nullptr;
    LevelPage* level_ = nullptr;
    GlobalPage* global_ = nullptr;
    FindPanel* find_ = nullptr;
};
