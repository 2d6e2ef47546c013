#pragma once
#include <QString>
#include <QStringList>

// What the editor's work needs from the person at the screen: an answer to a
// question, a message read, a file chosen, another program started. The
// window answers with its dialogs, a batch run with fixed answers, a test
// from its script; the services that ask never know which.
class Prompts {
public:
    virtual ~Prompts() = default;

    virtual bool askYesNo(const QString& title, const QString& text) = 0;
    // The index of the answer chosen among `answers` (the last one when the
    // question is dismissed). Where there are no buttons to name, a yes/no
    // question: yes is the first answer, no the last.
    virtual int choose(const QString& title, const QString& text, const QStringList& answers) {
        return askYesNo(title, text) ? 0 : int(answers.size()) - 1;
    }
    virtual void tell(const QString& title, const QString& text) = 0;
    // Each returns the chosen path, empty when cancelled. An export is offered
    // its default name with ".tpf".
    virtual QString chooseExportFile(const QString& defaultName) = 0;
    virtual QString chooseImportFile() = 0;
    virtual QString chooseImageFile(const QString& defaultName) = 0;
    // Starts `program` with `args` (no shell); false when it could not be started.
    virtual bool startProgram(const QString& program, const QStringList& args) = 0;
};
