// Opening what the user chooses or drops on the window: a ROM, or a patch
// file to import.
#include "patchfile/patch_import.h"
#include "ui/main_menus.h"
#include "ui/main_window.h"
#include "workspace/workspace.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>

namespace {
// The local file of a drop, when it is a ROM or a patch file.
QString droppedFile(const QMimeData* data) {
    if (!data || !data->hasUrls() || data->urls().size() != 1) return {};
    const QUrl url = data->urls().first();
    if (!url.isLocalFile()) return {};
    const QString path = url.toLocalFile();
    const QString lower = path.toLower();
    return lower.endsWith(".gb") || lower.endsWith(".gbc") || lower.endsWith(".tpf") ? path
                                                                                     : QString();
}
} // namespace

void Main::dragEnterEvent(QDragEnterEvent* e) {
    if (!droppedFile(e->mimeData()).isEmpty()) e->acceptProposedAction();
}

void Main::dropEvent(QDropEvent* e) {
    const QString path = droppedFile(e->mimeData());
    if (path.isEmpty()) return;
    e->acceptProposedAction();
    if (!path.toLower().endsWith(".tpf"))
        openRom(path);
    else
        importPatch(path);
}

void Main::chooseRomToOpen() {
    const QString path =
        usedFolderOf(openFileName("Open ROM", "GameBoy Rom's (*.gb *.gbc);;All Files (*.*)"));
    if (path.isEmpty()) return; // cancelled: no effect, no message
    openRom(path);
}

// Every route to another ROM (the dialog, Recent ROMs, a drop) comes here.
// The path is made absolute, so the autoload and Recent ROMs work from any
// folder; a file that is not there is reported before anything is unloaded.
void Main::openRom(const QString& given) {
    const QString path = QFileInfo(given).absoluteFilePath();
    if (!QFileInfo(path).isFile()) {
        const QString text = "File not found: " + QDir::toNativeSeparators(path);
        ws_.document.log.Status("Open ROM: " + text, 3);
        ws_.prompts().tell("Open ROM", text);
        menus_->updateRecentMenu();
        return;
    }
    if (!keepOrDropEdits()) return;
    ws_.romOpener.open(path);
    if (ws_.document.game.loaded()) menus_->rememberRecent(path);
}

// An empty path asks for the file first; cancelling the dialog does nothing.
// What went wrong is said in a message, not only on the Status tab.
void Main::importPatch(const QString& path) {
    const ImportReport report = ws_.transfer.importPatchFile(path);
    if (report.reasons.isEmpty()) return;
    const QString intro = report.ok ? QString("The file was imported, but:")
                          : report.stored
                              ? QString("The import stopped; the sections before the error were "
                                        "imported (Undo takes them back):")
                              : QString("Nothing was imported:");
    ws_.prompts().tell("Import", intro + "\n\n" + report.reasons.join("\n"));
}
