/*
 * Adds the cell clipboard actions to a menu and ties them to the level editor. Copy and cut pass
 * the editor's data to the system clipboard; paste hands the clipboard's data to the editor and
 * then places it under the mouse.
 */
#include "ui/clip_menu.h"

#include "ui/map_canvas.h"
#include "workspace/workspace.h"

#include <QClipboard>
#include <QCursor>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <cmath>

namespace {

MapCanvas* shownCanvas(QWidget* window) {
    auto* canvas = window->findChild<MapCanvas*>("TileMap1");
    return canvas && canvas->isVisible() ? canvas : nullptr;
}

// The cell a paste starts on: the one under the mouse, else the first whole
// cell the viewport shows.
QPoint pasteCell(MapCanvas* canvas, int zoom) {
    QPoint at = canvas->mapFromGlobal(QCursor::pos());
    const QWidget* viewport = canvas->parentWidget();
    // With the mouse outside the viewport, the point one cell in from its corner is used. At zoom
    // 16 with 20 pixels scrolled off, that is 36, in cell 2, while cell 1 is partly cut off.
    if (!viewport->rect().contains(canvas->mapTo(viewport, at)))
        at = canvas->mapFrom(viewport, QPoint(zoom, zoom));
    const QPointF view = MapCanvas::toView(QPointF(at));
    // floor keeps points left of or above the map out of cell 0: at zoom 16, -4 gives -1, where a
    // plain cast would give 0.
    return {int(std::floor(view.x() / zoom)), int(std::floor(view.y() / zoom))};
}

} // namespace

void addClipEntries(QMenu* edit, workspace::Workspace& ws, QWidget* window) {
    LevelEditor& level = ws.levelEditor;
    QAction* copy = edit->addAction("&Copy Cells");
    copy->setObjectName("menu_copy");
    copy->setShortcut(QKeySequence::Copy);
    QObject::connect(copy, &QAction::triggered, window, [&level, window] {
        if (!shownCanvas(window)) return;
        // A null result leaves the clipboard as it was; otherwise the clipboard takes ownership of
        // the data.
        if (QMimeData* data = level.copySelection())
            QGuiApplication::clipboard()->setMimeData(data);
    });
    QAction* cut = edit->addAction("Cu&t Cells");
    cut->setObjectName("menu_cut");
    cut->setShortcut(QKeySequence::Cut);
    QObject::connect(cut, &QAction::triggered, window, [&level, window] {
        if (!shownCanvas(window)) return;
        if (QMimeData* data = level.cutSelection()) QGuiApplication::clipboard()->setMimeData(data);
    });
    QAction* paste = edit->addAction("&Paste Cells");
    paste->setObjectName("menu_paste");
    paste->setShortcut(QKeySequence::Paste);
    QObject::connect(paste, &QAction::triggered, window, [&level, window] {
        MapCanvas* canvas = shownCanvas(window);
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        // startPaste must accept the data before movePaste can give it a position.
        if (!canvas || !data || !level.startPaste(*data)) return;
        const QPoint cell = pasteCell(canvas, level.Map_Zoom());
        level.movePaste(cell.x(), cell.y());
    });
    QAction* sprites = edit->addAction("Cells with &Sprites");
    sprites->setObjectName("menu_cells_with_sprites");
    sprites->setCheckable(true);
    // Set before the connection is made, so showing the initial state does not call back into the
    // editor.
    sprites->setChecked(level.state.clip.withSprites);
    QObject::connect(sprites, &QAction::toggled, window,
                     [&level](bool on) { level.setClipWithSprites(on); });
}
