#include "edit/click_ghost.h"

#include "doc/document.h"
#include "edit/canvas_tools.h"
#include "edit/level_editor.h"
#include "edit/object_tools.h"
#include "level/level_view.h"

#include <algorithm>
#include <cmath>

namespace {

MapGhost blockGhost(const LevelEditor& ed, QRect cells, int block) {
    const int z = ed.Map_Zoom();
    if (block < 0 || block >= 128) return {};
    return {QRect(cells.x() * z, cells.y() * z, cells.width() * z, cells.height() * z), QSize(z, z),
            &ed.view().gfx.Blocks1, QRect(16 * (block % 16), 16 * (block / 16), 16, 16), false};
}

// Where the sprite tool's release adds a sprite: at the half block under the
// mouse, its 32 x 32 picture from one block above it.
MapGhost spriteGhost(const LevelEditor& ed, QPointF pos, QPoint cell) {
    const SpriteState& s = ed.document().sprites;
    if (s.Sprite_List.empty() || spriteUnder(s.Sprite_List, cell.x(), cell.y()) >= 1) return {};
    const int z = ed.Map_Zoom();
    const int hx = std::clamp(int(std::floor(2 * pos.x() / z)), 0, 2 * Map_Width - 2);
    const int hy = std::clamp(int(std::floor(2 * pos.y() / z)), 0, 2 * Map_Height - 1);
    const int type = s.Selected_Sprite_Type;
    return {QRect(hx * z / 2, (hy - 2) * z / 2, 2 * z, 2 * z), QSize(2 * z, 2 * z), &s.sprites2,
            QRect(32 * (type % 8), 32 * (type / 8), 32, 32), true};
}

} // namespace

MapGhost clickGhost(const LevelEditor& ed, QPointF pos, bool spritesShown) {
    const Document& doc = ed.document();
    const Level_Info* level = doc.levelAt(doc.game.CL);
    // A waiting paste draws its own ghost: the click lands it, whatever the tool.
    if (!level || ed.state.canvasPressed || ed.state.clip.pasting) return {};
    const int z = ed.Map_Zoom();
    const QPoint cell(int(std::floor(pos.x() / z)), int(std::floor(pos.y() / z)));
    if (cell.x() < 0 || cell.y() < 0 || cell.x() >= Map_Width || cell.y() >= Map_Height) return {};
    const QRect one(cell, QSize(1, 1));
    switch (ed.state.Selected_Tool) {
    case 0:             // pen
    case 4:             // box fill: a click fills its own cell
    case FloodFillPair: // at least the cell clicked takes the block
        return blockGhost(ed, one, ed.state.Selected_Block);
    case 2:
        return blockGhost(ed, one, ed.state.pattern.blockFor(cell.x(), cell.y()));
    case 6:
        return blockGhost(ed, QRect(0, cell.y(), Map_Width, 1), ed.state.Selected_Block);
    case 8: {
        const size_t off = size_t(cell.y() * Map_Width + cell.x());
        return off < level->Map_Backup.size() ? blockGhost(ed, one, level->Map_Backup[off])
                                              : MapGhost{};
    }
    case 10:
        return spritesShown ? spriteGhost(ed, pos, cell) : MapGhost{};
    default:
        return {};
    }
}
