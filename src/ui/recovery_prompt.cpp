#include "ui/recovery_prompt.h"

#include "core/atomic_file.h"
#include "core/run_error.h"
#include "core/user_dirs.h"
#include "recovery/journal.h"
#include "recovery/journal_files.h"
#include "recovery/work_keeper.h"
#include "ui/main_window.h"
#include "workspace/workspace.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
const QString RecoverTitle = QStringLiteral("Recover unbuilt edits");
} // namespace

RecoveryPrompt::RecoveryPrompt(Main& window, workspace::Workspace& ws, WorkKeeper& keeper)
    : QObject(&window), window_(window), ws_(ws), keeper_(keeper) {}

void RecoveryPrompt::offerPending() {
    if (!pending_) return;
    pending_ = false;
    offerRecovery();
}

void RecoveryPrompt::offerRecovery() {
    // Also where earlier versions kept the journal, beside the settings.
    for (const QString& dir : journalDirs(ws_.config))
        for (const QString& path : takeOverJournals(dir, WorkKeeper::journalName()))
            offerJournal(path);
}

void RecoveryPrompt::offerJournal(const QString& path) {
    JournalHeader header;
    QString problem;
    try {
        header = readJournal(path);
        problem = journalRomProblem(header);
    } catch (const RunError& e) {
        problem = e.desc();
    }
    if (!problem.isEmpty()) {
        const QString kept = keepJournal(path);
        ws_.document.log.Status("Recovery: " + problem + "; the journal is kept at " + kept, 4);
        ws_.prompts().tell(RecoverTitle, QString("Unbuilt edits could not be restored: %1.\n\n"
                                                 "Their journal is kept at %2.")
                                             .arg(problem, kept));
        return;
    }
    const QString text =
        QString("Edits to %1 that were never built were kept when the editor last ended "
                "(%2).\n\nRestore them now, discard them, or decide at the next start?")
            .arg(header.romPath, QFileInfo(path).lastModified().toString("yyyy-MM-dd hh:mm"));
    switch (window_.askChoice(RecoverTitle, text, {"Restore", "Discard", "Later"})) {
    case 0:
        if (!restoreFrom(path, header.romPath)) break;
        QFile::remove(path); // its work lives on in this run's journal
        showFirstChangedLevel();
        break;
    case 1:
        QFile::remove(path);
        break;
    default:
        break; // stays waiting for the next start
    }
}

// Opens the journal's ROM (unless it is open and untouched) and imports the
// journal as one undo step.
bool RecoveryPrompt::restoreFrom(const QString& journal, const QString& romPath) {
    const bool open = ws_.document.game.loaded() && sameFile(ws_.document.game.romPath, romPath) &&
                      ws_.document.undo.count() == 0;
    if (!open) {
        if (!window_.keepOrDropEdits()) return false;
        ws_.romOpener.open(romPath);
        if (!ws_.document.game.loaded()) return false;
    }
    if (!restoreJournal(ws_, journal)) {
        ws_.prompts().tell(RecoverTitle, "The journal could not be restored; the Status tab "
                                         "says why. It stays for the next start.");
        return false;
    }
    keeper_.update(); // written again at once under this run's name
    return true;
}

// After a restore the user comes back to the work: the first level it changed.
void RecoveryPrompt::showFirstChangedLevel() {
    const std::set<int> levels = keeper_.baseline().changes(ws_).summary.levels;
    if (!levels.empty()) window_.showLevel(*levels.begin());
}
