#pragma once
#include <QWidget>

class Editor;
class QPlainTextEdit;

// The "Status" tab: the main view of the status log with its detail filter.
class StatusPage : public QWidget {
    Q_OBJECT
public:
    StatusPage(Editor& editor, QWidget* parent);

private:
    void rebuild();
    void append(const QString& line);
    void scrollToEnd();

    Editor& editor_;
    QPlainTextEdit* view_;
};
