// Levels taken through Tiled and back as its users do it: the level shown is
// exported as a map, edited the way Tiled edits it (cells of the block layer;
// sprite objects moved, added, retyped or deleted; the sprites layer or a
// group around it shifted; a screen's border property), sometimes re-saved by
// the real Tiled (as JSON, or as TMX in the layer encoding the file has), and
// imported from the File menu as one undo step. A map the level cannot take
// is refused whole.
#include "journey/journey.h"

#include "workspace/editor.h"
#include "rom/sprite_record.h"
#include "support/tiled_edit.h"

#include <QPoint>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <algorithm>
#include <optional>

namespace te = tiled_edit;

namespace {

constexpr int SpriteGid = 129; // the sprite tileset's first gid in an exported map

// A tile object of the layer "sprites", in map pixels.
struct MapSprite {
    int id, type, x, y;
    bool typed = true; // has a "type" property
};

int floorDiv(int a, int b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// Where the import puts it: a tile object's x and y (shifted by its layer and
// groups) are its picture's bottom left corner, and a sprite's picture is drawn
// 16 pixels left of and 32 above its position, which goes in half-block steps
// (8 pixels) to the nearest.
SpriteKey landing(const MapSprite& s, QPoint offset) {
    return {s.type, floorDiv(s.x + offset.x() + 16 + 4, 8), floorDiv(s.y + offset.y() + 4, 8)};
}

// Where the sprite tool places sprites (X is H + 1) and a list can hold them.
bool placeable(const SpriteKey& k) {
    const int x = std::get<1>(k), y = std::get<2>(k);
    return x >= 2 && x <= 512 && y >= 2 && y <= 97 && storable(entryOf(k));
}

// A sprite the tool could not place is taken only where the level has one
// like it already, each of those once.
bool acceptable(const std::vector<MapSprite>& sprites, QPoint offset, SpriteSet had) {
    for (const MapSprite& s : sprites) {
        const SpriteKey k = landing(s, offset);
        if (placeable(k)) continue;
        const auto it = had.find(k);
        if (it == had.end()) return false;
        had.erase(it);
    }
    return true;
}

// [start, end) of the first object layer named "sprites"; -1 when none.
std::pair<qsizetype, qsizetype> spriteLayer(const QByteArray& tmx) {
    for (qsizetype at = tmx.indexOf("<objectgroup "); at >= 0;
         at = tmx.indexOf("<objectgroup ", at + 1)) {
        const qsizetype close = tmx.indexOf('>', at) + 1;
        if (!tmx.mid(at, close - at).contains(" name=\"sprites\"")) continue;
        if (tmx[close - 2] == '/') return {at, close};
        return {at, tmx.indexOf("</objectgroup>", close) + 14};
    }
    return {-1, -1};
}

std::vector<MapSprite> spritesOf(const QByteArray& tmx) {
    const auto [start, end] = spriteLayer(tmx);
    std::vector<MapSprite> out;
    if (start < 0) return out;
    static const QRegularExpression object(
        "<object id=\"(\\d+)\"[^>]* gid=\"(\\d+)\" x=\"(-?\\d+)\" y=\"(-?\\d+)\"");
    auto it = object.globalMatch(QString::fromLatin1(tmx.mid(start, end - start)));
    while (it.hasNext()) {
        const auto m = it.next();
        out.push_back({m.captured(1).toInt(), m.captured(2).toInt() - SpriteGid,
                       m.captured(3).toInt(), m.captured(4).toInt()});
    }
    return out;
}

// The screens' object ids and border properties, by screen number.
struct Screens {
    std::vector<int> id = std::vector<int>(48, 0);
    std::vector<int> border = std::vector<int>(48, -1);
};

Screens screensOf(const QByteArray& tmx) {
    Screens out;
    static const QRegularExpression object(
        "<object id=\"(\\d+)\" name=\"screen (\\d+),(\\d+)\"[^>]*>"
        "\\s*<properties>\\s*<property name=\"border\" "
        "type=\"int\" value=\"(\\d+)\"");
    auto it = object.globalMatch(QString::fromLatin1(tmx));
    while (it.hasNext()) {
        const auto m = it.next();
        const int s = 16 * m.captured(3).toInt() + m.captured(2).toInt();
        if (s < 0 || s >= 48) continue;
        out.id[size_t(s)] = m.captured(1).toInt();
        out.border[size_t(s)] = m.captured(4).toInt();
    }
    return out;
}

QByteArray spriteElement(const MapSprite& s) {
    const QByteArray type = QByteArray::number(s.type);
    QByteArray o = "<object id=\"" + QByteArray::number(s.id) + "\" name=\"sprite " + type +
                   "\" gid=\"" + QByteArray::number(SpriteGid + s.type) + "\" x=\"" +
                   QByteArray::number(s.x) + "\" y=\"" + QByteArray::number(s.y) +
                   "\" width=\"32\" height=\"32\"";
    if (!s.typed) return o + "/>\n";
    return o + "><properties><property name=\"type\" type=\"int\" value=\"" + type +
           "\"/></properties></object>\n";
}

QByteArray withSprite(QByteArray tmx, const MapSprite& s) {
    auto [start, end] = spriteLayer(tmx);
    if (tmx[end - 2] == '/') { // an empty layer opens
        tmx.replace(end - 2, 2, "></objectgroup>");
        end += 13;
    }
    tmx.insert(end - 14, spriteElement(s));
    return tmx;
}

QByteArray withoutObject(QByteArray tmx, int id) {
    const qsizetype start = tmx.indexOf("<object id=\"" + QByteArray::number(id) + "\"");
    const qsizetype close = tmx.indexOf('>', start) + 1;
    const qsizetype end = tmx[close - 2] == '/' ? close : tmx.indexOf("</object>", close) + 9;
    return tmx.remove(start, end - start);
}

QByteArray offsetAttributes(QPoint d) {
    return " offsetx=\"" + QByteArray::number(d.x()) + "\" offsety=\"" + QByteArray::number(d.y()) +
           "\"";
}

// The sprites layer shifted by `layer`, inside a group shifted by `group`
// when that is given.
QByteArray withOffset(QByteArray tmx, QPoint layer, std::optional<QPoint> group) {
    const auto [start, end] = spriteLayer(tmx);
    if (group) tmx.insert(end, "</group>");
    if (!layer.isNull()) tmx.insert(start + 12, offsetAttributes(layer)); // after "<objectgroup"
    if (group)
        tmx.insert(start, "<group id=\"90\" name=\"moved\"" + offsetAttributes(*group) + ">");
    return tmx;
}

// Another layer named "sprites": a copy of the first (its objects under new
// ids, or none of them), beside it or in a group at the end; two empty ones
// where the map has none.
QByteArray withSecondSpriteLayer(QByteArray tmx, bool objects, bool grouped) {
    const auto [start, end] = spriteLayer(tmx);
    QByteArray layer = "<objectgroup id=\"91\" name=\"sprites\"/>\n";
    if (start < 0)
        layer += layer;
    else if (objects)
        layer = tmx.mid(start, end - start)
                    .replace("<object id=\"", "<object id=\"7000")
                    .replace("<objectgroup id=\"", "<objectgroup id=\"9");
    if (grouped) layer = "<group id=\"92\" name=\"more\">" + layer + "</group>\n";
    tmx.insert(start >= 0 && !grouped ? end : tmx.lastIndexOf("</map>"), "\n" + layer);
    return tmx;
}

const QString& tiledProgram() {
    static const QString path = QStandardPaths::findExecutable("tiled");
    return path;
}

// Tiled re-saves `from` as `to` in `format`; the problem, or empty.
QString runTiled(const QString& format, const QString& from, const QString& to) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    p.setProcessEnvironment(env);
    p.start(tiledProgram(), {"--export-map", format, from, to});
    if (!p.waitForFinished(60000)) return "Tiled did not finish";
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return "Tiled failed: " + QString::fromLocal8Bit(p.readAllStandardError());
    return {};
}

// The edits of one exported map, and what the level holds once it is imported.
class MapEdits {
public:
    MapEdits(const QByteArray& tmx, RomParts& want, int level, std::mt19937& rng)
        : tmx(tmx), want_(want), had_(want.sprites[size_t(level)]), level_(level), rng_(rng),
          layer_(spriteLayer(tmx).first >= 0), sprites_(spritesOf(tmx)), before_(sprites_.size()),
          cells_(te::cells(tmx)), screens_(screensOf(tmx)) {}

