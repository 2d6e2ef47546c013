#pragma once
#include "core/option_id.h"

namespace workspace {
class Workspace;
}
class QAbstractButton;
class QAction;

// Binds a check box (or a toggle button) to an option: a click sets the
// option through the options controller, and every option change updates the
// box's value and enabled state without running the click again.
void bindOption(QAbstractButton* box, workspace::Workspace& ws, OptionId id);
// The same for a checkable menu entry.
void bindOption(QAction* entry, workspace::Workspace& ws, OptionId id);
