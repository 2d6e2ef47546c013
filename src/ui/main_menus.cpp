/*
 * Builds the main window's menu bar once, in the constructor, and afterwards only switches entries
 * on and off or refills the recent list. The small helpers create each entry under an object name,
 * and its triggered signal then leads to a window slot, a workspace service or a method here.
 * Building order matters: the compare panel takes menus made before it, and the last step finds
 * the tile-map and credits entries by the names that the File and Edit builders gave them. Enabled
 * states come from three sources: the ROM, the credits editor and the files on disk.
 */
#include "ui/main_menus.h"

#include "core/run_error.h"
#include "patch/output_file.h"
#include "patchfile/picture_file.h"
#include "ui/clip_menu.h"
#include "ui/compare_panel.h"
#include "ui/control_names.h"
#include "ui/main_window.h"
#include "ui/message_bar.h"
#include "ui/patching_window.h"
#include "ui/tiled_link_menu.h"
#include "ui/tiled_project_entries.h"
#include "workspace/workspace.h"

#include <QDir>
#include <QFileInfo>
#include <QMenuBar>
#include <QTextBrowser>

namespace {

// The menu owns the returned action. The object name is more than a label, since
// connectGlobalEntries looks entries up by it. Without a key the entry gets no shortcut.
QAction* entry(QMenu* menu, const QString& text, const QString& name,
               const QKeySequence& key = {}) {
    QAction* a = menu->addAction(text);
    a->setObjectName(name);
    if (!key.isEmpty()) a->setShortcut(key);
    return a;
}

QMenu* submenu(QMenu* parent, const QString& text, const QString& name) {
    QMenu* m = parent->addMenu(text);
    m->setObjectName(name);
    // A submenu is two objects, the menu and the action that opens it. The suffix keeps their
    // names apart, so "menu_export" finds the menu and "menu_export_action" its line in the
    // parent.
    m->menuAction()->setObjectName(name + "_action");
    return m;
}

// Bounds the reading and the writing of the list alike, so no key is written that the menu would
// not show.
constexpr int RecentCount = 8;
const QString PictureFilter = QStringLiteral("Jpeg (*.jpg);;Gif (*.gif);;All Files (*.*)");

} // namespace

// As a child of the window this object is deleted with it. The File menu must come first because
// it creates menuExport_, which the compare panel needs, and connectGlobalEntries must come after
// both the File and Edit menus, whose entries it searches for.
MainMenus::MainMenus(Main& window, workspace::Workspace& ws, MessageBar& messages)
    : QObject(&window), window_(window), ws_(ws), messages_(messages) {
    QMenuBar* bar = window_.menuBar();
    QMenu* file = bar->addMenu("&File");
    file->setObjectName("menu_file");
    buildFileMenu(file);
    menuEdit_ = bar->addMenu("&Edit");
    menuEdit_->setObjectName("menu_edit");
    buildEditMenu(menuEdit_);
    menuLevel_ = addLevelMenu(bar, window_, ws_, messages_);
    menuView_ = bar->addMenu("&View");
    menuView_->setObjectName("menu_view");
    menuView_->setEnabled(false);
    menuView_->menuAction()->setVisible(false); // until it has the map's entries
    compare_ = new ComparePanel(window_, ws_, file, menuExport_->menuAction(), menuView_);
    QMenu* help = bar->addMenu("&Help");
    help->setObjectName("menu_help");
    buildHelpMenu(help);
    connectGlobalEntries();
}

// Disabling a menu greys the line that opens it and leaves the flags of its entries alone. Save
// Images can therefore be enabled here while its Credits entry stays grey until showCreditsEntries
// allows it.
void MainMenus::enableRomEntries(bool enabled) {
    for (QMenu* m : {menuEdit_, menuLevel_, menuExport_, menuSaveImages_})
        m->setEnabled(enabled);
    // The compare entry is fetched from compare_, so this may be called only once the constructor
    // has finished.
    for (QAction* a : {menuPatchRom_, menuTest_, menuImport_, menuSave_, compare_->compareEntry()})
        a->setEnabled(enabled);
}

