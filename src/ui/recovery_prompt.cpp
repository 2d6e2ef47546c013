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
#include "ui/window_prompts.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

namespace {
const QString RecoverTitle = QStringLiteral("Recover unbuilt edits");
} // namespace

int askChoiceBox(QWidget* parent, const QString& title, const QString& text,
                 const QStringList& buttons) {
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::NoButton, parent);
    QList<QAbstractButton*> added;
    for (int i = 0; i < buttons.size(); ++i)
        added << box.addButton(buttons[i], i + 1 == buttons.size() ? QMessageBox::RejectRole
                                                                   : QMessageBox::AcceptRole);
    box.setEscapeButton(added.last());
    box.exec();
    const int chosen = int(added.indexOf(box.clickedButton()));
    return chosen < 0 ? int(buttons.size()) - 1 : chosen;
}

void Main::answerWith(const QStringList& answers) {
    askChoice = [answers](const QString&, const QString&, const QStringList& buttons) {
        for (const QString& a : answers)
            if (buttons.contains(a)) return int(buttons.indexOf(a));
        return int(buttons.size()) - 1;
    };
    askOkCancel = [answers](const QString&, const QString&) { return answers.contains("OK"); };
    prompts_->answerWith(answers);
}

bool Main::buildPatched() {
    if (!mayReplace(patchTarget_.file())) return false;
    return keeper_->build([this] {
        return patchTarget_.build([this](const QString& proposed) {
            const QString chosen = usedFolderOf(
                saveFileName("Patch ROM", proposed, "GameBoy Rom's (*.gb *.gbc);;All Files (*.*)"));
            // The save dialog asked about replacing it.
            if (!chosen.isEmpty()) replaceable_.insert(QFileInfo(chosen).absoluteFilePath());
            return chosen;
        });
    });
}

// A file this run has not written and the user has not chosen (a build of an
// earlier run, or another program's file) is replaced only when the user says so.
bool Main::mayReplace(const QString& target) {
    if (target.isEmpty()) return true; // a name is chosen in the save dialog
    const QString path = QFileInfo(target).absoluteFilePath();
    if (replaceable_.contains(path) || !QFileInfo(path).isFile()) {
        replaceable_.insert(path);
        return true;
    }
    const QString text = QString("%1 already exists.\n\nReplace it with the patched ROM?")
                             .arg(QDir::toNativeSeparators(path));
    if (askChoice("Patch ROM", text, {"Replace", "Cancel"}) != 0) {
        editor_.log.Status("Patching: cancelled, nothing was written", 3, false, true);
        return false;
    }
    replaceable_.insert(path);
    return true;
}

bool Main::keepOrDropEdits() {
    if (!keeper_->hasUnbuiltEdits()) return true;
    keeper_->update();
    const QString rom = QFileInfo(editor_.game.romPath).fileName();
    const QString changes = keeper_->summaryText();
    const QString text = QString("%1 has edits that no build has written%2.\n\n"
                                 "Save builds the patched ROM first; Discard drops the edits.")
                             .arg(rom, changes.isEmpty() ? QString() : " (" + changes + ")");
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

void Main::offerPendingRecovery() {
    if (!recoveryPending_) return;
    recoveryPending_ = false;
    offerRecovery();
}

void Main::offerRecovery() {
    // Also where earlier versions kept the journal, beside the settings.
    for (const QString& dir : journalDirs(editor_.config))
        for (const QString& path : takeOverJournals(dir, WorkKeeper::journalName()))
            offerJournal(path);
}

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
        editor_.prompts().tell(RecoverTitle, QString("Unbuilt edits could not be restored: %1.\n\n"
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
bool Main::restoreFrom(const QString& journal, const QString& romPath) {
    const bool open = editor_.game.loaded() && sameFile(editor_.game.romPath, romPath) &&
                      editor_.undo.count() == 0;
    if (!open) {
        if (!keepOrDropEdits()) return false;
        editor_.Open_ROM(romPath);
        if (!editor_.game.loaded()) return false;
    }
    if (!restoreJournal(editor_, journal)) {
        editor_.prompts().tell(RecoverTitle, "The journal could not be restored; the Status tab "
                                             "says why. It stays for the next start.");
        return false;
    }
    keeper_->update(); // written again at once under this run's name
    return true;
}

// After a restore the user comes back to the work: the first level it changed.
void Main::showFirstChangedLevel() {
    const std::set<int> levels = keeper_->baseline().changes(editor_).summary.levels;
    if (!levels.empty()) showLevel(*levels.begin());
}

void Main::showLevel(int level) {
    if (editor_.game.CL == level) return;
    for (int zone = 0; zone < editor_.zones.zoneNames.size(); ++zone) {
        const QList<ZoneEntry> entries = editor_.zoneEntries(zone);
        for (int i = 0; i < entries.size(); ++i) {
            if (entries[i].level != level) continue;
            editor_.chooseZone(zone);
            if (editor_.zones.entryIndex != i) editor_.chooseLevelEntry(i);
            emit editor_.levelListChanged(); // the list shows the entry chosen here
            return;
        }
    }
    editor_.Load_Level(level, 1); // a level no zone lists
}
