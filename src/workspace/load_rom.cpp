// Opening a ROM: read it into the game, then show it and fill the level lists.
#include "workspace/editor.h"
#include "rom/read_game.h"

namespace {

// The credits belong to the ROM they were read from: a load drops those of the
// ROM before and takes the new ROM's own block.
void takeCredits(Editor& e, Bytes block) {
    e.Credits_Text = std::move(block);
    e.credits.Credits_Rows.clear();
    e.credits.credits_Text1.clear();
    e.credits.refreshEnabled = false;
    e.credits.revertMenuEnabled = false;
}

// What the window shows of a game that was recognised, before its level table
// is checked (a failure later still leaves the options as this game set them).
void showRecognisedGame(Editor& e, Bytes credits) {
    e.game.romLabel = romLabelOf(e.game);
    e.game.romLabelColour = romLabelColourOf(e.game);
    if (!e.game.isTumbo()) {
        e.game.globalTabEnabled = false;
        e.options.borders = false;
        e.options.bordersEnabled = false;
        emit e.optionsChanged();
    }
    takeCredits(e, std::move(credits));
    e.Show_Credits();
    e.Load_Game_Options();
}

// Any error, or a title we do not know, leaves no ROM loaded and forgets the
// autoload path, so a broken file is not opened again at every start.
GameReadError failLoad(Editor& e, GameReadError failure) {
    if (failure.unsupported) {
        failure.logPosition = e.log.records().size();
        e.log.Status(failure.logText(), 4);
    }
    e.Enable_Rom_Controls(false);
    if (!failure.unsupported) {
        failure.logPosition = e.log.records().size();
        e.log.Error_Handler("Loading ROM", failure.error.desc(), failure.error.number(),
                            failure.gameName);
    }
    e.Unload_ROM();
    if (e.writeAutoload) e.config.setAutoload(QString());
    e.log.Status("Clearing AutoLoad", 3);
    return failure;
}

} // namespace

std::optional<GameReadError> Editor::Load_ROM(const QString& path) {
    if (path.isEmpty()) {
        Enable_Rom_Controls(false);
        return std::nullopt;
    }
    Unload_ROM();
    Result<GameRead, GameReadError> read = readGame(path, config, log);
    GameRead& got = read ? read.value() : read.error().partial;
    const ReadStage reached = read ? ReadStage::Recognised : read.error().reached;
    if (reached == ReadStage::Recognised) {
        game = std::move(got.game);
    } else if (reached == ReadStage::Cartridge) {
        game.title = got.game.title;
        game.versionByte = got.game.versionByte;
        game.Rom_Version = got.game.Rom_Version;
    }
    if (reached != ReadStage::Started) Enable_Rom_Controls(true);
    if (reached == ReadStage::Recognised) showRecognisedGame(*this, std::move(got.creditsBlock));
    if (!read) return failLoad(*this, std::move(read.error()));

    emit romLoaded();
    emit document.reset();
    try {
        levelChooser.fillZones();
    } catch (const RunError& e) {
        return failLoad(*this, GameReadError{e, false, ReadStage::Recognised, game.Game_Name, {}});
    }
    return std::nullopt;
}

void Editor::Unload_ROM() {
    game.Levels.assign(1, Level_Info{});
    game.Bank_Usage.assign(1, Bank_Record{});
    sprites = SpriteState{};
    game.CL = -1;
    game.Game_Name.clear();
    config.setGameName(QString());
    game.Rom_Image.clear();
    game.romPath.clear();
    takeCredits(*this, Bytes{});
    Show_Credits();
    levelChooser.clear();
    emit romUnloaded();
    emit document.unloaded();
}

void Editor::Enable_Rom_Controls(bool enabled) {
    if (!enabled) emit statusTabRequested();
    game.controlsEnabled = enabled;
    game.globalTabEnabled = enabled;
    emit controlsEnabled(enabled);
}

void Editor::Open_ROM(const QString& path) {
    try {
        Load_ROM(path);
        if (writeAutoload) config.setAutoload(path);
    } catch (const RunError& e) {
        log.Error_Handler("Open_ROM", e.desc(), e.number());
    }
}

void Editor::Load_Game_Options() {
    if (!options.loadConfigFromIni) return;
    // Set as a click would, so "Use Block data" also switches its dependents.
    setOption(OptionId::UseHeaders, config.getInt("config", "headers", -1) != -1);
    setOption(OptionId::UseBlockData, config.getText("config", "blocks") != "no");
    setOption(OptionId::UseTileSet, config.getText("config", "tiles") != "no");
    emit optionsChanged();
}
