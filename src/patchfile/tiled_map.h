#pragma once
// A map as Tiled saves it, in either of its formats (TMX and JSON), reduced to
// what a level needs: the map's size and properties, the tilesets, the tile
// layers' cells and the objects of the object layers. Reading checks only the
// file's own structure; whether the map fits a level is TiledLevel's business.
#include <QHash>
#include <QString>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <vector>

// A file that cannot be read as a Tiled map; the text says where and why.
class TiledError : public std::runtime_error {
public:
    explicit TiledError(const QString& text)
        : std::runtime_error(text.toStdString()), text_(text) {}
    const QString& text() const { return text_; }

private:
    QString text_;
};

// Property values as text, whatever type the file gave them.
using TiledProperties = QHash<QString, QString>;

// The flags Tiled keeps in a gid's top bits.
constexpr uint32_t TiledFlipBits = 0xF0000000u;

struct TiledTileset {
    int firstGid = 0;
    QString name;
    int tileWidth = 0, tileHeight = 0;
    int tileCount = 0;
    QString image;       // as written in the file
    QString transparent; // "ffffff", empty: none
    QString source;      // the external tileset file, empty when embedded
    // How Tiled places this tileset's tile objects: the point of the object
    // its x and y name ("" is Tiled's default, bottom left), and a shift in
    // pixels added to every tile drawn from it.
    QString objectAlignment;
    int tileOffsetX = 0, tileOffsetY = 0;
};

struct TiledObject {
    int id = 0;
    QString name;
    uint32_t gid = 0;                           // 0: no tile (a rectangle or another shape)
    double x = 0, y = 0, width = 0, height = 0; // width, height 0: not given
    double rotation = 0;                        // degrees, clockwise
    QString templateFile; // the template it is an instance of, already applied
    TiledProperties properties;
};

struct TiledLayer {
    enum Kind { Tiles, Objects };
    Kind kind = Tiles;
    int id = 0;
    QString name;
    int width = 0, height = 0;
    double offsetX = 0, offsetY = 0; // pixels, its groups' offsets included
    std::vector<uint32_t> cells;     // Tiles: width * height gids, row by row
    std::vector<TiledObject> objects;
};

struct TiledMap {
    int width = 0, height = 0;
    int tileWidth = 0, tileHeight = 0;
    QString orientation;
    TiledProperties properties;
    std::vector<TiledTileset> tilesets;
    std::vector<TiledLayer> layers; // group layers flattened, in file order
};

// Reads a file named in a map (an external tileset or an object template; its
// path relative to the map's folder); throws TiledError when it cannot.
// Readers without one refuse external tilesets and templates.
using TiledFileReader = std::function<QByteArray(const QString& source)>;

// Largest map either reader accepts, in cells: far above any level, far below
// what would exhaust memory.
constexpr int64_t TiledMaxCells = 1 << 20;

// By the first character that is not white space: "{" JSON, "<" TMX.
bool looksLikeTiledJson(const QByteArray& data);
bool looksLikeTiledMap(const QByteArray& data);

TiledMap readTmxMap(const QByteArray& data, const TiledFileReader& readExternal = {});
TiledMap readJsonMap(const QByteArray& data, const TiledFileReader& readExternal = {});
// Either format, by content.
TiledMap readTiledMap(const QByteArray& data, const TiledFileReader& readExternal = {});

// An external tileset file, .tsx or .tsj (by content); firstGid and source
// are left to the caller. `source` names the file in errors.
TiledTileset readTsxTileset(const QByteArray& data, const QString& source);
TiledTileset readTsjTileset(const QByteArray& data, const QString& source);
TiledTileset readTilesetFile(const QByteArray& data, const QString& source);

// An object template file (.tx or .tj) as written: its object, whose gid
// counts from the template's own tileset, and that tileset's file relative to
// the template.
struct TiledTemplateFile {
    TiledObject object;
    int tilesetFirstGid = 0;
    QString tilesetSource; // empty: the object has no tile
};
TiledTemplateFile readTxTemplate(const QByteArray& data, const QString& source);
TiledTemplateFile readTjTemplate(const QByteArray& data, const QString& source);

// The templates a map's objects name, each read once: its object with the gid
// counted in the map's tilesets. A tileset the map does not list yet is added
// to it after the others, as Tiled does when it detaches templates.
class TiledTemplates {
public:
    TiledTemplates(TiledMap& map, const TiledFileReader& readFile)
        : map_(map), readFile_(readFile) {}
    const TiledObject& object(const QString& file);

private:
    uint32_t mapGid(const TiledTemplateFile& t, const QString& file);

    TiledMap& map_;
    const TiledFileReader& readFile_;
    QHash<QString, TiledObject> cache_;
};

// The cells of a tile layer from its data text: "csv", "base64" (with
// compression "", "zlib" or "gzip") or, for JSON arrays, already numbers.
// Exactly `count` cells or a TiledError.
std::vector<uint32_t> decodeTiledCells(const QByteArray& text, const QString& encoding,
                                       const QString& compression, int64_t count);
