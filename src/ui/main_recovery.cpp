// The main window's side of keeping work safe: the question before unbuilt
// edits are dropped, and the offer to restore a journal at start.
#include "core/atomic_file.h"
#include "core/editor.h"
#include "core/run_error.h"
#include "core/user_dirs.h"
#include "recovery/journal.h"
#include "recovery/journal_files.h"
#include "recovery/work_keeper.h"
#include "ui/main_window.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

namespace {
const QString RecoverTitle = QStringLiteral("Recover unbuilt edits");
} // namespace

// Returns the position of the chosen text in the list given, whatever order the box shows the
// buttons in. The last text is the way out: for Save, Discard, Cancel, choosing Discard gives 1,
// and Escape or closing the box gives 2. The list must not be empty.
int askChoiceBox(QWidget* parent, const QString& title, const QString& text,
                 const QStringList& buttons) {
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::NoButton, parent);
    QList<QAbstractButton*> added;
    for (int i = 0; i < buttons.size(); ++i)
        added << box.addButton(buttons[i], i + 1 == buttons.size() ? QMessageBox::RejectRole
                                                                   : QMessageBox::AcceptRole);
    box.setEscapeButton(added.last());
    box.exec();
    // With no clicked button known the index is -1, which is turned into the last choice.
    const int chosen = int(added.indexOf(box.clickedButton()));
    return chosen < 0 ? int(buttons.size()) - 1 : chosen;
}

// Replaces the window's questions with fixed answers. The order of the answers is their priority:
// Discard before Save picks Discard, index 1, when Save, Discard and Cancel are offered. If none
// is offered the last button counts, just as Escape does in askChoiceBox.
void Main::answerWith(const QStringList& answers) {
    askChoice = [answers](const QString&, const QString&, const QStringList& buttons) {
        for (const QString& a : answers)
            if (buttons.contains(a)) return int(buttons.indexOf(a));
        return int(buttons.size()) - 1;
    };
    askOkCancel = [answers](const QString&, const QString&) { return answers.contains("OK"); };
    editor_.askYesNo = [answers](const QString&, const QString&) {
        return answers.contains("Yes");
    };
    // Messages go to the log, so no box waits for a click.
    editor_.showMessage = [this](const QString& title, const QString& text) {
        editor_.log.Status(title + ": " + text, 3);
    };
}

// The keeper runs the build, and the build gets a way to ask for a file name, starting from the
// one it proposes. The result tells keepOrDropEdits whether it may go on.
bool Main::buildPatched() {
    return keeper_->build([this] {
        return patchTarget_.build([this](const QString& proposed) {
            return saveFileName("Patch ROM", proposed, "GameBoy Rom's (*.gb);;All Files (*.*)");
        });
    });
}

// True means the caller may replace or close the ROM: there were no unbuilt edits, or they were
// built or discarded. False means everything must stay as it is.
bool Main::keepOrDropEdits() {
    if (!keeper_->hasUnbuiltEdits()) return true;
    // Brought up to date before the summary is read and before the question starts to wait for the
    // user.
    keeper_->update();
    const QString rom = QFileInfo(editor_.game.romPath).fileName();
    const QString changes = keeper_->summaryText();
    const QString text = QString("%1 has edits that no build has written%2.\n\n"
                                 "Save builds the patched ROM first; Discard drops the edits.")
                             .arg(rom, changes.isEmpty() ? QString() : " (" + changes + ")");
    // The cases are positions in this list, so a new button shifts them. Cancel has to stay last,
    // because closing the box returns the last position and must not drop edits.
    switch (askChoice("Unbuilt edits", text, {"Save", "Discard", "Cancel"})) {
    case 0:
        if (buildPatched()) return true;
        showPatching(); // the log says why the build stopped
        return false;
    case 1:
        keeper_->discard();
        return true;
    default:
        return false;
    }
}

void Main::offerRecovery() {
    // Also where earlier versions kept the journal, beside the settings.
    for (const QString& dir : journalDirs(editor_.config))
        for (const QString& path : takeOverJournals(dir, WorkKeeper::journalName()))
            offerJournal(path);
}

// An exception while reading and a complaint about the ROM both end up in problem, so they share
// one path: the journal is kept, never deleted, and the user is told where it is.
void Main::offerJournal(const QString& path) {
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
        editor_.log.Status("Recovery: " + problem + "; the journal is kept at " + kept, 4);
        editor_.showMessage(RecoverTitle, QString("Unbuilt edits could not be restored: %1.\n\n"
                                                  "Their journal is kept at %2.")
                                              .arg(problem, kept));
        return;
    }
    const QString text =
        QString("Edits to %1 that were never built were kept when the editor last ended "
                "(%2).\n\nRestore them now, discard them, or decide at the next start?")
            .arg(header.romPath, QFileInfo(path).lastModified().toString("yyyy-MM-dd hh:mm"));
    switch (askChoice(RecoverTitle, text, {"Restore", "Discard", "Later"})) {
    case 0:
        // The file goes only after a full restore. If the user cancels, or the ROM or the journal
        // fails, it stays for another try.
        if (restoreFrom(path, header.romPath)) QFile::remove(path);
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
bool Main::restoreFrom(const QString& journal, const QString& romPath) {
    // An open ROM is reused only with an empty undo stack. Undone steps still count there, so even
    // edits that were taken back make the ROM open afresh, and the journal is not laid over other
    // work.
    const bool open = editor_.game.loaded() && sameFile(editor_.game.romPath, romPath) &&
                      editor_.undo.count() == 0;
    if (!open) {
        // Asked before opening, since Open_ROM would replace a ROM that may have unbuilt edits of
        // its own.
        if (!keepOrDropEdits()) return false;
        editor_.Open_ROM(romPath);
        if (!editor_.game.loaded()) return false;
    }
    if (!restoreJournal(editor_, journal)) {
        editor_.showMessage(RecoverTitle, "The journal could not be restored; the Status tab "
                                          "says why. It stays for the next start.");
        return false;
    }
    // Has to happen before true is returned, because the caller then deletes the old journal. A
    // crash between the two steps leaves two copies instead of none.
    keeper_->update(); // written again at once under this run's name
    return true;
}
