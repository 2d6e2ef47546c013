/*
 * Passes each of the host's calls on to the editor behind e_ and keeps nothing here, so an answer
 * reflects the editor's state at the moment of the call.
 */
#include "workspace/editor_host.h"

#include "workspace/editor.h"

Prompts& EditorHost::prompts() {
    return e_.prompts();
}

void EditorHost::storeSprites() {
    e_.Store_Sprites();
}

void EditorHost::loadLevelSprites(int level) {
    e_.Load_Level_Sprites(level);
}

bool EditorHost::spritesStoredEmpty(int level) const {
    // A level with no entry gives false, and count, unlike indexing, adds none.
    return e_.sprites.storedEmpty.count(level) > 0;
}

bool EditorHost::creditsBlock(Bytes& block, QString* error) const {
    return e_.Credits_Block(block, error);
}

void EditorHost::loadLevel(int level) {
    e_.Load_Level(level, 1);
}

void EditorHost::drawBlockSet(int32_t p, int32_t q) {
    e_.Draw_Block_Set(p, q);
}

void EditorHost::drawTileMap(int n) {
    e_.Draw_Tile_Map(n);
}

QImage EditorHost::levelPicture() {
    // From the origin over the full view size, so the picture takes in the whole map view.
    return e_.renderMapView(QRect(QPoint(0, 0), e_.mapViewSize()));
}

Bytes EditorHost::creditsRows() const {
    return e_.Current_Credits_Rows();
}

bool EditorHost::gestureRunning() const {
    // One held button on any of these seven surfaces is enough; a new surface must add its flag
    // here to count.
    return e_.edit.canvasPressed || e_.gfx.blockPickerPressed || e_.gfx.tilePickerPressed ||
           e_.tilemap.canvasPressed || e_.tilemap.sheetPressed || e_.credits.picturePressed ||
           e_.credits.sheetPressed;
}
