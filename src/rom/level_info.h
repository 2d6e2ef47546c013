#pragma once
#include "codec/map_shape.h"
#include "core/bytes.h"

#include <QString>
#include <cstdint>
#include <vector>

// One level of the loaded game.
struct Level_Info {
    Bytes Map_Compressed; // compressed map as last compressed (or as read)
    Bytes Map_Stored;     // the compressed bytes exactly as read from the ROM
    Bytes Map_Backup;     // decompressed map as first loaded (the revert copy)
    Bytes Map_Data;       // working map, 0x3000 bytes; empty = not yet decompressed
    Bytes Sprite_Data;    // 3-byte sprite records without the end byte
    Bytes Block_Data;     // 512 bytes of block definitions; empty until first shown
    Bytes Border_Data;    // 48 bytes, one per screen
    Bytes Warp_Data;      // 48 bytes, one per screen
    int16_t Map_Bank = 0;
    int16_t Sub_Bank = 0;
    int16_t Block_Index = 0;
};

// A bank holding level maps.
struct Bank_Record {
    uint8_t Bank = 0;
    uint8_t Max_Sub = 0;
    QString Level_List; // "0,1,5"
};

constexpr int Bank_Size = 0x4000;
