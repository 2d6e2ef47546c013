#pragma once
// The read-only settings of the current level shown on the Advanced tab.
#include <QString>

struct LevelSettings {
    int mapBank = 0;       // "Map Bank:"
    int subBank = 0;       // "Sub Bank:"
    int blockData = 0;     // "Block Data:" (the level's Block_Index)
    QString music;         // "Music:" header field 15; empty without level headers
    int timeLimit = 0;     // "Time Limit:" header field 20 x 100
    bool scrolling = true; // "Scrolling": unless header field 7 is 80
};
