#pragma once
// Undo steps for the credits: a step swaps the whole credits state (stored
// block, rows and text box) between its state before and after the change.
#include "core/bytes.h"

#include <QString>
#include <QUndoCommand>

class Editor;

struct CreditsSnapshot {
    Bytes Credits_Text;
    Bytes Credits_Rows;
    QString text;

    static CreditsSnapshot of(const Editor& editor);
    bool operator==(const CreditsSnapshot&) const = default;
};

class CreditsCommand : public QUndoCommand {
public:
    // The change is already made when the step is pushed; the first redo
    // does nothing.
    CreditsCommand(Editor& editor, const QString& label, CreditsSnapshot before,
                   CreditsSnapshot after);
    void undo() override { apply(before_); }
    void redo() override;

private:
    void apply(const CreditsSnapshot& s);

    Editor& editor_;
    CreditsSnapshot before_, after_;
    bool done_ = true;
};

// Pushes a step when the credits changed since `before`.
void pushCreditsStep(Editor& editor, const QString& label, const CreditsSnapshot& before);
