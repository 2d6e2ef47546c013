/*
 * Adds an export and an import entry to a menu; each asks its chooser for a path and passes the
 * answer to the workspace's Tiled project. The choosers are looked up at each trigger, so one
 * replaced after construction takes effect.
 */
#include "ui/tiled_project_entries.h"

#include "patchfile/tiled_project.h"
#include "workspace/workspace.h"

#include <QAction>
#include <QFileDialog>
#include <QMenu>

// The menu is the parent and so deletes this object. The window is captured as a plain pointer by
// both choosers and must live as long as they may be called.
TiledProjectEntries::TiledProjectEntries(QMenu* file, workspace::Workspace& ws, QWidget* window)
    : QObject(file), ws_(ws) {
    setObjectName("tiled_project_entries");
    chooseFolder = [window] {
        return QFileDialog::getExistingDirectory(window, "Export to Tiled: choose a folder");
    };
    chooseImports = [window] {
        return QFileDialog::getOpenFileNames(
            window, "Import from Tiled", QString(),
            "Tiled Worlds and Maps (*.world *.tmx *.tmj *.json);;All Files (*.*)");
    };
    exportEntry = file->addAction("Export to &Tiled…");
    exportEntry->setObjectName("menu_export_tiled");
    importEntry = file->addAction("Import from T&iled…");
    importEntry->setObjectName("menu_import_tiled");
    // Both need a game; checked as the menu opens, as ROMs come and go.
    connect(file, &QMenu::aboutToShow, this, [this] {
        const bool loaded = ws_.document.game.loaded();
        exportEntry->setEnabled(loaded);
        importEntry->setEnabled(loaded);
    });
    connect(exportEntry, &QAction::triggered, this, &TiledProjectEntries::exportGame);
    connect(importEntry, &QAction::triggered, this, &TiledProjectEntries::importMaps);
}

void TiledProjectEntries::exportGame() {
    const QString dir = chooseFolder();
    if (!dir.isEmpty()) ws_.tiledProject.exportGame(dir);
}

void TiledProjectEntries::importMaps() {
    const QStringList files = chooseImports();
    // A cancelled dialog returns an empty list, and then nothing is imported.
    if (!files.isEmpty()) ws_.tiledProject.importFiles(files);
}