// The window calls this once, after its pages exist, since the actions are created there. From an
// empty View menu, groups of 3 and 2 actions give three entries, a separator and two entries: the
// separator goes in only when something already stands before the group.
void MainMenus::addMapEntries(const QList<QList<QAction*>>& view, const QList<QAction*>& edit) {
    for (const QList<QAction*>& group : view) {
        if (!menuView_->isEmpty()) menuView_->addSeparator();
        for (QAction* a : group) {
            menuView_->addAction(a);
            // The new parent also takes over ownership, so these actions now live as long as the
            // menu.
            a->setParent(menuView_); // found by name among the menus' entries
        }
    }
    menuView_->setEnabled(true);
    menuView_->menuAction()->setVisible(true);
    menuEdit_->addSeparator();
    for (QAction* a : edit) {
        menuEdit_->addAction(a);
        a->setParent(menuEdit_);
    }
}

void MainMenus::buildFileMenu(QMenu* file) {
    // The lambda reads menuExport_ through this when it is called, so it can be defined before the
    // submenu exists but used only after. The kind is captured by value because the handler runs
    // long after this function has returned.
    auto exportEntry = [this](const QString& text, const QString& name, PatchFileKind kind) {
        connect(entry(menuExport_, text, name), &QAction::triggered, this,
                [this, kind] { ws_.transfer.exportPatchFile(kind); });
    };
    // No member keeps this entry, so enableRomEntries leaves it alone and a ROM can be opened
    // while none is loaded.
    connect(entry(file, "&Open ROM", "menu_open_rom", QKeySequence("Ctrl+O")), &QAction::triggered,
            &window_, &Main::chooseRomToOpen);
    menuPatchRom_ = entry(file, "&Patch ROM", "Menu_Patch_ROM", QKeySequence("Ctrl+P"));
    connect(menuPatchRom_, &QAction::triggered, &window_, &Main::showPatching);
    // The patching window's "Patch All", without opening it.
    menuSave_ = entry(file, "&Save (Patch All)", "menu_save", QKeySequence("Ctrl+S"));
    connect(menuSave_, &QAction::triggered, &window_, &Main::buildPatched);
    menuTest_ = entry(file, "Test in &Emulator", "menu_test_emulator", QKeySequence(Qt::Key_F5));
    // A failed test run shows the patching log, which says why.
    connect(menuTest_, &QAction::triggered, this, [this] {
        if (!ws_.build.testInEmulator()) window_.showPatching();
    });
    file->addSeparator();
    menuImport_ = entry(file, "&Import", "menu_import");
    // The lambda drops the checked flag that triggered sends, which would not fit importPatch's
    // path parameter.
    connect(menuImport_, &QAction::triggered, this, [this] { window_.importPatch(QString()); });

    menuExport_ = submenu(file, "&Export", "menu_export");
    entry(menuExport_, "&Complete Patch File", "menu_export_complete")->setEnabled(false);
    entry(menuExport_, "&All Changes", "menu_export_all")->setEnabled(false);
    exportEntry("&Credits", "menu_export_credits", PatchFileKind::Credits);
    menuExport_->addSeparator();
    exportEntry("Current &Level (Everything)", "menu_export_level", PatchFileKind::Level);
    exportEntry("Current Block &Map", "menu_export_blockmap", PatchFileKind::Map);
    exportEntry("Current &Block data", "menu_export_blockdata", PatchFileKind::Block);
    exportEntry("Current &Sprites", "menu_sprites", PatchFileKind::Sprites);
    entry(menuExport_, "Current &Tile-map", "menu_export_tilemap")->setEnabled(false);
    exportEntry("Current B&orders", "menu_export_stops", PatchFileKind::Borders);
    menuExport_->addSeparator();
    exportEntry("Status &Log", "menu_export_log", PatchFileKind::Log);
    new TiledProjectEntries(file, ws_, &window_); // the whole game to Tiled and back
    file->addSeparator();

    menuSaveImages_ = submenu(file, "Save &Images", "menu_save_images");
    connect(entry(menuSaveImages_, "Current &Level", "menu_grab"), &QAction::triggered, this,
            [this] { ws_.transfer.savePicture(PictureKind::Level); });
    // Gets its handler in connectGlobalEntries, which finds it by this name; the two strings must
    // stay equal.
    entry(menuSaveImages_, "Current &Tile-map", "menu_grab_tilemap");
    connect(entry(menuSaveImages_, "Current &Block-set", "menu_grab_blockset"), &QAction::triggered,
            this, &MainMenus::saveBlockSetPicture);
    // Starts grey; showCreditsEntries sets the real state from the credits editor.
    entry(menuSaveImages_, "&Credits", "menu_grab_credits")->setEnabled(false);
    file->addSeparator();

    menuRecent_ = submenu(file, "Recent ROMs", "menu_recent");
    menuRecent_->setToolTipsVisible(true); // the folder of each entry
    // Files come and go while the program runs: the marks are checked at each showing.
    connect(menuRecent_, &QMenu::aboutToShow, this, &MainMenus::updateRecentMenu);
    // Filled now as well, because this call also decides whether the submenu is enabled. A submenu
    // left disabled could not be opened, so its aboutToShow would not come to correct that.
    updateRecentMenu();
    file->addSeparator();
    // Ends the program at once, without clean-up of the window; unbuilt edits
    // are asked about first.
    connect(entry(file, "E&xit", "menu_exit"), &QAction::triggered, this, [this] {
        if (window_.keepOrDropEdits()) window_.exitNow();
    });
}

