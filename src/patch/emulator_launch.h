#pragma once
#include <QString>
#include <QStringList>

class QObject;
class StatusLog;

// Finds the emulator a test run starts: the "emulator" key of config.ini's
// "config" section (an absolute path, or a program name looked up on the PATH),
// else mgba-qt on the PATH or in one of `fallbackDirs` (Debian installs it in
// /usr/games, which is not always on the PATH). Empty when there is none.
QString findEmulator(const QString& configured,
                     const QStringList& fallbackDirs = {QStringLiteral("/usr/games")});

// Starts a program with its arguments without a shell (a file name with spaces
// or quotes reaches the emulator as one argument, never as a command) and
// reports in the patching log when it ends with an error within a few seconds.
bool startWatchedProgram(StatusLog& log, QObject* owner, const QString& program,
                         const QStringList& args);
