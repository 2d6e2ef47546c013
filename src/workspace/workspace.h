#pragma once
// The workspace: builds the document, the config and every service around
// them in the order they lean on each other, and ties them together. The
// window, the command line and the test fixtures start here; everything else
// is reached through the services it holds.
#include "compare/compare_service.h"
#include "core/config.h"
#include "core/options.h"
#include "core/prompts.h"
#include "credits/credits_editor.h"
#include "doc/document.h"
#include "edit/level_editor.h"
#include "edit/object_editors.h"
#include "edit/view_places.h"
#include "find/level_search.h"
#include "level/level_chooser.h"
#include "level/level_overview.h"
#include "level/level_view.h"
#include "level/tile_editor.h"
#include "patch/build_service.h"
#include "patchfile/tiled_project.h"
#include "patchfile/transfer.h"
#include "recovery/work_keeper_host.h"
#include "tiledlink/tiled_link.h"
#include "tilemap/tilemap_editor.h"
#include "workspace/batch_prompts.h"
#include "workspace/options_controller.h"
#include "workspace/rom_opener.h"
#include "workspace/workspace_host.h"

#include <QObject>
#include <QString>

// In a namespace of its own: the tests' temporary folders are a `Workspace`
// too.
namespace workspace {

class Workspace : public QObject {
    Q_OBJECT
public:
    // programDir: the folder of the program's data; config lives in
    // programDir/config unless configDir is given.
    explicit Workspace(const QString& programDir = QString(), const QString& configDir = QString(),
                       QObject* parent = nullptr);
    ~Workspace() override;

    QString programDir() const { return programDir_; }
    // Questions, messages, file choices and program starts; by default the
    // answers of a batch run. setPrompts(nullptr) brings those back.
    Prompts& prompts() const { return *prompts_; }
    void setPrompts(Prompts* prompts) { prompts_ = prompts ? prompts : &batchPrompts_; }
    // What the work keeper looks after (recovery/work_keeper_host.h).
    operator WorkSite() { return {document, config, build, transfer, host_}; }

private:
    QString programDir_; // the build holds a reference to it

public:
    // Declared in construction order: each member binds only to those above it.
    Document document;
    Config config{document.log};
    Options options;
    // Set while the main window is on screen; option changes redraw only then.
    bool windowShown = false;

private:
    BatchPrompts batchPrompts_{document.log, this};
    Prompts* prompts_ = &batchPrompts_; // the services keep a reference to this pointer
    WorkspaceHost host_{*this};         // what the services ask of those around them

public:
    LevelChooser levelChooser{document, config};
    LevelView levelView{document, config, options, levelChooser.lists, host_};
    TileMapEditor tileMaps{document,
                           config,
                           levelView.gfx.pictures,
                           levelView.gfx.special_blocks1,
                           levelView.gfx.palette2,
                           levelView.gfx.Tile_Palette};
    TileEditor tileEditor{document, levelView};
    OptionsController optionsController{document, options, levelView, windowShown};
    RomOpener romOpener{document, config, options, optionsController, levelChooser};
    // Children of the workspace (edit/object_editors.h keeps their headers out).
    SpriteEditor& spriteEditor = newSpriteEditor(document, prompts_, this);
    BorderEditor& borderEditor = newBorderEditor(document, this);
    LevelEditor levelEditor{document, levelView, spriteEditor, borderEditor, prompts_};
    ViewPlaces viewPlaces{document, levelView, levelEditor}; // after the editor's centring
    CreditsEditor creditsEditor{document, host_, levelView.gfx.palette3,
                                levelView.gfx.Tile_Palette};
    BuildService build{document, config, programDir_, host_};
    Transfer transfer{document,       config,        build, document.sprites, creditsEditor.state,
                      tileMaps.state, levelView.gfx, host_};
    // Find and replace across the levels.
    LevelSearch levelSearch{document, config, levelChooser, prompts_};
    TiledProject tiledProject{transfer, levelChooser};
    // Thumbnails of every level; drawn when first asked for.
    LevelOverview levelOverview{document, config, options, levelChooser, levelView};
    // File > Compare with ROM or Patch (a patch file is built in a workspace of its own).
    CompareService compare{document, config};
    // Level > Edit in Tiled: saves in Tiled come back as undo steps.
    TiledLink tiledLink{document, config, transfer, tiledProject, prompts_};

private:
    std::optional<Bytes> buildPatchFile(const QString& file, QString* why);

protected:
    // For an owner that announces the ROM's coming and going with signals of
    // its own: it calls followRom(itself) when those are tied to the opener.
    struct RomFollowedLater {};
    Workspace(const QString& programDir, const QString& configDir, QObject* parent,
              RomFollowedLater);
    // A new ROM (or none) starts the editing afresh, then the option rules
    // run, before whoever else listens to `source`.
    template <class Source> void followRom(Source* source) {
        connect(source, &Source::romLoaded, &levelEditor, &LevelEditor::romOpened);
        connect(source, &Source::romUnloaded, &levelEditor, &LevelEditor::romClosed);
        optionsController.followGames(source);
    }
};

} // namespace workspace
