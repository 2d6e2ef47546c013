/*
 * Keeps the status log as one growing string and derives two filtered texts from it. Status adds
 * to the string, and processRecord turns a record into a line for the views, run over the newest
 * record alone or, on a rebuild, over the whole string. Listeners get a signal per line in the
 * first case and viewsRebuilt in the second. A new record that finds no patching view opens one,
 * which logs a message of its own.
 */
#include "core/status_log.h"

#include <QTime>

StatusLog::StatusLog(QObject* parent) : QObject(parent) {
    clock_ = [] { return QTime::currentTime().toString("HH:mm:ss"); };
}

const QStringList& StatusLog::filterNames() {
    static const QStringList names{"All", "Info", "Some info", "Warnings", "Only Important"};
    return names;
}

const QStringList& StatusLog::patchFilterNames() {
    static const QStringList names{"All", "Info", "Some info", "Warnings", "Only important"};
    return names;
}

// "|" and "~" separate records and fields; a message must not split a record.
QString StatusLog::clean(QString text) {
    text.replace('|', '/');
    text.replace('~', '-');
    return text;
}

// Levels other than 3 and 4 get no prefix. recordText("a|b", 3) gives "*Warning* - a/b".
QString StatusLog::recordText(const QString& info, int level) {
    QString prefix;
    if (level == 3) prefix = "*Warning* - ";
    else if (level == 4) prefix = "*ERROR* - ";
    return prefix + clean(info);
}

void StatusLog::Status(const QString& info, int level, bool sameLine, bool patch) {
    // The added text joins the last record and so keeps that record's kind, level and time; the
    // level and patch arguments go unused. A line already drawn has changed, hence the full
    // rebuild.
    if (sameLine && log_.endsWith('|')) {
        log_.chop(1);
        log_ += clean(info) + "|";
        refresh(false, false);
        return;
    }
    log_ += QString(patch ? "p" : "s") + "~" + QString::number(level) + "~" + clock_() + "~" +
            recordText(info, level) + "|";
    if (!patchViewExists_) {
        createPatchView();
        return;
    }
    refresh(patch, true);
}

void StatusLog::createPatchView() {
    // Set before the Status call below: Status creates the view whenever this is false, so the two
    // would otherwise call each other without end.
    patchViewExists_ = true;
    patchView_.clear();
    patchFilter_ = 3;
    refresh(true, false);
    Status("Log: Patching log started", 2);
}

void StatusLog::closePatchView() { patchViewExists_ = false; }

void StatusLog::refresh(bool patch, bool lastOnly) {
    Q_UNUSED(patch);
    // Returns before the views are cleared, so the two clear methods empty their own view and emit
    // viewsRebuilt themselves.
    if (log_.isEmpty()) return;
    if (lastOnly) {
        int end = log_.size() - 1; // the final "|"
        // For "s~1~t~A|s~2~t~B|" end is 15 and start 8, which cuts out "s~2~t~B". With a single
        // record no earlier "|" is found, and -1 + 1 gives start 0.
        int start = log_.lastIndexOf('|', end - 1) + 1;
        processRecord(log_.mid(start, end - start), true);
        return;
    }
    mainView_.clear();
    patchView_.clear();
    const QStringList recs = log_.split('|');
    for (const QString& r : recs) processRecord(r, false);
    emit viewsRebuilt();
}

void StatusLog::processRecord(const QString& record, bool emitLines) {
    // Splitting leaves an empty piece after the final "|", which stops here.
    if (record.size() <= 2) return;
    const QStringList f = record.split('~');
    if (f.size() < 4) return;
    const int level = f[1].toInt();
    if (patchViewExists_ && level >= patchFilter_ && f[0] == "p") {
        patchView_ += f[3] + "\n";
        if (emitLines) emit patchLineAppended(f[3]);
    }
    if (level >= mainFilter_) {
        const QString line = "[" + f[2] + "] - " + f[3];
        mainView_ += line + "\n";
        if (emitLines) emit mainLineAppended(line);
    }
}

void StatusLog::Error_Handler(const QString& location, const QString& desc, int errNum,
                              const QString& moreDesc) {
    emit errorReported();
    Status(errorText(location, desc, errNum, moreDesc), 4);
}

QString StatusLog::errorText(const QString& location, const QString& desc, int errNum,
                             const QString& moreDesc) {
    const QString more = moreDesc.isEmpty() ? QString() : " More info: '" + moreDesc + "'";
    return desc + " [" + QString::number(errNum) + "] Caught in: '" + location + "'" + more;
}

void StatusLog::setText(const QString& log) {
    log_ = log;
    refresh(true, false);
}

// Skips the same malformed pieces as processRecord but ignores both filters.
QList<LogRecord> StatusLog::records() const {
    QList<LogRecord> out;
    for (const QString& r : log_.split('|')) {
        if (r.size() <= 2) continue;
        const QStringList f = r.split('~');
        if (f.size() < 4) continue;
        out.append({f[0], f[1].toInt(), f[2], f[3]});
    }
    return out;
}

void StatusLog::setMainFilter(int position) {
    if (position == mainFilter_) return;
    mainFilter_ = position;
    refresh(false, false);
}

void StatusLog::setPatchFilter(int position) {
    if (position == patchFilter_) return;
    patchFilter_ = position;
    refresh(true, false);
}

void StatusLog::clearFromMain() {
    log_.clear();
    mainView_.clear();
    emit viewsRebuilt();
    Status("Log: Cleared", 1);
}

void StatusLog::clearFromPatching() {
    patchView_.clear();
    log_.clear();
    emit viewsRebuilt();
    Status("Log Cleared", 1, false, true);
}
