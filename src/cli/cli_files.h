#pragma once
// File helpers of the ROM and codec commands.
#include <QByteArray>
#include <QString>

// Reads a whole input file of at most maxSize bytes; false (message printed)
// when it is missing, unreadable or too big.
bool cliReadFile(const QString& path, QByteArray& out, qint64 maxSize = 64 * 1024 * 1024);
// False (message printed) when output names the same file as input: the
// command line never writes over the file it reads.
bool cliCheckOutput(const QString& input, const QString& output);
