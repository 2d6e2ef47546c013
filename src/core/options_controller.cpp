#include "core/editor.h"

// The option boxes of the Config tab and their mirrors on the Tiles and Edit
// pages. The values live in Options; each id stands for every box bound to it,
// so mirrors follow by construction and a pair cannot loop.

namespace {

bool* field(Options& o, OptionId id) {
    switch (id) {
    case OptionId::DisplaySprites: return &o.displaySprites;
    case OptionId::SmartHidden: return &o.smartHidden;
    case OptionId::SmoothShrink: return &o.smoothShrink;
    case OptionId::TypeGuess: return &o.typeGuess;
    case OptionId::LoadUnsupported: return &o.loadUnsupported;
    case OptionId::UseHeaders: return &o.useHeaders;
    case OptionId::UseBlockData: return &o.useBlockData;
    case OptionId::UseTileSet: return &o.useTileSet;
    case OptionId::LoadConfigFromIni: return &o.loadConfigFromIni;
    case OptionId::Minimap: return &o.minimap;
    case OptionId::Borders: return &o.borders;
    }
    return nullptr;
}

// The boxes that make sense only with block data: switched off and disabled
// while "Use Block data" is off.
bool dependsOnBlockData(OptionId id) {
    return id == OptionId::SmartHidden || id == OptionId::TypeGuess || id == OptionId::UseTileSet;
}

} // namespace

bool Editor::option(OptionId id) const { return *field(const_cast<Options&>(options), id); }

bool Editor::optionEnabled(OptionId id) const {
    switch (id) {
    case OptionId::LoadUnsupported:
    case OptionId::UseHeaders: return false;
    case OptionId::Borders: return options.bordersEnabled;
    default: break;
    }
    if (dependsOnBlockData(id)) return options.blockDependentsEnabled;
    return true;
}

void Editor::setOption(OptionId id, bool on) {
    bool* value = field(options, id);
    if (!value || *value == on) return;
    *value = on;
    const int cl = game.CL;
    switch (id) {
    case OptionId::DisplaySprites:
        if (on) Load_Level(cl, 0);
        else if (windowShown)
            Compose_Map_View();
        break;
    case OptionId::SmartHidden:
    case OptionId::SmoothShrink:
    case OptionId::TypeGuess:
    case OptionId::UseTileSet:
        if (windowShown) Load_Level(cl, 2);
        break;
    case OptionId::UseBlockData:
        options.blockDependentsEnabled = on;
        if (!on)
            for (OptionId d : {OptionId::TypeGuess, OptionId::SmartHidden, OptionId::UseTileSet})
                *field(options, d) = false;
        if (windowShown) Load_Level(cl, 2);
        break;
    case OptionId::Borders:
        Compose_Map_View();
        break;
    default: break; // Minimap: the window shows or hides it; the rest only hold a value
    }
    emit optionsChanged();
}
