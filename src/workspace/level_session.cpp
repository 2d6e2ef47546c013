/*
 * Ties the session's parts together so that a chosen level is drawn without a window. The level
 * view asks for sprites through the two overrides at the end, which hand over to the sprite
 * editor, and that editor's signals drive the view's sprite loading and drawing.
 */
#include "workspace/level_session.h"

#include "core/data_dir.h"

#include <QCoreApplication>
#include <QDir>

namespace {
QString defaultConfigDir() {
    // Qt knows the program's folder only once an application object exists.
    const QString programDir = QCoreApplication::instance()
                                   ? dataDirFor(QCoreApplication::applicationDirPath())
                                   : QDir::currentPath();
    return QDir(programDir).filePath("config");
}
} // namespace

LevelSession::LevelSession(const QString& configDir, QObject* parent) : QObject(parent) {
    config.setConfigDir(configDir.isEmpty() ? defaultConfigDir() : configDir);
    // A level chosen in the lists is drawn; there is no view to centre on its start.
    connect(&levelChooser, &LevelChooser::levelChosen, this,
            [this](int level) { levelView.Load_Level(level, 1); });
    connect(&spriteEditor_, &SpriteEditor::picturesNeeded, this,
            [this](int level) { levelView.Load_Sprite_Images(level); });
    connect(&spriteEditor_, &SpriteEditor::listLoaded, this, [this] { levelView.Draw_Sprites(); });
    // The opener is declared last, but every member is built before this body runs.
    optionsController_.followGames(&opener);
}

void LevelSession::storeSprites() {
    spriteEditor_.storeSprites();
}

void LevelSession::loadLevelSprites(int level) {
    spriteEditor_.loadLevelSprites(level);
}
