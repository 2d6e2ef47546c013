#include "core/editor.h"
#include "core/run_error.h"
#include "patch/output_file.h"
#include "patchfile/patch_import.h"
#include "patchfile/picture_file.h"
#include "ui/about_window.h"
#include "ui/control_names.h"
#include "ui/main_window.h"
#include "ui/message_bar.h"
#include "ui/patching_window.h"

#include <QDir>
#include <QDockWidget>
#include <QFileInfo>
#include <QMenuBar>
#include <QPainter>
#include <QTextBrowser>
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

// The History window's mark of the step the last build (or the load) wrote.
QIcon builtIcon() {
    QPixmap p(12, 12);
    p.fill(Qt::transparent);
    QPainter painter(&p);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0, 128, 0), 2));
    painter.drawPolyline(QPolygon({QPoint(2, 6), QPoint(5, 9), QPoint(10, 2)}));
    return QIcon(p);
}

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
    auto exportEntry = [this](const QString& text, const QString& name, PatchFileKind kind) {
        connect(entry(menuExport_, text, name), &QAction::triggered, this,
                [this, kind] { editor_.transfer.exportPatchFile(kind); });
    };
    connect(entry(file, "&Open ROM", "menu_open_rom", QKeySequence("Ctrl+O")), &QAction::triggered,
            this, &Main::menu_open_rom_Click);
    menuPatchRom_ = entry(file, "&Patch ROM", "Menu_Patch_ROM", QKeySequence("Ctrl+P"));
    connect(menuPatchRom_, &QAction::triggered, this, &Main::showPatching);
    menuTest_ = entry(file, "Test in &Emulator", "menu_test_emulator", QKeySequence(Qt::Key_F5));
    // A failed test run shows the patching log, which says why.
    connect(menuTest_, &QAction::triggered, this, [this] {
        if (!editor_.build.testInEmulator()) showPatching();
    });
    file->addSeparator();
    menuImport_ = entry(file, "&Import", "menu_import");
    connect(menuImport_, &QAction::triggered, this, [this] { importPatch(QString()); });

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
    file->addSeparator();

    menuSaveImages_ = submenu(file, "Save &Images", "menu_save_images");
    connect(entry(menuSaveImages_, "Current &Level", "menu_grab"), &QAction::triggered, this,
            [this] { editor_.transfer.savePicture(PictureKind::Level); });
    entry(menuSaveImages_, "Current &Tile-map", "menu_grab_tilemap");
    connect(entry(menuSaveImages_, "Current &Block-set", "menu_grab_blockset"), &QAction::triggered,
            this, &Main::saveBlockSetPicture);
    entry(menuSaveImages_, "&Credits", "menu_grab_credits")->setEnabled(false);
    file->addSeparator();

    menuRecent_ = submenu(file, "Recent ROMs", "menu_recent");
    menuRecent_->setToolTipsVisible(true); // the folder of each entry
    // Files come and go while the program runs: the marks are checked at each showing.
    connect(menuRecent_, &QMenu::aboutToShow, this, &Main::updateRecentMenu);
    updateRecentMenu();
    file->addSeparator();
    // Ends the program at once, without clean-up of the window; unbuilt edits
    // are asked about first.
    connect(entry(file, "E&xit", "menu_exit"), &QAction::triggered, this, [this] {
        if (keepOrDropEdits()) exitNow();
    });
}

