#pragma once
// Where the demo ROMs keep their data. The addresses the editor has built in
// are repeated here so that tests can name them; the rest are the demo's own
// choices, also written into the demo's config files.
#include <cstdint>

namespace demo::layout {

constexpr int64_t RomSize = 0x80000; // 512 KB, 32 banks
constexpr int64_t BankSize = 0x4000;

// ---- "Tumbo 2" ----------------------------------------------------------------
constexpr uint8_t TumboVersion = 1;
constexpr int64_t HeaderTable = 0x560B; // record 0; the config's "headers" is this + 1
constexpr int HeaderRecordSize = 20;
constexpr int64_t SpriteTable = 0xE077;
constexpr int SpriteRoom = 0x800; // the table and its 0xFF padding; the config's [Max] Sprites
constexpr int64_t BlockDataBase = 0x1C000; // + 256 x block index
constexpr int64_t CommonTiles = 0x1EA00;   // 4 groups of 56 tiles, one per palette kind
constexpr int CommonGroupTiles = 56;
constexpr int64_t ObjectTiles = 0x6F000; // 48 tiles, sheet cells 0..47
constexpr int64_t CreditsTiles = 0x68356;
constexpr int64_t CreditsBlock = 0x696CE;
constexpr int CreditsSize = 1797;
constexpr int64_t PathDirections = 0x6163A; // + 8 x node + 2 x direction
constexpr int64_t PathData = 0x5C000;
constexpr int PathNodes = 1001;
constexpr int TumboMapStart = 0x500;   // bank offset of a bank's first map
constexpr int TumboTablesStart = 4;    // bank offset of the border tables; byte 0 holds it
constexpr int LevelTileSetSize = 1536; // 96 tiles

// Level tile sets (file offsets; the config's [tiles] values are these + 1).
constexpr int64_t LevelTilesGroup1 = 0x48000; // levels 0..3
constexpr int64_t LevelTilesGroup2 = 0x4A000; // levels 4..7
constexpr int64_t LevelTilesGroup3 = 0x4C000; // levels 8..11
constexpr int64_t LevelTiles12 = 0x4E000;     // level12map
constexpr int64_t LevelTiles13 = 0x4E600;     // level13map

// Tile maps of the [overworld] catalogue and their tile sheets.
constexpr int64_t WorldTileSet = 0x70000; // 256 tiles: terrain and the font
constexpr int64_t TitleTileSet = 0x71000; // 256 tiles: frame pieces and the font
constexpr int64_t WorldMap = 0x72000;     // mode "4", 4 x 1024 bytes
constexpr int64_t TitleMap = 0x73000;     // mode "title"
constexpr int64_t ZoneMapV0 = 0x73400;    // mode "version": 3-0
constexpr int64_t ZoneMapV1 = 0x73800;    //                 3-1
constexpr int64_t ZoneMapV2 = 0x73C00;    //                 3-2 (mode "full")
constexpr int64_t StatusBarMap = 0x74000; // mode "line"
constexpr int64_t CastleMap = 0x74400;    // mode "full"
constexpr int64_t GameOverMap = 0x74800;  // no mode key: "screen"

// ---- "Vargo" --------------------------------------------------------------------
constexpr uint8_t VargoVersion = 0;
constexpr int VargoMapStart = 0x40;
constexpr int64_t VargoBlockBase = 0x2C60A;   // + 256 x level
constexpr int64_t VargoCommonTiles = 0x44FF0; // tile 1 (code 0) at 0x45000
constexpr int64_t VargoLevelTiles = 0x46000;  // + 1536 x level

} // namespace demo::layout
