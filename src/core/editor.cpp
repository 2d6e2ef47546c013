/*
 * Sets up the Editor: it settles the program and configuration folders, then wires the parts'
 * signals to its own, so that listeners need to connect only to the Editor.
 */
#include "core/editor.h"

#include "core/data_dir.h"

#include <QCoreApplication>
#include <QDir>

namespace {
QString defaultProgramDir() {
    // applicationDirPath needs an application object; without one the current folder serves.
    if (QCoreApplication::instance()) return dataDirFor(QCoreApplication::applicationDirPath());
    return QDir::currentPath();
}
} // namespace

Editor::Editor(const QString& programDir, const QString& configDir, QObject* parent)
    : QObject(parent), programDir_(programDir.isEmpty() ? defaultProgramDir() : programDir) {
    // Relies on programDir_, already set in the initializer list.
    config.setConfigDir(configDir.isEmpty() ? QDir(programDir_).filePath("config") : configDir);
    connect(&log, &StatusLog::errorReported, this, [this] {
        emit statusTabRequested();
        emit beep();
    });
    connect(&levelChooser, &LevelChooser::zonesChanged, this, &Editor::zonesChanged);
    connect(&levelChooser, &LevelChooser::levelListChanged, this, &Editor::levelListChanged);
    connect(&tileMaps, &TileMapEditor::changed, this, &Editor::tileMapChanged);
    // Mode 1 loads the level in full before the view is centred on its start.
    connect(&levelChooser, &LevelChooser::levelChosen, this, [this](int level) {
        Load_Level(level, 1);
        Center_On_Start();
    });
    initEditing();
    optionsController_.followGames();
}

Editor::~Editor() = default;