    QByteArray tmx;
    QStringList done;
    bool spritesEdited = false;

    void make(int count) {
        if (layer_ && random(3) == 0) shift();
        for (; count > 0; --count) {
            switch (layer_ ? random(8) : 0) {
            case 0:
            case 1:
                paintCells();
                break;
            case 2:
            case 3:
                moveSprite();
                break;
            case 4:
                addSprite();
                break;
            case 5:
                retypeSprite();
                break;
            case 6:
                removeSprite();
                break;
            default:
                toggleBorder();
            }
        }
    }

    // The cells and sprites into the file and into what the level must hold.
    void finish() {
        tmx = te::withCells(tmx, cells_);
        if (!layer_) return;
        SpriteSet& set = want_.sprites[size_t(level_)];
        set.clear();
        for (const MapSprite& s : sprites_)
            set.insert(landing(s, offset_));
    }

    // One sprite where the tool cannot place it and the level has none like it.
    bool misplaceSprite() {
        if (sprites_.empty()) return false;
        MapSprite& s = sprites_[size_t(random(int(sprites_.size())))];
        const int x = 2 + random(511), y = 2 + random(96);
        static const int ys[] = {0, 1, 98, 127};
        const SpriteKey k =
            random(2) ? SpriteKey{s.type, 1, y} : SpriteKey{s.type, x, ys[random(4)]};
        if (had_.count(k)) return false;
        place(s, k);
        tmx = te::withObjectAttribute(te::withObjectAttribute(tmx, s.id, "x", QString::number(s.x)),
                                      s.id, "y", QString::number(s.y));
        done << QString("sprite %1 moved off the tool's places").arg(s.id);
        return true;
    }

