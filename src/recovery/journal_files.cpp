/*
 * Moves recovery journals from the live name to a waiting one, or from waiting to kept, by
 * renaming alone; freshName picks a name that is free in the same directory.
 */
#include "recovery/journal_files.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString Waiting = QStringLiteral("recovery-");
// Does not begin with the waiting prefix, so the "recovery-*.tpf" filter passes over kept
// journals.
const QString Kept = QStringLiteral("kept-recovery-");

// A name not taken yet: prefix + time stamp (+ a counter).
QString freshName(const QDir& dir, const QString& prefix) {
    const QString stamp = QDateTime::currentDateTimeUtc().toString("yyyyMMdd-hhmmss");
    QString name = prefix + stamp + ".tpf";
    for (int i = 2; dir.exists(name); ++i)
        name = prefix + stamp + "-" + QString::number(i) + ".tpf";
    return dir.filePath(name);
}

} // namespace

QStringList takeOverJournals(const QString& dir, const QString& liveName) {
    QDir d(dir);
    // Renamed before the listing, so the last run's journal is among those returned.
    if (d.exists(liveName)) QFile::rename(d.filePath(liveName), freshName(d, Waiting));
    QStringList out;
    const QFileInfoList found = d.entryInfoList({Waiting + "*.tpf"}, QDir::Files, QDir::Time);
    for (const QFileInfo& f : found)
        out << f.absoluteFilePath();
    return out;
}

QString keepJournal(const QString& path) {
    const QFileInfo info(path);
    const QString target = freshName(info.dir(), Kept);
    return QFile::rename(path, target) ? target : path;
}
