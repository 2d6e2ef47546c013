#include "core/output_guard.h"

#include "core/atomic_file.h"
#include "core/ini_file.h"

#include <QDir>
#include <QFileInfo>

namespace {

bool namesSameFile(const QString& output, const QString& other) {
    if (other.isEmpty()) return false;
    const QString a = finalTarget(output);
    return (!a.isEmpty() && a == finalTarget(other)) || sameFile(output, other);
}

// What the program keeps in a configuration folder besides its INI files:
// the marker of an installed program and the recovery journals.
bool isStateFile(const QString& name) {
    const QString n = name.toLower();
    return n == "installed" || n == "recovery.tpf" ||
           ((n.startsWith("recovery-") || n.startsWith("kept-recovery-")) && n.endsWith(".tpf"));
}

// The files of a configuration folder that are configuration: its INI files,
// the pictures they name, and the program's own state.
QStringList configFiles(const QDir& dir) {
    QStringList files;
    const QFileInfoList entries = dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& f : entries) {
        if (isStateFile(f.fileName())) files << f.filePath();
        if (!f.fileName().endsWith(".ini", Qt::CaseInsensitive)) continue;
        files << f.filePath();
        const IniFile ini = IniFile::load(f.filePath());
        for (const char* key : {"blocks", "sprites"}) {
            const QString picture = ini.value("config", key).value_or(QString());
            if (!picture.isEmpty() && picture != "no") files << dir.filePath(picture);
        }
    }
    return files;
}

// Why output would write the configuration of `dir`; empty when it would not.
QString configConflict(const QString& output, const QString& dir) {
    const QString canonicalDir = QFileInfo(dir).canonicalFilePath();
    if (canonicalDir.isEmpty()) return QString();
    const QString target = finalTarget(output);
    for (const QString& file : configFiles(QDir(canonicalDir))) {
        // Lookups match names without regard to case.
        if (target.compare(finalTarget(file), Qt::CaseInsensitive) == 0 || sameFile(output, file))
            return "it is the configuration file " + file;
    }
    // A new INI file there would be read as configuration, a new journal
    // offered for restoring.
    const QFileInfo t(target);
    if (!target.isEmpty() && t.absolutePath() == canonicalDir &&
        (t.fileName().endsWith(".ini", Qt::CaseInsensitive) || isStateFile(t.fileName())))
        return "the configuration folder " + canonicalDir + " keeps that name for its own files";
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
