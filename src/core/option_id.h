#pragma once

// The options behind the check boxes. Mirrored boxes (Check1(0)/Check8(1),
// Check1(1)/Check3(0), Check2(2)/Check3(2), Check2(3)/Check3(3)) share one id,
// so a pair can never disagree.
enum class OptionId {
    DisplaySprites,    // Check1(0), Check8(1)
    SmartHidden,       // Check1(1), Check3(0)
    SmoothShrink,      // Check1(2)
    TypeGuess,         // Check1(3)
    LoadUnsupported,   // Check2(0), never enabled
    UseHeaders,        // Check2(1), shows the config only
    UseBlockData,      // Check2(2), Check3(2)
    UseTileSet,        // Check2(3), Check3(3)
    LoadConfigFromIni, // Check2(4)
    Minimap,           // Check8(2)
    Borders,           // Check8(3)
    Grid,              // View > Grid
};
