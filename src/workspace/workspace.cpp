#include "workspace/workspace.h"

#include "core/data_dir.h"

#include <QCoreApplication>
#include <QDir>

namespace {
QString defaultProgramDir() {
    if (QCoreApplication::instance()) return dataDirFor(QCoreApplication::applicationDirPath());
    return QDir::currentPath();
}
} // namespace

namespace workspace {

Workspace::Workspace(const QString& programDir, const QString& configDir, QObject* parent)
    : Workspace(programDir, configDir, parent, RomFollowedLater{}) {
    followRom(&romOpener);
}

Workspace::Workspace(const QString& programDir, const QString& configDir, QObject* parent,
                     RomFollowedLater)
    : QObject(parent), programDir_(programDir.isEmpty() ? defaultProgramDir() : programDir) {
    config.setConfigDir(configDir.isEmpty() ? QDir(programDir_).filePath("config") : configDir);
    connect(&romOpener, &RomOpener::creditsReplaced, &creditsEditor, &CreditsEditor::showNewBlock);
    connect(&levelChooser, &LevelChooser::levelChosen, this, [this](int level) {
        levelView.Load_Level(level, 1);
        levelView.Center_On_Start(levelEditor.state.view.viewportSize().height());
    });
    compare.setPatchFileBuild(
        [this](const QString& file, QString* why) { return buildPatchFile(file, why); });
}

Workspace::~Workspace() = default;

} // namespace workspace
