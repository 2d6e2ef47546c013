#pragma once
// A recovery journal as the window writes it: the header naming the ROM file
// (path, SHA-256, size), then the given patch-file sections.
#include <QByteArray>
#include <QString>

QByteArray journalFor(const QString& romPath, const QByteArray& sections);
