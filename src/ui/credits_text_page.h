#pragma once
#include <QWidget>

namespace workspace {
class Workspace;
}
class QPlainTextEdit;
class QPushButton;

// The "Credits (Text)" page: the credits as lines of 20 characters in
// credits_Text1, whose typed keys are filtered to what the credits font
// holds, and the buttons "Revert", "Refresh" and "Save".
class CreditsTextPage : public QWidget {
    Q_OBJECT
public:
    CreditsTextPage(workspace::Workspace& ws, QWidget* parent);

    // Text box and buttons from the editor's credits state.
    void showCredits();
    // The "Refresh" button from the editor's state.
    void showCommands();

signals:
    // An input changed which credits commands are enabled.
    void commandsChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    bool filterKey(QKeyEvent* e);

    workspace::Workspace& ws_;
    QPlainTextEdit* text_ = nullptr;
    QPushButton* revert_ = nullptr;
    QPushButton* refresh_ = nullptr;
    QPushButton* save_ = nullptr;
    bool showing_ = false; // the text box is being filled from the editor
};
