/*
 * Adds a menu whose one action starts level editing through the workspace's Tiled link, and routes
 * what the link reports to the window.
 */
#include "ui/tiled_link_menu.h"

#include "ui/main_window.h"
#include "ui/message_bar.h"
#include "workspace/workspace.h"

#include <QMenuBar>
#include <QStatusBar>

namespace {
// In milliseconds; the status bar drops the note after 8 seconds.
constexpr int ArrivalNoteMs = 8000;
}

QMenu* addLevelMenu(QMenuBar* bar, Main& window, workspace::Workspace& ws, MessageBar& messages) {
    QMenu* level = bar->addMenu("&Level");
    level->setObjectName("menu_level");
    QAction* tiled = level->addAction("Edit in &Tiled");
    tiled->setObjectName("menu_edit_in_tiled");
    tiled->setShortcut(QKeySequence("Ctrl+T"));
    TiledLink& link = ws.tiledLink;
    // With the link as context object, the connection ends when the link is destroyed.
    QObject::connect(tiled, &QAction::triggered, &link, [&link] { link.editLevel(); });
    QObject::connect(&link, &TiledLink::arrived, &window, [&window](const QString& text) {
        window.statusBar()->showMessage(text, ArrivalNoteMs);
    });
    QObject::connect(&link, &TiledLink::failed, &messages, &MessageBar::showError);
    return level;
}
