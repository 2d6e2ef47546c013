#pragma once
#include "core/option_id.h"

#include <QObject>

class Document;
class LevelView;
struct Options;

// The option boxes of the Config tab and their mirrors on the Tiles and Edit
// pages: the values live in the editor's Options; each id stands for every box
// bound to it, so mirrors follow by construction and a pair cannot loop. Also
// the rules a game applies to the options when it is loaded.
class OptionsController : public QObject {
    Q_OBJECT
public:
    // windowShown: set while the main window is on screen; option changes
    // redraw only then.
    OptionsController(Document& document, Options& options, LevelView& levelView,
                      const bool& windowShown, QObject* parent = nullptr)
        : QObject(parent), doc_(document), options_(options), levelView_(levelView),
          windowShown_(windowShown) {}

    bool value(OptionId id) const;
    bool enabled(OptionId id) const;
    // A click on (or a change from code of) any box bound to id: sets the value
    // and runs what the change triggers. Setting the current value does nothing.
    void set(OptionId id, bool on);

    // Connects the game rules below to the controlsEnabled and romLoaded
    // signals of `source` (the ROM opener, or what relays it).
    template <class Source> void followGames(Source* source) {
        rememberUserBorders();
        connect(source, &Source::controlsEnabled, this,
                [this](bool on) { romControlsEnabled(on); });
        connect(source, &Source::romLoaded, this, [this] { gameLoaded(); });
    }
    // The ROM controls were enabled: the user's "Borders" choice is read there,
    // before a game without borders switches it off.
    void romControlsEnabled(bool on);
    // A game was loaded: one with sprites gives back "Display Sprites", one
    // with borders the "Borders" toggle, where a game without them took them.
    void gameLoaded();

signals:
    void optionsChanged();

private:
    void rememberUserBorders();
    void giveBackSprites();
    void giveBackBorders();

    Document& doc_;
    Options& options_;
    LevelView& levelView_;
    const bool& windowShown_;
    bool spritesOffByGame_ = false; // a game without sprites switched them off
    bool userBorders_ = true;       // "Borders" as the user left it
};
