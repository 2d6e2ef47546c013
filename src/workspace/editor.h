#pragma once
// The editor's old vocabulary, kept for the callers (pages, command line,
// tests, benchmarks) that have not moved to the workspace's services yet:
// every name below forwards to a service of the Workspace, or is one of the
// old signals, relayed from the services one emission each. Nothing new goes
// here; a caller that moves calls the service (editor.levelView.X()) instead.
#include "core/bytes.h"
#include "core/config.h"
#include "core/option_id.h"
#include "core/options.h"
#include "core/prompts.h"
#include "core/status_log.h"
#include "credits/credits_codec.h"
#include "credits/credits_editor.h"
#include "doc/document.h"
#include "edit/block_tile_paint.h"
#include "edit/edit_state.h"
#include "edit/level_editor.h"
#include "edit/object_editors.h"
#include "level/level_chooser.h"
#include "level/level_view.h"
#include "patch/build_service.h"
#include "patchfile/transfer.h"
#include "rom/game.h"
#include "rom/read_game.h"
#include "tilemap/tilemap_editor.h"
#include "workspace/batch_prompts.h"
#include "workspace/options_controller.h"
#include "workspace/rom_opener.h"
#include "workspace/workspace.h"

#include <QObject>
#include <QPointF>
#include <QRect>
#include <QStringList>
#include <QUndoStack>
#include <functional>

class Editor : public workspace::Workspace {
    Q_OBJECT
public:
    explicit Editor(const QString& programDir = QString(), const QString& configDir = QString(),
                    QObject* parent = nullptr);
    ~Editor() override;

    // ---- state -------------------------------------------------------------
    // The document holds what a build writes, the undo stack and the log; the
    // names below are the editor's own words for its parts.
    StatusLog& log = document.log;
    Game& game = document.game;
    Bytes& Credits_Text = document.Credits_Text; // empty for a game without credits
    QUndoStack& undo = document.undo;
    ZoneLists& zones = levelChooser.lists;
    LevelGraphics& gfx = levelView.gfx;
    SpriteState& sprites = document.sprites;
    TileMapState& tilemap = tileMaps.state;
    // The window's own flag, kept here until the window holds it.
    bool Skip_Exit_Confirm = false;

    // ---- ROM and level catalogue -------------------------------------------
    // Opening a ROM is the opener's (workspace/rom_opener.h); the names below forward to it.
    std::optional<GameReadError> Load_ROM(const QString& path) { return romOpener.load(path); }
    void Unload_ROM() { romOpener.unload(); }
    void Enable_Rom_Controls(bool enabled) { romOpener.enableRomControls(enabled); }
    void Open_ROM(const QString& path) { romOpener.open(path); }
    void Load_Game_Options() { romOpener.loadGameOptions(); }
    // The level lists (level/level_chooser.h).
    void Load_Zones() { levelChooser.fillZones(); }
    void chooseZone(int index) { levelChooser.chooseZone(index); }
    void chooseLevelEntry(int index) { levelChooser.chooseLevelEntry(index); }
    QList<ZoneEntry> zoneEntries(int zoneIndex) { return levelChooser.zoneEntries(zoneIndex); }
    // The command line reads ROMs without touching the window's autoload key.
    bool& writeAutoload = romOpener.writeAutoload;
    // ---- level pipeline and graphics ---------------------------------------
    // The level view (level/level_view.h) draws the level; the names below forward to it.
    LevelSettings& levelSettings = levelView.levelSettings;
    void Load_Level(int cl, int mode) { levelView.Load_Level(cl, mode); }
    void Show_Level_Settings() { levelView.Show_Level_Settings(); }
    int32_t Level_Tile_Address(int n) { return levelView.Level_Tile_Address(n); }
    int32_t Common_Tiles() const { return levelView.Common_Tiles(); }
    // Centres on the start for the viewport height of edit.view.
    QPoint Center_On_Start() {
        return levelView.Center_On_Start(edit.view.viewportSize().height());
    }

    // Palettes. row 1..3 = palette1..3; a swatch click stores the colour chosen.
    // set_palette sets only the palette the credits and tile-map pages draw with.
    void set_palette(QRgb c0, QRgb c1, QRgb c2, QRgb c3);
    void Apply_Level_Palette() { levelView.Apply_Level_Palette(); }
    void setSwatch(int row, int index, QRgb colour);

