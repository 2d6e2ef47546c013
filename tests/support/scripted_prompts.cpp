/*
 * Swaps a scripted object in for an editor's prompts and puts the former ones back at the end.
 * Yes/no questions and messages are answered and recorded here; a choice without a scripted value
 * goes to the replaced prompts, or gives an empty name or false when there are none.
 */
#include "support/scripted_prompts.h"

#include "workspace/editor.h"

void ScriptedPrompts::install(Editor& editor) {
    // A second install on the same editor must not make this object its own fallback, or passing
    // on would recurse endlessly.
    if (&editor.prompts() != this) passOn_ = &editor.prompts();
    editor.setPrompts(this);
    editor_ = &editor;
}

// The editor may outlive the test that scripted it.
ScriptedPrompts::~ScriptedPrompts() {
    // The pointer is null if the editor went first, and prompts installed later by others stay.
    if (editor_ && &editor_->prompts() == this) editor_->setPrompts(passOn_);
}

bool ScriptedPrompts::askYesNo(const QString& title, const QString&) {
    questions << title;
    return yes;
}

void ScriptedPrompts::tell(const QString& title, const QString& text) {
    messages << (titled ? title + ": " + text : text);
}

QString ScriptedPrompts::chooseExportFile(const QString& defaultName) {
    if (!exportFile) return passOn_ ? passOn_->chooseExportFile(defaultName) : QString();
    offeredNames << defaultName;
    return *exportFile;
}

QString ScriptedPrompts::chooseImportFile() {
    if (!importFile) return passOn_ ? passOn_->chooseImportFile() : QString();
    return *importFile;
}

QString ScriptedPrompts::chooseImageFile(const QString& defaultName) {
    if (!imageFile) return passOn_ ? passOn_->chooseImageFile(defaultName) : QString();
    offeredNames << defaultName;
    return *imageFile;
}

bool ScriptedPrompts::startProgram(const QString& program, const QStringList& args) {
    if (!programStarts) return passOn_ && passOn_->startProgram(program, args);
    started << program << args;
    return *programStarts;
}
