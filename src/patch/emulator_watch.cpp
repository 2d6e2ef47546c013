/*
 * Runs one child process and reports an early failure. start() launches it and then starts the
 * clock, while stderr output is trimmed into errorTail_ as it arrives. When the process finishes,
 * ended() weighs the elapsed time and exit status, logs a failure with the last stderr line, and
 * schedules the object's own deletion.
 */
#include "patch/emulator_watch.h"

#include "core/status_log.h"

#include <QFileInfo>

namespace {
constexpr int ErrorTailBytes = 2048;

// The last non-empty line the emulator wrote, cut to a readable length.
QString lastLine(const QByteArray& text) {
    // Text ending in a newline splits into a final empty piece, hence the search from the back.
    const QList<QByteArray> lines = text.split('\n');
    for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
        const QString line = QString::fromUtf8(*it).trimmed();
        if (!line.isEmpty()) return line.left(200);
    }
    return {};
}
} // namespace

EmulatorWatch::EmulatorWatch(StatusLog& log, QObject* parent, int watchMs)
    : QObject(parent), log_(log), watchMs_(watchMs) {
    process_.setStandardOutputFile(QProcess::nullDevice());
    connect(&process_, &QProcess::readyReadStandardError, this, &EmulatorWatch::keepErrorTail);
    connect(&process_, &QProcess::finished, this, &EmulatorWatch::ended);
}

EmulatorWatch::~EmulatorWatch() {
    if (process_.state() == QProcess::NotRunning) return;
    // Otherwise ended() could run during the waits below and log the forced close as a crash.
    process_.disconnect(this);
    process_.terminate();
    if (!process_.waitForFinished(1000)) process_.kill();
    process_.waitForFinished(1000);
}

bool EmulatorWatch::start(const QString& program, const QStringList& args) {
    process_.start(program, args); // a program and its arguments: no shell reads them
    if (!process_.waitForStarted(5000)) return false;
    clock_.start();
    return true;
}

void EmulatorWatch::keepErrorTail() {
    errorTail_ += process_.readAllStandardError();
    // With 2000 bytes held and 100 arriving, the oldest 52 are dropped.
    if (errorTail_.size() > ErrorTailBytes) errorTail_ = errorTail_.right(ErrorTailBytes);
}

void EmulatorWatch::ended(int exitCode, QProcess::ExitStatus status) {
    keepErrorTail();
    const bool early = clock_.isValid() && clock_.elapsed() < watchMs_;
    if (early && (status == QProcess::CrashExit || exitCode != 0)) {
        const QString name = QFileInfo(process_.program()).fileName();
        QString text =
            status == QProcess::CrashExit
                ? QString("Test: '%1' crashed at start").arg(name)
                : QString("Test: '%1' ended at once with exit status %2").arg(name).arg(exitCode);
        const QString said = lastLine(errorTail_);
        if (!said.isEmpty()) text += ": " + said;
        emit log_.errorReported(); // the user is told, as for any error
        log_.Status(text, 4, false, true);
    }
    // Deferred because this runs inside a signal of process_, a member that an immediate delete
    // would destroy.
    deleteLater();
}
