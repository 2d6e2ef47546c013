#include "workspace/rom_opener.h"

#include "core/config.h"
#include "core/options.h"
#include "doc/document.h"
#include "level/level_chooser.h"
#include "workspace/options_controller.h"

RomOpener::RomOpener(Document& document, Config& config, Options& options,
                     OptionsController& optionsController, LevelChooser& levelChooser,
                     QObject* parent)
    : QObject(parent), doc_(document), config_(config), options_(options),
      optionsController_(optionsController), levelChooser_(levelChooser) {}

// The credits belong to the ROM they were read from: a load drops those of the
// ROM before and takes the new ROM's own block.
void RomOpener::takeCredits(Bytes block) {
    doc_.Credits_Text = std::move(block);
    emit creditsReplaced();
}

// What the window shows of a game that was recognised, before its level table
// is checked (a failure later still leaves the options as this game set them).
void RomOpener::showRecognisedGame(Bytes credits) {
    Game& game = doc_.game;
    game.romLabel = romLabelOf(game);
    game.romLabelColour = romLabelColourOf(game);
    if (!game.isTumbo()) {
        game.globalTabEnabled = false;
        options_.borders = false;
        options_.bordersEnabled = false;
        emit optionsChanged();
    }
    takeCredits(std::move(credits));
    loadGameOptions();
}

// Any error, or a title we do not know, leaves no ROM loaded and forgets the
// autoload path, so a broken file is not opened again at every start.
GameReadError RomOpener::failLoad(GameReadError failure) {
    StatusLog& log = doc_.log;
    if (failure.unsupported) {
        failure.logPosition = log.records().size();
        log.Status(failure.logText(), 4);
    }
    enableRomControls(false);
    if (!failure.unsupported) {
        failure.logPosition = log.records().size();
        log.Error_Handler("Loading ROM", failure.error.desc(), failure.error.number(),
                          failure.gameName);
    }
    unload();
    if (writeAutoload) config_.setAutoload(QString());
    log.Status("Clearing AutoLoad", 3);
    return failure;
}

std::optional<GameReadError> RomOpener::load(const QString& path) {
    if (path.isEmpty()) {
        enableRomControls(false);
        return std::nullopt;
    }
    unload();
    return take(readGame(path, config_, doc_.log));
}

std::optional<GameReadError> RomOpener::loadImage(Bytes image, const QString& name) {
    unload();
    return take(readGameImage(std::move(image), name, config_, doc_.log));
}

std::optional<GameReadError> RomOpener::take(Result<GameRead, GameReadError> read) {
    Game& game = doc_.game;
    GameRead& got = read ? read.value() : read.error().partial;
    const ReadStage reached = read ? ReadStage::Recognised : read.error().reached;
    if (reached == ReadStage::Recognised) {
        game = std::move(got.game);
    } else if (reached == ReadStage::Cartridge) {
        game.title = got.game.title;
        game.versionByte = got.game.versionByte;
        game.Rom_Version = got.game.Rom_Version;
    }
    if (reached != ReadStage::Started) enableRomControls(true);
    if (reached == ReadStage::Recognised) showRecognisedGame(std::move(got.creditsBlock));
    if (!read) return failLoad(std::move(read.error()));

    emit romLoaded();
    emit doc_.reset();
    try {
        levelChooser_.fillZones();
    } catch (const RunError& e) {
        return failLoad(GameReadError{e, false, ReadStage::Recognised, game.Game_Name, {}});
    }
    return std::nullopt;
}

void RomOpener::unload() {
    Game& game = doc_.game;
    game.Levels.assign(1, Level_Info{});
    game.Bank_Usage.assign(1, Bank_Record{});
    doc_.sprites = SpriteState{};
    game.CL = -1;
    game.Game_Name.clear();
    config_.setGameName(QString());
    game.Rom_Image.clear();
    game.romPath.clear();
    takeCredits(Bytes{});
    levelChooser_.clear();
    emit romUnloaded();
    emit doc_.unloaded();
}

void RomOpener::enableRomControls(bool enabled) {
    if (!enabled) emit statusTabRequested();
    doc_.game.controlsEnabled = enabled;
    doc_.game.globalTabEnabled = enabled;
    emit controlsEnabled(enabled);
}

void RomOpener::open(const QString& path) {
    try {
        load(path);
        if (writeAutoload) config_.setAutoload(path);
    } catch (const RunError& e) {
        doc_.log.Error_Handler("Open_ROM", e.desc(), e.number());
    }
}

void RomOpener::loadGameOptions() {
    if (!options_.loadConfigFromIni) return;
    // Set as a click would, so "Use Block data" also switches its dependents.
    optionsController_.set(OptionId::UseHeaders, config_.getInt("config", "headers", -1) != -1);
    optionsController_.set(OptionId::UseBlockData, config_.getText("config", "blocks") != "no");
    optionsController_.set(OptionId::UseTileSet, config_.getText("config", "tiles") != "no");
    emit optionsChanged();
}
