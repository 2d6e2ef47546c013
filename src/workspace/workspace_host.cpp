/*
 * Passes each request straight on to a service of the workspace and keeps no state but the
 * reference to it, so an answer shows the workspace as it is at the moment of the call. The
 * workspace must outlive the host.
 */
#include "workspace/workspace_host.h"

#include "objects/sprite_editor.h"
#include "workspace/workspace.h"

Prompts& WorkspaceHost::prompts() {
    return w_.prompts();
}

void WorkspaceHost::storeSprites() {
    w_.spriteEditor.storeSprites();
}

void WorkspaceHost::loadLevelSprites(int level) {
    w_.spriteEditor.loadLevelSprites(level);
}

bool WorkspaceHost::spritesStoredEmpty(int level) const {
    // A level not listed in storedEmpty answers false, and the lookup adds nothing to the
    // container.
    return w_.document.sprites.storedEmpty.count(level) > 0;
}

bool WorkspaceHost::creditsBlock(Bytes& block, QString* error) const {
    return w_.creditsEditor.block(block, error);
}

void WorkspaceHost::loadLevel(int level) {
    w_.levelView.Load_Level(level, 1);
}

void WorkspaceHost::drawBlockSet(int32_t p, int32_t q) {
    w_.levelView.Draw_Block_Set(p, q);
}

void WorkspaceHost::drawTileMap(int n) {
    w_.tileMaps.drawMap(n);
}

// The whole level at the canvas zoom.
QImage WorkspaceHost::levelPicture() {
    // Read once, so that the rectangle and the rendering use the same zoom.
    const int zoom = w_.levelEditor.Map_Zoom();
    return w_.levelView.renderMapView(QRect(QPoint(0, 0), w_.levelView.mapViewSize(zoom)), zoom);
}

Bytes WorkspaceHost::creditsRows() const {
    return w_.creditsEditor.currentRows();
}

bool WorkspaceHost::isTileByte(int64_t offset) {
    return w_.levelView.isTileByte(offset);
}

bool WorkspaceHost::gestureRunning() const {
    // One held press in any of the three editors or the two pickers is enough. A new surface that
    // tracks its own press has to be added here, or its gestures go unnoticed.
    return w_.levelEditor.state.canvasPressed || w_.levelView.gfx.blockPickerPressed ||
           w_.levelView.gfx.tilePickerPressed || w_.tileMaps.state.canvasPressed ||
           w_.tileMaps.state.sheetPressed || w_.creditsEditor.state.picturePressed ||
           w_.creditsEditor.state.sheetPressed;
}
