// Edit > Revert: throws away the current level's changes of one kind of data.
#include "core/editor.h"
#include "edit/edit_commands.h"

void Editor::initEditing() {
    Select_Tool(0);
    // Commands refer to levels by index: they mean nothing for another ROM.
    auto reset = [this] {
        undo.clear();
        edit.recorder.clear();
        edit.strokeId = 0;
    };
    connect(this, &Editor::romLoaded, this, reset);
    connect(this, &Editor::romUnloaded, this, reset);
}

bool Editor::canRevertLevel() const {
    const Level_Info* lv = levelAt(game.CL);
    return lv && !lv->Map_Backup.empty() && lv->Map_Backup != lv->Map_Data;
}

void Editor::Revert_Level() {
    const int level = game.CL;
    Level_Info* lv = levelAt(level);
    // Without a first-loaded map there is nothing to go back to.
    if (!lv || lv->Map_Backup.empty()) return;
    const Bytes before = lv->Map_Data;
    lv->Map_Data = lv->Map_Backup;
    Load_Level(level, 0);
    auto redraw = [this, level] {
        if (game.CL == level) Load_Level(level, 0);
    };
    pushEdit(BytesEditCommand::field(*this, level, &Level_Info::Map_Data, before,
                                     QStringLiteral("Revert Level"), redraw));
}
