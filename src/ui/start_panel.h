#pragma once
#include <QFrame>

class QPushButton;

// Shown above the tabs while no ROM is open: the two ways to begin, opening
// a ROM or trying the demo ROM that comes with the editor.
class StartPanel : public QFrame {
    Q_OBJECT
public:
    explicit StartPanel(QWidget* parent);

    // The demo ROM to offer; empty hides its button.
    void setDemoRom(const QString& path);

signals:
    void openRomRequested();
    void demoRequested(const QString& path);

private:
    QPushButton* demo_;
    QString demoRom_;
};
