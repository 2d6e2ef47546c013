#pragma once
#include "rom/level_info.h"
#include "rom/sprite_names.h"

#include <QColor>
#include <QString>
#include <optional>
#include <vector>

// Everything known about the loaded ROM. Lives from one load to the next.
struct Game {
    Bytes Rom_Image;          // the whole ROM file; empty while none is loaded
    QString romPath;          // the file it was read from (never written)
    QString Game_Name;        // "Tumbo 2", "Vargo" or empty
    QString title;            // cartridge title as read (Text2)
    int versionByte = 0;      // byte 0x14C as read (Text3)
    int16_t Rom_Version = 0;  // version byte capped at 2
    int32_t Header_Table = 0; // 1-based position of the level header table; <= 0: none
    std::vector<Level_Info> Levels{Level_Info{}};
    std::vector<Bank_Record> Bank_Usage{Bank_Record{}};
    int16_t CL = -1;          // current level, -1 for none
    SpriteNames spriteNames;  // from the game's configuration

    // What the window shows of the ROM; the window reads these on its signals.
    QString romLabel;                    // Label11: ROM kind and version
    QColor romLabelColour{0, 0, 0};      // black, red for a modified ROM, orange for Vargo
    bool controlsEnabled = false;        // ROM-dependent tabs and menus
    bool globalTabEnabled = false;       // "Global" tab: tile maps and credits
    bool advancedTabEnabled = true;      // the game has level headers (music, time, scrolling)

    bool loaded() const { return !Rom_Image.empty(); }
    bool hasHeaders() const { return Header_Table > 0; }
    bool isTumbo() const { return Game_Name == "Tumbo 2"; }

    // Byte f (1..20) of level n's header record; nullopt without header support
    // or when the record lies outside the ROM (both read as 0).
    std::optional<int> Header_Field(int n, int f) const;
    int headerFieldOr0(int n, int f) const { return Header_Field(n, f).value_or(0); }

    // Level n exists in the table and has a map.
    bool validLevel(int n) const {
        return n >= 0 && n < int(Levels.size()) && Levels[size_t(n)].Map_Bank >= 0;
    }
    Level_Info* current() {
        return CL >= 0 && CL < int(Levels.size()) ? &Levels[size_t(CL)] : nullptr;
    }
};
