#pragma once
#include <QFrame>

class QLabel;

// A bar above the tabs that shows the last error where the user is working,
// instead of taking them away to the Status tab; "Show Log" goes there when
// they want the details, and the bar stays until closed or the next error.
class MessageBar : public QFrame {
    Q_OBJECT
public:
    explicit MessageBar(QWidget* parent);

    void showError(const QString& text);
    QString text() const;

signals:
    void showLogRequested();

private:
    QLabel* text_;
};
