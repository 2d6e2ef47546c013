#include "edit/undo_redraws.h"

#include "core/editor.h"
#include "rom/shared_blocks.h"

namespace {

// The level view draws the rest of the level again itself; map cells written
// back go through the editing layer, which keeps the minimap's pending cells.
void connectLevelRedraws(Editor& ed) {
    Document& doc = ed.document;
    QObject::connect(&doc, &Document::mapCellsRestored, &ed,
                     [&ed](int level, const std::vector<uint16_t>& offsets, const QRect& bounds) {
                         if (level != ed.game.CL) return;
                         for (uint16_t off : offsets)
                             ed.Draw_Map_Block(off % Map_Width, off / Map_Width);
                         ed.redrawAfterMapEdit(bounds);
                     });
}

} // namespace

void connectUndoRedraws(Editor& ed) {
    connectLevelRedraws(ed);
}

void shareBlockEdit(Editor& editor, int level, int from, int count) {
    if (!editor.levelAt(level)) return;
    if (editor.levelView.showsAnyOf(level, shareBlockBytes(editor.game, level, from, count)))
        editor.redrawBlockSet();
}
