#include "edit/undo_redraws.h"

#include "core/editor.h"
#include "gfx/block_tile_view.h"
#include "rom/shared_blocks.h"

#include <algorithm>

namespace {

bool shows(const Editor& ed, int level, const std::vector<int>& shared) {
    const int cl = ed.game.CL;
    return cl == level || std::find(shared.begin(), shared.end(), cl) != shared.end();
}

void connectLevelRedraws(Editor& ed) {
    Document& doc = ed.document;
    QObject::connect(&doc, &Document::mapCellsRestored, &ed,
                     [&ed](int level, const std::vector<uint16_t>& offsets, const QRect& bounds) {
                         if (level != ed.game.CL) return;
                         for (uint16_t off : offsets)
                             ed.Draw_Map_Block(off % Map_Width, off / Map_Width);
                         ed.redrawAfterMapEdit(bounds);
                     });
    QObject::connect(
        &doc, &Document::blockTilesRestored, &ed,
        [&ed](int level, const std::vector<uint16_t>& offsets, const std::vector<int>& shared) {
            if (level == ed.game.CL)
                for (uint16_t off : offsets)
                    showBlockTile(ed, off);
            if (shows(ed, level, shared)) ed.redrawBlockSet();
        });
    QObject::connect(&doc, &Document::blockDataReplaced, &ed,
                     [&ed](int level, const std::vector<int>& shared) {
                         if (shows(ed, level, shared)) ed.redrawBlockSet();
                     });
    QObject::connect(&doc, &Document::mapDataChanged, &ed, [&ed](int level) {
        if (ed.game.CL == level) ed.Load_Level(level, 0);
    });
    QObject::connect(&doc, &Document::bordersChanged, &ed, [&ed](int level) {
        if (ed.game.CL != level) return;
        ed.Draw_Borders(level);
        ed.Compose_Map_View();
    });
    QObject::connect(&doc, &Document::spritesChanged, &ed, [&ed](int level) {
        if (ed.game.CL != level) return;
        ed.Draw_Sprites();
        ed.Compose_Map_View();
    });
    // An import's levels: the current one is loaded again from its parts.
    QObject::connect(&doc, &Document::levelPartsReplaced, &ed, [&ed](const std::vector<int>&) {
        if (ed.game.validLevel(ed.game.CL)) ed.Load_Level(ed.game.CL, 1);
    });
}

void connectCreditsRedraws(Editor& ed) {
    QObject::connect(&ed.document, &Document::creditsChanged, &ed, [&ed] { ed.Show_Credits(); });
    // An import's rows: the pages show them as they are.
    QObject::connect(&ed.document, &Document::creditsRowsChanged, &ed,
                     [&ed] { emit ed.creditsChanged(); });
}

} // namespace

void connectUndoRedraws(Editor& ed) {
    connectLevelRedraws(ed);
    connectCreditsRedraws(ed);
}

void shareBlockEdit(Editor& editor, int level, int from, int count) {
    if (!editor.levelAt(level)) return;
    if (shows(editor, level, shareBlockBytes(editor.game, level, from, count)))
        editor.redrawBlockSet();
}
