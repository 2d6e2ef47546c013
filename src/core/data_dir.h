#pragma once
// Where the program's read-only data (config/, help/, demo/) is, found from
// the program's own folder: beside the program in a build folder, and in
// PREFIX/share/quorvel when the program is installed in PREFIX/libexec/quorvel.
#include <QString>

QString dataDirFor(const QString& programDir);