void MainMenus::buildEditMenu(QMenu* edit) {
    // The undo stack makes these two actions and keeps their enabled state in step with itself, so
    // enableRomEntries need not know them one by one.
    QAction* undo = ws_.document.undo.createUndoAction(edit, "&Undo");
    undo->setObjectName("menu_undo");
    undo->setShortcut(QKeySequence("Ctrl+Z"));
    QAction* redo = ws_.document.undo.createRedoAction(edit, "&Redo");
    redo->setObjectName("menu_redo");
    redo->setShortcuts({QKeySequence("Ctrl+Y"), QKeySequence("Ctrl+Shift+Z")});
    // Being a child of the menu does not put an action into it; it has to be added too.
    edit->addAction(undo);
    edit->addAction(redo);
    connect(entry(edit, "History", "menu_history"), &QAction::triggered, &window_,
            &Main::showHistory);
    connect(entry(edit, "&Find...", "menu_find", QKeySequence("Ctrl+F")), &QAction::triggered,
            &window_, &Main::showFind);
    edit->addSeparator();
    addClipEntries(edit, ws_, &window_);
    edit->addSeparator();
    QMenu* revert = submenu(edit, "&Revert", "menu_revert");
    LevelEditor& level = ws_.levelEditor;
    QAction* revertLevel = entry(revert, "&Level", "Menu_Revert_Map");
    connect(revertLevel, &QAction::triggered, this, [&level] { level.revertLevel(); });
    // "&Level" only when the map differs from the one first read from the ROM.
    connect(revert, &QMenu::aboutToShow, this,
            [&level, revertLevel] { revertLevel->setEnabled(level.canRevertLevel()); });
    connect(entry(revert, "&Block-Data", "Menu_Revert_BlockData"), &QAction::triggered, this,
            [&level] { level.revertBlockData(); });
    connect(entry(revert, "&Sprites", "Menu_Revert_Baddies"), &QAction::triggered, this,
            [&level] { level.revertSprites(); });
    // Has no handler yet: connectGlobalEntries ties it to the credits editor by its name.
    entry(revert, "&Credits", "menu_revert_credits");
    entry(revert, "&TileMap", "menu_revert_tilemap")->setEnabled(false);
    connect(entry(edit, "&Preferences", "menu_pref"), &QAction::triggered, &window_,
            &Main::showPreferences);
}

