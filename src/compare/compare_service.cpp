/*
 * Compares the opened ROM's file with a second image and keeps the result for the window to query.
 * compareWith reads the file afresh, has otherImage turn the given path into ROM bytes, and stores
 * what compareGames finds; clear drops it again. The queries that build lists return nothing while
 * active_ is false. The changes come from the two images, but the cell shown for a changed block
 * is looked up in the document's current map, so those entries can shift as the map is edited.
 */
#include "compare/compare_service.h"

#include "compare/compare_json.h"
#include "core/config.h"
#include "core/run_error.h"
#include "doc/document.h"
#include "patch/bps_patch.h"
#include "patch/ips_patch.h"
#include "patch/output_file.h"
#include "rom/game.h"
#include "rom/map_storage.h"
#include "rom/read_game.h"

namespace {

constexpr qint64 MaxInput = 64 << 20;

// The level's map as the work holds it now; empty when it cannot be read.
Bytes currentMap(const Game& game, int level) {
    // The comparison can name a level that the opened game does not have; it counts as a map that
    // cannot be read.
    if (!game.validLevel(level)) return {};
    const Level_Info& l = game.Levels[size_t(level)];
    // A map already held in expanded form goes first, as it may differ from the one packed in the
    // ROM image.
    if (!l.Map_Data.empty()) return l.Map_Data;
    try {
        ParsedMap parsed = Parse_Map(game.Rom_Image, Map_Address(game, l.Map_Bank, l.Sub_Bank));
        // The last run may reach up to 255 bytes past the map's end; cutting them off keeps every
        // index inside the 48 rows.
        parsed.data.resize(Map_Size);
        // A member of a local is not moved on return by itself, so without the explicit move the
        // map would be copied.
        return std::move(parsed.data);
    } catch (const RunError&) {
        return {};
    }
}

} // namespace

CompareService::CompareService(Document& document, Config& config, QObject* parent)
    : QObject(parent), doc_(document), config_(config) {
    // Another ROM (or none) makes the comparison meaningless.
    connect(&doc_, &Document::reset, this, &CompareService::clear);
    connect(&doc_, &Document::unloaded, this, &CompareService::clear);
}

void CompareService::fail(const QString& path, const QString& why) {
    doc_.log.Status("Compare with " + path + ": " + why, 4);
}

// A ROM as it is, a byte patch applied to the opened ROM, a patch file or a
// Tiled map through the workspace's build.
std::optional<Bytes> CompareService::otherImage(const QString& path, const Bytes& rom,
                                                QString* why) {
    // The bytes read here decide the kind of file, and the order of the tests matters: the two
    // binary patch formats are recognised by their own checks before the first character is looked
    // at.
    const Bytes data = toBytes(readWholeFile(path, MaxInput));
    if (looksLikeIps(data)) {
        doc_.log.Status("Compare: an IPS patch does not say which ROM it was made for; " + path +
                            " is applied to the opened ROM all the same",
                        3);
        return applyIpsPatch(rom, data);
    }
    if (looksLikeBps(data)) return applyBpsPatch(rom, data);   // refuses another ROM by its CRC
    if (!data.empty() && (data[0] == '<' || data[0] == '{')) { // a patch file or a Tiled map
        if (!patchFileBuild_) {
            *why = "patch files cannot be compared here";
            return std::nullopt;
        }
        // The build gets the path and not the bytes, which served only to recognise the kind of
        // file.
        return patchFileBuild_(path, why);
    }
    return data; // a ROM; the reader says when it is none
}

bool CompareService::compareWith(const QString& path) {
    const Game& game = doc_.game;
    // With no ROM open there is nothing to compare, and this is the one failure that logs nothing.
    if (!game.loaded()) return false;
    // The comparison reads both sides afresh, with a log of its own: the
    // reads are no news for the window's log.
    StatusLog quiet;
    // Reading and comparing games can set the config's game name, as KnownParts does, so the
    // opened game's name is kept here and put back before each return below.
    const QString gameName = game.Game_Name;
    try {
        // This side comes from the file on disk, so edits not yet saved take no part, and a patch
        // is applied to these bytes as well.
        auto before = readGame(game.romPath, config_, quiet);
        // Read errors are rethrown as RunError so that they share the handler below with errors
        // thrown by the patch and compare code.
        if (!before) throw RunError(before.error().logText(), 0);
        QString why;
        std::optional<Bytes> image = otherImage(path, before.value().game.Rom_Image, &why);
        if (!image) {
            config_.setGameName(gameName);
            fail(path, why);
            return false;
        }
        auto after = readGameImage(std::move(*image), path, config_, quiet);
        if (!after) throw RunError(after.error().logText(), 0);
        // The old result is replaced only once compareGames has returned, so a failure up to here
        // leaves the earlier comparison in place.
        comparison_ = compareGames(before.value().game, before.value().creditsBlock,
                                   after.value().game, after.value().creditsBlock, config_);
    } catch (const RunError& e) {
        config_.setGameName(gameName);
        fail(path, e.desc());
        return false;
    }
    config_.setGameName(gameName);
    other_ = path;
    active_ = true;
    doc_.log.Status(comparison_.equal() ? "Compare: " + path + " is the same as the opened ROM"
                                        : QString("Compare: %1 changes %2 levels")
                                              .arg(path)
                                              .arg(comparison_.changedLevels().size()),
                    2);
    // Sent last, so that listeners that query the service at once see the new result, name and
    // active state.
    emit comparisonChanged();
    return true;
}

void CompareService::clear() {
    // Without an active comparison nothing changes, so no signal goes out when a document is reset
    // or unloaded.
    if (!active_) return;
    active_ = false;
    comparison_ = RomComparison();
    other_.clear();
    emit comparisonChanged();
}

