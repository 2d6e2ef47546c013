#pragma once
#include <QLabel>
#include <QTimer>

namespace workspace {
class Workspace;
}

// The status bar's bank meter for the current level: how many bytes the maps
// of its bank take now, against the configured capacity and the bank's end.
// Orange above the capacity, red when a build would refuse the bank.
class BankMeterLabel : public QLabel {
    Q_OBJECT
public:
    BankMeterLabel(workspace::Workspace& ws, QWidget* parent);
    // Measures now (the editor's changes ask for it a moment later).
    void refresh();

private:
    workspace::Workspace& ws_;
    QTimer later_;
};
