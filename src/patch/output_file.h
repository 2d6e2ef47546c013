#pragma once
// Reading input files within bounds, and writing output files whole or not at
// all, never over the opened ROM.
#include "core/bytes.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

// The whole file; throws RunError when it cannot be read or is longer than maxSize.
QByteArray readWholeFile(const QString& path, qint64 maxSize);

// True when path names the same file as romPath (also through links).
bool namesOpenedRom(const QString& path, const QString& romPath);

// Writes the file whole or not at all. Throws RunError when it cannot be
// written or when it names the opened ROM, which is never written.
void writeOutputFile(const QString& path, const QByteArray& data, const QString& romPath);

// Writes several files as one: all of them or none. Each is written to a
// temporary file beside its target first (flushed and synced); only when every
// one is complete do they replace their targets, and a replacement that fails
// puts back the files replaced before it. A link is written through, so its
// target is what is replaced and put back; no backup outlives the call.
// Throws RunError (nothing written) like writeOutputFile, and when two outputs
// name the same file (also through links or as hard links).
void writeOutputFiles(const QList<QPair<QString, QByteArray>>& files, const QString& romPath);