void Main::buildHistoryDock() {
    historyDock_ = new QDockWidget("History", this);
    historyDock_->setObjectName("HistoryDock");
    auto* history = new QUndoView(&editor_.undo, historyDock_);
    history->setObjectName("History");
    history->setEmptyLabel("(as loaded)");
    history->setCleanIcon(builtIcon());
    historyDock_->setWidget(history);
    addDockWidget(Qt::RightDockWidgetArea, historyDock_);
    historyDock_->hide();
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
    // A dock beside the map (or wherever the user puts it; the place is kept
    // with the window's), never over the tool box.
    connect(entry(edit, "History", "menu_history"), &QAction::triggered, this, [this] {
        historyDock_->show();
        historyDock_->raise();
    });
    edit->addSeparator();
    QMenu* revert = submenu(edit, "&Revert", "menu_revert");
    QAction* revertLevel = entry(revert, "&Level", "Menu_Revert_Map");
    connect(revertLevel, &QAction::triggered, this, [this] { editor_.Revert_Level(); });
    // "&Level" only when the map differs from the one first read from the ROM.
    connect(revert, &QMenu::aboutToShow, this,
            [this, revertLevel] { revertLevel->setEnabled(editor_.canRevertLevel()); });
    connect(entry(revert, "&Block-Data", "Menu_Revert_BlockData"), &QAction::triggered, this,
            [this] { editor_.Revert_Block_Data(); });
    connect(entry(revert, "&Sprites", "Menu_Revert_Baddies"), &QAction::triggered, this,
            [this] { editor_.Revert_Sprites(); });
    entry(revert, "&Credits", "menu_revert_credits");
    entry(revert, "&TileMap", "menu_revert_tilemap")->setEnabled(false);
    connect(entry(edit, "&Preferences", "menu_pref"), &QAction::triggered, this,
            &Main::menu_pref_Click);
}

void Main::buildHelpMenu(QMenu* help) {
    connect(entry(help, "Howto &Guide", "menu_howto", QKeySequence(Qt::Key_F1)),
            &QAction::triggered, this, &Main::showHelp);
    connect(entry(help, "E&xamples", "menu_examples"), &QAction::triggered, this,
            [this] { help_.openExamples(); });
    connect(entry(help, "&About", "menu_about"), &QAction::triggered, this,
            &Main::menu_about_Click);
}

// The help page in the desktop's browser; without one, in a viewer of our
// own. A missing page is said where the user is.
void Main::showHelp() {
    const QString page = help_.helpPage();
    if (!QFileInfo(page).isFile()) {
        const QString text = "The help page " + QDir::toNativeSeparators(page) + " is missing";
        editor_.log.Status("Help: " + text, 3);
        messageBar_->showError(text);
        return;
    }
    if (help_.openHelp()) return;
    auto* viewer = findChild<QTextBrowser*>("helpViewer");
    if (!viewer) {
        viewer = new QTextBrowser(this);
        viewer->setObjectName("helpViewer");
        viewer->setWindowFlag(Qt::Window);
        viewer->setWindowTitle("Quorvel Help");
        viewer->setOpenExternalLinks(true);
        viewer->resize(720, 640);
    }
    viewer->setSource(QUrl::fromLocalFile(QFileInfo(page).absoluteFilePath()));
    viewer->show();
    viewer->raise();
}

void Main::menu_open_rom_Click() {
    const QString path =
        usedFolderOf(openFileName("Open ROM", "GameBoy Rom's (*.gb *.gbc);;All Files (*.*)"));
    if (path.isEmpty()) return; // cancelled: no effect, no message
    openRom(path);
}

// File dialogs start in the folder the user last chose a file in (kept in
// config.ini), else in the opened ROM's.
QString Main::dialogFolder() const {
    const QString last = editor_.config.getText("recent", "folder", {}, editor_.config.mainFile());
    if (!last.isEmpty() && QFileInfo(last).isDir()) return last;
    if (editor_.game.loaded()) return QFileInfo(editor_.game.romPath).absolutePath();
    return QString();
}

QString Main::usedFolderOf(const QString& chosen) {
    if (chosen.isEmpty()) return chosen;
    const QString folder = QFileInfo(chosen).absolutePath();
    if (folder != dialogFolder() && IniFile::refusal(folder).isEmpty())
        editor_.config.writeValue(editor_.config.mainFile(), "recent", "folder", folder);
    return chosen;
}

