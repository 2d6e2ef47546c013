#pragma once
namespace workspace {
class Workspace;
}
class QMenu;
class QWidget;

// Copy, Cut and Paste of map cells in the Edit menu (Ctrl+C, Ctrl+X, Ctrl+V),
// for the selection on the level canvas of `window`; they act while the
// canvas shows; "Cells with Sprites" lets the sprites on the cells come along.
void addClipEntries(QMenu* edit, workspace::Workspace& ws, QWidget* window);
