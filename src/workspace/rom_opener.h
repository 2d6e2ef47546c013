#pragma once
// Opening a ROM: read it into the document, show the game that was recognised
// and fill the level lists; unloading leaves no game behind. The credits and
// the editing follow its signals.
#include "rom/read_game.h"

#include <QObject>
#include <QString>
#include <optional>

class Config;
class Document;
class LevelChooser;
class OptionsController;
struct Options;

class RomOpener : public QObject {
    Q_OBJECT
public:
    RomOpener(Document& document, Config& config, Options& options,
              OptionsController& optionsController, LevelChooser& levelChooser,
              QObject* parent = nullptr);

    // The command line reads ROMs without touching the window's autoload key.
    bool writeAutoload = true;

    // Reads and recognises the ROM and fills the level lists; a failure is
    // logged, leaves no ROM loaded and is returned.
    std::optional<GameReadError> load(const QString& path);
    // The same for an image in memory (a ROM with a patch applied); name is
    // how the log and the game name it.
    std::optional<GameReadError> loadImage(Bytes image, const QString& name);
    void unload();
    void enableRomControls(bool enabled);
    // "&Open ROM" after the dialog: load and remember as autoload.
    void open(const QString& path);
    // The per-game options of the INI, when "Load config from INI" is ticked.
    void loadGameOptions();

signals:
    void romLoaded();
    void romUnloaded();
    void controlsEnabled(bool enabled);
    void optionsChanged();
    void statusTabRequested();
    // The document took the credits block of the ROM opened (or none): what
    // shows the credits drops those of the ROM before.
    void creditsReplaced();

private:
    std::optional<GameReadError> take(Result<GameRead, GameReadError> read);
    void takeCredits(Bytes block);
    void showRecognisedGame(Bytes credits);
    GameReadError failLoad(GameReadError failure);

    Document& doc_;
    Config& config_;
    Options& options_;
    OptionsController& optionsController_;
    LevelChooser& levelChooser_;
};
