#include "patchfile/tiled_level.h"

#include "rom/level_info.h"

#include <cmath>

namespace {

constexpr int BlockSize = 16;
constexpr int StorableBlocks = 128;
constexpr int SpriteTypes = 128;
constexpr int Screens = 48;
constexpr int ScreenSize = 256;
constexpr int MaxCellProblems = 8; // per layer; the rest are counted

QString layerName(const TiledLayer& l) {
    return QString("layer %1 \"%2\"").arg(l.id).arg(l.name);
}

QString objectName(const TiledLayer& l, const TiledObject& o) {
    return QString("object %1 \"%2\" (layer \"%3\")").arg(o.id).arg(o.name, l.name);
}

std::optional<int64_t> wholeNumber(const QString& text) {
    bool ok = false;
    const double d = text.trimmed().toDouble(&ok);
    if (!ok || d != std::floor(d) || std::abs(d) > 1e15) return std::nullopt;
    return int64_t(d);
}

// The tileset a gid belongs to: the one with the largest first gid not above it.
const TiledTileset* tilesetOf(const TiledMap& m, uint32_t gid) {
    const TiledTileset* best = nullptr;
    for (const TiledTileset& t : m.tilesets)
        if (t.firstGid >= 1 && uint32_t(t.firstGid) <= gid &&
            (!best || t.firstGid > best->firstGid))
            best = &t;
    return best;
}

const TiledTileset* findTileset(const TiledMap& m, const QString& name, int tileSize) {
    for (const TiledTileset& t : m.tilesets)
        if (t.name == name) return &t;
    for (const TiledTileset& t : m.tilesets)
        if (t.tileWidth == tileSize && t.tileHeight == tileSize) return &t;
    return nullptr;
}

class LevelReader {
public:
    explicit LevelReader(const TiledMap& m) : m_(m) {}

    TiledLevel read() {
        readProperties();
        if (!checkShape()) return std::move(out_);
        blocks_ = findTileset(m_, TiledNames::Blocks, BlockSize);
        sprites_ = findTileset(m_, TiledNames::Sprites, 2 * BlockSize);
        if (!blocks_) out_.errors << "the map has no block tileset \"blocks\" of 16 x 16 tiles";
        bool haveCells = false;
        for (const TiledLayer& l : m_.layers) {
            if (l.kind == TiledLayer::Tiles)
                haveCells |= readTileLayer(l, haveCells);
            else
                readObjectLayer(l);
        }
        if (!haveCells && blocks_) out_.errors << "the map has no tile layer \"blocks\"";
        return std::move(out_);
    }

private:
    void readProperties() {
        const TiledProperties& p = m_.properties;
        if (p.contains("level")) {
            const auto n = wholeNumber(p["level"]);
            if (n && *n >= 0 && *n < 100000)
                out_.level = int(*n);
            else
                out_.errors << "map property level \"" + p["level"] + "\" is not a level number";
        }
        out_.game = p.value("game");
        out_.title = p.value("title");
        if (p.contains("checksum")) out_.checksum = wholeNumber(p["checksum"]);
    }

    bool checkShape() {
        bool ok = true;
        if (m_.width != Map_Width || m_.height != Map_Height) {
            out_.errors << QString("the map is %1 x %2 tiles; a level is %3 x %4")
                               .arg(m_.width)
                               .arg(m_.height)
                               .arg(Map_Width)
                               .arg(Map_Height);
            ok = false;
        }
        if (m_.tileWidth != BlockSize || m_.tileHeight != BlockSize) {
            out_.errors << QString("the map's tiles are %1 x %2 pixels; blocks are 16 x 16")
                               .arg(m_.tileWidth)
                               .arg(m_.tileHeight);
            ok = false;
        }
        if (!m_.orientation.isEmpty() && m_.orientation != "orthogonal") {
            out_.errors << "the map is " + m_.orientation + "; a level is orthogonal";
            ok = false;
        }
        return ok;
    }

