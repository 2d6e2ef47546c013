/*
 * Searches the levels of the loaded game for a block, tile, sprite type or border value and keeps
 * the last result. find walks the level table, collects hits through findInLevel and adds the zone
 * entry that names each level. A level that cannot be read becomes a problem line while the search
 * goes on. Later steps on the undo stack mark the result out of date, and a reset or unloaded
 * document discards it.
 */
#include "find/level_search.h"

#include "core/run_error.h"
#include "doc/document.h"
#include "find/level_reads.h"
#include "level/level_chooser.h"
#include "rom/rom_layout.h"

namespace {

constexpr int BlockPixels = 16;
constexpr int ScreenPixels = 256;
constexpr int ScreenColumns = 16;
// Three rows of 16 screens.
constexpr int Screens = 48;

// Offsets run row by row, so the remainder is the column and the quotient the row. The area is in
// map pixels.
FindHit cellHit(FindKind kind, int level, int offset) {
    FindHit h;
    h.kind = kind;
    h.level = level;
    h.x = offset % Map_Width;
    h.y = offset / Map_Width;
    h.area = QRect(h.x * BlockPixels, h.y * BlockPixels, BlockPixels, BlockPixels);
    return h;
}

// The blocks whose four tiles include `tile`.
std::vector<bool> blocksDrawing(const Bytes& blocks, int tile) {
    std::vector<bool> uses(blocks.size() / 4, false);
    // Four bytes belong to a block: bytes 20 to 23 are block 5.
    for (size_t i = 0; i < blocks.size(); ++i)
        if (blocks[i] == tile) uses[i / 4] = true;
    return uses;
}

void findInLevel(const Document& doc, FindKind kind, int value, int level,
                 std::vector<FindHit>& hits) {
    const Game& game = doc.game;
    switch (kind) {
    case FindKind::Block: {
        const Bytes map = levelMap(game, level);
        for (int off = 0; off < Map_Size; ++off)
            if (map[size_t(off)] == value) hits.push_back(cellHit(kind, level, off));
        break;
    }
    case FindKind::Tile: {
        // The blocks that use the tile are worked out once per level, so each map cell then needs
        // only a lookup.
        const std::vector<bool> uses = blocksDrawing(levelBlocks(game, level), value);
        const Bytes map = levelMap(game, level);
        for (int off = 0; off < Map_Size; ++off) {
            const uint8_t b = map[size_t(off)];
            // A cell may name a block beyond the block data; 512 bytes describe blocks 0 to 127
            // only.
            if (b >= uses.size() || !uses[b]) continue;
            hits.push_back(cellHit(kind, level, off));
            hits.back().block = b;
        }
        break;
    }
    case FindKind::Sprite: {
        if (!game.hasHeaders()) break; // a game without level headers has no sprites
        for (const auto& [entry, s] : levelSprites(doc, level)) {
            if (s.type() != value) continue;
            FindHit h;
            h.kind = kind;
            h.level = level;
            // X is kept one higher than the position shown, so X 11 is H 10 and starts at pixel
            // 80.
            h.x = s.X - 1;
            h.y = s.Y;
            h.entry = entry;
            h.area = QRect(h.x * 8, h.y * 8, BlockPixels, BlockPixels);
            hits.push_back(h);
        }
        break;
    }
    case FindKind::Border: {
        const Bytes& borders = game.Levels[size_t(level)].Border_Data;
        for (int s = 0; s < Screens && s < int(borders.size()); ++s) {
            const int v = borders[size_t(s)];
            // Value 0 finds screens whose border byte is 0. Any other value needs all its bits
            // set, with others allowed: 5 matches 5, 7 and 13 but not 4.
            if (value == 0 ? v != 0 : (v & value) != value) continue;
            FindHit h;
            h.kind = kind;
            h.level = level;
            h.screen = s;
            h.x = s % ScreenColumns;
            h.y = s / ScreenColumns;
            h.area = QRect(h.x * ScreenPixels, h.y * ScreenPixels, ScreenPixels, ScreenPixels);
            hits.push_back(h);
        }
        break;
    }
    }
}

} // namespace

