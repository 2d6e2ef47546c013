#include "credits/credits_undo.h"

#include "core/editor.h"

CreditsSnapshot CreditsSnapshot::of(const Editor& editor) {
    return {editor.Credits_Text, editor.credits.Credits_Rows, editor.credits.credits_Text1};
}

CreditsCommand::CreditsCommand(Editor& editor, const QString& label, CreditsSnapshot before,
                               CreditsSnapshot after)
    : editor_(editor), before_(std::move(before)), after_(std::move(after)) {
    setText(label);
}

void CreditsCommand::redo() {
    if (done_) {
        done_ = false;
        return;
    }
    apply(after_);
}

void CreditsCommand::apply(const CreditsSnapshot& s) {
    editor_.Credits_Text = s.Credits_Text;
    editor_.credits.Credits_Rows = s.Credits_Rows;
    editor_.credits.credits_Text1 = s.text;
    editor_.Show_Credits();
}

void pushCreditsStep(Editor& editor, const QString& label, const CreditsSnapshot& before) {
    CreditsSnapshot after = CreditsSnapshot::of(editor);
    if (after == before) return;
    editor.undo.push(new CreditsCommand(editor, label, before, std::move(after)));
}
