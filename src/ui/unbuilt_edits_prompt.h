#pragma once
#include "patch/patch_target.h"

#include <QSet>
#include <QString>

namespace workspace {
class Workspace;
}
class Main;
class WorkKeeper;

// The question before unbuilt edits are dropped (Save / Discard / Cancel),
// and "Patch All", which saves them: a build into the patch target, asking
// before it replaces a file this run did not write.
class UnbuiltEditsPrompt {
public:
    UnbuiltEditsPrompt(Main& window, workspace::Workspace& ws, WorkKeeper& keeper);

    // True when the loaded ROM's edits may be dropped (saved by a build, or discarded).
    bool keepOrDropEdits();
    // The work then counts as built.
    bool buildPatched();
    // False when the target exists from before this run and the user keeps it.
    bool mayReplace(const QString& target);

private:
    Main& window_;
    workspace::Workspace& ws_;
    WorkKeeper& keeper_;
    PatchTarget patchTarget_;
    QSet<QString> replaceable_; // outputs this run wrote or the user chose
};
