#pragma once
// The views drawn again after undo and redo change what they show: the
// level (the credits and tile-map editors listen for themselves). They only
// listen to the document.
class Editor;

// Connects the document's undo/redo signals to the editor's drawing.
void connectUndoRedraws(Editor& editor);

// After a level's Block_Data changed: the same bytes of every other loaded
// level follow, and the block pickers are drawn again when the current level
// was among them.
void shareBlockEdit(Editor& editor, int level, int from = 0, int count = 512);
