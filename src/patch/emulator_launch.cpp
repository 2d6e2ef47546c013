/*
 * Resolves which emulator to run, and starts a program under an EmulatorWatch that outlives the
 * call.
 */
#include "patch/emulator_launch.h"

#include "patch/emulator_watch.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QString findEmulator(const QString& configured, const QStringList& fallbackDirs) {
    const QString name = configured.trimmed();
    if (name.isEmpty()) {
        const QString found = QStandardPaths::findExecutable("mgba-qt");
        return found.isEmpty() && !fallbackDirs.isEmpty()
                   ? QStandardPaths::findExecutable("mgba-qt", fallbackDirs)
                   : found;
    }
    const QFileInfo info(name);
    // An absolute path that is not an executable file gives an empty result; mgba-qt is tried only
    // when the setting is blank.
    if (info.isAbsolute()) return info.isFile() && info.isExecutable() ? name : QString();
    return QStandardPaths::findExecutable(name);
}

bool startWatchedProgram(StatusLog& log, QObject* owner, const QString& program,
                         const QStringList& args) {
    auto* watch = new EmulatorWatch(log, owner);
    if (watch->start(program, args)) return true;
    // A started watch deletes itself when its program ends; one that failed to start must be freed
    // here.
    delete watch;
    return false;
}
