/*
 * Turns a parsed Tiled map into a level's cells, sprites, start and screen bytes, together with
 * the errors and warnings found on the way. A LevelReader is used once: it reads the map
 * properties, checks the map's shape, finds the two tilesets and then visits the layers in map
 * order. The tilesets have to be found before the layers, because cells and sprites are accepted
 * by comparing tileset pointers. All steps write into one shared result and mostly carry on after
 * an error, so that one import reports as many problems as it can. The sprite type names are a
 * list in which a name's position is its type.
 */
#include "patchfile/tiled_level.h"

#include "rom/level_info.h"
#include "rom/sprite_names.h"
#include "rom/sprite_table.h"

#include <QHash>
#include <QLocale>
#include <QSet>
#include <cmath>
#include <numeric>

namespace {

constexpr int BlockSize = 16;
constexpr int StorableBlocks = 128;
constexpr int SpriteTypes = 128;
constexpr int Screens = 48;
constexpr int ScreenSize = 256;
constexpr int MaxCellProblems = 8; // per layer; the rest are counted
constexpr int SpriteSize = 32;
// Farther than any position that is stored, close enough for exact arithmetic.
constexpr double FarAway = 1e7;

// A tile copied in from a map with other graphics brings that map's tileset along.
const QString ReplaceHint = QStringLiteral(
    "To draw with this map's own graphics, use Tiled's Map > Replace Tileset on the other one");

QString fileOf(const TiledTileset& t) {
    return t.source.isEmpty() ? QString(" (in the map)") : " (" + t.source + ")";
}

QString layerName(const TiledLayer& l) {
    return QString("layer %1 \"%2\"").arg(l.id).arg(l.name);
}

QString objectName(const TiledLayer& l, const TiledObject& o) {
    const QString from = o.templateFile.isEmpty() ? QString() : ", template " + o.templateFile;
    return QString("object %1 \"%2\" (layer \"%3\"%4)").arg(o.id).arg(o.name, l.name, from);
}

// Takes text such as "12", " 12 " or "1e3" and refuses "12.5". A NaN fails the comparison with its
// own floor, and infinity fails the limit. Up to 1e15 a double holds whole numbers exactly, so the
// conversion loses nothing.
std::optional<int64_t> wholeNumber(const QString& text) {
    bool ok = false;
    const double d = text.trimmed().toDouble(&ok);
    if (!ok || d != std::floor(d) || std::abs(d) > 1e15) return std::nullopt;
    return int64_t(d);
}

// The tileset a gid belongs to: the one with the largest first gid not above it.
const TiledTileset* tilesetOf(const TiledMap& m, uint32_t gid) {
    // With first gids 1 and 129, gid 128 belongs to the first tileset and 129 to the second. The
    // tile count is not consulted, so a gid past a tileset's last tile still lands in it, and
    // callers check the tile number themselves. They also have to keep flip bits out of the gid,
    // since those would make it huge.
    const TiledTileset* best = nullptr;
    for (const TiledTileset& t : m.tilesets)
        if (t.firstGid >= 1 && uint32_t(t.firstGid) <= gid &&
            (!best || t.firstGid > best->firstGid))
            best = &t;
    return best;
}

// The name is tried on all tilesets before the size, so a renamed tileset is still found by its
// tile size, while a matching name wins whatever its tiles measure. The pointer leads into the
// map's own list and is later compared by identity.
const TiledTileset* findTileset(const TiledMap& m, const QString& name, int tileSize) {
    for (const TiledTileset& t : m.tilesets)
        if (t.name == name) return &t;
    for (const TiledTileset& t : m.tilesets)
        if (t.tileWidth == tileSize && t.tileHeight == tileSize) return &t;
    return nullptr;
}

// Where in a tile object its x and y lie, as fractions of its width and
// height. Tiled's default for orthogonal maps is the bottom left corner.
QPointF alignment(const QString& a) {
    static const QHash<QString, QPointF> anchors{
        {"topleft", {0, 0}},    {"top", {0.5, 0}},      {"topright", {1, 0}},
        {"left", {0, 0.5}},     {"center", {0.5, 0.5}}, {"right", {1, 0.5}},
        {"bottomleft", {0, 1}}, {"bottom", {0.5, 1}},   {"bottomright", {1, 1}}};
    // An empty or unknown alignment is treated as the bottom left corner.
    return anchors.value(a, QPointF(0, 1));
}

QString pixels(double x, double y) {
    return QString("(%1, %2)")
        .arg(QString::number(x, 'g', QLocale::FloatingPointShortest),
             QString::number(y, 'g', QLocale::FloatingPointShortest));
}

class LevelReader {
public:
    LevelReader(const TiledMap& m, const QStringList& typeNames) : m_(m), typeNames_(typeNames) {}