// Every route to another ROM (the dialog, Recent ROMs, a drop) comes here.
// The path is made absolute, so the autoload and Recent ROMs work from any
// folder; a file that is not there is reported before anything is unloaded.
void Main::openRom(const QString& given) {
    const QString path = QFileInfo(given).absoluteFilePath();
    if (!QFileInfo(path).isFile()) {
        const QString text = "File not found: " + QDir::toNativeSeparators(path);
        editor_.log.Status("Open ROM: " + text, 3);
        editor_.prompts().tell("Open ROM", text);
        updateRecentMenu();
        return;
    }
    if (!keepOrDropEdits()) return;
    editor_.Open_ROM(path);
    if (editor_.game.loaded()) rememberRecent(path);
}

// An empty path asks for the file first; cancelling the dialog does nothing.
// What went wrong is said in a message, not only on the Status tab.
void Main::importPatch(const QString& path) {
    const ImportReport report = editor_.transfer.importPatchFile(path);
    if (report.reasons.isEmpty()) return;
    const QString intro = report.ok ? QString("The file was imported, but:")
                          : report.stored
                              ? QString("The import stopped; the sections before the error were "
                                        "imported (Undo takes them back):")
                              : QString("Nothing was imported:");
    editor_.prompts().tell("Import", intro + "\n\n" + report.reasons.join("\n"));
}

// The block set as the Tiles page shows it: the 128 blocks, 16 to a row.
void Main::saveBlockSetPicture() {
    if (!editor_.game.loaded() || editor_.game.CL < 0) return;
    const QString path =
        editor_.prompts().chooseImageFile("blockset " + QString::number(editor_.game.CL) + ".jpg");
    if (path.isEmpty()) return;
    try {
        const QByteArray bytes = encodePicture(editor_.gfx.Blocks1, path);
        if (bytes.isEmpty())
            throw RunError("The picture could not be encoded as " +
                               pictureFormatFor(path).toUpper(),
                           ErrNum::BadFormat);
        writeOutputFile(path, bytes, editor_.game.romPath);
    } catch (const RunError& e) {
        editor_.prompts().tell("Save Images", e.desc());
    }
}

// "Recent ROMs" live in config.ini, section "recent", keys rom1 (newest) ..
// rom8, as absolute paths. An entry whose file is gone stays, marked and
// disabled, so it comes back when the file (or its drive) does.
void Main::updateRecentMenu() {
    menuRecent_->clear();
    const QString file = editor_.config.mainFile();
    for (int i = 1; i <= RecentCount; ++i) {
        const QString path = editor_.config.getText("recent", QString("rom%1").arg(i), {}, file);
        if (path.isEmpty()) continue;
        const QFileInfo info(path);
        const bool there = info.isAbsolute() && info.isFile();
        QString text = QString("&%1 %2").arg(i).arg(info.fileName());
        if (!there) text += " (not found)";
        QAction* a = menuRecent_->addAction(text);
        a->setObjectName(QString("menu_recent_%1").arg(i));
        a->setToolTip(QDir::toNativeSeparators(path));
        a->setEnabled(there);
        connect(a, &QAction::triggered, this, [this, path] { openRom(path); });
    }
    menuRecent_->setEnabled(!menuRecent_->isEmpty());
}

void Main::rememberRecent(const QString& given) {
    const QString path = QFileInfo(given).absoluteFilePath();
    // A path config.ini cannot hold is left out rather than shifting the list.
    const QString refused = IniFile::refusal(path);
    if (!refused.isEmpty()) {
        editor_.log.Status("Recent ROMs: " + path + " was not added: " + refused, 3);
        return;
    }
    const QString file = editor_.config.mainFile();
    QStringList paths{path};
    for (int i = 1; i <= RecentCount; ++i) {
        const QString p = editor_.config.getText("recent", QString("rom%1").arg(i), {}, file);
        if (!p.isEmpty() && QFileInfo(p).absoluteFilePath() != path) paths << p;
    }
    for (int i = 0; i < RecentCount; ++i)
        editor_.config.writeValue(file, "recent", QString("rom%1").arg(i + 1),
                                  i < paths.size() ? paths[i] : QString());
    updateRecentMenu();
}
