#pragma once
// The recovery journal: a patch file whose first section ("Journal") names
// the ROM the work was done on (path, SHA-256 and size of the image as
// loaded), followed by every part that differs from that ROM: all four
// sections of each changed level, the credits rows and the painted tile-map
// bytes. File > Import reads it like any patch file.
#include "recovery/edit_baseline.h"

#include <QByteArray>
#include <QString>

class Transfer;
struct WorkSite;

struct JournalHeader {
    QString romPath;
    QByteArray romHash; // SHA-256
    int64_t romSize = 0;
};

// The journal of this work; the baseline names the ROM.
QByteArray makeJournal(const EditBaseline& baseline, const ChangedWork& work);

// Checks every section of a journal (header first, level sections with their
// sizes, credits rows, tile-map runs inside the ROM); throws RunError saying
// what is wrong. Nothing is read from or written to the ROM.
JournalHeader checkJournal(const QByteArray& bytes, const QString& fileName);
// Reads and checks a journal file (at most a few megabytes).
JournalHeader readJournal(const QString& path);

// Why the journal's ROM cannot be used now ("it is gone", "it changed since"),
// empty when it is there with the same content.
QString journalRomProblem(const JournalHeader& header);

// Imports a journal into the document, whose loaded ROM must be the
// journal's as loaded (same content), as one undo step. False when it was
// refused or failed; the log says why and nothing was changed.
bool restoreJournal(Transfer& transfer, const QString& path);
bool restoreJournal(const WorkSite& site, const QString& path);