    TiledLevel read() {
        readProperties();
        // A wrong shape ends the reading here, since cell and object positions would mean nothing.
        // The properties are already in the result, so the caller can still tell which level the
        // map names.
        if (!checkShape()) return std::move(out_);
        blocks_ = findTileset(m_, TiledNames::Blocks, BlockSize);
        sprites_ = findTileset(m_, TiledNames::Sprites, 2 * BlockSize);
        if (!blocks_) out_.errors << "the map has no block tileset \"blocks\" of 16 x 16 tiles";
        bool haveCells = false;
        for (const TiledLayer& l : m_.layers) {
            // The result is true for the block layer even when its contents were refused, so a
            // faulty layer is not also reported as missing. Passing haveCells in makes later tile
            // layers count as extra ones.
            if (l.kind == TiledLayer::Tiles)
                haveCells |= readTileLayer(l, haveCells);
            else
                readObjectLayer(l);
        }
        // Without a block tileset the error above already explains the failure, so the missing
        // layer is not added to it.
        if (!haveCells && blocks_) out_.errors << "the map has no tile layer \"blocks\"";
        return std::move(out_);
    }

private:
    void readProperties() {
        const TiledProperties& p = m_.properties;
        // A map without a level property is accepted, but one whose value is not a whole number
        // from 0 to 99999 is an error. A checksum that is not a whole number is left empty without
        // an error.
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

    // All three checks run before the answer is given, so a map that is wrong in several ways is
    // reported in one go. A missing orientation passes.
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
        // The layer named "blocks" counts, or a map's only tile layer under whatever name. Once
        // cells have been taken, a further layer is refused unless it is empty, even if it is
        // called "blocks" too.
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
        // Only the sum matters, as that is what Tiled draws: a layer moved by 8 and a tileset
        // moved by -8 cancel out and pass.
        const double dx = l.offsetX + blocks_->tileOffsetX, dy = l.offsetY + blocks_->tileOffsetY;
        if (dx != 0 || dy != 0) {
            out_.errors
                << layerName(l) + ": Tiled draws it shifted by " + pixels(dx, dy) +
                       " pixels (the offset of the layer, of a group around it or of "
                       "the tileset); a level's blocks cannot shift: set these offsets to 0";
            return true;
        }
        // Cells with a problem keep block 0, so the map has its full size even when errors were
        // logged; it can be used only if the error list is empty.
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
        // With 20 bad cells, 8 are named and this line adds "and 12 more".
        if (problems > MaxCellProblems)
            out_.errors << layerName(l) + QString(": and %1 more cells like these")
                                              .arg(problems - MaxCellProblems);
        return true;
    }

    bool isOnlyTileLayer() const {
        return std::count_if(m_.layers.begin(), m_.layers.end(),
                             [](const TiledLayer& l) { return l.kind == TiledLayer::Tiles; }) == 1;
    }

    // Returns an empty text and sets the block when the cell is good; otherwise returns the end of
    // an error sentence and leaves the block alone. The flip bits are tested first because they
    // share the number with the gid and would spoil the tileset search. It needs blocks_ to be
    // set, which readTileLayer checks before calling.
    QString cellProblem(uint32_t gid, uint8_t& block) const {
        if (gid & TiledFlipBits) return "is flipped or rotated; blocks can only be placed as drawn";
        if (gid == 0) return "is empty; every cell needs a block";
        const TiledTileset* t = tilesetOf(m_, gid);
        // A tileset with tiles of the right size is most likely a block sheet from another level,
        // so this case gets its own message with the hint on replacing it.
        if (t != blocks_ && t && t->tileWidth == BlockSize && t->tileHeight == BlockSize)
            return QString("holds block %1 of the tileset \"%2\"%3, another level's graphics; "
                           "this map's blocks are the tileset \"%4\"%5. %6")
                .arg(gid - uint32_t(t->firstGid))
                .arg(t->name, fileOf(*t), blocks_->name, fileOf(*blocks_), ReplaceHint);
        if (t != blocks_)
            return QString("holds tile %1, which is not from the block tileset \"%2\"")
                .arg(gid)
                .arg(blocks_->name);
        // From here on the tileset is the block tileset and so not null. With first gid 1, gid 43
        // is block 42. The limit is still needed, since a gid past the sheet's end is counted to
        // this tileset as well.
        const uint32_t n = gid - uint32_t(t->firstGid);
        if (n >= StorableBlocks)
            return QString("holds block %1; a map stores blocks 0 to %2")
                .arg(n)
                .arg(StorableBlocks - 1);
        block = uint8_t(n);
        return {};
    }

