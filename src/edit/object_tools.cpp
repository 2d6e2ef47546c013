// The sprite and border tools.
#include "edit/object_tools.h"

#include "core/prompts.h"
#include "core/run_error.h"
#include "doc/document.h"
#include "doc/sprite_block_commands.h"
#include "edit/level_editor.h"
#include "edit/view_tools.h"
#include "level/level_view.h"
#include "objects/border_editor.h"
#include "objects/sprite_editor.h"

#include <algorithm>
#include <cmath>

namespace {
std::vector<Sprite_Entry>& spriteList(LevelEditor& ed) {
    if (ed.document().sprites.Sprite_List.empty())
        throwOutOfRange(QStringLiteral("the sprites of this level are not loaded"));
    return ed.document().sprites.Sprite_List;
}

// The half block under the mouse, in half blocks.
QPoint halfBlock(const LevelEditor& ed, QPointF pos) {
    const double z = ed.Map_Zoom();
    return {int(std::floor(2 * pos.x() / z)), int(std::floor(2 * pos.y() / z))};
}

// Shape3 over the half block under the mouse.
void boxAtHalfBlock(LevelEditor& ed, QPointF pos) {
    const double z = ed.Map_Zoom();
    const QPoint h = halfBlock(ed, pos);
    ed.state.Shape3.rect.moveTopLeft(QPointF(h.x() * z / 2, h.y() * z / 2));
    ed.state.Shape3.visible = true;
}

// Half-block column 511 is the last one a stored record can hold (X 512).
constexpr int LastStoredHalfBlock = 2 * Map_Width - 2;

void hideBoxAndRedraw(LevelEditor& ed) {
    ed.state.Shape3.visible = false;
    emit ed.state.notify.cursorChanged();
    ed.view().Draw_Sprites();
    ed.view().Compose_Map_View();
}

} // namespace

// The game reads a level's list from its first record on without testing it
// for the list's end, so a level without sprites would take the next level's.
static bool refuseLastSprite(LevelEditor& ed, const std::vector<Sprite_Entry>& list, size_t entry) {
    if (list[entry].X > 512) return false; // already deleted
    const auto kept = std::count_if(list.begin() + 1, list.end(),
                                    [](const Sprite_Entry& s) { return s.X <= 512; });
    if (kept > 1) return false;
    const QString text = QStringLiteral("The last sprite of a level cannot be deleted: every "
                                        "level keeps at least one sprite. Move it or change its "
                                        "type instead.");
    ed.document().log.Status(QStringLiteral("Sprites: ") + text, 3);
    ed.prompts().tell(QStringLiteral("Sprite Tool"), text);
    return true;
}

int spriteUnder(const std::vector<Sprite_Entry>& list, int bx, int by) {
    for (size_t i = 1; i < list.size(); ++i) {
        const Sprite_Entry& sp = list[i];
        if (sp.X > 512) continue; // deleted: X 514 would still be hit in the last column
        if (sp.X - 4 <= 2 * bx && 2 * bx <= sp.X && sp.Y - 5 <= 2 * by && 2 * by <= sp.Y - 1)
            return int(i);
    }
    return -1;
}

void SpritePickTool::press(LevelEditor& ed, const CanvasEvent& e) const {
    const std::vector<Sprite_Entry>& list = spriteList(ed);
    SpriteState& s = ed.document().sprites;
    const double z = ed.Map_Zoom();
    s.Selected_Sprite = -1;
    ed.state.Shape3.rect.setSize(QSizeF(z, z));
    if (const int hit = spriteUnder(list, e.bx, e.by); hit >= 1) {
        s.Selected_Sprite = int16_t(hit);
        boxAtHalfBlock(ed, e.pos);
        ed.spriteEditor().selectType(list[size_t(hit)].type());
    }
    // The start marker wins over a sprite under it.
    const QPoint p = mapPosition(ed, e.pos);
    const int x0 = list[0].X, y0 = list[0].Y;
    if (x0 - 32 < p.x() && p.x() < x0 + 16 && y0 - 32 < p.y() && p.y() < y0 + 32) {
        s.Selected_Sprite = 0;
        ed.state.Shape3.rect.moveTopLeft(e.pos);
        ed.state.Shape3.visible = true;
    }
    emit ed.state.notify.cursorChanged();
}

