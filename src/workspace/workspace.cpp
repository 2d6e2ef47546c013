#include "workspace/workspace.h"

#include "core/data_dir.h"

#include <QCoreApplication>
#include <QDir>

namespace {
QString defaultProgramDir() {
    if (QCoreApplication::instance()) return dataDirFor(QCoreApplication::applicationDirPath());
    return QDir::currentPath();
}

// The overview labels each level with how often it holds what was last
// searched for; a search with no hits, or none at all, leaves no notes.
void noteFindCounts(LevelOverview& overview, const FindResult& found) {
    overview.clearNotes();
    for (size_t level = 0; level < found.countsPerLevel.size(); ++level)
        if (const int n = found.countsPerLevel[level]; n > 0)
            overview.setLevelNote(int(level), QString("%1 found").arg(n));
}
// While a comparison is open the overview marks the levels it found changed.
void noteChangedLevels(LevelOverview& overview, const CompareService& compare) {
    overview.clearNotes();
    if (!compare.active()) return;
    for (int level : compare.changedLevels())
        overview.setLevelNote(level, "changed");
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
    connect(&levelSearch, &LevelSearch::searched, this,
            [this] { noteFindCounts(levelOverview, levelSearch.last()); });
    connect(&compare, &CompareService::comparisonChanged, this,
            [this] { noteChangedLevels(levelOverview, compare); });
    compare.setPatchFileBuild(
        [this](const QString& file, QString* why) { return buildPatchFile(file, why); });
}

Workspace::~Workspace() = default;

} // namespace workspace
