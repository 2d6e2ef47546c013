#pragma once
#include "core/option_id.h"

class Editor;
class QAbstractButton;

// Binds a check box (or a toggle button) to an option: a click sets the
// option through the editor, and every option change updates the box's value
// and enabled state without running the click again.
void bindOption(QAbstractButton* box, Editor& editor, OptionId id);
