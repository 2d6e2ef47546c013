#pragma once
#include <QLabel>

namespace workspace {
class Workspace;
}

// The status bar's sprite-table room: the bytes the rebuilt table would take
// against the room the build allows, and the current level's share. Red when
// a build would refuse the table.
class SpriteRoomLabel : public QLabel {
    Q_OBJECT
public:
    SpriteRoomLabel(workspace::Workspace& ws, QWidget* parent);
    void refresh();

private:
    workspace::Workspace& ws_;
};
