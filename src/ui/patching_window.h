#pragma once
#include <QMainWindow>

namespace workspace {
class Workspace;
}
class LogView;
class QComboBox;
class QPushButton;

// The patching window: builds the patched ROM and shows the patching messages
// of the status log under its own detail filter.
class Patching : public QMainWindow {
    Q_OBJECT
public:
    Patching(workspace::Workspace& ws, QWidget* owner);

    // Shows the window beside its owner, centred on it the first time.
    void showCentred();

signals:
    void patchAllRequested();  // Command1 "Patch All"
    void exportLogRequested(); // File, "&Export Log"
    void howtoRequested();     // Help, "&Howto Guide"
    void aboutRequested();     // Help, "&About"

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void buildMenus();
    void rebuildView();

    workspace::Workspace& ws_;
    QComboBox* filter_;
    LogView* view_;
    bool placed_ = false;
};