    // The level's cells; another tile layer may only be empty. True when
    // this layer is the block layer.
    bool readTileLayer(const TiledLayer& l, bool haveCells) {
        const bool isBlocks = l.name == TiledNames::Blocks || (!haveCells && isOnlyTileLayer());
        if (!isBlocks || haveCells) {
            if (std::any_of(l.cells.begin(), l.cells.end(), [](uint32_t g) { return g != 0; }))
                out_.errors << layerName(l) +
                                   ": only the tile layer \"blocks\" is imported; merge this "
                                   "layer into it or delete it";
            return false;
        }
        if (l.width != Map_Width || l.height != Map_Height || l.cells.size() != size_t(Map_Size)) {
            out_.errors << layerName(l) +
                               QString(": the layer is %1 x %2 tiles; a level is %3 x %4")
                                   .arg(l.width)
                                   .arg(l.height)
                                   .arg(Map_Width)
                                   .arg(Map_Height);
            return true;
        }
        if (!blocks_) return true;
        out_.map.assign(Map_Size, 0);
        int problems = 0;
        for (int i = 0; i < Map_Size; ++i) {
            const QString problem = cellProblem(l.cells[size_t(i)], out_.map[size_t(i)]);
            if (problem.isEmpty()) continue;
            if (++problems <= MaxCellProblems)
                out_.errors << layerName(l) + QString(": cell (%1, %2) %3")
                                                  .arg(i % Map_Width)
                                                  .arg(i / Map_Width)
                                                  .arg(problem);
        }
        if (problems > MaxCellProblems)
            out_.errors << layerName(l) + QString(": and %1 more cells like these")
                                              .arg(problems - MaxCellProblems);
        return true;
    }

    bool isOnlyTileLayer() const {
        return std::count_if(m_.layers.begin(), m_.layers.end(),
                             [](const TiledLayer& l) { return l.kind == TiledLayer::Tiles; }) == 1;
    }

    QString cellProblem(uint32_t gid, uint8_t& block) const {
        if (gid & TiledFlipBits) return "is flipped or rotated; blocks can only be placed as drawn";
        if (gid == 0) return "is empty; every cell needs a block";
        const TiledTileset* t = tilesetOf(m_, gid);
        if (t != blocks_)
            return QString("holds tile %1, which is not from the block tileset \"%2\"")
                .arg(gid)
                .arg(blocks_->name);
        const uint32_t n = gid - uint32_t(t->firstGid);
        if (n >= StorableBlocks)
            return QString("holds block %1; a map stores blocks 0 to %2")
                .arg(n)
                .arg(StorableBlocks - 1);
        block = uint8_t(n);
        return {};
    }

    void readObjectLayer(const TiledLayer& l) {
        if (l.name == TiledNames::Sprites)
            readSprites(l);
        else if (l.name == TiledNames::Start)
            readStart(l);
        else if (l.name == TiledNames::Screens)
            readScreens(l);
        else if (!l.objects.empty())
            out_.errors << layerName(l) +
                               ": objects are read only from the layers \"sprites\", \"start\" and "
                               "\"screens\"";
    }

    // Tile objects hang from their bottom-left corner; a sprite's picture is
    // drawn 16 pixels left of its position.
    void readSprites(const TiledLayer& l) {
        std::vector<Sprite_Entry> list;
        for (const TiledObject& o : l.objects) {
            const QString who = objectName(l, o);
            const std::optional<int> type = spriteType(o, who);
            const double hx = (o.x + 16) / 8, vy = o.y / 8;
            const int h = int(std::lround(hx)), v = int(std::lround(vy));
            if (h < 1 || h > 512 || v < 0 || v > 127) {
                out_.errors
                    << who + QString(": at (%1, %2) it lies outside the map").arg(o.x).arg(o.y);
                continue;
            }
            if (std::abs(hx - h) > 1e-6 || std::abs(vy - v) > 1e-6)
                out_.warnings << who + QString(
                                           ": moved from (%1, %2) to (%3, %4), the half-block grid")
                                           .arg(o.x)
                                           .arg(o.y)
                                           .arg(8 * h - 16)
                                           .arg(8 * v);
            if (!type) continue;
            list.push_back({int16_t(h), int16_t(v), uint8_t(*type / 8), uint8_t(*type % 8)});
        }
        out_.sprites = std::move(list);
    }

