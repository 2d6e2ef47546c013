#pragma once
#include <QObject>

namespace workspace {
class Workspace;
}
class QTabWidget;

// Model work the main window still does itself, kept in this one place until
// the services do it (then this class goes): the level's drawing palette put
// back and the level redrawn when a tab brings the map back, the editor told
// whether the window is on screen, and a level made current through the zone
// lists.
class WindowModelWork : public QObject {
    Q_OBJECT
public:
    // `pages` is SSTab2 (Level, Global, Config, Status), `levelTabs` the Level tab's own.
    WindowModelWork(workspace::Workspace& ws, QTabWidget* pages, QTabWidget* levelTabs,
                    QObject* parent);

    // Editor::windowShown: the level is drawn only while the window is shown.
    void windowShown(bool shown);
    // As the user would choose it: the zone, then the level's entry in it.
    void showLevel(int level);

private:
    void redrawIfEditShown();

    workspace::Workspace& ws_;
    QTabWidget* pages_;
    QTabWidget* levelTabs_;
};
