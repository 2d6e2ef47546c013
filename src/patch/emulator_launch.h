#pragma once
#include <QString>
#include <QStringList>
#include <functional>

// Finds the emulator a test run starts: the "emulator" key of config.ini's
// "config" section (an absolute path, or a program name looked up on the PATH),
// else mgba-qt when it is on the PATH. Empty when there is none.
QString findEmulator(const QString& configured);

// Starts a program with its arguments, detached, without a shell: a file name
// with spaces or quotes reaches the emulator as one argument, never as a command.
using ProgramStarter = std::function<bool(const QString& program, const QStringList& args)>;
bool startDetachedProgram(const QString& program, const QStringList& args);
