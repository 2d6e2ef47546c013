/*
 * Puts the program's questions, messages and file choices to the user through the main window, or
 * answers some of them from a script. Script mode covers yes/no questions and messages; a choice
 * among several answers and the file choosers go to the window in either mode. File names pass
 * through usedFolderOf before they are returned.
 */
#include "ui/window_prompts.h"

#include "patch/emulator_launch.h"
#include "ui/export_name.h"
#include "ui/main_window.h"
#include "workspace/workspace.h"

#include <QMessageBox>

namespace {
const QString PatchFilter = QStringLiteral("Tumbo Patch Files (*.tpf);;All Files (*.*)");
const QString ImportFilter = QStringLiteral(
    "Tumbo Patch Files and Tiled Maps (*.tpf *.tmx *.tmj *.json);;Tumbo Patch Files (*.tpf);;"
    "Tiled Maps (*.tmx *.tmj *.json);;All Files (*.*)");
const QString PictureFilter = QStringLiteral("Jpeg (*.jpg);;Gif (*.gif);;All Files (*.*)");
} // namespace

// Stays in force until useDialogs(). The list is not used up: one "Yes" in it answers every later
// question, and an empty list answers each with no.
void WindowPrompts::answerWith(const QStringList& answers) {
    scripted_ = true;
    answers_ = answers;
}

bool WindowPrompts::askYesNo(const QString& title, const QString& text) {
    // Matches a whole entry with its case, so "yes" counts as no.
    if (scripted_) return answers_.contains("Yes");
    // Any result other than the Yes button counts as no.
    return QMessageBox::question(window_.dialogParent(), title, text,
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

int WindowPrompts::choose(const QString& title, const QString& text, const QStringList& answers) {
    return window_.askChoice(title, text, answers);
}

void WindowPrompts::tell(const QString& title, const QString& text) {
    if (scripted_)
        window_.workspace().document.log.Status(title + ": " + text, 3);
    else
        QMessageBox::information(window_.dialogParent(), title, text);
}

QString WindowPrompts::chooseExportFile(const QString& defaultName) {
    return window_.usedFolderOf(window_.saveFileName(
        "Export", exportFileName(window_.workspace(), defaultName), PatchFilter));
}

QString WindowPrompts::chooseImportFile() {
    return window_.usedFolderOf(window_.openFileName("Import", ImportFilter));
}

QString WindowPrompts::chooseImageFile(const QString& defaultName) {
    return window_.usedFolderOf(window_.saveFileName("Save Image", defaultName, PictureFilter));
}

bool WindowPrompts::startProgram(const QString& program, const QStringList& args) {
    workspace::Workspace& ws = window_.workspace();
    return startWatchedProgram(ws.document.log, &ws, program, args);
}