    // Sprites added until the table has no room for them; false when many would be needed.
    bool overfill() {
        if (!layer_ || want_.spriteRoom <= 0) return false;
        const int64_t free = want_.spriteRoom - tableBytes();
        if (free >= 3 * 8) return false;
        for (int64_t n = free / 3 + 1; n > 0; --n)
            add(random(120));
        done << "the sprite table overfilled";
        return true;
    }

    void secondLayer() {
        const bool objects = random(2), grouped = random(2);
        tmx = withSecondSpriteLayer(tmx, objects, grouped);
        done << QString("a second sprites layer%1%2")
                    .arg(objects ? " with objects" : "")
                    .arg(grouped ? " in a group" : "");
    }

private:
    int random(int n) { return int(rng_() % unsigned(n)); }
    int jitter() { return random(7) - 3; } // dragged by hand: not on the half-block grid

    int64_t tableBytes() const {
        return want_.spriteTableBytes() + 3 * (int64_t(sprites_.size()) - int64_t(before_));
    }

    // Raw object coordinates that land on `k` with the layer's offset.
    void place(MapSprite& s, const SpriteKey& k) {
        s.type = std::get<0>(k);
        s.x = 8 * std::get<1>(k) - 16 - offset_.x() + jitter();
        s.y = 8 * std::get<2>(k) - offset_.y() + jitter();
    }

    SpriteKey somewhere(int type) { return {type, 2 + random(511), 2 + random(96)}; }

    void shift() {
        for (int k = 0; k < 4; ++k) {
            const QPoint d(random(97) - 48, random(65) - 32);
            if (d.isNull() || !acceptable(sprites_, d, had_)) continue;
            offset_ = d;
            std::optional<QPoint> group;
            QPoint layer = d;
            if (random(2)) { // part of it from a group around the layer
                layer = QPoint(random(33) - 16, random(17) - 8);
                group = d - layer;
            }
            tmx = withOffset(tmx, layer, group);
            done << QString("sprites shifted by (%1, %2)%3")
                        .arg(d.x())
                        .arg(d.y())
                        .arg(group ? " with a group" : "");
            spritesEdited = true;
            return;
        }
    }

    void paintCells() {
        const int x0 = random(256), y0 = random(48), b = random(128);
        const int x1 = std::min(255, x0 + random(4)), y1 = std::min(47, y0 + random(3));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                cells_[size_t(256 * y + x)] = uint32_t(b + 1);
                want_.maps[size_t(level_)][size_t(256 * y + x)] = uint8_t(b);
            }
        done << QString("cells (%1, %2)-(%3, %4) to %5").arg(x0).arg(y0).arg(x1).arg(y1).arg(b);
    }

