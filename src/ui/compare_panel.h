#pragma once
// File > Compare with ROM or Patch: the list of changes (a dock beside the
// map) that jumps to each, the changed cells outlined over the map, and the
// View menu's "Show Changes" toggle. The comparison itself is the
// workspace's CompareService.
#include <QObject>
#include <vector>

namespace workspace {
class Workspace;
}
class Main;
class MapCanvas;
class QAction;
class QDockWidget;
class QListWidget;
class QMenu;

class ComparePanel : public QObject {
    Q_OBJECT
public:
    // Adds its entry to the File menu (before `before`) and to the View menu.
    ComparePanel(Main& window, workspace::Workspace& ws, QMenu* file, QAction* before, QMenu* view);

    QAction* compareEntry() const { return compare_; }
    // Asks for the file, compares and shows the list; nothing when cancelled.
    void chooseAndCompare();
    // Compares with `path` and shows the list; false (logged) when it could not.
    bool compareWith(const QString& path);
    // Chooses the entry's level and scrolls the map to its place.
    void jumpTo(int row);

private:
    void showComparison();
    void refreshTexts();
    void chooseLevel(int level);

    Main& window_;
    workspace::Workspace& ws_;
    QMenu* view_;
    QAction* compare_;
    QAction* showChanges_;
    QDockWidget* dock_;
    QListWidget* list_;
    struct BlockRow {
        int row, level, block;
    };
    std::vector<BlockRow> blockRows_; // the rows of changed blocks, by level
    MapCanvas* canvas_;
};
