#pragma once
// What drawing a level needs from the sprite editing above it: the working
// sprite list belongs to the sprite editor, which stores it when the level is
// left and reads it (then draws it) when a level is drawn with sprites.

class LevelHost {
public:
    // The working sprite list of the level shown, into its Sprite_Data.
    virtual void storeSprites() = 0;
    // Level n's sprite list made the working list (when it is not yet), then drawn.
    virtual void loadLevelSprites(int level) = 0;

protected:
    ~LevelHost() = default;
};
