#include "ui/unbuilt_edits_prompt.h"

#include "recovery/work_keeper.h"
#include "ui/main_window.h"
#include "workspace/workspace.h"

#include <QDir>
#include <QFileInfo>

UnbuiltEditsPrompt::UnbuiltEditsPrompt(Main& window, workspace::Workspace& ws, WorkKeeper& keeper)
    : window_(window), ws_(ws), keeper_(keeper), patchTarget_(ws.document, ws.build) {}

bool UnbuiltEditsPrompt::buildPatched() {
    if (!mayReplace(patchTarget_.file())) return false;
    return keeper_.build([this] {
        return patchTarget_.build([this](const QString& proposed) {
            const QString chosen = window_.usedFolderOf(window_.saveFileName(
                "Patch ROM", proposed, "GameBoy Rom's (*.gb *.gbc);;All Files (*.*)"));
            // The save dialog asked about replacing it.
            if (!chosen.isEmpty()) replaceable_.insert(QFileInfo(chosen).absoluteFilePath());
            return chosen;
        });
    });
}

// A file this run has not written and the user has not chosen (a build of an
// earlier run, or another program's file) is replaced only when the user says so.
bool UnbuiltEditsPrompt::mayReplace(const QString& target) {
    if (target.isEmpty()) return true; // a name is chosen in the save dialog
    const QString path = QFileInfo(target).absoluteFilePath();
    if (replaceable_.contains(path) || !QFileInfo(path).isFile()) {
        replaceable_.insert(path);
        return true;
    }
    const QString text = QString("%1 already exists.\n\nReplace it with the patched ROM?")
                             .arg(QDir::toNativeSeparators(path));
    if (window_.askChoice("Patch ROM", text, {"Replace", "Cancel"}) != 0) {
        ws_.document.log.Status("Patching: cancelled, nothing was written", 3, false, true);
        return false;
    }
    replaceable_.insert(path);
    return true;
}

bool UnbuiltEditsPrompt::keepOrDropEdits() {
    if (!keeper_.hasUnbuiltEdits()) return true;
    keeper_.update();
    const QString rom = QFileInfo(ws_.document.game.romPath).fileName();
    const QString changes = keeper_.summaryText();
    const QString text = QString("%1 has edits that no build has written%2.\n\n"
                                 "Save builds the patched ROM first; Discard drops the edits.")
                             .arg(rom, changes.isEmpty() ? QString() : " (" + changes + ")");
    switch (window_.askChoice("Unbuilt edits", text, {"Save", "Discard", "Cancel"})) {
    case 0:
        if (buildPatched()) return true;
        window_.showPatching(); // the log says why the build stopped
        return false;
    case 1:
        keeper_.discard();
        return true;
    default:
        return false;
    }
}
