#pragma once
// The emulator of a test run, started as a child process without a shell and
// watched for its first seconds: an emulator that refuses the ROM usually ends
// at once with an error status, and the patching log then says so.
#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QProcess>

class StatusLog;

class EmulatorWatch : public QObject {
    Q_OBJECT
public:
    static constexpr int DefaultWatchMs = 5000;

    // Lives as a child of `parent` until the emulator ends; if the parent goes
    // first, the emulator is asked to close (its ROM folder goes too).
    EmulatorWatch(StatusLog& log, QObject* parent, int watchMs = DefaultWatchMs);
    ~EmulatorWatch() override;

    // False when the program could not be started; nothing is logged then.
    bool start(const QString& program, const QStringList& args);

private:
    void ended(int exitCode, QProcess::ExitStatus status);
    void keepErrorTail();

    StatusLog& log_;
    QProcess process_;
    QElapsedTimer clock_;
    int watchMs_;
    QByteArray errorTail_; // the end of what the emulator wrote to stderr
};
