#include "core/output_guard.h"

#include "core/atomic_file.h"

#include <QDir>
#include <QFileInfo>

namespace {

bool namesSameFile(const QString& output, const QString& other) {
    if (other.isEmpty()) return false;
    const QString a = finalTarget(output);
    return (!a.isEmpty() && a == finalTarget(other)) || sameFile(output, other);
}

// Why output would write the configuration of `dir`; empty when it would not.
QString configConflict(const QString& output, const QString& dir) {
    const QString canonicalDir = QFileInfo(dir).canonicalFilePath();
    if (canonicalDir.isEmpty()) return QString();
    const QFileInfo target(finalTarget(output));
    const bool inDir = !target.filePath().isEmpty() && target.absolutePath() == canonicalDir;
    const QFileInfoList files =
        QDir(canonicalDir).entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& f : files) {
        if (f.fileName().endsWith(".gb", Qt::CaseInsensitive)) continue;
        if ((inDir && f.fileName().compare(target.fileName(), Qt::CaseInsensitive) == 0) ||
            sameFile(output, f.filePath()))
            return "it is the configuration file " + f.filePath();
    }
    if (inDir && target.fileName().endsWith(".ini", Qt::CaseInsensitive))
        return "it is an INI file of the configuration folder " + canonicalDir;
    return QString();
}

} // namespace

QString outputConflict(const QString& output, const QStringList& inputs,
                       const QStringList& configDirs) {
    if (output.isEmpty()) return QString();
    for (const QString& input : inputs)
        if (namesSameFile(output, input)) return "it is the input file " + input;
    for (const QString& dir : configDirs) {
        const QString why = configConflict(output, dir);
        if (!why.isEmpty()) return why;
    }
    return QString();
}
