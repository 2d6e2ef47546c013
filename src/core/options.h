#pragma once

// The display and function options (the check boxes of the Config tab and
// their mirrors). Values only; the editor applies the side effects.
struct Options {
    bool displaySprites = true;    // Check1(0), mirrored by Check8(1)
    bool smartHidden = true;       // Check1(1), mirrored by Check3(0)
    bool smoothShrink = true;      // Check1(2)
    bool typeGuess = false;        // Check1(3)
    bool loadUnsupported = false;  // Check2(0), disabled
    bool useHeaders = false;       // Check2(1), shows the config only
    bool useBlockData = false;     // Check2(2), mirrored by Check3(2)
    bool useTileSet = false;       // Check2(3), mirrored by Check3(3)
    bool loadConfigFromIni = true; // Check2(4)
    bool minimap = true;           // Check8(2)
    bool borders = true;           // Check8(3)
    bool grid = false;             // View > Grid: block and screen lines over the map

    // Enabled states that the options change themselves.
    bool bordersEnabled = true;       // off while a game without borders is loaded
    bool blockDependentsEnabled = true; // Check1(1), Check1(3), Check2(3), Check3(0), Check3(3)
};