    void moveSprite() {
        if (sprites_.empty()) return;
        MapSprite& s = sprites_[size_t(random(int(sprites_.size())))];
        const SpriteKey k = somewhere(s.type);
        if (!placeable(k)) return;
        place(s, k);
        tmx = te::withObjectAttribute(te::withObjectAttribute(tmx, s.id, "x", QString::number(s.x)),
                                      s.id, "y", QString::number(s.y));
        done << QString("sprite %1 moved to (%2, %3)").arg(s.id).arg(s.x).arg(s.y);
        spritesEdited = true;
    }

    void add(int type) {
        const SpriteKey k = somewhere(type);
        if (!placeable(k)) return add(type % 120);
        MapSprite s{nextId_++, type, 0, 0, random(3) != 0};
        place(s, k);
        sprites_.push_back(s);
        tmx = withSprite(tmx, s);
        spritesEdited = true;
    }

    void addSprite() {
        if (tableBytes() + 3 > want_.spriteRoom) return; // the user read the refusal before
        add(random(128));
        done << QString("sprite %1 added").arg(nextId_ - 1);
    }

    void retypeSprite() {
        if (sprites_.empty()) return;
        MapSprite& s = sprites_[size_t(random(int(sprites_.size())))];
        const int type = random(128);
        SpriteKey k = landing(s, offset_);
        std::get<0>(k) = type;
        if (!placeable(k)) return;
        s.type = type;
        tmx = te::withObjectAttribute(tmx, s.id, "gid", QString::number(SpriteGid + type));
        if (s.typed) tmx = te::withProperty(tmx, s.id, "type", QString::number(type));
        done << QString("sprite %1 retyped to %2").arg(s.id).arg(type);
        spritesEdited = true;
    }

    void removeSprite() {
        if (sprites_.size() < 2) return; // a list keeps a sprite
        const auto it = sprites_.begin() + random(int(sprites_.size()));
        tmx = withoutObject(tmx, it->id);
        done << QString("sprite %1 deleted").arg(it->id);
        sprites_.erase(it);
        spritesEdited = true;
    }

    void toggleBorder() {
        const int s = random(48), mask = 1 + random(15);
        Bytes& borders = want_.borders[size_t(level_)];
        if (borders.size() != 48 || borders[size_t(s)] > 15 || !screens_.id[size_t(s)]) return;
        borders[size_t(s)] ^= uint8_t(mask);
        tmx = te::withProperty(tmx, screens_.id[size_t(s)], "border",
                               QString::number(borders[size_t(s)]));
        done << QString("border of screen %1 to %2").arg(s).arg(borders[size_t(s)]);
    }

    RomParts& want_;
    const SpriteSet had_;
    const int level_;
    std::mt19937& rng_;
    const bool layer_;
    std::vector<MapSprite> sprites_;
    const size_t before_;
    std::vector<uint32_t> cells_;
    const Screens screens_;
    QPoint offset_;
    int nextId_ = 10000;
};

// The file as the user saved it, now and then in another layer encoding.
QString writeEdited(const QString& dir, QByteArray tmx, std::mt19937& rng, QStringList& trace) {
    static const char* encodings[][2] = {
        {"xml", ""}, {"base64", ""}, {"base64", "zlib"}, {"base64", "gzip"}};
    if (rng() % 3 == 0) {
        const auto& e = encodings[rng() % 4];
        tmx = te::withEncoding(tmx, e[0], e[1]);
        trace << QString("cells saved as %1 %2").arg(e[0], e[1]);
    }
    const QString path = dir + "/edited.tmx";
    return te::writeFile(path, tmx) ? path : QString();
}

} // namespace

