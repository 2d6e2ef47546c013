/*
 * Relays the signals of the workspace's services as the editor's own, so a listener needs to
 * connect only to the editor, and routes palette changes to the part that owns each palette. The
 * connections are made once, in the constructor, which ends by having the workspace follow the
 * editor's ROM signals. Several services may feed one editor signal: optionsChanged comes from the
 * level view, the ROM opener and the options controller.
 */
#include "workspace/editor.h"

#include "objects/sprite_editor.h"

Editor::Editor(const QString& programDir, const QString& configDir, QObject* parent)
    : Workspace(programDir, configDir, parent, RomFollowedLater{}) {
    // The services' signals under the editor's old names, one emission each.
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
    // One logged error gives two signals, the request for the status tab first and then the beep.
    // The log reference is already bound, since members are initialised before this body runs.
    connect(&log, &StatusLog::errorReported, this, [this] {
        emit statusTabRequested();
        emit beep();
    });
    RomOpener* o = &romOpener;
    // This relay and the next carry more than notice to the pages: followRom(this) below listens
    // to the editor's signals, so without them opening or closing a ROM would not reach the
    // editing and option rules.
    connect(o, &RomOpener::romLoaded, this, &Editor::romLoaded);
    connect(o, &RomOpener::romUnloaded, this, &Editor::romUnloaded);
    connect(o, &RomOpener::controlsEnabled, this, &Editor::controlsEnabled);
    connect(o, &RomOpener::optionsChanged, this, &Editor::optionsChanged);
    connect(o, &RomOpener::statusTabRequested, this, &Editor::statusTabRequested);
    connect(&levelChooser, &LevelChooser::zonesChanged, this, &Editor::zonesChanged);
    connect(&levelChooser, &LevelChooser::levelListChanged, this, &Editor::levelListChanged);
    connect(&tileMaps, &TileMapEditor::changed, this, &Editor::tileMapChanged);
    connect(&creditsEditor, &CreditsEditor::changed, this, &Editor::creditsChanged);
    connect(&creditsEditor, &CreditsEditor::beep, this, &Editor::beep);
    connect(&levelEditor, &LevelEditor::mapChanged, this, &Editor::mapChanged);
    // A moved type frame is announced as changed sprite images, the signal the level view's
    // spriteImagesChanged also feeds.
    connect(&spriteEditor, &SpriteEditor::typeFrameMoved, this, &Editor::spriteImagesChanged);
    // A retype is drawn by the redraw that follows it; the pages show the list.
    connect(&document, &Document::spriteTypeChanged, this, [this] { emit spritesChanged(); });
    connect(&optionsController, &OptionsController::optionsChanged, this, &Editor::optionsChanged);
    // The editor's romLoaded and romUnloaded drive the editing and the option
    // rules, as they always did (a test announces them itself).
    followRom(this);
}

Editor::~Editor() = default;

// Only stores the four colours. Nothing is redrawn or signalled here, so the caller draws
// afterwards.
void Editor::set_palette(QRgb c0, QRgb c1, QRgb c2, QRgb c3) {
    gfx.Tile_Palette = {c0, c1, c2, c3};
}

// The row picks the owner of the palette: 1 the level, 2 the tile map, 3 the credits. Other rows,
// and an index outside 0 to 3, are ignored without a message: setSwatch(2, 3, c) sets the tile
// map's last colour, while setSwatch(2, 4, c) does nothing.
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
