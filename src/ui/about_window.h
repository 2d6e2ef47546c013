#pragma once
#include <QDialog>

// The About window: name and version, and the author's name, which doubles as
// the developer switch.
class About : public QDialog {
    Q_OBJECT
public:
    explicit About(QWidget* owner);
    static QString versionText();

signals:
    void developerSwitch(); // Label5 clicked
};
