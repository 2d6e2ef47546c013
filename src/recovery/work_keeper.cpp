/*
 * Watches the document and keeps two things current: the summary of what differs from the loaded
 * ROM, and the journal file on disk. Each undo step restarts two timers, a quick one for the
 * summary and a slower one for the journal, and both put themselves off while a gesture runs. The
 * journal is written while the undo stack is not clean and removed once it is, unless the work was
 * discarded.
 */
#include "recovery/work_keeper.h"

#include "core/atomic_file.h"
#include "core/config.h"
#include "core/user_dirs.h"
#include "doc/document.h"
#include "patch/build_service.h"
#include "recovery/journal.h"

#include <QDir>
#include <QFile>

namespace {
constexpr int DragPollMs = 200;
} // namespace

WorkKeeper::WorkKeeper(const WorkSite& site, QObject* parent)
    : QObject(parent), doc_(site.document), config_(site.config), build_(site.build),
      host_(site.host) {
    // Single shot, so each restart pushes the write back and a burst of edits ends in one write.
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &WorkKeeper::timerFired);
    summaryTimer_.setSingleShot(true);
    summaryTimer_.setInterval(0); // after the step that changed the work has finished
    connect(&summaryTimer_, &QTimer::timeout, this, &WorkKeeper::summaryTimerFired);
    connect(&doc_, &Document::reset, this, &WorkKeeper::romLoaded);
    connect(&doc_, &Document::unloaded, this, [this] {
        baseline_.clear();
        changed();
    });
    connect(&doc_.undo, &QUndoStack::indexChanged, this, &WorkKeeper::changed);
    connect(&doc_.undo, &QUndoStack::cleanChanged, this,
            [this] { emit unbuiltChanged(hasUnbuiltEdits()); });
    // A ROM loaded before this object existed will not signal again, so its baseline is taken
    // here.
    if (doc_.game.loaded()) baseline_.take(doc_.game);
}

QString WorkKeeper::journalPath() const {
    return QDir(stateDir(config_)).filePath(journalName());
}

bool WorkKeeper::hasUnbuiltEdits() const {
    return doc_.game.loaded() && !doc_.undo.isClean();
}

void WorkKeeper::romLoaded() {
    baseline_.take(doc_.game);
    // A discard holds for one ROM; loading the next lets journals be written again.
    discarded_ = false;
    changed();
    emit unbuiltChanged(hasUnbuiltEdits());
}

void WorkKeeper::changed() {
    timer_.start(delay_);
    summaryTimer_.start(0);
}

void WorkKeeper::summaryTimerFired() {
    if (gestureRunning()) {
        summaryTimer_.start(DragPollMs);
        return;
    }
    ChangedWork work;
    // Without a valid baseline the work stays empty, which gives an empty summary.
    if (baseline_.valid()) work = changes();
    showSummary(work.summary.text());
}

void WorkKeeper::showSummary(const QString& text) {
    if (text == summary_) return;
    summary_ = text;
    emit summaryChanged(summary_);
}

ChangedWork WorkKeeper::changes() {
    return baseline_.changes(doc_, host_.creditsRows(),
                             [this](int64_t offset) { return host_.isTileByte(offset); });
}

bool WorkKeeper::gestureRunning() const {
    return host_.gestureRunning();
}

void WorkKeeper::timerFired() {
    if (gestureRunning()) {
        timer_.start(DragPollMs); // never during a drag; soon after it ends
        return;
    }
    update();
}

void WorkKeeper::update() {
    // This call does the work of both timers, so pending runs would just repeat it.
    timer_.stop();
    summaryTimer_.stop();
    ChangedWork work;
    if (baseline_.valid()) work = changes();
    showSummary(work.summary.text());
    if (!hasUnbuiltEdits() || discarded_) {
        if (!discarded_) removeJournal();
        return;
    }
    QString error;
    const QString path = journalPath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (writeFileAtomically(path, makeJournal(baseline_, work), &error)) {
        // Forgetting the last error after a success means the same failure is reported again if it
        // returns later.
        lastError_.clear();
        emit journalWritten(path);
    } else if (error != lastError_) { // once, not after every gesture
        lastError_ = error;
        doc_.log.Status("Recovery journal not written: " + error, 4);
    }
}

void WorkKeeper::removeJournal() {
    if (QFile::exists(journalPath())) QFile::remove(journalPath());
}

bool WorkKeeper::build(const std::function<bool()>& run) {
    if (!(run ? run() : build_.build())) return false;
    // Must come before update(), which would otherwise still see unbuilt edits and write the
    // journal again.
    doc_.undo.setClean();
    removeJournal();
    update();
    return true;
}

void WorkKeeper::discard() {
    timer_.stop();
    removeJournal();
    // Keeps later calls of update() from writing the journal back, although the undo stack may
    // still be unclean.
    discarded_ = true;
}
