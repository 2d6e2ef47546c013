#pragma once
// Keeps unbuilt work safe: knows whether the loaded ROM has edits no build has
// written (the undo stack's clean state), which parts differ from the ROM as
// loaded, and keeps the recovery journal beside config.ini while edits are
// unbuilt. The journal is rewritten (whole, atomically) a moment after each
// gesture ends, never during a drag, and removed after a build or a discard.
#include "recovery/edit_baseline.h"
#include "recovery/work_keeper_host.h"

#include <QObject>
#include <QTimer>
#include <functional>

class WorkKeeper : public QObject {
    Q_OBJECT
public:
    explicit WorkKeeper(const WorkSite& site, QObject* parent = nullptr);

    static QString journalName() { return QStringLiteral("recovery.tpf"); }
    QString journalPath() const;

    bool hasUnbuiltEdits() const;
    // What differs from the ROM as loaded, as the status bar shows it.
    QString summaryText() const { return summary_; }
    EditBaseline& baseline() { return baseline_; }

    // Builds the patched ROM with `run` (the build service's default outputs
    // when empty); when it was written the work counts as built and the
    // journal goes. False when the build stopped or was cancelled.
    bool build(const std::function<bool()>& run = {});
    // The unbuilt edits are given up (the ROM is about to be dropped): the
    // journal goes and is not written again for this ROM.
    void discard();
    // Brings the summary and the journal up to date now (no drag may be running).
    void update();
    // Time from the last change to the journal write (the delay is shorter
    // than the two seconds a journal may lag behind a finished gesture).
    void setDelay(int ms) { delay_ = ms; }
    bool gestureRunning() const;

signals:
    void unbuiltChanged(bool unbuilt);
    void summaryChanged(const QString& text);
    void journalWritten(const QString& path);

private:
    void romLoaded();
    void changed();
    void timerFired();
    // The summary alone, as soon as no gesture runs (the title's mark changes at once too).
    void summaryTimerFired();
    void showSummary(const QString& text);
    ChangedWork changes(); // what differs from the baseline (which must be valid)
    void removeJournal();

    Document& doc_;
    Config& config_;
    BuildService& build_;
    WorkKeeperHost& host_;
    EditBaseline baseline_;
    QTimer timer_;
    QTimer summaryTimer_;
    QString summary_;
    QString lastError_; // the last failed write's reason, reported once
    bool discarded_ = false;
    int delay_ = 1000;
};
