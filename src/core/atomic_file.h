#pragma once
#include <QByteArray>
#include <QString>

class QFileDevice;

// Writes a file whole or not at all: the data goes to a temporary file beside
// the target, which then replaces it. On failure the target is untouched and
// *error (if given) says why. A link is written through: the file at its end
// is replaced, the link stays.
bool writeFileAtomically(const QString& path, const QByteArray& data, QString* error = nullptr);

// Writes data into an open file and pushes it to the disk, so that a full
// disk shows here and not only when the file is closed (a small write stays
// in a buffer until then). False (and *error says why) when any step failed.
bool writeAndSync(QFileDevice& file, const QByteArray& data, QString* error = nullptr);

// Where a write to path lands: the absolute path with every link (of the
// folders and of the file itself, also a dangling one) followed to its end.
// Empty when the links go round in a loop.
QString finalTarget(const QString& path);

// True when both paths name the same existing file: after resolving links,
// or as two hard links of one file.
bool sameFile(const QString& a, const QString& b);