void CompareService::setShowChanges(bool shown) {
    if (shown == showChanges_) return;
    showChanges_ = shown;
    emit showChangesChanged(shown);
}

std::map<int, std::optional<QPoint>> CompareService::changedBlockUses(const LevelChanges& l,
                                                                      bool* mapRead) const {
    std::map<int, std::optional<QPoint>> uses;
    // Indexing alone creates the entry with no cell yet, and several changed tiles of one block
    // fall together: indexes 8 and 10 both give block 2.
    for (const ByteChange& b : l.blockTiles)
        uses[b.index / 4];
    // The map is fetched only if some block changed. Otherwise mapRead ends up false as well,
    // which does no harm because callers then have no block to report.
    const Bytes map = uses.empty() ? Bytes() : currentMap(doc_.game, l.level);
    *mapRead = !map.empty();
    size_t open = uses.size();
    // The scan goes row by row and stops once every changed block has a cell, so the first hit is
    // the topmost, then leftmost. Index 515 is cell (3, 2).
    for (size_t k = 0; k < map.size() && open > 0; ++k) {
        const auto it = uses.find(map[k]);
        if (it == uses.end() || it->second) continue;
        it->second = QPoint(int(k % Map_Width), int(k / Map_Width));
        --open;
    }
    return uses;
}

void CompareService::addBlockEntries(const LevelChanges& l, std::vector<Entry>& out) const {
    bool mapRead = false;
    const std::map<int, std::optional<QPoint>> uses = changedBlockUses(l, &mapRead);
    for (const auto& [block, at] : uses) {
        int tiles = 0;
        for (const ByteChange& b : l.blockTiles)
            tiles += b.index / 4 == block;
        QString text = QString("Level %1: block %2, %3 %4")
                           .arg(l.level)
                           .arg(block)
                           .arg(tiles)
                           .arg(tiles == 1 ? "tile" : "tiles");
        // An empty cell has two possible causes, and mapRead tells them apart: no cell uses the
        // block, or there was no map to search.
        if (at)
            text += QString(", first used at (%1, %2)").arg(at->x()).arg(at->y());
        else
            text += mapRead ? ", no cell uses it" : ", the map cannot be read";
        // Without a cell the point is only a filler, and placed is false so that it is not taken
        // for block (0, 0).
        out.push_back({l.level, at.value_or(QPoint()), at.has_value(), text, block});
    }
}

std::vector<CompareService::Entry> CompareService::blockEntries(int level) const {
    std::vector<Entry> out;
    if (!active_) return out;
    if (const LevelChanges* l = comparison_.level(level)) addBlockEntries(*l, out);
    return out;
}

std::vector<CompareService::Entry> CompareService::entries() const {
    std::vector<Entry> out;
    if (!active_) return out;
    for (const LevelChanges& l : comparison_.levels) {
        auto add = [&](QPoint at, const QString& what) {
            out.push_back({l.level, at, true, QString("Level %1: %2").arg(l.level).arg(what)});
        };
        for (const CellChange& c : l.cells)
            add({c.x, c.y},
                QString("cell (%1, %2): %3 to %4").arg(c.x).arg(c.y).arg(c.before).arg(c.after));
        addBlockEntries(l, out);
        for (const SpriteChange& s : l.sprites) {
            // A removed sprite has only its old state, so its entry leads to where it stood; the
            // other kinds lead to the new place.
            const SpriteAt& at = s.kind == SpriteChange::Kind::Removed ? s.before : s.after;
            // Sprite positions count two steps to a block, so h 21 falls in block column 10.
            add({at.h / 2, at.v / 2}, QString("sprite %1 (type %2 at %3, %4)")
                                          .arg(spriteChangeName(s))
                                          .arg(at.type)
                                          .arg(at.h)
                                          .arg(at.v));
        }
        // Screens are 16 by 16 blocks, 16 to a row, and the added 8 aims at the middle: screen 18
        // gives block (40, 24).
        for (const ByteChange& b : l.borders)
            add({16 * (b.index % 16) + 8, 16 * (b.index / 16) + 8},
                QString("border of screen %1").arg(b.index));
        for (const ByteChange& b : l.warps)
            add({16 * (b.index % 16) + 8, 16 * (b.index / 16) + 8},
                QString("warp of screen %1").arg(b.index));
    }
    // From here on the changes belong to no level, so they carry level -1 and no place on the map.
    if (!comparison_.credits.empty())
        out.push_back({-1, {}, false, QString("Credits: %1 rows").arg(comparison_.credits.size())});
    if (!comparison_.tileMaps.empty())
        out.push_back(
            {-1, {}, false, QString("Tile maps: %1 cells").arg(comparison_.tileMaps.size())});
    for (const ByteRange& r : comparison_.otherBytes)
        out.push_back({-1,
                       {},
                       false,
                       QString("%1 bytes at 0x%2 (%3)")
                           .arg(r.to - r.from)
                           .arg(QString::number(r.from, 16).toUpper())
                           .arg(r.header ? "cartridge header" : "code or other data")});
    return out;
}

// A cell can appear twice, once as a changed cell and once as the first use of a changed block.
// Blocks without a cell are left out, whatever the cause, so mapRead is not looked at.
std::vector<QPoint> CompareService::outlinedBlocks(int level) const {
    std::vector<QPoint> out;
    if (!active_ || !showChanges_) return out;
    const LevelChanges* l = comparison_.level(level);
    if (!l) return out;
    for (const CellChange& c : l->cells)
        out.emplace_back(c.x, c.y);
    bool mapRead = false;
    for (const auto& [block, at] : changedBlockUses(*l, &mapRead))
        if (at) out.push_back(*at);
    return out;
}
