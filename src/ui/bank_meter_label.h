#pragma once
#include <QLabel>
#include <QTimer>

class Editor;

// The status bar's bank meter for the current level: how many bytes the maps
// of its bank take now, against the configured capacity and the bank's end.
// Orange above the capacity, red when a build would refuse the bank.
class BankMeterLabel : public QLabel {
    Q_OBJECT
public:
    BankMeterLabel(Editor& editor, QWidget* parent);
    // Measures now (the editor's changes ask for it a moment later).
    void refresh();

private:
    Editor& editor_;
    QTimer later_;
};
