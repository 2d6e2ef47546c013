#pragma once
#include <QWidget>

class Editor;

// The "Config" tab: the display and function options.
class ConfigPage : public QWidget {
    Q_OBJECT
public:
    ConfigPage(Editor& editor, QWidget* parent);
};
