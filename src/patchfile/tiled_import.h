#pragma once
// A level edited in Tiled, back into the loaded game: the map is read and
// checked whole, compared with the level as it stands, and what changed
// (map cells, sprites, borders) becomes one undo step. A map with any problem
// changes nothing; every problem is logged, naming the file and the layer
// or object.
#include "patchfile/tmx_format.h"

#include <QByteArray>
#include <QPoint>
#include <QString>
#include <optional>

struct Game;

// What the export writes and the import compares: the level's start position
// in map pixels (from its header record) and the cartridge's global checksum.
QPoint tiledLevelStart(const Game& game, int level);
int tiledRomChecksum(const Game& game);
// Level n as its map holds it: cells, and with level headers the start,
// sprites, borders and warps; the game, title, level and checksum properties.
// The tilesets are the caller's to name.
TmxLevel tmxLevelOf(const Game& game, int n);
