#pragma once
// File > Export to Tiled… and Import from Tiled…: the whole game as a Tiled
// project (patchfile/tiled_project.h). The choosers are the window's file
// dialogs; a test sets its own.
#include <QObject>
#include <QStringList>
#include <functional>

class QAction;
class QMenu;
class QWidget;
namespace workspace {
class Workspace;
}

class TiledProjectEntries : public QObject {
    Q_OBJECT
public:
    TiledProjectEntries(QMenu* file, workspace::Workspace& ws, QWidget* window);

    std::function<QString()> chooseFolder;      // empty: cancelled
    std::function<QStringList()> chooseImports; // maps and .world files
    QAction* exportEntry;
    QAction* importEntry;

private:
    void exportGame();
    void importMaps();

    workspace::Workspace& ws_;
};