void SpriteTool::move(LevelEditor& ed, const CanvasEvent& e) const {
    if (ed.document().sprites.Selected_Sprite == -1) return;
    boxAtHalfBlock(ed, e.pos);
    emit ed.state.notify.cursorChanged();
    CanvasTool::move(ed, e);
}

void SpriteTool::release(LevelEditor& ed, const CanvasEvent& e) const {
    std::vector<Sprite_Entry>& list = spriteList(ed);
    SpriteState& s = ed.document().sprites;
    const int level = ed.document().game.CL;
    SpriteSnapshot before = SpriteSnapshot::take(ed.document(), level);
    // A release beyond the map's edge places at the nearest half block that
    // is stored: X 1..512 (513 would be dropped) and Y within the map.
    const QPoint h = halfBlock(ed, e.pos);
    const int hx = std::clamp(h.x(), 0, LastStoredHalfBlock);
    const int hy = std::clamp(h.y(), 0, 2 * Map_Height - 1);
    const int sel = s.Selected_Sprite;
    if (sel >= 1 && size_t(sel) >= list.size())
        throwOutOfRange(QStringLiteral("sprite %1").arg(sel));
    Sprite_Entry placed;
    placed.Type_Column = uint8_t(s.Selected_Sprite_Type % 8);
    placed.Type_Row = uint8_t(s.Selected_Sprite_Type / 8);
    if (sel >= 1) placed = list[size_t(sel)]; // a move keeps the type
    placed.X = int16_t(hx + 2);
    placed.Y = int16_t(hy + 2);
    QString text = QStringLiteral("Move Sprite");
    if (sel == 0 || ed.spriteEditor().refuseListEnd(placed)) {
        // The start marker is not moved by the sprite tool.
    } else if (sel == -1) {
        list.push_back(placed);
        s.Selected_Sprite = int16_t(list.size() - 1);
        text = QStringLiteral("Add Sprite");
    } else {
        list[size_t(sel)] = placed;
    }
    hideBoxAndRedraw(ed);
    pushSpriteStep(ed.document(), level, std::move(before), text);
}

// Marks entry sel deleted; false when the level's last sprite was refused.
static bool markDeleted(LevelEditor& ed, int sel) {
    std::vector<Sprite_Entry>& list = spriteList(ed);
    if (size_t(sel) >= list.size()) throwOutOfRange(QStringLiteral("sprite %1").arg(sel));
    if (refuseLastSprite(ed, list, size_t(sel))) return false;
    // The entry stays in the list until it is stored, which drops it.
    list[size_t(sel)].X = Deleted_Sprite_X;
    return true;
}

void SpriteDeleteTool::release(LevelEditor& ed, const CanvasEvent&) const {
    SpriteState& s = ed.document().sprites;
    const int sel = s.Selected_Sprite;
    if (sel == -1) return;
    const int level = ed.document().game.CL;
    SpriteSnapshot before = SpriteSnapshot::take(ed.document(), level);
    if (sel >= 1 && !markDeleted(ed, sel)) {
        hideBoxAndRedraw(ed);
        return;
    }
    hideBoxAndRedraw(ed);
    pushSpriteStep(ed.document(), level, std::move(before), QStringLiteral("Delete Sprite"));
}

void deleteSelectedSprite(LevelEditor& ed) {
    const int sel = ed.document().sprites.Selected_Sprite;
    if (sel < 1) return; // none, or the start marker, which stays
    const int level = ed.document().game.CL;
    SpriteSnapshot before = SpriteSnapshot::take(ed.document(), level);
    const bool deleted = markDeleted(ed, sel);
    hideBoxAndRedraw(ed);
    if (deleted)
        pushSpriteStep(ed.document(), level, std::move(before), QStringLiteral("Delete Sprite"));
}

void BorderTool::press(LevelEditor& ed, const CanvasEvent& e) const {
    ed.borderEditor().screenPressed(mapPosition(ed, e.pos), name());
}
