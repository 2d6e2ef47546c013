#include "workspace/options_controller.h"

#include "core/options.h"
#include "doc/document.h"
#include "level/level_view.h"

namespace {

bool* field(Options& o, OptionId id) {
    switch (id) {
    case OptionId::DisplaySprites:
        return &o.displaySprites;
    case OptionId::SmartHidden:
        return &o.smartHidden;
    case OptionId::SmoothShrink:
        return &o.smoothShrink;
    case OptionId::TypeGuess:
        return &o.typeGuess;
    case OptionId::LoadUnsupported:
        return &o.loadUnsupported;
    case OptionId::UseHeaders:
        return &o.useHeaders;
    case OptionId::UseBlockData:
        return &o.useBlockData;
    case OptionId::UseTileSet:
        return &o.useTileSet;
    case OptionId::LoadConfigFromIni:
        return &o.loadConfigFromIni;
    case OptionId::Minimap:
        return &o.minimap;
    case OptionId::Borders:
        return &o.borders;
    case OptionId::Grid:
        return &o.grid;
    }
    return nullptr;
}

// The boxes that make sense only with block data: switched off and disabled
// while "Use Block data" is off.
bool dependsOnBlockData(OptionId id) {
    return id == OptionId::SmartHidden || id == OptionId::TypeGuess || id == OptionId::UseTileSet;
}

} // namespace

bool OptionsController::value(OptionId id) const {
    return *field(options_, id);
}

bool OptionsController::enabled(OptionId id) const {
    switch (id) {
    case OptionId::LoadUnsupported:
    case OptionId::UseHeaders:
        return false;
    case OptionId::Borders:
        return options_.bordersEnabled;
    default:
        break;
    }
    if (dependsOnBlockData(id)) return options_.blockDependentsEnabled;
    return true;
}

void OptionsController::set(OptionId id, bool on) {
    Options& options = options_;
    bool* value = field(options, id);
    if (!value || *value == on) return;
    *value = on;
    const int cl = doc_.game.CL;
    switch (id) {
    case OptionId::DisplaySprites:
        if (on)
            levelView_.Load_Level(cl, 0);
        else if (windowShown_)
            levelView_.Compose_Map_View();
        break;
    case OptionId::SmartHidden:
    case OptionId::SmoothShrink:
    case OptionId::TypeGuess:
    case OptionId::UseTileSet:
        if (windowShown_) levelView_.Load_Level(cl, 2);
        break;
    case OptionId::UseBlockData:
        options.blockDependentsEnabled = on;
        if (!on)
            for (OptionId d : {OptionId::TypeGuess, OptionId::SmartHidden, OptionId::UseTileSet})
                *field(options, d) = false;
        if (windowShown_) levelView_.Load_Level(cl, 2);
        break;
    case OptionId::Borders:
        levelView_.Compose_Map_View();
        break;
    default:
        break; // Minimap, Grid: the window shows them; the rest only hold a value
    }
    emit optionsChanged();
}

void OptionsController::rememberUserBorders() {
    userBorders_ = options_.borders;
}

void OptionsController::romControlsEnabled(bool on) {
    if (on && options_.bordersEnabled) userBorders_ = options_.borders;
}

void OptionsController::gameLoaded() {
    giveBackSprites();
    giveBackBorders();
}

// A game without sprites switches "Display Sprites" off as its levels load;
// the next game with sprites gets the option back unless the user had
// switched it off before.
void OptionsController::giveBackSprites() {
    Options& options = options_;
    if (!doc_.game.hasHeaders()) {
        spritesOffByGame_ = spritesOffByGame_ || options.displaySprites;
    } else if (spritesOffByGame_) {
        spritesOffByGame_ = false;
        options.displaySprites = true; // the level about to load draws them
        emit optionsChanged();
    }
}

// A game without borders switches the "Borders" toggle off and disables it;
// the next game with borders gets it back as the user had left it.
void OptionsController::giveBackBorders() {
    Options& options = options_;
    if (!doc_.game.isTumbo() || options.bordersEnabled) return;
    options.bordersEnabled = true;
    options.borders = userBorders_; // the level about to load draws them
    emit optionsChanged();
}