void MainMenus::buildHelpMenu(QMenu* help) {
    connect(entry(help, "Howto &Guide", "menu_howto", QKeySequence(Qt::Key_F1)),
            &QAction::triggered, this, &MainMenus::showHelp);
    connect(entry(help, "E&xamples", "menu_examples"), &QAction::triggered, this,
            [this] { window_.help().openExamples(); });
    connect(entry(help, "&About", "menu_about"), &QAction::triggered, &window_, &Main::showAbout);
}

// The help page in the desktop's browser; without one, in a viewer of our
// own. A missing page is said where the user is.
void MainMenus::showHelp() {
    const HelpLinks& links = window_.help();
    const QString page = links.helpPage();
    // Checked before a browser is tried, so a missing page is reported in the message bar and the
    // log and not by the browser.
    if (!QFileInfo(page).isFile()) {
        const QString text = "The help page " + QDir::toNativeSeparators(page) + " is missing";
        ws_.document.log.Status("Help: " + text, 3);
        messages_.showError(text);
        return;
    }
    if (links.openHelp()) return;
    // One viewer serves all calls. Closing it only hides it, so the next call finds it again by
    // name under the window.
    auto* viewer = window_.findChild<QTextBrowser*>("helpViewer");
    if (!viewer) {
        viewer = new QTextBrowser(&window_);
        viewer->setObjectName("helpViewer");
        // Makes the viewer a window of its own although it has a parent; without the flag it would
        // be drawn inside the main window.
        viewer->setWindowFlag(Qt::Window);
        viewer->setWindowTitle("Quorvel Help");
        viewer->setOpenExternalLinks(true);
        viewer->resize(720, 640);
    }
    // Set at each call, so a reused viewer returns to the help page from whatever link was
    // followed in it.
    viewer->setSource(QUrl::fromLocalFile(QFileInfo(page).absoluteFilePath()));
    viewer->show();
    viewer->raise();
}

// The block set as the Tiles page shows it: the 128 blocks, 16 to a row.
void MainMenus::saveBlockSetPicture() {
    if (!ws_.document.game.loaded() || ws_.document.game.CL < 0) return;
    // The level number goes into the proposed name: with CL at 5 it is "blockset 5.jpg".
    const QString path =
        ws_.prompts().chooseImageFile("blockset " + QString::number(ws_.document.game.CL) + ".jpg");
    if (path.isEmpty()) return;
    // The picture is encoded in memory first, so a format that fails leaves a file already at that
    // path untouched. The empty result is turned into a RunError so that encoding and writing
    // failures reach the user through the same message.
    try {
        const QByteArray bytes = encodePicture(ws_.levelView.gfx.Blocks1, path);
        if (bytes.isEmpty())
            throw RunError("The picture could not be encoded as " +
                               pictureFormatFor(path).toUpper(),
                           ErrNum::BadFormat);
        writeOutputFile(path, bytes, ws_.document.game.romPath);
    } catch (const RunError& e) {
        ws_.prompts().tell("Save Images", e.desc());
    }
}

// "Recent ROMs" live in config.ini, section "recent", keys rom1 (newest) ..
// rom8, as absolute paths. An entry whose file is gone stays, marked and
// disabled, so it comes back when the file (or its drive) does.
void MainMenus::updateRecentMenu() {
    // Deletes the old entries together with their handlers, since the menu owns them.
    menuRecent_->clear();
    const QString file = ws_.config.mainFile();
    for (int i = 1; i <= RecentCount; ++i) {
        const QString path = ws_.config.getText("recent", QString("rom%1").arg(i), {}, file);
        // A gap is skipped without renumbering: with only rom1 and rom3 set, the entries are
        // numbered 1 and 3, like their keys.
        if (path.isEmpty()) continue;
        const QFileInfo info(path);
        // A relative path would depend on the current folder, so it counts as not found even when
        // such a file happens to exist.
        const bool there = info.isAbsolute() && info.isFile();
        // The digit becomes the access key: rom2 with game.gb reads "&2 game.gb". The file name is
        // inserted last, so a percent sign in it is not taken for a placeholder.
        QString text = QString("&%1 %2").arg(i).arg(info.fileName());
        if (!there) text += " (not found)";
        QAction* a = menuRecent_->addAction(text);
        a->setObjectName(QString("menu_recent_%1").arg(i));
        a->setToolTip(QDir::toNativeSeparators(path));
        a->setEnabled(there);
        connect(a, &QAction::triggered, this, [this, path] { window_.openRom(path); });
    }
    // An empty list greys the submenu itself. It wakes again when rememberRecent stores a path and
    // calls this method.
    menuRecent_->setEnabled(!menuRecent_->isEmpty());
}

