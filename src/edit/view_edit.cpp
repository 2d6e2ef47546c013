// Zoom steps and the scroll geometry of the map view.
#include "core/editor.h"

void Editor::Step_Map_Zoom(Qt::MouseButtons button) {
    if (!edit.view.Step_Map_Zoom(button)) return;
    // The canvas changes size with the zoom; the scroll values stay in canvas pixels.
    Compose_Map_View();
    Update_Map_Scrollbars();
}

void Editor::Update_Map_Scrollbars() { edit.view.Update_Map_Scrollbars(game.Header_Table < 0); }
