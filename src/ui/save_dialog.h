#pragma once
#include <QFileDialog>
#include <functional>

// A save dialog that never accepts the opened ROM, which is never written:
// the name is refused inside the dialog, before any "replace?" question, and
// the user chooses again.
class SaveDialog : public QFileDialog {
    Q_OBJECT
public:
    SaveDialog(QWidget* parent, const QString& caption, const QString& proposed,
               const QString& filter, const QString& openedRom);

    // Says why a name was refused; by default a message box over the dialog.
    std::function<void(const QString& text)> refuse;

    // The chosen path, empty when cancelled.
    static QString choose(QWidget* parent, const QString& caption, const QString& proposed,
                          const QString& filter, const QString& openedRom);

public slots:
    void accept() override;

private:
    QString openedRom_;
};
