// The main window's dialogs: message boxes and file dialogs over the window
// the user is in, the folder they start in, and scripted answers instead.
#include "ui/main_window.h"
#include "ui/save_dialog.h"
#include "ui/window_prompts.h"
#include "workspace/workspace.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

namespace {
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
} // namespace

void Main::answerWith(const QStringList& answers) {
    askChoice = [answers](const QString&, const QString&, const QStringList& buttons) {
        for (const QString& a : answers)
            if (buttons.contains(a)) return int(buttons.indexOf(a));
        return int(buttons.size()) - 1;
    };
    askOkCancel = [answers](const QString&, const QString&) { return answers.contains("OK"); };
    prompts_->answerWith(answers);
}

// Questions and messages come up over the window the user is in: the
// patching window, About or History when one of them is active.
QWidget* Main::dialogParent() {
    QWidget* active = QApplication::activeWindow();
    for (QWidget* w = active; w; w = w->parentWidget())
        if (w == this) return active;
    return this;
}

void Main::installDialogs() {
    askOkCancel = [this](const QString& title, const QString& text) {
        return QMessageBox::warning(dialogParent(), title, text,
                                    QMessageBox::Ok | QMessageBox::Cancel,
                                    QMessageBox::Ok) == QMessageBox::Ok;
    };
    openFileName = [this](const QString& caption, const QString& filter) {
        return QFileDialog::getOpenFileName(dialogParent(), caption, dialogFolder(), filter);
    };
    // No save dialog accepts the opened ROM, which is never written.
    saveFileName = [this](const QString& caption, const QString& name, const QString& filter) {
        const QString folder = dialogFolder();
        const QString proposed =
            QFileInfo(name).isAbsolute() || folder.isEmpty() ? name : folder + "/" + name;
        return SaveDialog::choose(dialogParent(), caption, proposed, filter,
                                  ws_.document.game.romPath);
    };
    exitNow = [] { QCoreApplication::exit(0); };
    askChoice = [this](const QString& title, const QString& text, const QStringList& buttons) {
        return askChoiceBox(dialogParent(), title, text, buttons);
    };
    chooseColor = [this](const QColor& initial) {
        return QColorDialog::getColor(initial, dialogParent());
    };
    prompts_->useDialogs();
    ws_.setPrompts(prompts_.get());
}

// File dialogs start in the folder the user last chose a file in (kept in
// config.ini), else in the opened ROM's.
QString Main::dialogFolder() const {
    const QString last = ws_.config.getText("recent", "folder", {}, ws_.config.mainFile());
    if (!last.isEmpty() && QFileInfo(last).isDir()) return last;
    if (ws_.document.game.loaded()) return QFileInfo(ws_.document.game.romPath).absolutePath();
    return QString();
}

QString Main::usedFolderOf(const QString& chosen) {
    if (chosen.isEmpty()) return chosen;
    const QString folder = QFileInfo(chosen).absolutePath();
    if (folder != dialogFolder() && IniFile::refusal(folder).isEmpty())
        ws_.config.writeValue(ws_.config.mainFile(), "recent", "folder", folder);
    return chosen;
}
