#pragma once
#include <QObject>

namespace workspace {
class Workspace;
}
class ComparePanel;
class Main;
class MessageBar;
class QAction;
class QMenu;

// The main window's menu bar: its entries in their order, what each one does
// (through the editor's services, or the window for what it shows), and which
// of them are enabled when.
class MainMenus : public QObject {
    Q_OBJECT
public:
    // Builds the menu bar of `window`; an error of the help page shows in `messages`.
    MainMenus(Main& window, workspace::Workspace& ws, MessageBar& messages);

    // What needs a ROM: the Edit, Level, Export and Save Images menus, Patch ROM,
    // Test in Emulator, Import and Compare.
    void enableRomEntries(bool enabled);
    // The credits entries of Save Images and Revert, as the credits pages allow.
    void showCreditsEntries();
    // "Recent ROMs" from config.ini; `path` goes to its top.
    void updateRecentMenu();
    void rememberRecent(const QString& path);
    // "Howto &Guide" (also the patching window's).
    void showHelp();
    // The map's entries of the Edit page: View (shown from now on, a
    // separator between groups) and the end of Edit.
    void addMapEntries(const QList<QList<QAction*>>& view, const QList<QAction*>& edit);

private:
    void buildFileMenu(QMenu* file);
    void buildEditMenu(QMenu* edit);
    void buildHelpMenu(QMenu* help);
    // The tile-map and credits entries, which the Global tab's pages stand behind.
    void connectGlobalEntries();
    void saveBlockSetPicture();

    Main& window_;
    workspace::Workspace& ws_;
    MessageBar& messages_;

    QMenu* menuEdit_ = nullptr;
    QMenu* menuLevel_ = nullptr; // Edit in Tiled
    QMenu* menuExport_ = nullptr;
    QMenu* menuSaveImages_ = nullptr;
    QMenu* menuRecent_ = nullptr;
    QMenu* menuView_ = nullptr;
    QAction* menuSave_ = nullptr;
    QAction* menuPatchRom_ = nullptr;
    QAction* menuTest_ = nullptr;
    QAction* menuImport_ = nullptr;
    QAction* grabCredits_ = nullptr;
    QAction* revertCredits_ = nullptr;
    ComparePanel* compare_ = nullptr;
};
