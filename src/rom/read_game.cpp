/*
 * Turns a ROM file or an in-memory image into a GameRead, filling it step by step while a
 * ReadStage tracks how far the read came. readGame only loads the file and passes its bytes to
 * readGameImage, which does the rest. The order matters: the title picks the game key, the key
 * goes to config, and the sprite names, credits and tables are read after that. Helpers report
 * failure by throwing RunError, which both entry points turn into a returned GameReadError.
 */
#include "rom/read_game.h"

#include "core/config.h"
#include "core/input_file.h"
#include "core/rom_read.h"
#include "core/status_log.h"
#include "rom/catalogue.h"
#include "rom/level_table.h"
#include "rom/rom_layout.h"

namespace {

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

// Only the first game has credits; a ROM too short for them has none.
Bytes readCredits(const Game& game, StatusLog& log) {
    if (!game.isTumbo()) return {};
    // The block ends at 0x69DD3 (0x696CE + 1797). Testing the range first makes a short image a
    // logged warning with empty credits instead of a failed read.
    if (!inRom(game.Rom_Image, PatchPlaces::CreditsBlock, PatchPlaces::CreditsBlockSize)) {
        log.Status("Credits: the ROM is too short for the credits block at 0x696CE", 1);
        return {};
    }
    return romSlice(game.Rom_Image, PatchPlaces::CreditsBlock, PatchPlaces::CreditsBlockSize,
                    "Credits block");
}

} // namespace

QString GameReadError::logText() const {
    if (unsupported) return error.desc();
    return StatusLog::errorText("Loading ROM", error.desc(), error.number(), gameName);
}

Result<GameRead, GameReadError> readGame(const QString& path, Config& config, StatusLog& log) {
    Bytes image;
    try {
        image = readRomFile(path);
    } catch (const RunError& e) {
        return GameReadError{e, false, ReadStage::Started, QString(), GameRead()};
    }
    return readGameImage(std::move(image), path, config, log);
}

Result<GameRead, GameReadError> readGameImage(Bytes image, const QString& path, Config& config,
                                              StatusLog& log) {
    GameRead read;
    Game& game = read.game;
    ReadStage reached = ReadStage::Started;
    try {
        // An image handed in directly has not passed the limit in readRomFile, so the size is
        // tested here too, before the move below takes the bytes away.
        if (int64_t(image.size()) > MaxRomSize)
            throw RunError(path + " is more than the 8 MiB a Game Boy cartridge holds",
                           ErrNum::BadFormat);
        game.Rom_Image = std::move(image);
        game.romPath = path;
        const QString title = readCartridgeTitle(game.Rom_Image);
        // Until the game is known its name is the title, so an error names the file's game.
        game.Game_Name = title;
        config.setGameName(title);
        game.versionByte = romByte(game.Rom_Image, PatchPlaces::Version, "Version byte");
        // Bytes 0 and 1 stay as they are and larger ones become 2, so 5 gives 2; versionByte keeps
        // the raw value.
        game.Rom_Version = int16_t(std::min(game.versionByte, 2));
        game.title = title;
        reached = ReadStage::Cartridge;

        // An empty optional equals neither key, so an unknown title reaches the last branch and
        // returns before *key is read.
        const std::optional<QString> key = detectGame(title);
        if (key == "Tumbo 2") {
            log.Status("Loaded ROM: " + title + " - Totally supported", 2);
        } else if (key == "Vargo") {
            log.Status("Loaded ROM: 'Vargo 1'", 2);
            log.Status("No header support", 3);
        } else {
            // game refers into read. Braces evaluate left to right, so the name is copied before
            // read is moved; gameName must stay ahead of partial in GameReadError.
            return GameReadError{RunError("ROM not supported: '" + title + "'", 0), true, reached,
                                 game.Game_Name, std::move(read)};
        }
        game.Game_Name = *key;
        config.setGameName(*key);
        // Set before the names and tables are read, so an error in any of those reads is returned
        // with this stage.
        reached = ReadStage::Recognised;
        game.spriteNames = SpriteNames::read(config, log);

        read.creditsBlock = readCredits(game, log);
        readLevelTable(game, config, log);
        if (game.Header_Table > 0) readSpriteLists(game);
        if (game.isTumbo()) readScreenTables(game);
    } catch (const RunError& e) {
        return GameReadError{e, false, reached, game.Game_Name, std::move(read)};
    }
    return read;
}

QString romLabelOf(const Game& game) {
    const QString version = QString::number(game.Rom_Version);
    if (game.Game_Name == "Vargo") return "VQB ROM v1." + version;
    if (game.title.toLower() == "tumbo 2 mod") return "Modified TQB2 ROM (v1." + version + ")";
    return "TQB2 ROM v1." + version;
}

// Tests the same conditions in the same order as romLabelOf, so label and colour agree; a new ROM
// kind needs a branch in both.
QColor romLabelColourOf(const Game& game) {
    if (game.Game_Name == "Vargo") return QColor(255, 128, 0);
    if (game.title.toLower() == "tumbo 2 mod") return QColor(255, 0, 0);
    return QColor(0, 0, 0);
}