    void Draw_Tile_Set(int32_t levelTiles, int32_t commonTiles) {
        levelView.Draw_Tile_Set(levelTiles, commonTiles);
    }
    void Draw_Placeholder_Tiles() { levelView.Draw_Placeholder_Tiles(); }
    // phase 1 down, 2 move, 3 up
    void Tile_Picker_Mouse(double x, double y, int phase) {
        levelView.tileSheetMouse(MousePhase(phase), {}, QPointF(x, y));
    }
    void Draw_Block_Set(int32_t p, int32_t q) { levelView.Draw_Block_Set(p, q); }
    void Draw_Placeholder_Blocks() { levelView.Draw_Placeholder_Blocks(); }
    void Colorize_Block(int column, int row) { levelView.Colorize_Block(column, row); }
    // mode 1 choose a block (Blocks2), 2 paint the selected tile into a block (Blocks1).
    void Block_Picker_Mouse(double x, double y, int mode, int phase) {
        levelView.blockPickerMouse(LevelView::BlockPicker(mode), MousePhase(phase), {},
                                   QPointF(x, y));
    }
    uint8_t Set_Block_Tile(int byteIndex, uint8_t code) {
        return levelView.Set_Block_Tile(byteIndex, code);
    }

    void Draw_Level_Map(int level) { levelView.Draw_Level_Map(level); }
    void Draw_Map_Block(int x, int y) { levelView.Draw_Map_Block(x, y); }
    void Compose_Map_View() { levelView.Compose_Map_View(); }
    void Draw_Minimap() { levelView.Draw_Minimap(); }
    void Draw_Minimap(const QRect& cells) { levelView.Draw_Minimap(cells); }
    // The view at Map_Zoom.
    QSize mapViewSize() const { return levelView.mapViewSize(Map_Zoom()); }
    QImage renderMapView(const QRect& region) {
        return levelView.renderMapView(region, Map_Zoom());
    }
    void renderMapViewInto(QImage& out, QPoint at, const QRect& region) {
        levelView.renderMapViewInto(out, at, region, Map_Zoom());
    }
    void renderMapViewOnce(QImage& out, QPoint at, const QRect& region) {
        levelView.renderMapViewOnce(out, at, region, Map_Zoom());
    }

    // ---- sprites and borders -------------------------------------------------
    // Their editing is done by the sprite and border editors (src/objects,
    // tied to the drawing by the level editor); the members below forward to them.
    void Load_Level_Sprites(int level);
    void Load_Sprite_Images(int level) { levelView.Load_Sprite_Images(level); }
    void Draw_Sprites() { levelView.Draw_Sprites(); }
    void Store_Sprites();
    void Sort_Sprites();
    void Show_Selected_Sprite_Type();
    void Sprite_Picker_Mouse(double x, double y); // mouse-down on sprites3
    // Gives entry `entry` of Sprite_List the type of cell (row, column).
    void Set_Sprite_Type(int entry, int row, int column);
    void Draw_Borders(int level) { levelView.Draw_Borders(level); }
    void Toggle_Screen_Border(int px, int py);
    // ---- editing -------------------------------------------------------------
    // The level editor (edit/level_editor.h) edits the map on the canvas; the
    // names below forward to it.
    EditState& edit = levelEditor.state;
    void Select_Tool(int index) { levelEditor.selectTool(index); }
    int Get_Map_Block(int x, int y) const { return levelEditor.Get_Map_Block(x, y); }
    void Set_Map_Block(int x, int y, int block, bool redraw) {
        levelEditor.Set_Map_Block(x, y, block, redraw);
    }
    void Sample_Block(int x, int y) { levelEditor.sampleBlock(x, y); }
    void selectBlock(int block) { levelEditor.selectBlock(block); }
    // Paints a block tile as the block painter does (edit/block_tile_paint.h).
    BlockTilePaint paintBlockTile{levelEditor, levelView};

    // Canvas TileMap1 mouse; button 1 left, 2 right, 4 middle (held buttons on a move).
    void TileMap1_MouseDown(Qt::MouseButtons button, Qt::KeyboardModifiers mods, QPointF pos) {
        levelEditor.canvasPressed(button, mods, pos);
    }
    void TileMap1_MouseMove(Qt::MouseButtons held, Qt::KeyboardModifiers mods, QPointF pos) {
        levelEditor.canvasMoved(held, mods, pos);
    }
    void TileMap1_MouseUp(Qt::MouseButtons button, Qt::KeyboardModifiers mods, QPointF pos) {
        levelEditor.canvasReleased(button, mods, pos);
    }

