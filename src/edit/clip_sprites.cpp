// The sprites that come along with copied, cut and pasted map cells.
#include "doc/document.h"
#include "doc/sprite_block_commands.h"
#include "edit/level_editor.h"
#include "level/level_view.h"
#include "objects/sprite_editor.h"

namespace {
// The half block a sprite is placed on (the sprite tool puts X, Y at it + 2).
QPoint placeOf(const Sprite_Entry& e) {
    return {e.X - 2, e.Y - 2};
}
constexpr int LastStoredHalfBlock = 2 * Map_Width - 2; // X 512, the last a record holds
} // namespace

void LevelEditor::setClipWithSprites(bool on) {
    state.clip.withSprites = on;
}

bool LevelEditor::clipTakesSprites() const {
    return state.clip.withSprites && doc_.game.hasHeaders() && doc_.sprites.sprites_Loaded &&
           !doc_.sprites.Sprite_List.empty();
}

std::vector<ClipSprite> LevelEditor::spritesOn(const QRect& cells) const {
    std::vector<ClipSprite> out;
    if (!clipTakesSprites()) return out;
    const QRect half(2 * cells.x(), 2 * cells.y(), 2 * cells.width(), 2 * cells.height());
    const auto& list = doc_.sprites.Sprite_List;
    for (size_t k = 1; k < list.size(); ++k) {
        const QPoint p = placeOf(list[k]);
        if (list[k].X == Deleted_Sprite_X || !half.contains(p)) continue;
        out.push_back(
            {int16_t(p.x() - half.x()), int16_t(p.y() - half.y()), uint8_t(list[k].type())});
    }
    return out;
}

void LevelEditor::placeClipSprites(const MapClip& clip, int x, int y) {
    if (!clipTakesSprites()) return;
    auto& list = doc_.sprites.Sprite_List;
    for (const ClipSprite& s : clip.sprites) {
        const int hx = 2 * x + s.dx, hy = 2 * y + s.dy;
        if (hx < 0 || hx > LastStoredHalfBlock || hy < 0 || hy >= 2 * Map_Height) continue;
        Sprite_Entry e;
        e.X = int16_t(hx + 2);
        e.Y = int16_t(hy + 2);
        e.Type_Row = uint8_t(s.type / 8);
        e.Type_Column = uint8_t(s.type % 8);
        if (!sprites_.refuseListEnd(e)) list.push_back(e);
    }
}

void LevelEditor::deleteSpritesOn(const QRect& cells) {
    if (!clipTakesSprites()) return;
    const QRect half(2 * cells.x(), 2 * cells.y(), 2 * cells.width(), 2 * cells.height());
    auto& list = doc_.sprites.Sprite_List;
    std::vector<size_t> on;
    size_t kept = 0;
    for (size_t k = 1; k < list.size(); ++k) {
        if (list[k].X == Deleted_Sprite_X) continue;
        ++kept;
        if (half.contains(placeOf(list[k]))) on.push_back(k);
    }
    // The game reads a level without sprites on into the next level's list.
    if (!on.empty() && on.size() == kept) {
        on.pop_back();
        doc_.log.Status(QStringLiteral("Cut: the level's last sprite stays, every level keeps one"),
                        3);
    }
    for (size_t k : on)
        list[k].X = Deleted_Sprite_X; // dropped when the list is stored
}

void LevelEditor::commitCellsAndSprites(const SpriteSnapshot& before, const QString& name) {
    const int level = doc_.game.CL;
    if (SpriteSnapshot::take(doc_, level).list == before.list) return; // the cells' step alone
    view_.Draw_Sprites();
    view_.Compose_Map_View();
    doc_.undo.beginMacro(name);
    doc_.commitMapEdits(name);
    pushSpriteStep(doc_, level, before, name);
    doc_.undo.endMacro();
}
