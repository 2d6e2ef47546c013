#pragma once
// Reading a ROM file into a Game: the file, the cartridge header, which game
// it is, the level table, the sprite lists, the screen tables and the stored
// credits block.
#include "core/result.h"
#include "rom/game.h"

class Config;
class StatusLog;

// What a ROM file yields.
struct GameRead {
    Game game;
    Bytes creditsBlock; // the stored credits block; empty for a game without credits
};

// How far a read got.
enum class ReadStage {
    Started,    // nothing of the cartridge is known
    Cartridge,  // title and version byte read
    Recognised, // the title names a supported game; its level table was read
};

// Why a ROM could not be read, with what was read before it stopped.
struct GameReadError {
    RunError error;
    bool unsupported = false; // the title names no game we support
    ReadStage reached = ReadStage::Started;
    QString gameName; // the game as far as known: the title, then its key ("Tumbo 2")
    GameRead partial; // what was read before the read stopped
    // Set by whoever logs the error: how many log records came before its line.
    qsizetype logPosition = -1;
    // The text of the log line that reports it, without the level's prefix.
    QString logText() const;
};

// Reads the ROM file at path. config follows the game as it becomes known
// (the level table of a game without headers comes from its file). What the
// read learns on the way ("Loaded ROM: ...") and errors that do not stop it
// (a header table cut short) go to log; the error that stops it is returned.
Result<GameRead, GameReadError> readGame(const QString& path, Config& config, StatusLog& log);
// The same for an image already in memory (a ROM with a patch applied); path
// is how errors and the game name the image.
Result<GameRead, GameReadError> readGameImage(Bytes image, const QString& path, Config& config,
                                              StatusLog& log);

// The label of the ROM kind and version, and its colour, for a read game.
QString romLabelOf(const Game& game);
QColor romLabelColourOf(const Game& game);
