#include "core/editor.h"
#include "ui/about_window.h"
#include "ui/control_names.h"
#include "ui/main_window.h"
#include "ui/patching_window.h"

#include <QFileInfo>
#include <QMenuBar>
#include <QUndoView>

namespace {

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
    m->menuAction()->setObjectName(name + "_action");
    return m;
}

constexpr int RecentCount = 8;

} // namespace

void Main::buildMenus() {
    QMenu* file = menuBar()->addMenu("&File");
    file->setObjectName("menu_file");
    buildFileMenu(file);
    menuEdit_ = menuBar()->addMenu("&Edit");
    menuEdit_->setObjectName("menu_edit");
    buildEditMenu(menuEdit_);
    QMenu* view = menuBar()->addMenu("&View");
    view->setObjectName("menu_view");
    view->setEnabled(false);
    view->menuAction()->setVisible(false);
    QMenu* help = menuBar()->addMenu("&Help");
    help->setObjectName("menu_help");
    buildHelpMenu(help);
}

void Main::buildFileMenu(QMenu* file) {
    connect(entry(file, "&Open ROM", "menu_open_rom", QKeySequence("Ctrl+O")), &QAction::triggered,
            this, &Main::menu_open_rom_Click);
    menuPatchRom_ = entry(file, "&Patch ROM", "Menu_Patch_ROM", QKeySequence("Ctrl+P"));
    connect(menuPatchRom_, &QAction::triggered, this, &Main::showPatching);
    menuTest_ = entry(file, "Test in &Emulator", "menu_test_emulator", QKeySequence(Qt::Key_F5));
    // A failed test run shows the patching log, which says why.
    connect(menuTest_, &QAction::triggered, this, [this] {
        if (!editor_.Test_In_Emulator()) showPatching();
    });
    file->addSeparator();
    menuImport_ = entry(file, "&Import", "menu_import");
    connect(menuImport_, &QAction::triggered, this, [this] { importPatch(QString()); });

    menuExport_ = submenu(file, "&Export", "menu_export");
    entry(menuExport_, "&Complete Patch File", "menu_export_complete")->setEnabled(false);
    entry(menuExport_, "&All Changes", "menu_export_all")->setEnabled(false);
    entry(menuExport_, "&Credits", "menu_export_credits");
    menuExport_->addSeparator();
    entry(menuExport_, "Current &Level (Everything)", "menu_export_level");
    entry(menuExport_, "Current Block &Map", "menu_export_blockmap");
    entry(menuExport_, "Current &Block data", "menu_export_blockdata");
    entry(menuExport_, "Current &Sprites", "menu_sprites");
    entry(menuExport_, "Current &Tile-map", "menu_export_tilemap")->setEnabled(false);
    entry(menuExport_, "Current B&orders", "menu_export_stops");
    menuExport_->addSeparator();
    entry(menuExport_, "Status &Log", "menu_export_log");
    file->addSeparator();

    menuSaveImages_ = submenu(file, "Save &Images", "menu_save_images");
    entry(menuSaveImages_, "Current &Level", "menu_grab");
    entry(menuSaveImages_, "Current &Tile-map", "menu_grab_tilemap");
    entry(menuSaveImages_, "Current &Block-set", "menu_grab_blockset");
    entry(menuSaveImages_, "&Credits", "menu_grab_credits")->setEnabled(false);
    file->addSeparator();

    menuRecent_ = submenu(file, "Recent ROMs", "menu_recent");
    updateRecentMenu();
    file->addSeparator();
    // Ends the program at once: no question, no clean-up of the window.
    connect(entry(file, "E&xit", "menu_exit"), &QAction::triggered, this, [this] { exitNow(); });
}

void Main::buildEditMenu(QMenu* edit) {
    QAction* undo = editor_.undo.createUndoAction(edit, "&Undo");
    undo->setObjectName("menu_undo");
    undo->setShortcut(QKeySequence("Ctrl+Z"));
    QAction* redo = editor_.undo.createRedoAction(edit, "&Redo");
    redo->setObjectName("menu_redo");
    redo->setShortcuts({QKeySequence("Ctrl+Y"), QKeySequence("Ctrl+Shift+Z")});
    edit->addAction(undo);
    edit->addAction(redo);
    connect(entry(edit, "History", "menu_history"), &QAction::triggered, this, [this] {
        auto* history = findChild<QUndoView*>("History");
        if (!history) {
            history = new QUndoView(&editor_.undo, this);
            history->setObjectName("History");
            history->setWindowFlag(Qt::Tool);
            history->setWindowTitle("History");
            history->setEmptyLabel("(as loaded)");
            history->resize(240, 320);
        }
        history->show();
        history->raise();
    });
    edit->addSeparator();
    QMenu* revert = submenu(edit, "&Revert", "menu_revert");
    entry(revert, "&Level", "Menu_Revert_Map");
    entry(revert, "&Block-Data", "Menu_Revert_BlockData");
    entry(revert, "&Sprites", "Menu_Revert_Baddies");
    entry(revert, "&Credits", "menu_revert_credits");
    entry(revert, "&TileMap", "menu_revert_tilemap")->setEnabled(false);
    connect(entry(edit, "&Preferences", "menu_pref"), &QAction::triggered, this,
            &Main::menu_pref_Click);
}

void Main::buildHelpMenu(QMenu* help) {
    connect(entry(help, "Howto &Guide", "menu_howto", QKeySequence(Qt::Key_F1)),
            &QAction::triggered, this, [this] { help_.openHelp(); });
    connect(entry(help, "E&xamples", "menu_examples"), &QAction::triggered, this,
            [this] { help_.openExamples(); });
    connect(entry(help, "&About", "menu_about"), &QAction::triggered, this,
            &Main::menu_about_Click);
}

void Main::menu_open_rom_Click() {
    const QString path = openFileName("Open ROM", "GameBoy Rom's (*.gb);;All Files (*.*)");
    if (path.isEmpty()) return; // cancelled: no effect, no message
    openRom(path);
}

void Main::openRom(const QString& path) {
    editor_.Open_ROM(path);
    rememberRecent(path);
}

void Main::importPatch(const QString& path) { Q_UNUSED(path); }

// "Recent ROMs" live in config.ini, section "recent", keys rom1 (newest) .. rom8.
void Main::updateRecentMenu() {
    menuRecent_->clear();
    const QString file = editor_.config.mainFile();
    for (int i = 1; i <= RecentCount; ++i) {
        const QString path = editor_.config.getText("recent", QString("rom%1").arg(i), {}, file);
        if (path.isEmpty()) continue;
        QAction* a = menuRecent_->addAction(QString("&%1 %2").arg(i).arg(QFileInfo(path).fileName()));
        a->setObjectName(QString("menu_recent_%1").arg(i));
        a->setToolTip(path);
        connect(a, &QAction::triggered, this, [this, path] { openRom(path); });
    }
    menuRecent_->setEnabled(!menuRecent_->isEmpty());
}

void Main::rememberRecent(const QString& path) {
    const QString file = editor_.config.mainFile();
    QStringList paths{path};
    for (int i = 1; i <= RecentCount; ++i) {
        const QString p = editor_.config.getText("recent", QString("rom%1").arg(i), {}, file);
        if (!p.isEmpty() && p != path) paths << p;
    }
    for (int i = 0; i < RecentCount; ++i)
        editor_.config.writeValue(file, "recent", QString("rom%1").arg(i + 1),
                                  i < paths.size() ? paths[i] : QString());
    updateRecentMenu();
}
