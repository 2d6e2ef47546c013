#pragma once
// Undo steps for the credits: a step swaps the whole credits state (stored
// block, rows and text box) between its state before and after the change.
#include "core/bytes.h"
#include "edit/edit_commands.h"

#include <QString>

struct CreditsSnapshot {
    Bytes Credits_Text;
    Bytes Credits_Rows;
    QString text;

    static CreditsSnapshot of(const Editor& editor);
    bool operator==(const CreditsSnapshot&) const = default;
};

class CreditsCommand : public EditCommand {
public:
    CreditsCommand(Editor& editor, const QString& label, CreditsSnapshot before,
                   CreditsSnapshot after);

protected:
    void apply(bool after) override;

private:
    CreditsSnapshot before_, after_;
};

// Pushes a step when the credits changed since `before`.
void pushCreditsStep(Editor& editor, const QString& label, const CreditsSnapshot& before);
