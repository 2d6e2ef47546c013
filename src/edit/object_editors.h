#pragma once
class Editor;

// Ties the sprite and border editors to the drawing, which the editor holds
// for now: what they ask to be drawn is drawn, in the order they ask.
void connectObjectEditors(Editor& editor);
