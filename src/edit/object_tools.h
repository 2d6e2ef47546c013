#pragma once
// Tools for the level objects: sprites (10 picks, adds and moves, 11 picks and
// deletes) and screen borders (14).
#include "edit/canvas_tools.h"

#include <vector>

struct Sprite_Entry;

// The first sprite (entry 1..) whose picture covers block cell (bx, by), or -1.
int spriteUnder(const std::vector<Sprite_Entry>& list, int bx, int by);

// The Delete key: the picked sprite (not the start marker) is deleted as the
// delete tool deletes it, as one undo step.
void deleteSelectedSprite(LevelEditor& ed);

// Picking on the press is common to both: the first sprite under the mouse,
// or the start marker, which wins over a sprite.
class SpritePickTool : public CanvasTool {
public:
    void press(LevelEditor& ed, const CanvasEvent& e) const override;
};

// 10 "Sprite Tool": a drag shows where the picked sprite goes; the release
// moves it there, or adds a sprite of Selected_Sprite_Type when none was picked.
class SpriteTool : public SpritePickTool {
public:
    QString name() const override { return QStringLiteral("Sprite Tool"); }
    void move(LevelEditor& ed, const CanvasEvent& e) const override;
    void release(LevelEditor& ed, const CanvasEvent& e) const override;
};

// 11 "Tumbo Tool": the release deletes the sprite picked at the press.
class SpriteDeleteTool : public SpritePickTool {
public:
    QString name() const override { return QStringLiteral("Delete Sprite"); }
    void move(LevelEditor& ed, const CanvasEvent& e) const override { CanvasTool::move(ed, e); }
    void release(LevelEditor& ed, const CanvasEvent& e) const override;
};

// 14 "Border Tool": flips the edges of the screen near the press.
class BorderTool : public CanvasTool {
public:
    QString name() const override { return QStringLiteral("Border Tool"); }
    void press(LevelEditor& ed, const CanvasEvent& e) const override;
};