    // The tile decides the type; a "type" property, when present, must agree.
    std::optional<int> spriteType(const TiledObject& o, const QString& who) {
        std::optional<int> fromProperty;
        if (o.properties.contains("type")) {
            const auto n = wholeNumber(o.properties["type"]);
            if (!n || *n < 0 || *n >= SpriteTypes) {
                out_.errors << who + ": type \"" + o.properties["type"] +
                                   "\" is not a sprite type 0 to 127";
                return std::nullopt;
            }
            fromProperty = int(*n);
        }
        if (o.gid & TiledFlipBits) {
            out_.errors << who +
                               ": the sprite is flipped or rotated; sprites are drawn as they are";
            return std::nullopt;
        }
        const TiledTileset* t = o.gid ? tilesetOf(m_, o.gid) : nullptr;
        if (!sprites_ || t != sprites_) {
            out_.errors << who + ": its tile is not from the sprite tileset \"sprites\"";
            return std::nullopt;
        }
        const uint32_t n = o.gid - uint32_t(t->firstGid);
        if (n >= SpriteTypes) {
            out_.errors << who + QString(": its tile is type %1; sprite types end at 127").arg(n);
            return std::nullopt;
        }
        if (fromProperty && *fromProperty != int(n)) {
            out_.errors << who + QString(": its tile shows type %1 but its property type is %2; "
                                         "make them agree")
                                     .arg(n)
                                     .arg(*fromProperty);
            return std::nullopt;
        }
        return int(n);
    }

    void readStart(const TiledLayer& l) {
        if (l.objects.size() != 1) {
            out_.errors << layerName(l) + QString(": holds %1 objects; the start is one")
                                              .arg(l.objects.size());
            return;
        }
        const TiledObject& o = l.objects.front();
        out_.start = QPoint(int(std::lround(o.x)), int(std::lround(o.y - 2 * BlockSize)));
    }

    void readScreens(const TiledLayer& l) {
        Bytes borders(Screens, 0), warps(Screens, 0);
        std::vector<bool> seen(Screens, false);
        bool ok = true;
        for (const TiledObject& o : l.objects) {
            const QString who = objectName(l, o);
            const bool inside =
                o.x >= 0 && o.x < 16 * ScreenSize && o.y >= 0 && o.y < 3 * ScreenSize;
            const int column = inside ? int(o.x) / ScreenSize : 0;
            const int row = inside ? int(o.y) / ScreenSize : 0;
            if (!inside || o.x != column * ScreenSize || o.y != row * ScreenSize) {
                out_.errors << who + QString(": at (%1, %2) it is not on a screen's corner")
                                         .arg(o.x)
                                         .arg(o.y);
                ok = false;
                continue;
            }
            const int s = 16 * row + column;
            if (seen[size_t(s)]) {
                out_.errors << who + QString(": screen (%1, %2) has another rectangle already")
                                         .arg(column)
                                         .arg(row);
                ok = false;
                continue;
            }
            seen[size_t(s)] = true;
            ok &= screenByte(o, who, "border", borders[size_t(s)]);
            ok &= screenByte(o, who, "warp", warps[size_t(s)]);
        }
        for (int s = 0; s < Screens && ok; ++s)
            if (!seen[size_t(s)]) {
                out_.errors
                    << layerName(l) +
                           QString(": screen (%1, %2) has no rectangle").arg(s % 16).arg(s / 16);
                ok = false;
            }
        if (!ok) return;
        out_.borders = std::move(borders);
        out_.warps = std::move(warps);
    }

    bool screenByte(const TiledObject& o, const QString& who, const QString& key, uint8_t& out) {
        const auto n = wholeNumber(o.properties.value(key));
        if (!o.properties.contains(key) || !n || *n < 0 || *n > 255) {
            out_.errors << who + ": property " + key + " \"" + o.properties.value(key) +
                               "\" is not a number 0 to 255";
            return false;
        }
        out = uint8_t(*n);
        return true;
    }

    const TiledMap& m_;
    const TiledTileset* blocks_ = nullptr;
    const TiledTileset* sprites_ = nullptr;
    TiledLevel out_;
};

} // namespace

TiledLevel readTiledLevel(const TiledMap& map) {
    return LevelReader(map).read();
}
