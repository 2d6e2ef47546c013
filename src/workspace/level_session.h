#pragma once
// What drawing the levels of a ROM needs, without the editing around it: the
// document, config and options, the level lists, the level view with the
// working sprite list, the option rules and the ROM opener. The command
// line's pictures run on it; opening a ROM here draws its first level as the
// editor does, so the next drawing starts from the same state.
#include "core/config.h"
#include "core/options.h"
#include "doc/document.h"
#include "level/level_chooser.h"
#include "level/level_host.h"
#include "level/level_view.h"
#include "objects/sprite_editor.h"
#include "workspace/batch_prompts.h"
#include "workspace/options_controller.h"
#include "workspace/rom_opener.h"

#include <QObject>
#include <QString>

class LevelSession : public QObject, private LevelHost {
public:
    // Config lives in configDir, else in the config folder of the program's data.
    explicit LevelSession(const QString& configDir = QString(), QObject* parent = nullptr);

    Document document;
    StatusLog& log = document.log;
    Game& game = document.game;
    Config config{log};
    Options options;
    LevelChooser levelChooser{document, config};
    LevelView levelView{document, config, options, levelChooser.lists, *this};
    // Canvas pixels per map block of the pictures (as the editor's Map_Zoom).
    int zoom = 16;

private:
    void storeSprites() override;
    void loadLevelSprites(int level) override;

    BatchPrompts batchPrompts_{log, this};
    Prompts* prompts_ = &batchPrompts_;
    bool windowShown_ = false; // no window: option changes draw nothing
    SpriteEditor spriteEditor_{document, prompts_};
    OptionsController optionsController_{document, options, levelView, windowShown_};

public:
    RomOpener opener{document, config, options, optionsController_, levelChooser};
};
