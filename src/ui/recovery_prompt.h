#pragma once
#include <QObject>
#include <QString>

namespace workspace {
class Workspace;
}
class Main;
class WorkKeeper;

// At start, the journals an earlier run left (it crashed, or the user said
// "Later") are offered once the window is up: Restore, Discard or Later. A
// journal that cannot be restored is kept aside, and the user told where.
class RecoveryPrompt : public QObject {
    Q_OBJECT
public:
    RecoveryPrompt(Main& window, workspace::Workspace& ws, WorkKeeper& keeper);

    // Form_Load ran: the offer waits for the window to be shown.
    void arm() { pending_ = true; }
    bool pending() const { return pending_; }
    // Makes the offer, once.
    void offerPending();

private:
    void offerRecovery();
    void offerJournal(const QString& path);
    bool restoreFrom(const QString& journal, const QString& romPath);
    void showFirstChangedLevel();

    Main& window_;
    workspace::Workspace& ws_;
    WorkKeeper& keeper_;
    bool pending_ = false;
};
