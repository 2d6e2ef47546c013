#pragma once
#include <QPlainTextEdit>

// A read-only view of one of the status log's views ("status_text"): the
// Status tab's and the patching window's. It keeps the newest line in sight.
class LogView : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit LogView(QWidget* parent);

    // The whole view again, as the log holds it (its last line ends in '\n').
    void showText(QString text);
    void appendLine(const QString& line);
    void scrollToEnd();
};
