#pragma once
// Undo steps for the credits: a step swaps the whole credits state (stored
// block, rows and text box) between its state before and after the change.
#include "core/bytes.h"
#include "doc/edit_commands.h"

#include <QString>

struct CreditsSnapshot {
    Bytes Credits_Text;
    Bytes Credits_Rows;
    QString text;

    static CreditsSnapshot of(const Document& doc);
    bool operator==(const CreditsSnapshot&) const = default;
};

class CreditsCommand : public EditCommand {
public:
    CreditsCommand(Document& doc, const QString& label, CreditsSnapshot before,
                   CreditsSnapshot after);

protected:
    void apply(bool after) override;

protected:
    CreditsSnapshot before_, after_;
};

// Text typed or pasted into the credits box. Ctrl+Z there reaches the Edit
// menu, so typing is a step of its own; keystrokes that follow each other
// make one step.
class CreditsTypingCommand : public CreditsCommand {
public:
    using CreditsCommand::CreditsCommand;
    int id() const override { return 0x43524454; }
    bool mergeWith(const QUndoCommand* other) override;
};

// Pushes a step when the credits changed since `before`.
void pushCreditsStep(Document& doc, const QString& label, const CreditsSnapshot& before);
// The same for typing in the text box; it joins the typing step on top.
void pushCreditsTyping(Document& doc, const CreditsSnapshot& before);
