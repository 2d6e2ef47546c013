/*
 * Turns credits edits into undo steps by comparing a snapshot from before the edit with the
 * document as it stands now. Undo and redo then hand one of the two snapshots to
 * Document::setCredits.
 */
#include "doc/credits_commands.h"

#include "doc/document.h"

CreditsSnapshot CreditsSnapshot::of(const Document& doc) {
    return {doc.Credits_Text, doc.credits.Credits_Rows, doc.credits.credits_Text1};
}

CreditsCommand::CreditsCommand(Document& doc, const QString& label, CreditsSnapshot before,
                               CreditsSnapshot after)
    : EditCommand(doc, label), before_(std::move(before)), after_(std::move(after)) {}

void CreditsCommand::apply(bool after) {
    doc_.setCredits(after ? after_ : before_);
}

void pushCreditsStep(Document& doc, const QString& label, const CreditsSnapshot& before) {
    CreditsSnapshot after = CreditsSnapshot::of(doc);
    // An edit that ended where it began gets no step.
    if (after == before) return;
    doc.pushEdit(new CreditsCommand(doc, label, before, std::move(after)));
}

bool CreditsTypingCommand::mergeWith(const QUndoCommand* other) {
    const auto* typed = dynamic_cast<const CreditsTypingCommand*>(other);
    if (!typed) return false;
    // Keeps this step's before_ and takes the newer end state, so one undo removes the whole run
    // of typing.
    after_ = typed->after_;
    return true;
}

void pushCreditsTyping(Document& doc, const CreditsSnapshot& before) {
    CreditsSnapshot after = CreditsSnapshot::of(doc);
    if (after == before) return;
    doc.pushEdit(
        new CreditsTypingCommand(doc, QStringLiteral("Type Credits"), before, std::move(after)));
}
