#pragma once
#include "patch/patch_target.h"
#include "ui/about_window.h"
#include "ui/flicker_clock.h"
#include "ui/help_links.h"

#include <QColor>
#include <QMainWindow>
#include <QPointer>
#include <QSet>
#include <functional>
#include <memory>

class Editor;
class GlobalPage;
class Patching;
class LevelPage;
class MessageBar;
class StartPanel;
class QAction;
class QDockWidget;
class QLabel;
class WorkKeeper;
class WindowPrompts;
class QMenu;
class QTabWidget;

// The main window: menus, the three nested tab controls and every editor.
// Widgets only forward input to the Editor and show what it holds.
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
    // False when the target exists from before this run and the user keeps it.
    bool mayReplace(const QString& target);

    // File menu commands, also used by drag and drop.
    void openRom(const QString& path);
    void importPatch(const QString& path);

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
    void buildMenus();
    void buildFileMenu(QMenu* file);
    void buildEditMenu(QMenu* edit);
    void buildHistoryDock();
    void showHelp();
    void buildHelpMenu(QMenu* help);
    void connectEditor();
    // The Global tab's pages and their menu entries (tile map, credits).
    void connectGlobalPage();

    // Menu handlers.
    void menu_open_rom_Click();
    void menu_pref_Click();
    void menu_about_Click();
    void developerSwitch();
    void showPatching();
    void saveBlockSetPicture();
    void updateRecentMenu();
    // At start: journals an earlier run left are offered for restoring.
    void offerRecovery();
    void offerPendingRecovery();
    // Makes `level` the current one through the zone and level lists, as the user would.
    void showLevel(int level);
    void showFirstChangedLevel();
    // Window size, place, maximised state and the level shown, kept in config.ini.
    void restoreWindowState();
    void restoreLastLevel();
    void saveWindowState();
    QString demoRom() const;
    void showStartPanel();
    void offerJournal(const QString& path);
    bool restoreFrom(const QString& journal, const QString& romPath);
    void rememberRecent(const QString& path);

    Editor& editor_;
    std::unique_ptr<WindowPrompts> prompts_;
    FlickerClock flicker_;
    HelpLinks help_;
    Patching* patching_ = nullptr;
    QPointer<About> about_;
    WorkKeeper* keeper_ = nullptr;
    PatchTarget patchTarget_;
    QLabel* changesLabel_ = nullptr;
    QSet<QString> replaceable_; // outputs this run wrote or the user chose
    MessageBar* messageBar_ = nullptr;
    StartPanel* startPanel_ = nullptr;
    QDockWidget* historyDock_ = nullptr;
    bool recoveryPending_ = false; // Form_Load ran; journals wait for the window

    QTabWidget* SSTab2_ = nullptr;
    QTabWidget* SSTab3_ = nullptr;
    LevelPage* level_ = nullptr;
    GlobalPage* global_ = nullptr;

    QMenu* menuEdit_ = nullptr;
    QMenu* menuExport_ = nullptr;
    QMenu* menuSaveImages_ = nullptr;
    QMenu* menuRecent_ = nullptr;
    QAction* menuPatchRom_ = nullptr;
    QAction* menuTest_ = nullptr;
    QAction* menuImport_ = nullptr;
};