// The level exported for Tiled must show what the model holds.
bool Journey::exportForTiled(int L, const QString& dir, QByteArray& tmx) {
    trace_ << QString("export level %1 as TMX").arg(L);
    if (!e_.Export_Tmx(L, dir)) return fail("the TMX export was refused: " + errorsOf(e_));
    if (e_.undo.index() != idx0_) return fail("the TMX export made an undo step");
    checkState("TMX export");
    if (!failure_.isEmpty()) return false;
    tmx = te::readFile(dir + QString("/level-%1.tmx").arg(L));
    const std::vector<uint32_t> cells = te::cells(tmx);
    const Bytes& map = model_.maps[size_t(L)];
    if (cells.size() != map.size()) return fail("the exported map has another size");
    for (size_t k = 0; k < cells.size(); ++k)
        if (cells[k] != uint32_t(map[k] + 1))
            return fail(QString("the exported map's cell (%1, %2) is %3; the level has block %4")
                            .arg(k % 256)
                            .arg(k / 256)
                            .arg(cells[k])
                            .arg(map[k]));
    SpriteSet shown;
    for (const MapSprite& s : spritesOf(tmx))
        shown.insert(landing(s, {}));
    if (hasSprites() && shown != model_.sprites[size_t(L)])
        return fail("the exported map does not show the level's sprites");
    const Bytes& borders = model_.borders[size_t(L)];
    if (borders.size() == 48) {
        const Screens screens = screensOf(tmx);
        for (size_t s = 0; s < 48; ++s)
            if (screens.border[s] != borders[s])
                return fail(QString("the exported map's border of screen %1 is %2, not %3")
                                .arg(s)
                                .arg(screens.border[s])
                                .arg(borders[s]));
    }
    return true;
}

// The map as the import gets it: as written, or re-saved by Tiled as JSON
// (most often: another reader), as TMX, or as both in turn. Empty when Tiled
// failed.
QString Journey::throughTiled(const QString& tmx) {
    const int via = random(8) - 2; // drawn with or without Tiled, for the same journeys
    if (via < 1 || tiledProgram().isEmpty()) return tmx;
    QString from = tmx;
    const QString base = tmx.chopped(4);
    for (const QString& format : {QString("json"), QString("tmx")}) {
        if ((format == "json" && via == 4) || (format == "tmx" && via <= 3)) continue;
        const QString to = base + (format == "json" ? ".tmj" : "-tiled.tmx");
        trace_ << "Tiled saves it as " + format;
        const QString why = runTiled(format, from, to);
        if (!why.isEmpty()) {
            fail(why);
            return {};
        }
        from = to;
    }
    return from;
}

void Journey::tiledTrip() {
    const int L = level();
    const QString dir = dir_ + QString("/tiled%1").arg(++fileCount_);
    QByteArray tmx;
    if (!exportForTiled(L, dir, tmx)) return;
    RomParts want = model_;
    MapEdits edits(tmx, want, L, rng_);
    edits.make(1 + random(4));
    edits.finish();
    trace_ << "in Tiled: " + edits.done.join(", ");
    const QString path = writeEdited(dir, edits.tmx, rng_, trace_);
    if (path.isEmpty()) return void(fail("cannot write the edited map"));
    const QString map = throughTiled(path);
    if (map.isEmpty()) return;
    if (random(4) == 0) switchLevel(); // imported while another level is shown
    trace_ << "import " + map;
    if (!e_.Import_File(map)) return void(fail("the Tiled map was refused: " + errorsOf(e_)));
    expect("Tiled import", want, edits.spritesEdited);
}

void Journey::tiledRefused() {
    const int L = level();
    const QString dir = dir_ + QString("/tiled%1").arg(++fileCount_);
    QByteArray tmx;
    if (!exportForTiled(L, dir, tmx)) return;
    RomParts want = model_;
    MapEdits edits(tmx, want, L, rng_);
    edits.make(random(3)); // edits that must not land either
    QString reason;
    const int kind = random(3);
    if (kind == 1 && edits.misplaceSprite())
        reason = "lies outside the map";
    else if (kind == 2 && edits.overfill())
        reason = "more bytes than the sprite table holds";
    else {
        edits.secondLayer();
        reason = "a second object layer named \"sprites\"";
    }
    edits.finish();
    trace_ << "in Tiled: " + edits.done.join(", ");
    const QString path = writeEdited(dir, edits.tmx, rng_, trace_);
    if (path.isEmpty()) return void(fail("cannot write the edited map"));
    const QString map = throughTiled(path);
    if (map.isEmpty()) return;
    trace_ << "import " + map + ", to be refused";
    if (e_.Import_File(map)) return void(fail("a map to be refused (" + reason + ") was imported"));
    if (e_.undo.index() != idx0_) return void(fail("a refused Tiled map made an undo step"));
    if (!errorsOf(e_).contains(reason))
        fail("the Tiled map was refused for another reason than \"" + reason +
             "\": " + errorsOf(e_));
}
