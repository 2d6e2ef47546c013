#pragma once
#include <QWidget>

class Editor;
class LogView;

// The "Status" tab: the main view of the status log with its detail filter.
class StatusPage : public QWidget {
    Q_OBJECT
public:
    StatusPage(Editor& editor, QWidget* parent);

private:
    Editor& editor_;
    LogView* view_;
};