LevelSearch::LevelSearch(Document& document, Config& config, LevelChooser& chooser,
                         Prompts* const& prompts, QObject* parent)
    : QObject(parent), doc_(document), config_(config), chooser_(chooser), prompts_(prompts) {
    // The places of another ROM's levels mean nothing in this one.
    connect(&doc_, &Document::reset, this, &LevelSearch::forget);
    connect(&doc_, &Document::unloaded, this, &LevelSearch::forget);
    // Every change of the work is a step on the stack, or its undo or redo.
    connect(&doc_.undo, &QUndoStack::indexChanged, this, &LevelSearch::workChanged);
}

// searched is emitted here too, so that listeners drop the hits they show.
void LevelSearch::forget() {
    last_ = FindResult{};
    outOfDate_ = false;
    emit searched();
}

void LevelSearch::workChanged() {
    // Only the first change after a search is announced; the flag stays set until find or forget
    // clears it.
    if (outOfDate_ || last_.value < 0) return;
    outOfDate_ = true;
    emit wentOutOfDate();
}

int LevelSearch::maxValue(FindKind kind) {
    switch (kind) {
    case FindKind::Block:
        return 127; // a map stores blocks 0-127
    case FindKind::Tile:
        return 255;
    case FindKind::Sprite:
        return 127;
    case FindKind::Border:
        return 15;
    }
    return 0;
}

QString LevelSearch::kindName(FindKind kind) {
    switch (kind) {
    case FindKind::Block:
        return QStringLiteral("block");
    case FindKind::Tile:
        return QStringLiteral("tile");
    case FindKind::Sprite:
        return QStringLiteral("sprite");
    case FindKind::Border:
        return QStringLiteral("border");
    }
    return QString();
}

// The first zone entry naming each level, by level number.
QStringList LevelSearch::zoneEntryTexts() const {
    QStringList texts;
    // One text for each level, so a level number can index the list; a text still empty means no
    // zone has named that level.
    for (int n = 0; n < tableLevelCount(doc_.game); ++n)
        texts.append(QString());
    for (int z = 0; z < chooser_.lists.zoneNames.size(); ++z) {
        QList<ZoneEntry> entries;
        try {
            entries = chooser_.zoneEntries(z);
        } catch (const RunError&) {
            continue; // a zone list that cannot be read names no level
        }
        for (const ZoneEntry& e : entries)
            if (e.level >= 0 && e.level < texts.size() && texts[e.level].isEmpty())
                texts[e.level] = chooser_.lists.zoneNames[z] + ": " + e.text;
    }
    return texts;
}

// The returned reference is to last_, so the next search or a forget replaces what it shows.
const FindResult& LevelSearch::find(FindKind kind, int value) {
    FindResult r;
    r.kind = kind;
    r.value = value;
    const Game& game = doc_.game;
    const int count = game.loaded() ? tableLevelCount(game) : 0;
    // A negative count would turn into a huge size without the max.
    r.countsPerLevel.assign(size_t(std::max(count, 0)), 0);
    const QStringList zones = zoneEntryTexts();
    for (int level = 0; level < count; ++level) {
        // Skipped levels keep a count of 0, so countsPerLevel can still be indexed by level
        // number.
        if (!game.validLevel(level)) continue;
        const size_t before = r.hits.size();
        try {
            findInLevel(doc_, kind, value, level, r.hits);
        } catch (const RunError& e) {
            r.problems << QString("Level %1: %2").arg(level).arg(e.desc());
        }
        // Starting at `before` touches only this level's hits.
        for (size_t k = before; k < r.hits.size(); ++k)
            r.hits[k].zoneEntry = zones.value(level);
        r.countsPerLevel[size_t(level)] = int(r.hits.size() - before);
    }
    last_ = std::move(r);
    // Cleared before the signal, so listeners that ask find the new result current.
    outOfDate_ = false;
    emit searched();
    return last_;
}
