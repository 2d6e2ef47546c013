#pragma once
// quorvel-cli run as a child process, as a batch user runs it. The program is
// $QUORVEL_CLI, else the quorvel-cli beside the test binary.
#include <QByteArray>
#include <QString>
#include <QStringList>

struct CliResult {
    bool finished = false; // false: it hung past the timeout and was killed
    bool crashed = false;  // ended by a signal
    int code = -1;
    QByteArray out, err;
};

QString cliPath();
CliResult runCli(const QStringList& args, int timeoutMs = 60000);
