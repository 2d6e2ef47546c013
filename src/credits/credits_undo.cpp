/*
 * Records credits edits as undo steps built from two snapshots. The caller takes one before
 * changing the editor and passes it to a push function afterwards; that function takes the second
 * one itself and pushes nothing when the two are equal. Undo and redo share one path that writes
 * back either snapshot and then shows the credits again.
 */
#include "credits/credits_undo.h"

#include "core/editor.h"

CreditsSnapshot CreditsSnapshot::of(const Editor& editor) {
    return {editor.Credits_Text, editor.credits.Credits_Rows, editor.credits.credits_Text1};
}

CreditsCommand::CreditsCommand(Editor& editor, const QString& label, CreditsSnapshot before,
                               CreditsSnapshot after)
    : EditCommand(editor, label), before_(std::move(before)), after_(std::move(after)) {}

void CreditsCommand::apply(bool after) {
    const CreditsSnapshot& s = after ? after_ : before_;
    editor_.Credits_Text = s.Credits_Text;
    editor_.credits.Credits_Rows = s.Credits_Rows;
    editor_.credits.credits_Text1 = s.text;
    editor_.Show_Credits();
}

void pushCreditsStep(Editor& editor, const QString& label, const CreditsSnapshot& before) {
    CreditsSnapshot after = CreditsSnapshot::of(editor);
    if (after == before) return;
    editor.pushEdit(new CreditsCommand(editor, label, before, std::move(after)));
}

bool CreditsTypingCommand::mergeWith(const QUndoCommand* other) {
    const auto* typed = dynamic_cast<const CreditsTypingCommand*>(other);
    if (!typed) return false;
    // Only the newer end state is taken over. before_ stays, so one undo returns to the state
    // before the first merged step.
    after_ = typed->after_;
    return true;
}

void pushCreditsTyping(Editor& editor, const CreditsSnapshot& before) {
    CreditsSnapshot after = CreditsSnapshot::of(editor);
    if (after == before) return;
    editor.pushEdit(
        new CreditsTypingCommand(editor, QStringLiteral("Type Credits"), before, std::move(after)));
}
