#pragma once
// Journals left by earlier runs. At start the live journal of the last run
// is renamed so this run's own journal never writes over it; those waiting
// for an answer are offered at each start until restored or discarded, and
// those that cannot be restored are kept under another name.
#include <QString>
#include <QStringList>

// Renames the live journal of an earlier run (if any) to a waiting name and
// returns every waiting journal of dir, newest first.
QStringList takeOverJournals(const QString& dir, const QString& liveName);
// Moves a journal that cannot be restored out of the waiting ones; returns
// its new path (the old one when it could not be moved).
QString keepJournal(const QString& path);
