#pragma once
#include <QWidget>

namespace workspace {
class Workspace;
}
class LogView;

// The "Status" tab: the main view of the status log with its detail filter.
class StatusPage : public QWidget {
    Q_OBJECT
public:
    StatusPage(workspace::Workspace& ws, QWidget* parent);

private:
    workspace::Workspace& ws_;
    LogView* view_;
};
