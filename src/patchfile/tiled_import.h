#pragma once
// A level edited in Tiled, back into the loaded game: the map is read and
// checked whole, compared with the level as it stands, and what changed
// (map cells, sprites, borders) becomes one undo step. A map with any problem
// changes nothing; every problem is logged, naming the file and the layer
// or object.
#include <QByteArray>
#include <QPoint>
#include <QString>
#include <optional>

class Editor;
struct Game;

// The level comes from the map's "level" property, else from `level` when
// given, else the editor asks whether to use the level shown now. `into`,
// when given, receives the level the map was imported into (or found equal
// to). False when nothing could be imported (the log says why).
bool importTiledMap(Editor& editor, const QString& fileName, const QByteArray& content,
                    std::optional<int> level = std::nullopt, int* into = nullptr);

// What the export writes and the import compares: the level's start position
// in map pixels (from its header record) and the cartridge's global checksum.
QPoint tiledLevelStart(const Game& game, int level);
int tiledRomChecksum(const Game& game);
