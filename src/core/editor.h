#pragma once
// The editor object: owns the loaded game, the options, the current level and
// the status log, and announces every change with a signal. Widgets and the
// command line drive it; it never touches a widget.
#include "core/bytes.h"
#include "core/config.h"
#include "core/option_id.h"
#include "core/options.h"
#include "core/status_log.h"
#include "credits/credits_state.h"
#include "edit/edit_state.h"
#include "gfx/level_graphics.h"
#include "objects/sprite_state.h"
#include "rom/game.h"
#include "rom/zone_lists.h"
#include "tilemap/tilemap_state.h"

#include <QObject>
#include <QRect>
#include <QUndoStack>
#include <functional>

class Editor : public QObject {
    Q_OBJECT
public:
    // programDir: the folder of the program; config lives in programDir/config
    // unless configDir is given.
    explicit Editor(const QString& programDir = QString(), const QString& configDir = QString(),
                    QObject* parent = nullptr);
    ~Editor() override;

    QString programDir() const { return programDir_; }

    // ---- state -------------------------------------------------------------
    StatusLog log;
    Config config{log};
    Options options;
    Game game;
    Bytes Credits_Text; // taken from the first ROM loaded, kept across loads
    ZoneLists zones;
    LevelGraphics gfx;
    SpriteState sprites;
    EditState edit;
    CreditsState credits;
    TileMapState tilemap;
    QUndoStack undo;
    bool Skip_Exit_Confirm = false;

    // Questions the window answers with a dialog; the defaults suit batch use.
    std::function<bool(const QString& title, const QString& text)> askYesNo =
        [](const QString&, const QString&) { return true; };
    std::function<void(const QString& title, const QString& text)> showMessage =
        [](const QString&, const QString&) {};

    // ---- ROM and level catalogue -------------------------------------------
    // Reads and recognises the ROM and builds the catalogue; a failure is
    // logged and leaves no ROM loaded.
    void Load_ROM(const QString& path);
    void Unload_ROM();
    void Enable_Rom_Controls(bool enabled);
    // "&Open ROM" after the dialog: load, remember as autoload, take the credits.
    void Open_ROM(const QString& path);
    void Load_Headers();
    void Load_Game_Options();
    void Load_Sprite_Lists();
    void Load_Screen_Tables();
    void Load_Zones();
    // combo1 / Combo2 choices (index = list position).
    void chooseZone(int index);
    void chooseLevelEntry(int index);
    // The level list of zone position zoneIndex, as chooseZone builds it.
    QList<ZoneEntry> zoneEntries(int zoneIndex);
    // The command line reads ROMs without touching the window's autoload key.
    bool writeAutoload = true;
    // ---- level pipeline and graphics ---------------------------------------
    // Makes level cl current and draws it; mode 0 redraw, 1 full load, 2 tiles and blocks.
    void Load_Level(int cl, int mode);
    // ---- sprites and borders -------------------------------------------------
    // ---- editing -------------------------------------------------------------
    // ---- patch builder and patch files ----------------------------------------
    // ---- credits -------------------------------------------------------------
    // ---- tile maps -----------------------------------------------------------
    // ---- options and window shell ----------------------------------------------
    // Set while the main window is on screen; option changes redraw only then.
    bool windowShown = false;
    bool option(OptionId id) const;
    bool optionEnabled(OptionId id) const;
    // A click on (or a change from code of) any box bound to id: sets the value
    // and runs what the change triggers. Setting the current value does nothing.
    void setOption(OptionId id, bool on);

signals:
    void romLoaded();
    void romUnloaded();
    void controlsEnabled(bool enabled);   // ROM-dependent tabs and menus
    void zonesChanged();                  // zone list refilled
    void levelListChanged();              // level list refilled
    void levelChanged(int level);         // CL switched
    void tilesChanged();                  // tile sheet redrawn
    void blocksChanged();                 // block pickers redrawn
    void mapChanged(const QRect& cells);  // map cells changed (block cells)
    void viewComposed();                  // layer 0 rebuilt: repaint the canvas
    void minimapChanged();
    void spritesChanged();
    void spriteImagesChanged();
    void bordersChanged();
    void optionsChanged();
    void levelSettingsChanged();
    void creditsChanged();
    void tileMapChanged();
    void statusTabRequested();
    void beep();

private:
    QString programDir_;
};
