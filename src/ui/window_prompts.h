#pragma once
#include "core/prompts.h"

class Main;

// The window's answers: message boxes over the window the user is in, and
// the window's file dialogs (Main::openFileName and saveFileName, which
// remember the folder chosen).
class WindowPrompts : public Prompts {
public:
    explicit WindowPrompts(Main& window) : window_(window) {}

    // Every yes/no question answered by whether "Yes" is among `answers`, and
    // messages only logged: for driving the window from a script.
    void answerWith(const QStringList& answers);
    // The message boxes again.
    void useDialogs() { scripted_ = false; }

    bool askYesNo(const QString& title, const QString& text) override;
    int choose(const QString& title, const QString& text, const QStringList& answers) override;
    void tell(const QString& title, const QString& text) override;
    QString chooseExportFile(const QString& defaultName) override;
    QString chooseImportFile() override;
    QString chooseImageFile(const QString& defaultName) override;
    bool startProgram(const QString& program, const QStringList& args) override;

private:
    Main& window_;
    bool scripted_ = false;
    QStringList answers_;
};
