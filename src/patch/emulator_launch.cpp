#include "patch/emulator_launch.h"

#include "core/editor.h"
#include "patch/emulator_watch.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

QString findEmulator(const QString& configured, const QStringList& fallbackDirs) {
    const QString name = configured.trimmed();
    if (name.isEmpty()) {
        const QString found = QStandardPaths::findExecutable("mgba-qt");
        return found.isEmpty() && !fallbackDirs.isEmpty()
                   ? QStandardPaths::findExecutable("mgba-qt", fallbackDirs)
                   : found;
    }
    const QFileInfo info(name);
    if (info.isAbsolute()) return info.isFile() && info.isExecutable() ? name : QString();
    return QStandardPaths::findExecutable(name);
}

bool startWatchedProgram(StatusLog& log, QObject* owner, const QString& program,
                         const QStringList& args) {
    auto* watch = new EmulatorWatch(log, owner);
    if (watch->start(program, args)) return true;
    delete watch;
    return false;
}

bool Editor::Test_In_Emulator() {
    auto status = [this](const QString& text, int level) { log.Status(text, level, false, true); };
    if (!game.loaded()) return false;
    const QString configured = config.getText("config", "emulator", {}, config.mainFile());
    const QString emulator = findEmulator(configured);
    if (emulator.isEmpty()) {
        status(configured.isEmpty()
                   ? "Test: no emulator found; put its path as emulator= under [config] in "
                     "config.ini, or install mgba-qt"
                   : "Test: the emulator '" + configured +
                         "' was not found or cannot be run; correct emulator= under [config] in "
                         "config.ini",
               4);
        return false;
    }
    // A fresh folder per run: the emulator may still have the last test open.
    auto folder = std::make_unique<QTemporaryDir>(QDir::tempPath() + "/quorvel-test-XXXXXX");
    if (!folder->isValid()) {
        status("Test: cannot make a temporary folder: " + folder->errorString(), 4);
        return false;
    }
    const QString rom = folder->filePath(QFileInfo(Patched_File_Name()).fileName());
    PatchOutputs outputs;
    outputs.rom = rom;
    if (!Patch_Rom(outputs)) return false; // the build has logged why
    const bool started = prompts().startProgram(emulator, {rom});
    if (!started) {
        status("Test: the emulator '" + emulator + "' could not be started", 4);
        return false;
    }
    patchState.testFolders.push_back(std::move(folder));
    status("Test: started '" + QFileInfo(emulator).fileName() + "' on '" + rom + "'", 6);
    return true;
}
