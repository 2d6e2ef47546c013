/*
 * Keeps a status label in step with the space the sprite table needs. Signals from the document,
 * level view, ROM opener and undo stack all lead to refresh(), which measures again from scratch
 * and keeps no earlier result.
 */
#include "ui/sprite_room_label.h"

#include "workspace/workspace.h"

SpriteRoomLabel::SpriteRoomLabel(workspace::Workspace& ws, QWidget* parent)
    : QLabel(parent), ws_(ws) {
    setObjectName("SpriteRoomLabel");
    const auto now = [this] { refresh(); };
    connect(&ws_.document, &Document::spritesChanged, this, now);
    connect(&ws_.levelView, &LevelView::spritesDrawn, this, now); // a level's list was built
    connect(&ws_.levelView, &LevelView::levelChanged, this, now);
    connect(&ws_.romOpener, &RomOpener::romLoaded, this, now);
    connect(&ws_.romOpener, &RomOpener::romUnloaded, this, now);
    connect(&ws_.document.undo, &QUndoStack::indexChanged, this, now);
    refresh();
}

void SpriteRoomLabel::refresh() {
    const Game& game = ws_.document.game;
    if (!game.loaded() || !game.hasHeaders() || game.CL < 0) {
        clear();
        setToolTip(QString());
        return;
    }
    const SpriteRoom room = ws_.build.spriteRoom();
    // Checked before the numbers are used: a failed measurement shows its error as the tooltip
    // instead.
    if (!room.valid) {
        setText("Sprites: cannot measure");
        setToolTip(room.error);
        setStyleSheet("color: rgb(255, 0, 0);");
        return;
    }
    setText(QString("Sprites: %1 of %2 bytes (this level %3)")
                .arg(room.used)
                .arg(room.total)
                .arg(room.level));
    if (room.fits()) {
        // Clears the red an earlier failed or oversized measurement left behind.
        setStyleSheet(QString());
        setToolTip(QString("The sprite table has %1 bytes left.").arg(room.total - room.used));
    } else {
        // With 520 bytes used of 500, the tooltip reports 20 over.
        setStyleSheet("color: rgb(255, 0, 0); font-weight: bold;");
        setToolTip(QString("The sprite table is %1 bytes over its room; the build will refuse it.")
                       .arg(room.used - room.total));
    }
}
