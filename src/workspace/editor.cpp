#include "workspace/editor.h"

#include "core/data_dir.h"

#include <QCoreApplication>
#include <QDir>

namespace {
QString defaultProgramDir() {
    if (QCoreApplication::instance()) return dataDirFor(QCoreApplication::applicationDirPath());
    return QDir::currentPath();
}
} // namespace

Editor::Editor(const QString& programDir, const QString& configDir, QObject* parent)
    : QObject(parent), spriteEditor(newSpriteEditor(document, prompts_, this)),
      borderEditor(newBorderEditor(document, this)),
      programDir_(programDir.isEmpty() ? defaultProgramDir() : programDir) {
    config.setConfigDir(configDir.isEmpty() ? QDir(programDir_).filePath("config") : configDir);
    // The level view's signals under the editor's old names, one emission each.
    LevelView* v = &levelView;
    connect(v, &LevelView::levelChanged, this, &Editor::levelChanged);
    connect(v, &LevelView::tilesChanged, this, &Editor::tilesChanged);
    connect(v, &LevelView::blocksChanged, this, &Editor::blocksChanged);
    connect(v, &LevelView::viewComposed, this, &Editor::viewComposed);
    connect(v, &LevelView::minimapChanged, this, &Editor::minimapChanged);
    connect(v, &LevelView::spritesDrawn, this, &Editor::spritesChanged);
    connect(v, &LevelView::spriteImagesChanged, this, &Editor::spriteImagesChanged);
    connect(v, &LevelView::bordersDrawn, this, &Editor::bordersChanged);
    connect(v, &LevelView::levelSettingsChanged, this, &Editor::levelSettingsChanged);
    connect(v, &LevelView::centreOnBlock, this, &Editor::centreOnBlock);
    connect(v, &LevelView::optionsChanged, this, &Editor::optionsChanged);
    connect(v, &LevelView::beep, this, &Editor::beep);
    connect(&log, &StatusLog::errorReported, this, [this] {
        emit statusTabRequested();
        emit beep();
    });
    // The opener's signals under the editor's old names, one emission each.
    RomOpener* o = &romOpener;
    connect(o, &RomOpener::romLoaded, this, &Editor::romLoaded);
    connect(o, &RomOpener::romUnloaded, this, &Editor::romUnloaded);
    connect(o, &RomOpener::controlsEnabled, this, &Editor::controlsEnabled);
    connect(o, &RomOpener::optionsChanged, this, &Editor::optionsChanged);
    connect(o, &RomOpener::statusTabRequested, this, &Editor::statusTabRequested);
    connect(o, &RomOpener::creditsReplaced, &creditsEditor, &CreditsEditor::showNewBlock);
    connect(&levelChooser, &LevelChooser::zonesChanged, this, &Editor::zonesChanged);
    connect(&levelChooser, &LevelChooser::levelListChanged, this, &Editor::levelListChanged);
    connect(&tileMaps, &TileMapEditor::changed, this, &Editor::tileMapChanged);
    connect(&levelChooser, &LevelChooser::levelChosen, this, [this](int level) {
        Load_Level(level, 1);
        Center_On_Start();
    });
    connect(&creditsEditor, &CreditsEditor::changed, this, &Editor::creditsChanged);
    connect(&creditsEditor, &CreditsEditor::beep, this, &Editor::beep);
    initEditing();
    connect(&optionsController_, &OptionsController::optionsChanged, this, &Editor::optionsChanged);
    optionsController_.followGames(this);
}

Editor::~Editor() = default;

void Editor::set_palette(QRgb c0, QRgb c1, QRgb c2, QRgb c3) {
    gfx.Tile_Palette = {c0, c1, c2, c3};
}

void Editor::setSwatch(int row, int index, QRgb colour) {
    if (index < 0 || index > 3) return;
    switch (row) {
    case 1:
        levelView.setLevelSwatch(index, colour);
        break;
    case 2:
        Set_Tile_Map_Palette(index, colour); // redraws the tile map
        break;
    case 3:
        Set_Credits_Palette(index, colour); // redraws the credits sheet and rows
        break;
    default:
        break;
    }
}
