/*
 * Shows log text in a read-only box and scrolls to the end after the text is replaced or a line is
 * appended.
 */
#include "ui/log_view.h"

#include <QScrollBar>

LogView::LogView(QWidget* parent) : QPlainTextEdit(parent) {
    setObjectName("status_text");
    setReadOnly(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
}

void LogView::showText(QString text) {
    // A closing newline would show as an empty last line, and appendPlainText would then add the
    // next line below that gap.
    if (text.endsWith('\n')) text.chop(1);
    setPlainText(text);
    scrollToEnd();
}

void LogView::appendLine(const QString& line) {
    appendPlainText(line);
    scrollToEnd();
}

void LogView::scrollToEnd() {
    moveCursor(QTextCursor::End);
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}
