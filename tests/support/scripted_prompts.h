#pragma once
#include "core/prompts.h"

#include <QPointer>
#include <optional>

class Editor;

// Answers an editor's questions from the test's script and records what was
// asked and told. File choices and program starts the script leaves open go
// to the prompts it replaced (the window's dialogs, or a batch run's answers).
class ScriptedPrompts : public Prompts {
public:
    // Answers for `editor` from now on, until this is destroyed.
    void install(Editor& editor);
    ~ScriptedPrompts() override;

    bool yes = true;       // the answer to every yes/no question
    QStringList questions; // the title of each yes/no question asked
    QStringList messages;  // each message told: its text, or "title: text" with titled
    bool titled = false;
    QString lastMessage() const { return messages.isEmpty() ? QString() : messages.last(); }
    std::optional<QString> exportFile, importFile, imageFile; // set: the file chosen
    QStringList offeredNames;          // default names the export and picture choices offered
    std::optional<bool> programStarts; // set: programs are not run, only noted in started
    QStringList started;               // each program started, followed by its arguments

    bool askYesNo(const QString& title, const QString& text) override;
    void tell(const QString& title, const QString& text) override;
    QString chooseExportFile(const QString& defaultName) override;
    QString chooseImportFile() override;
    QString chooseImageFile(const QString& defaultName) override;
    bool startProgram(const QString& program, const QStringList& args) override;

private:
    QPointer<Editor> editor_;
    Prompts* passOn_ = nullptr;
};