    void readObjectLayer(const TiledLayer& l) {
        const bool known = l.name == TiledNames::Sprites || l.name == TiledNames::Start ||
                           l.name == TiledNames::Screens;
        if (known && firstLayer_.contains(l.name)) {
            // Tiled shows the objects of both; the level has room for one list.
            out_.errors << layerName(l) +
                               QString(": a second object layer named \"%1\" (the first is layer "
                                       "%2); merge their objects into one layer")
                                   .arg(l.name)
                                   .arg(firstLayer_[l.name]);
            return;
        }
        // Noted before the layer is read, so a second layer of the same name is refused even if
        // the first one turns out to be faulty. Layers with other names are ignored as long as
        // they are empty.
        if (known) firstLayer_[l.name] = l.id;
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

    // Full turns count as upright, so 360 or -720 degrees pass.
    bool upright(const TiledObject& o, const QString& who) {
        if (std::fmod(o.rotation, 360) == 0) return true;
        out_.errors << who + QString(": it is rotated by %1 degrees; it must stand upright")
                                 .arg(o.rotation);
        return false;
    }

    // The top left corner of a sprite picture as Tiled draws it: the tile
    // object's x and y name the point its tileset's alignment says, and the
    // layer, its groups and the tileset's tile offset shift the picture.
    std::optional<QPointF> pictureCorner(const TiledLayer& l, const TiledObject& o,
                                         const QString& who) {
        if (!upright(o, who)) return std::nullopt;
        // The flip bits are masked off because only the tileset is wanted here; spriteType reports
        // a flipped sprite.
        const TiledTileset* t = o.gid ? tilesetOf(m_, o.gid & ~TiledFlipBits) : nullptr;
        // An object without a size of its own takes its tileset's tile size, and one without a
        // tileset takes 32 pixels. The checked size is then used to find the corner.
        const double w = o.width > 0 ? o.width : t ? t->tileWidth : SpriteSize;
        const double h = o.height > 0 ? o.height : t ? t->tileHeight : SpriteSize;
        if (w != SpriteSize || h != SpriteSize) {
            out_.errors
                << who + QString(": it is drawn %1 x %2 pixels; sprites are 32 x 32").arg(w).arg(h);
            return std::nullopt;
        }
        const QPointF anchor = t ? alignment(t->objectAlignment) : QPointF(0, 1);
        const QPointF shift = t ? QPointF(t->tileOffsetX, t->tileOffsetY) : QPointF();
        // For a 32 x 32 picture at (64, 80) aligned to its bottom left corner and with no offsets,
        // the corner is (64, 80 - 32) = (64, 48).
        return QPointF(o.x, o.y) + QPointF(l.offsetX, l.offsetY) + shift -
               QPointF(anchor.x() * w, anchor.y() * h);
    }

    // A sprite's picture is drawn 16 pixels left of and 32 above its position.
    void readSprites(const TiledLayer& l) {
        std::vector<Sprite_Entry> list;
        for (const TiledObject& o : l.objects) {
            const QString who = objectName(l, o);
            // Type and place are both worked out before either can skip the object, so a sprite
            // wrong in both is reported for both.
            const std::optional<int> type = spriteType(o, who);
            const std::optional<QPointF> corner = pictureCorner(l, o, who);
            if (!corner) continue;
            // Undoes the export's placing: a corner at (64, 48) gives X 10 and Y 10. The limits
            // below let through what rounds to X 1 to 512 and Y 0 to 127, and being written as a
            // negated test they also turn away NaN.
            const double hx = (corner->x() + 16) / 8, vy = (corner->y() + 32) / 8;
            // Tested before rounding: a position far away must not wrap into the map.
            if (!(hx > 0.5 && hx < 512.5 && vy > -0.5 && vy < 127.5)) {
                out_.errors << who + QString(": at %1 it lies outside the map")
                                         .arg(pixels(o.x + l.offsetX, o.y + l.offsetY));
                continue;
            }
            const int h = int(std::lround(hx)), v = int(std::lround(vy));
            // The small tolerance forgives rounding noise in the file. A corner at x 66 gives
            // 10.25, which becomes 10 with a warning, so the sprite moves to x 64.
            if (std::abs(hx - h) > 1e-6 || std::abs(vy - v) > 1e-6)
                out_.warnings << who + QString(": moved from %1 to %2, the half-block grid")
                                           .arg(pixels(corner->x(), corner->y() + 32))
                                           .arg(pixels(8 * h - 16, 8 * v));
            if (!type) continue;
            // The type is stored in two parts, its eighth and the remainder: type 29 becomes 3 and
            // 5.
            list.push_back({int16_t(h), int16_t(v), uint8_t(*type / 8), uint8_t(*type % 8)});
            // Has to grow in step with the list: checkListEnd uses a sprite's index in the list to
            // look up its object's name here.
            out_.spriteObjects << who;
        }
        checkListEnd(list);
        out_.sprites = std::move(list);
    }

    // The stored list must read back whole: a record starting with the end
    // byte (types 120 to 127 at H 480 or more) would end it early. The game
    // never tests a list's first record, so only the later ones count.
    void checkListEnd(const std::vector<Sprite_Entry>& list) {
        // Sorts indices instead of the sprites, so that the list keeps the map's order and still
        // matches the object names. Sprites with the same X stay in map order, which settles which
        // of them comes first.
        std::vector<size_t> order(list.size());
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(),
                         [&](size_t a, size_t b) { return list[a].X < list[b].X; });
        // Starts at 1 to pass over the first record, so an empty list or a single sprite has
        // nothing to test. Only the first offending sprite is reported.
        size_t back = 1;
        while (back < list.size() && encodeSprite(list[order[back]])[0] != 0xFF)
            ++back;
        if (back >= list.size()) return;
        const Sprite_Entry& e = list[order[back]];
        out_.errors << out_.spriteObjects[qsizetype(order[back])] +
                           QString(": a sprite of type %1 at H %2 cannot be stored: its record "
                                   "would read as the end of the level's sprite list (types 120 "
                                   "to 127 stand left of H 480)")
                               .arg(e.type())
                               .arg(e.X - 1);
    }

