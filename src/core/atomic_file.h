#pragma once
#include <QByteArray>
#include <QString>

// Writes a file whole or not at all: the data goes to a temporary file beside
// the target, which then replaces it. On failure the target is untouched and
// *error (if given) says why.
bool writeFileAtomically(const QString& path, const QByteArray& data, QString* error = nullptr);

// True when both paths name the same existing file (after resolving links).
bool sameFile(const QString& a, const QString& b);
