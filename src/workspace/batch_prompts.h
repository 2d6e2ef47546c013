#pragma once
#include "core/prompts.h"

class QObject;
class StatusLog;

// The answers of a run nobody watches (the command line, an editor without a
// window): every question yes, messages unseen, no file chosen. A program is
// started as a watched child process whose early error exit goes to the log.
class BatchPrompts : public Prompts {
public:
    // owner: the parent of the process watchers.
    BatchPrompts(StatusLog& log, QObject* owner) : log_(log), owner_(owner) {}

    bool askYesNo(const QString&, const QString&) override { return true; }
    void tell(const QString&, const QString&) override {}
    QString chooseExportFile(const QString&) override { return {}; }
    QString chooseImportFile() override { return {}; }
    QString chooseImageFile(const QString&) override { return {}; }
    bool startProgram(const QString& program, const QStringList& args) override;

private:
    StatusLog& log_;
    QObject* owner_;
};
