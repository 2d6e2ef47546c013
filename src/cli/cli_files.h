#pragma once
// File helpers of the ROM and codec commands.
#include <QByteArray>
#include <QString>
#include <QStringList>

class CliArgs;

// Reads a whole input file of at most maxSize bytes; false (message printed)
// when it is missing, unreadable or too big.
bool cliReadFile(const QString& path, QByteArray& out, qint64 maxSize = 64 * 1024 * 1024);
// False (message printed) when output names a file the command reads (one of
// inputs: by its name, through a link or as a hard link) or a file of the
// configuration (of --config-dir or the folder beside the program, and the
// user's folder): the command line never writes over what it reads.
bool cliCheckOutput(const CliArgs& args, const QString& output, const QStringList& inputs);
