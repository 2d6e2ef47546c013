/*
 * Starts the program, waits for it and turns how it ended into a CliResult, whose defaults stand
 * if it never starts.
 */
#include "support/cli_run.h"

#include <QFileInfo>
#include <QProcess>

QString cliPath() {
    const QByteArray env = qgetenv("QUORVEL_CLI");
    if (!env.isEmpty()) return QString::fromLocal8Bit(env);
    return QFileInfo("/proc/self/exe").canonicalPath() + "/quorvel-cli";
}

CliResult runCli(const QStringList& args, int timeoutMs) {
    QProcess p;
    p.start(cliPath(), args);
    CliResult r;
    if (!p.waitForStarted(timeoutMs)) return r;
    // A child that reads its input sees the end instead of waiting.
    p.closeWriteChannel();
    r.finished = p.waitForFinished(timeoutMs);
    if (!r.finished) {
        p.kill();
        p.waitForFinished();
    }
    r.crashed = p.exitStatus() == QProcess::CrashExit;
    r.code = r.crashed ? -1 : p.exitCode();
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}