    // The tile decides the type; a "type" property, when present, must agree.
    std::optional<int> spriteType(const TiledObject& o, const QString& who) {
        std::optional<int> fromProperty;
        if (o.properties.contains("type")) {
            const QString text = o.properties["type"];
            const auto n = wholeNumber(text);
            // A number is taken as the type itself; other text is looked up among the names, where
            // the position found is the type. Without a list of names only numbers are accepted.
            const qsizetype named = n ? -1 : typeNames_.indexOf(text);
            if (!n && named < 0) {
                out_.errors << who + ": type \"" + text + "\" is " +
                                   (typeNames_.isEmpty() ? QString("not a sprite type 0 to 127")
                                                         : QString("neither a sprite type 0 to "
                                                                   "127 nor a sprite type's name"));
                return std::nullopt;
            }
            if (n && (*n < 0 || *n >= SpriteTypes)) {
                out_.errors << who + ": type \"" + text + "\" is not a sprite type 0 to 127";
                return std::nullopt;
            }
            fromProperty = n ? int(*n) : int(named);
        }
        if (o.gid & TiledFlipBits) {
            out_.errors << who +
                               ": the sprite is flipped or rotated; sprites are drawn as they are";
            return std::nullopt;
        }
        const TiledTileset* t = o.gid ? tilesetOf(m_, o.gid) : nullptr;
        // Compares pointers, so a different tileset is refused even if its tiles look the same.
        // This also covers objects without a tile, and tileProblem picks the message.
        if (!sprites_ || t != sprites_) {
            out_.errors << who + tileProblem(o, t);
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

    // Called only once the tile is known not to come from the sprite tileset. The missing sprite
    // tileset must be handled first, because the later messages use its name.
    QString tileProblem(const TiledObject& o, const TiledTileset* t) const {
        if (!sprites_) return ": the map has no sprite tileset \"sprites\" of 32 x 32 tiles";
        if (!o.gid)
            return ": it is not a tile object; a sprite is a tile from the tileset \"" +
                   sprites_->name + "\"";
        const QString file = t && !t->source.isEmpty() ? " (" + t->source + ")" : QString();
        const bool sameShape = t && t->tileWidth == SpriteSize && t->tileHeight == SpriteSize;
        return t ? QString(": its tile is tile %1 of the tileset \"%2\"%3, not of the sprite "
                           "tileset \"%4\"%5%6")
                       .arg(o.gid - uint32_t(t->firstGid))
                       .arg(t->name, file, sprites_->name,
                            sprites_->source.isEmpty() ? QString(" (in the map)")
                                                       : " (" + sprites_->source + ")",
                            sameShape ? ". " + ReplaceHint : QString())
                 : QString(": its tile %1 is from no tileset of the map").arg(o.gid);
    }

    // A "start" layer must hold exactly one object, so an empty one is an error, while a map
    // without the layer simply sets no start.
    void readStart(const TiledLayer& l) {
        if (l.objects.size() != 1) {
            out_.errors << layerName(l) + QString(": holds %1 objects; the start is one")
                                              .arg(l.objects.size());
            return;
        }
        const TiledObject& o = l.objects.front();
        const std::optional<QPointF> corner = pictureCorner(l, o, objectName(l, o));
        if (!corner) return;
        // Limits the values before rounding so that they fit an int; NaN fails the test as well.
        if (!(std::abs(corner->x()) < FarAway && std::abs(corner->y()) < FarAway)) {
            out_.errors << objectName(l, o) + ": the start lies outside the map";
            return;
        }
        out_.start = QPoint(int(std::lround(corner->x())), int(std::lround(corner->y())));
    }

    // Collects into local arrays and hands them over only when all 48 screens are present and
    // correct, so the result never holds half a set.
    void readScreens(const TiledLayer& l) {
        Bytes borders(Screens, 0), warps(Screens, 0);
        std::vector<bool> seen(Screens, false);
        bool ok = true;
        for (const TiledObject& o : l.objects) {
            const QString who = objectName(l, o);
            if (!upright(o, who)) {
                ok = false;
                continue;
            }
            const double x = o.x + l.offsetX, y = o.y + l.offsetY;
            // Tested before the conversion to int, which is undefined for a value an int cannot
            // hold. Inside the map, (512, 256) is column 2, row 1 and so screen 18, while x 513
            // fails the comparison with 512.
            const bool inside = x >= 0 && x < 16 * ScreenSize && y >= 0 && y < 3 * ScreenSize;
            const int column = inside ? int(x) / ScreenSize : 0;
            const int row = inside ? int(y) / ScreenSize : 0;
            if (!inside || x != column * ScreenSize || y != row * ScreenSize) {
                out_.errors
                    << who + QString(": at %1 it is not on a screen's corner").arg(pixels(x, y));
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
            // The &= does not short-circuit, so both properties are read and a rectangle with two
            // bad values gets two errors.
            ok &= screenByte(o, who, "border", borders[size_t(s)]);
            ok &= screenByte(o, who, "warp", warps[size_t(s)]);
        }
        // Runs only while nothing has gone wrong, because a rectangle refused above would
        // otherwise be reported as missing too. It stops at the first gap.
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

    // A missing property, a text that is no whole number and a value outside 0 to 255 all give the
    // same error, and the output byte is then left as it was.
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

    // The map and the names are held by reference and must outlive the reader; blocks_ and
    // sprites_ point into the same map and are null when no tileset fits.
    const TiledMap& m_;
    const QStringList& typeNames_;
    const TiledTileset* blocks_ = nullptr;
    const TiledTileset* sprites_ = nullptr;
    QHash<QString, int> firstLayer_; // object layer name: the id of the first so named
    TiledLevel out_;
};

} // namespace

TiledLevel readTiledLevel(const TiledMap& map, const QStringList& typeNames) {
    return LevelReader(map, typeNames).read();
}

// The reader finds a name by its first match, so a repeated name would always mean the lowest
// type. Later types with a name already used therefore get their number added: if types 5 and 42
// share a name, the second one ends in "(0x2A)". Each type must add exactly one entry, because the
// position is the type.
QStringList tiledSpriteTypeNames(const SpriteNames& names) {
    QStringList out;
    QSet<QString> seen;
    for (int type = 0; type < SpriteNames::TypeCount; ++type) {
        QString name = names.nameOrNumber(type);
        if (seen.contains(name))
            name +=
                QString(" (0x%1)").arg(QString::number(type, 16).rightJustified(2, '0').toUpper());
        seen.insert(name);
        out << name;
    }
    return out;
}
