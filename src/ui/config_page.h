#pragma once
#include <QWidget>

namespace workspace {
class Workspace;
}

// The "Config" tab: the display and function options.
class ConfigPage : public QWidget {
    Q_OBJECT
public:
    ConfigPage(workspace::Workspace& ws, QWidget* parent);
};
