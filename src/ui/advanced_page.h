#pragma once
#include <QWidget>

namespace workspace {
class Workspace;
}

// The "Advanced" page: the level's settings (read-only), the ROM name and the
// hidden cartridge-version box.
class AdvancedPage : public QWidget {
    Q_OBJECT
public:
    AdvancedPage(workspace::Workspace& ws, QWidget* parent);

    // The developer switch shows the version box for the rest of the run.
    void showVersionFrame();
    // "Rom Name:" and "Rom Version:" of the loaded ROM.
    void showRom();

private:
    void showLevelSettings();
    workspace::Workspace& ws_;
};
