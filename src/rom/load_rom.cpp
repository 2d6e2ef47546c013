// Opening a ROM: read the file, recognise the game, build the catalogue.
#include "core/editor.h"
#include "core/input_file.h"
#include "core/rom_read.h"
#include "core/run_error.h"
#include "rom/level_table.h"

namespace {

constexpr int64_t VersionOffset = 0x14C;
// The largest Game Boy cartridge is 8 MiB; anything bigger is not a ROM, and
// reading it whole could exhaust memory.
constexpr qint64 MaxRomSize = 8 * 1024 * 1024;

Bytes readRomFile(const QString& path) {
    const InputFile in = readInputFile(path, MaxRomSize);
    switch (in.error) {
    case InputFileError::None:
        return toBytes(in.data);
    case InputFileError::Missing:
        throw RunError("File not found: " + path, ErrNum::FileNotFound);
    case InputFileError::TooBig:
        throw RunError(path + " is more than the 8 MiB a Game Boy cartridge holds",
                       ErrNum::BadFormat);
    case InputFileError::NotAFile:
    case InputFileError::Unreadable:
        break;
    }
    throw RunError("Path/File access error: " + in.message, ErrNum::FileAccess);
}

// The credits belong to the ROM they were read from: a load drops those of the
// ROM before and takes the new ROM's own block. A game without credits has none.
void takeRomCredits(Editor& e) {
    e.Credits_Text.clear();
    e.credits.Credits_Rows.clear();
    e.credits.credits_Text1.clear();
    e.credits.refreshEnabled = false;
    e.credits.revertMenuEnabled = false;
    if (!e.game.isTumbo()) return;
    if (inRom(e.game.Rom_Image, Credits::Block_Offset, Credits::Block_Size))
        e.Credits_Text = readCreditsBlock(e.game.Rom_Image);
    else
        e.log.Status("Credits: the ROM is too short for the credits block at 0x696CE", 1);
}

} // namespace

void Editor::Load_ROM(const QString& path) {
    if (path.isEmpty()) {
        Enable_Rom_Controls(false);
        return;
    }
    // Any error, or a title we do not know, leaves no ROM loaded and forgets
    // the autoload path, so a broken file is not opened again at every start.
    const auto fail = [this](const RunError* error) {
        Enable_Rom_Controls(false);
        if (error) log.Error_Handler("Loading ROM", error->desc(), error->number(), game.Game_Name);
        Unload_ROM();
        if (writeAutoload) config.setAutoload(QString());
        log.Status("Clearing AutoLoad", 3);
    };
    try {
        Unload_ROM();
        game.Rom_Image = readRomFile(path);
        game.romPath = path;
        const QString title = readCartridgeTitle(game.Rom_Image);
        // Until the game is known its name is the title, so an error names the file's game.
        game.Game_Name = title;
        config.setGameName(title);
        game.versionByte = romByte(game.Rom_Image, VersionOffset, "Version byte");
        game.Rom_Version = int16_t(std::min(game.versionByte, 2));
        Enable_Rom_Controls(true);
        game.title = title;

        const std::optional<QString> key = detectGame(title);
        const QString version = QString::number(game.Rom_Version);
        if (key == "Tumbo 2") {
            log.Status("Loaded ROM: " + title + " - Totally supported", 2);
            if (title.toLower() == "tumbo 2 mod") {
                game.romLabel = "Modified TQB2 ROM (v1." + version + ")";
                game.romLabelColour = QColor(255, 0, 0);
            } else {
                game.romLabel = "TQB2 ROM v1." + version;
                game.romLabelColour = QColor(0, 0, 0);
            }
        } else if (key == "Vargo") {
            game.romLabel = "VQB ROM v1." + version;
            game.romLabelColour = QColor(255, 128, 0);
            log.Status("Loaded ROM: 'Vargo 1'", 2);
            log.Status("No header support", 3);
            game.globalTabEnabled = false;
            options.borders = false;
            options.bordersEnabled = false;
            emit optionsChanged();
        } else {
            log.Status("ROM not supported: '" + title + "'", 4);
            fail(nullptr);
            return;
        }
        game.Game_Name = *key;
        config.setGameName(*key);

        takeRomCredits(*this);
        Show_Credits();
        Load_Headers();
        Load_Game_Options();
        if (game.Header_Table > 0) Load_Sprite_Lists();
        if (game.isTumbo()) Load_Screen_Tables();
        emit romLoaded();
        Load_Zones();
    } catch (const RunError& e) {
        fail(&e);
    }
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
    takeRomCredits(*this);
    Show_Credits();
    zones = ZoneLists{};
    emit zonesChanged();
    emit levelListChanged();
    emit romUnloaded();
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
