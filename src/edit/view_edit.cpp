// Zoom steps and the scroll geometry of the map view.
#include "doc/document.h"
#include "edit/level_editor.h"
#include "level/level_view.h"

void LevelEditor::stepZoom(Qt::MouseButtons button) {
    if (!state.view.Step_Map_Zoom(button)) return;
    // The canvas changes size with the zoom; the scroll values stay in canvas pixels.
    view_.Compose_Map_View();
    updateScrollRanges();
}

void LevelEditor::updateScrollRanges() {
    state.view.Update_Map_Scrollbars(doc_.game.Header_Table < 0);
}
