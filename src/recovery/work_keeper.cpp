/*
 * Watches an editor and keeps two things current: a text of what differs from the loaded ROM, and
 * a journal file with the unbuilt work. Loading, unloading and moves on the undo stack lead to
 * changed(), which starts two single-shot timers, a prompt one for the text and a delayed one for
 * the journal. Both put themselves off while a gesture runs. update() compares the work with the
 * baseline and then writes or removes the file.
 */
#include "recovery/work_keeper.h"

#include "core/atomic_file.h"
#include "core/editor.h"
#include "core/user_dirs.h"
#include "recovery/journal.h"

#include <QDir>
#include <QFile>

namespace {
constexpr int DragPollMs = 200;
} // namespace

WorkKeeper::WorkKeeper(Editor& editor, QObject* parent) : QObject(parent), editor_(editor) {
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &WorkKeeper::timerFired);
    summaryTimer_.setSingleShot(true);
    summaryTimer_.setInterval(0); // after the step that changed the work has finished
    connect(&summaryTimer_, &QTimer::timeout, this, &WorkKeeper::summaryTimerFired);
    connect(&editor_, &Editor::romLoaded, this, &WorkKeeper::romLoaded);
    connect(&editor_, &Editor::romUnloaded, this, [this] {
        baseline_.clear();
        changed();
    });
    connect(&editor_.undo, &QUndoStack::indexChanged, this, &WorkKeeper::changed);
    connect(&editor_.undo, &QUndoStack::cleanChanged, this,
            [this] { emit unbuiltChanged(hasUnbuiltEdits()); });
    // A ROM opened before this object existed sent its signal too early to be heard, so its
    // baseline is taken here.
    if (editor_.game.loaded()) baseline_.take(editor_.game);
}

QString WorkKeeper::journalPath() const {
    return QDir(stateDir(editor_.config)).filePath(journalName());
}

bool WorkKeeper::hasUnbuiltEdits() const {
    return editor_.game.loaded() && !editor_.undo.isClean();
}

void WorkKeeper::romLoaded() {
    baseline_.take(editor_.game);
    discarded_ = false;
    changed();
    emit unbuiltChanged(hasUnbuiltEdits());
}

void WorkKeeper::changed() {
    // Starting a running timer restarts it, so a quick run of edits ends in one write, delay_
    // after the last of them.
    timer_.start(delay_);
    summaryTimer_.start(0);
}

void WorkKeeper::summaryTimerFired() {
    if (gestureRunning()) {
        summaryTimer_.start(DragPollMs);
        return;
    }
    ChangedWork work;
    if (baseline_.valid()) work = baseline_.changes(editor_);
    showSummary(work.summary.text());
}

void WorkKeeper::showSummary(const QString& text) {
    if (text == summary_) return;
    summary_ = text;
    emit summaryChanged(summary_);
}

bool WorkKeeper::gestureRunning() const {
    const Editor& e = editor_;
    return e.edit.canvasPressed || e.gfx.blockPickerPressed || e.gfx.tilePickerPressed ||
           e.tilemap.canvasPressed || e.tilemap.sheetPressed || e.credits.picturePressed ||
           e.credits.sheetPressed;
}

void WorkKeeper::timerFired() {
    if (gestureRunning()) {
        timer_.start(DragPollMs); // never during a drag; soon after it ends
        return;
    }
    update();
}

void WorkKeeper::update() {
    timer_.stop();
    summaryTimer_.stop();
    ChangedWork work;
    if (baseline_.valid()) work = baseline_.changes(editor_);
    showSummary(work.summary.text());
    // A clean undo stack leaves nothing to recover, so a leftover journal goes. After a discard
    // the file is already removed, and only the summary is kept up.
    if (!hasUnbuiltEdits() || discarded_) {
        if (!discarded_) removeJournal();
        return;
    }
    QString error;
    const QString path = journalPath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (writeFileAtomically(path, makeJournal(baseline_, work), &error)) {
        lastError_.clear();
        emit journalWritten(path);
    } else if (error != lastError_) { // once, not after every gesture
        lastError_ = error;
        editor_.log.Status("Recovery journal not written: " + error, 4);
    }
}

void WorkKeeper::removeJournal() {
    if (QFile::exists(journalPath())) QFile::remove(journalPath());
}

bool WorkKeeper::build(const std::function<bool()>& run) {
    if (!(run ? run() : editor_.Patch_Rom())) return false;
    // Must come before update(), which would otherwise still see unbuilt edits and write the
    // journal again.
    editor_.undo.setClean();
    removeJournal();
    update();
    return true;
}

void WorkKeeper::discard() {
    timer_.stop();
    removeJournal();
    // Stays set until romLoaded() clears it, so later timer runs write no journal for this ROM.
    discarded_ = true;
}
