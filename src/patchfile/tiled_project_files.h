#pragma once
// The files a whole-game export writes beside the maps: each shared tileset,
// the .world that lays the levels out and the .tiled-project that gives the
// sprite types and border bits their names.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

struct TilesetFile {
    QString name, image;
    int tileSize = 16, columns = 16, imageWidth = 256, imageHeight = 128;
    bool whiteIsClear = false;
};
QByteArray makeTsx(const TilesetFile& t);
QByteArray makeTsj(const TilesetFile& t);

struct WorldMap {
    QString fileName; // relative to the .world
    int x = 0, y = 0, width = 0, height = 0;
};
QByteArray makeWorld(const std::vector<WorldMap>& maps);
// The maps a .world names, relative to it. Throws TiledError (file, entry
// and why) when it is no world.
std::vector<QString> readWorldMaps(const QByteArray& data, const QString& file);

// spriteTypes: the name of each type 0..127, each one once.
QByteArray makeTiledProject(const QStringList& spriteTypes);
// The border bits from bit 0 up.
QStringList tiledBorderBits();