    void Paint_Pattern(int x, int y) { levelEditor.Paint_Pattern(x, y); }
    void Set_Pattern_Cell(int block, int column, int row) {
        levelEditor.Set_Pattern_Cell(block, column, row);
    }
    void Refresh_Pattern() { levelEditor.Refresh_Pattern(); }
    void Copy_To_Pattern(int bx, int by) { levelEditor.Copy_To_Pattern(bx, by); }
    void Paint_History(int x, int y) { levelEditor.Paint_History(x, y); }
    void Pattern1_MouseDown(Qt::MouseButtons button, QPointF pos) {
        levelEditor.patternMouse(MousePhase::Press, button, pos);
    }
    void Pattern1_MouseMove(Qt::MouseButtons held, QPointF pos) {
        levelEditor.patternMouse(MousePhase::Move, held, pos);
    }
    void Pattern1_MouseUp(Qt::MouseButtons button, QPointF pos) {
        levelEditor.patternMouse(MousePhase::Release, button, pos);
    }

    int Map_Zoom() const { return levelEditor.Map_Zoom(); }
    void Step_Map_Zoom(Qt::MouseButtons button) { levelEditor.stepZoom(button); }
    void Update_Map_Scrollbars() { levelEditor.updateScrollRanges(); }
    void Center_View_On(int bx, int by) { edit.view.Center_View_On(bx, by); }

    bool canRevertLevel() const { return levelEditor.canRevertLevel(); }
    void Revert_Level() { levelEditor.revertLevel(); }
    void Revert_Block_Data() { levelEditor.revertBlockData(); }
    void Revert_Sprites() { levelEditor.revertSprites(); }
    // Draws the block pickers of the current level as the level pipeline does.
    void redrawBlockSet() { levelView.redrawBlockSet(); }

