/*
 * Turns a finished RomComparison into indented JSON text for comparisonJson's caller. Small
 * builders each make one kind of object, and most changes start as the before/after pair from
 * change(), to which the caller adds where the change lies. Lists without changes are still
 * written, as empty arrays, so a reader finds the same keys each time.
 */
#include "compare/compare_json.h"

#include "codec/credits_codec.h"
#include "compare/rom_compare.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

QString hex(int64_t v) {
    // Only the digits are put in upper case, before the prefix is joined on, so 255 gives "0xFF"
    // and not "0XFF".
    return "0x" + QString::number(v, 16).toUpper();
}

QJsonObject change(int before, int after) {
    return {{"before", before}, {"after", after}};
}

QJsonObject sprite(const SpriteAt& s) {
    return {{"type", s.type}, {"h", s.h}, {"v", s.v}};
}

// The caller picks the name under which the index is stored; borders and warps both pass "screen".
QJsonArray bytes(const std::vector<ByteChange>& list, const char* key) {
    QJsonArray a;
    for (const ByteChange& b : list) {
        QJsonObject o = change(b.before, b.after);
        o[key] = b.index;
        a.append(o);
    }
    return a;
}

QJsonObject level(const LevelChanges& l) {
    QJsonArray cells, tiles, sprites;
    for (const CellChange& c : l.cells) {
        QJsonObject o = change(c.before, c.after);
        o["x"] = c.x;
        o["y"] = c.y;
        cells.append(o);
    }
    for (const ByteChange& b : l.blockTiles) {
        QJsonObject o = change(b.before, b.after);
        // Four tile bytes make a block, so index 10 is quarter 2 of block 2.
        o["block"] = b.index / 4;
        o["quarter"] = b.index % 4;
        tiles.append(o);
    }
    for (const SpriteChange& s : l.sprites) {
        QJsonObject o{{"change", spriteChangeName(s)}};
        // An added sprite has no earlier state and a removed one no later state, so that key is
        // left out; moved and retyped sprites carry both.
        if (s.kind != SpriteChange::Kind::Added) o["before"] = sprite(s.before);
        if (s.kind != SpriteChange::Kind::Removed) o["after"] = sprite(s.after);
        sprites.append(o);
    }
    return {{"level", l.level},
            {"cells", cells},
            {"block_tiles", tiles},
            {"sprites", sprites},
            {"borders", bytes(l.borders, "screen")},
            {"warps", bytes(l.warps, "screen")}};
}

// A credits row as the credits text shows it.
QString rowText(const Bytes& row) {
    // creditsChar turns codes below 0x20 into visible control pictures, so no raw control code
    // from those cells gets into the string.
    QString s;
    for (uint8_t code : row)
        s += creditsChar(code);
    return s;
}

QJsonObject side(const QString& name, const QString& game, int levels, int64_t size) {
    // A JSON number is held here as a double, which is exact for whole numbers up to 2^53.
    return {{"file", name}, {"game", game}, {"levels", levels}, {"size", double(size)}};
}

} // namespace

QString spriteChangeName(const SpriteChange& s) {
    switch (s.kind) {
    case SpriteChange::Kind::Added:
        return "added";
    case SpriteChange::Kind::Removed:
        return "removed";
    case SpriteChange::Kind::Moved:
        return "moved";
    case SpriteChange::Kind::Retyped:
        return "retyped";
    }
    return {};
}

QByteArray comparisonJson(const RomComparison& c, const QString& beforeName,
                          const QString& afterName) {
    QJsonArray levels, credits, tileMaps, other;
    for (const LevelChanges& l : c.levels)
        levels.append(level(l));
    for (const CreditsRowChange& r : c.credits)
        credits.append(QJsonObject{
            {"row", r.row}, {"before", rowText(r.before)}, {"after", rowText(r.after)}});
    for (const TileMapCellChange& t : c.tileMaps) {
        QJsonObject o = change(t.before, t.after);
        o["map"] = t.map;
        o["x"] = t.x;
        o["y"] = t.y;
        tileMaps.append(o);
    }
    // The range is half open: from 0x7FC0 to 0x7FC4 gives the string "0x7FC0" and a length of 4.
    for (const ByteRange& r : c.otherBytes)
        other.append(QJsonObject{{"from", hex(r.from)},
                                 {"length", double(r.to - r.from)},
                                 {"where", r.header ? "header" : "code"}});
    const QJsonObject root{{"before", side(beforeName, c.gameBefore, c.levelsBefore, c.sizeBefore)},
                           {"after", side(afterName, c.gameAfter, c.levelsAfter, c.sizeAfter)},
                           {"equal", c.equal()},
                           {"levels", levels},
                           {"credits", credits},
                           {"tile_maps", tileMaps},
                           {"other_bytes", other}};
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}
