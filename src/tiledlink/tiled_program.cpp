#include "tiledlink/tiled_program.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

QString findTiled(const QString& configured) {
    const QString name = configured.trimmed();
    if (name.isEmpty()) return QStandardPaths::findExecutable("tiled");
    const QFileInfo info(name);
    if (info.isAbsolute()) return info.isFile() && info.isExecutable() ? name : QString();
    return QStandardPaths::findExecutable(name);
}

// Detached: Tiled stays open when the editor closes, and the editor never
// waits for it. Its output goes nowhere, so that it holds no pipe of ours open.
bool startTiledProcess(const QString& program, const QStringList& args, QString& why) {
    QProcess process;
    process.setProgram(program);
    process.setArguments(args);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    if (process.startDetached()) return true;
    why = process.errorString();
    return false;
}