    // Undo steps live in the document (doc/edit_commands.h explains how).
    void pushEdit(QUndoCommand* command) { document.pushEdit(command); }
    Level_Info* levelAt(int level) { return document.levelAt(level); }
    const Level_Info* levelAt(int level) const { return document.levelAt(level); }
    void showMapCell(int x, int y) { levelEditor.showMapCell(x, y); }
    void redrawAfterMapEdit(const QRect& cells) { levelEditor.redrawAfterMapEdit(cells); }
    void refreshMinimapCells() { levelEditor.refreshMinimapCells(); }
    void beginEditGesture() { document.beginEditGesture(); }
    void commitMapEdits(const QString& text) { document.commitMapEdits(text); }
    void endEditGesture() { document.endEditGesture(); }
    // ---- patch builder and patch files ----------------------------------------
    // The build and the file transfers are services of their own; the members
    // below forward to them.
    CreditsState& credits = creditsEditor.state;
    PatchState& patchState = build.state();
    bool Patch_Rom(const PatchOutputs& outputs = PatchOutputs()) { return build.build(outputs); }
    QString Patched_File_Name() const { return build.patchedFileName(); }
    void Load_All_Levels() { build.decompressAllLevels(); }
    int Find_Bank_Level(int bank, int sub) const { return build.levelOfBank(bank, sub); }
    void Patch_Borders() { build.writeBorders(); }
    bool Export_File(const Bytes& data, const QString& fileType, QString defaultName, int levelNum,
                     const QString& path = QString()) {
        return transfer.exportSection(data, fileType, std::move(defaultName), levelNum, path);
    }
    bool Export_Files(const QByteArray& sections, QString defaultName,
                      const QString& path = QString()) {
        return transfer.exportSections(sections, std::move(defaultName), path);
    }
    bool Export_Patch_File(PatchFileKind kind, const QString& path = QString()) {
        return transfer.exportPatchFile(kind, path);
    }
    bool Import_File(QString fileName = QString()) {
        return transfer.importPatchFile(std::move(fileName)).ok;
    }
    bool Save_Picture(PictureKind kind, const QString& path = QString()) {
        return transfer.savePicture(kind, path);
    }
    QString pictureDefaultName(PictureKind kind) const { return transfer.pictureName(kind); }
    QImage pictureOf(PictureKind kind) { return transfer.picture(kind); }
    bool Export_Tmx(int level, const QString& dir) { return transfer.exportTmx(level, dir); }
    bool Test_In_Emulator() { return build.testInEmulator(); }
    // ---- credits -------------------------------------------------------------
    // The credits editor is a service of its own (credits/credits_editor.h);
    // the members below forward to it.
    void Expand_Credits() { creditsEditor.expand(); }
    void Show_Credits() { creditsEditor.show(); }
    void Pack_Credits() { creditsEditor.pack(); }
    void Revert_Credits() { creditsEditor.revert(); }
    void Refresh_Credits() { creditsEditor.refresh(); }
    bool Save_Credits() { return creditsEditor.save(); }
    CreditsKey Credits_Key_Press(char16_t key) { return creditsEditor.keyPressed(key); }
    void Set_Credits_Text_Box(const QString& text) { creditsEditor.setTextBox(text); }
    void Show_Credits_Text_Tab() { creditsEditor.textTabShown(); }
    void Show_Credits_Graphics_Tab() { creditsEditor.graphicsTabShown(); }
    void Draw_Credits_Tiles() { creditsEditor.drawSheet(); }
    // Phase 0 down, 1 move, 2 up.
    void Credits_Tile_Picker_Mouse(int phase, double x, double y) {
        const auto p = phase == 0   ? MousePhase::Press
                       : phase == 2 ? MousePhase::Release
                                    : MousePhase::Move;
        creditsEditor.sheetMouse(p, Qt::LeftButton, QPointF(x, y));
    }
    void Credits_Picture_Mouse(int phase, double x, double y) {
        const auto p = phase == 0   ? MousePhase::Press
                       : phase == 2 ? MousePhase::Release
                                    : MousePhase::Move;
        creditsEditor.pictureMouse(p, Qt::LeftButton, QPointF(x, y));
    }
    void Set_Credits_Palette(int index, QRgb colour) { creditsEditor.setSwatch(index, colour); }
    void Set_Credits_Border_Lines(bool on) { creditsEditor.setBorderLines(on); }
    bool Credits_Block(Bytes& block, QString* error = nullptr) const {
        return creditsEditor.block(block, error);
    }
    Bytes Current_Credits_Rows() const { return creditsEditor.currentRows(); }
    // ---- tile maps -----------------------------------------------------------
    // The tile-map editor is a service of its own (tilemap/tilemap_editor.h);
    // the members below forward to it. Mouse phases count 0 down, 1 move, 2
    // up; buttons 1 left, 2 right, 4 middle.
    void Fill_Tile_Map_List() { tileMaps.fillList(); }
    void Select_Tile_Map(int index) { tileMaps.selectMap(index); }
    void Draw_Tile_Map(int n) { tileMaps.drawMap(n); }
    void Trace_Paths(int node) { tileMaps.tracePaths(node); }
    int64_t Path_Segment_Address(int node, int direction) const {
        return tileMaps.Path_Segment_Address(node, direction);
    }
    void Tile_Brush_Mouse(double x, double y, int phase) {
        tileMaps.sheetMouse(tileMapPhase(phase), Qt::NoButton, QPointF(x, y));
    }
    void Tile_Map_Mouse(int phase, int button, double x, double y) {
        tileMaps.canvasMouse(tileMapPhase(phase), Qt::MouseButtons::fromInt(button), QPointF(x, y));
    }
    int64_t Tile_Map_Cell_Offset(int x, int y) const { return tileMaps.Tile_Map_Cell_Offset(x, y); }
    void Set_Tile_Map_Paths(bool on) { tileMaps.setShowPaths(on); }
    void Set_Tile_Map_Palette(int index, QRgb colour) { tileMaps.setPaletteColour(index, colour); }
    // ---- options ---------------------------------------------------------------
    // The option boxes, as OptionsController keeps them.
    bool option(OptionId id) const { return optionsController.value(id); }
    bool optionEnabled(OptionId id) const { return optionsController.enabled(id); }
    void setOption(OptionId id, bool on) { optionsController.set(id, on); }

signals:
    void romLoaded();
    void romUnloaded();
    void controlsEnabled(bool enabled);  // ROM-dependent tabs and menus
    void zonesChanged();                 // zone list refilled
    void levelListChanged();             // level list refilled
    void levelChanged(int level);        // CL switched
    void tilesChanged();                 // tile sheet redrawn
    void blocksChanged();                // block pickers redrawn
    void mapChanged(const QRect& cells); // map cells changed (block cells)
    void viewComposed();                 // layer 0 rebuilt: repaint the canvas
    void minimapChanged();
    void spritesChanged();
    void spriteImagesChanged();
    void bordersChanged();
    void optionsChanged();
    void levelSettingsChanged();
    void centreOnBlock(int x, int y); // scroll the view so this block is centred
    void creditsChanged();
    void tileMapChanged();
    void statusTabRequested();
    void beep();
};
