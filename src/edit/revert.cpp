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
    const QString text = QStringLiteral("Revert Level");
    if (before.size() == lv->Map_Data.size()) {
        // The usual case: a step of just the cells that went back.
        std::vector<MapCellsCommand::Cell> cells;
        for (size_t off = 0; off < before.size(); ++off)
            if (before[off] != lv->Map_Data[off])
                cells.push_back({uint16_t(off), before[off], lv->Map_Data[off]});
        if (!cells.empty()) pushEdit(new MapCellsCommand(*this, level, std::move(cells), 0, text));
        return;
    }
    auto redraw = [this, level] {
        if (game.CL == level) Load_Level(level, 0);
    };
    pushEdit(BytesEditCommand::field(*this, level, &Level_Info::Map_Data, before, text, redraw));
}
