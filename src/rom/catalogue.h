#pragma once
// The level table and what is read for every level when a ROM is read: the
// header records or the configured list, the sprite lists and screen tables.
#include "rom/game.h"

class Config;
class StatusLog;

// Fills game.Levels and game.Bank_Usage from the header table at
// config's "headers" position, or from [maps] when there is none. A table
// that cannot be read to its end is logged under "Load_Headers" and ends
// where the reading stopped. The Advanced tab is enabled with a header table.
void readLevelTable(Game& game, Config& config, StatusLog& log);

// Sprite_Data, and Border_Data and Warp_Data, of every level of the table.
// Throw RunError when a list or table cannot be read.
void readSpriteLists(Game& game);
void readScreenTables(Game& game);
