#pragma once
// What a build needs from the editing around it: the parts of the work that
// live above the builder (the working sprite list, the credits being edited)
// and the person at the screen. The editor answers; a test can stand in.
#include "core/bytes.h"

#include <QString>

class Prompts;

class BuildHost {
public:
    // The working sprite list of the level shown, into its Sprite_Data.
    virtual void storeSprites() = 0;
    // Whether level n's empty sprite list means "no sprites" rather than
    // "read it again from the ROM".
    virtual bool spritesStoredEmpty(int level) const = 0;
    // The credits block as the builder writes it; false, with the reason in
    // *error, when the edited credits do not fit.
    virtual bool creditsBlock(Bytes& block, QString* error) const = 0;
    virtual Prompts& prompts() = 0;

protected:
    ~BuildHost() = default;
};