// Moves the path to the front without listing it twice: with A, B, C stored, remembering B gives
// B, A, C. A new path pushes the others down by one.
void MainMenus::rememberRecent(const QString& given) {
    const QString path = QFileInfo(given).absoluteFilePath();
    // A path config.ini cannot hold is left out rather than shifting the list.
    const QString refused = IniFile::refusal(path);
    if (!refused.isEmpty()) {
        ws_.document.log.Status("Recent ROMs: " + path + " was not added: " + refused, 3);
        return;
    }
    const QString file = ws_.config.mainFile();
    // The whole list is read before a key is written, because writing rom1 first would lose the
    // path stored there.
    QStringList paths{path};
    for (int i = 1; i <= RecentCount; ++i) {
        const QString p = ws_.config.getText("recent", QString("rom%1").arg(i), {}, file);
        // Older entries are made absolute just for the comparison and kept as they were stored.
        if (!p.isEmpty() && QFileInfo(p).absoluteFilePath() != path) paths << p;
    }
    // With eight other paths stored the list holds nine, and the oldest is not written back. Keys
    // beyond a shorter list are emptied, which updateRecentMenu skips.
    for (int i = 0; i < RecentCount; ++i)
        ws_.config.writeValue(file, "recent", QString("rom%1").arg(i + 1),
                              i < paths.size() ? paths[i] : QString());
    updateRecentMenu();
}

// The search runs down from the menu bar through all submenus. An entry renamed in its builder
// must be renamed here too, or the lookup gives null and the calls below have no object to work
// on.
void MainMenus::connectGlobalEntries() {
    auto* bar = window_.menuBar();
    auto* grabTileMap = bar->findChild<QAction*>("menu_grab_tilemap");
    grabCredits_ = bar->findChild<QAction*>("menu_grab_credits");
    revertCredits_ = bar->findChild<QAction*>("menu_revert_credits");
    // Save Images: the picture as the canvas holds it, under the name chosen.
    auto savePicture = [this](PictureKind kind) {
        const QString path =
            window_.saveFileName("Save Image", ws_.transfer.pictureName(kind), PictureFilter);
        if (path.isEmpty()) return; // cancelled: nothing written, no message
        ws_.transfer.savePicture(kind, path);
    };
    connect(grabTileMap, &QAction::triggered, this,
            [savePicture] { savePicture(PictureKind::TileMap); });
    connect(grabCredits_, &QAction::triggered, this,
            [savePicture] { savePicture(PictureKind::Credits); });
    CreditsEditor& credits = ws_.creditsEditor;
    // Connected straight to the editor, whose changed signal then brings the new flags back to the
    // menu.
    connect(revertCredits_, &QAction::triggered, &credits, &CreditsEditor::revert);
    connect(&credits, &CreditsEditor::changed, this, &MainMenus::showCreditsEntries);
    // Sets the first state, as no change has been signalled yet and the Revert entry was created
    // enabled.
    showCreditsEntries();
}

// Copies the two flags and decides nothing itself. It also runs when the Global page reports a
// change, and it needs the pointers that connectGlobalEntries looked up.
void MainMenus::showCreditsEntries() {
    grabCredits_->setEnabled(ws_.creditsEditor.state.grabMenuEnabled);
    revertCredits_->setEnabled(ws_.creditsEditor.state.revertMenuEnabled);
}
