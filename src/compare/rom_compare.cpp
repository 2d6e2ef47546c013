/*
 * Compares two loaded games part by part and gathers the differences in one RomComparison.
 * compareGames drives the work: levels valid on both sides go through compareLevel, which reads
 * the tables held in Level_Info and turns to the ROM image for a map or block table that is not
 * held. Credits are compared as expanded rows, tile maps cell by cell in the ROM bytes. otherBytes
 * then scans both images and passes over the offsets KnownParts claims, so a change inside a known
 * part does not appear a second time as a byte range.
 */
#include "compare/rom_compare.h"

#include "codec/credits_codec.h"
#include "codec/map_codec.h"
#include "compare/known_parts.h"
#include "core/config.h"
#include "core/rom_read.h"
#include "core/run_error.h"
#include "rom/game.h"
#include "rom/map_storage.h"
#include "rom/rom_layout.h"
#include "rom/shared_blocks.h"
#include "rom/sprite_record.h"
#include "tilemap/tilemap_catalogue.h"
#include "tilemap/tilemap_layout.h"

#include <QSize>
#include <algorithm>

using namespace PatchPlaces;

namespace {

// The level's map as the game holds it, else as the ROM stores it.
Bytes levelMap(const Game& game, int n) {
    const Level_Info& l = game.Levels[size_t(n)];
    if (!l.Map_Data.empty()) return l.Map_Data;
    ParsedMap parsed = Parse_Map(game.Rom_Image, Map_Address(game, l.Map_Bank, l.Sub_Bank));
    // Brings a parsed map to the full map size: a short one is filled with zeros, a long one is
    // cut.
    parsed.data.resize(Map_Size);
    return std::move(parsed.data);
}

Bytes levelBlocks(const Game& game, int n) {
    const Level_Info& l = game.Levels[size_t(n)];
    if (!l.Block_Data.empty()) return l.Block_Data;
    const int64_t at = blockDataOffset(game, n);
    // A block table outside the ROM gives an empty result instead of an error, and byteChanges
    // then reads that side as zeros.
    if (!inRom(game.Rom_Image, at, BlockDataBytes)) return {};
    return romSlice(game.Rom_Image, at, BlockDataBytes, "Block data");
}

std::vector<SpriteAt> levelSprites(const Level_Info& l) {
    std::vector<SpriteAt> list;
    // Records are three bytes long; the k + 2 test drops an incomplete record at the end, so 7
    // bytes give two sprites.
    for (size_t k = 0; k + 2 < l.Sprite_Data.size(); k += 3) {
        const Sprite_Entry s =
            decodeSprite(l.Sprite_Data[k], l.Sprite_Data[k + 1], l.Sprite_Data[k + 2]);
        list.push_back({s.type(), s.X - 1, s.Y});
    }
    return list;
}

// Byte k of two tables that differs; a side without the table reads as 0.
std::vector<ByteChange> byteChanges(const Bytes& before, const Bytes& after) {
    std::vector<ByteChange> out;
    const size_t n = std::max(before.size(), after.size());
    for (size_t k = 0; k < n; ++k) {
        // Because a missing byte counts as 0, a 0 that only one side stores is not reported.
        const int b = k < before.size() ? before[k] : 0, a = k < after.size() ? after[k] : 0;
        if (b != a) out.push_back({int(k), b, a});
    }
    return out;
}

// n must be a valid level in both games, since Levels is indexed without a check; compareGames
// tests this first.
LevelChanges compareLevel(const Game& before, const Game& after, int n) {
    LevelChanges c;
    c.level = n;
    const Bytes mb = levelMap(before, n), ma = levelMap(after, n);
    // The map is stored row by row, 256 cells to a row: k = 515 is x = 3, y = 2. A held map keeps
    // its own length, so the loop stops at the shorter side.
    for (size_t k = 0; k < mb.size() && k < ma.size(); ++k)
        if (mb[k] != ma[k]) c.cells.push_back({int(k % 256), int(k / 256), mb[k], ma[k]});
    c.blockTiles = byteChanges(levelBlocks(before, n), levelBlocks(after, n));
    const Level_Info &lb = before.Levels[size_t(n)], &la = after.Levels[size_t(n)];
    c.borders = byteChanges(lb.Border_Data, la.Border_Data);
    c.warps = byteChanges(lb.Warp_Data, la.Warp_Data);
    c.sprites = compareSprites(levelSprites(lb), levelSprites(la));
    return c;
}

std::vector<CreditsRowChange> compareCredits(const Bytes& before, const Bytes& after) {
    const Bytes rb = expandCredits(before), ra = expandCredits(after);
    const size_t len = Credits::Row_Length;
    // Rounds up so that a partial last row counts too: with rows of 20, 45 bytes make (45 + 19) /
    // 20 = 3 rows, the third holding 5 bytes.
    const size_t rows = (std::max(rb.size(), ra.size()) + len - 1) / len;
    auto row = [len](const Bytes& all, size_t r) {
        // Must come before the slice below, whose start would otherwise lie past the end of the
        // shorter side.
        if (r * len >= all.size()) return Bytes();
        return Bytes(all.begin() + r * len, all.begin() + std::min(all.size(), (r + 1) * len));
    };
    std::vector<CreditsRowChange> out;
    for (size_t r = 0; r < rows; ++r) {
        Bytes b = row(rb, r), a = row(ra, r);
        if (b != a) out.push_back({int(r), std::move(b), std::move(a)});
    }
    return out;
}

std::vector<TileMapCellChange> compareTileMaps(const Game& before, const Game& after,
                                               Config& config) {
    std::vector<TileMapCellChange> out;
    const Bytes &rb = before.Rom_Image, &ra = after.Rom_Image;
    const int maps = tileMapCount(config);
    for (int n = 1; n <= maps; ++n) {
        // The version of the before game selects the place for both sides, so the same offset is
        // read in both images.
        const TileMapPlace p = tileMapPlace(config, before.Rom_Version, n);
        if (p.map < 0) continue;
        const QSize grid = tileMapGrid(p.mode);
        for (int y = 0; y < grid.height(); ++y)
            for (int x = 0; x < grid.width(); ++x) {
                const int64_t at = tileMapCellOffset(p.mode, p.map, x, y);
                // The range tests come first because the two ROMs may differ in size; a cell that
                // either one lacks is skipped.
                if (!inRom(rb, at) || !inRom(ra, at) || rb[size_t(at)] == ra[size_t(at)]) continue;
                out.push_back({n, x, y, rb[size_t(at)], ra[size_t(at)]});
            }
    }
    return out;
}

// Runs of changed bytes outside the known parts; a run does not cross the
// edge of the cartridge header. Bytes only one side has count as changed.
std::vector<ByteRange> otherBytes(const Bytes& before, const Bytes& after,
                                  const KnownParts& known) {
    std::vector<ByteRange> out;
    const int64_t n = int64_t(std::max(before.size(), after.size()));
    auto differs = [&](int64_t k) {
        // The size tests also guard the indexing after them.
        return k >= int64_t(before.size()) || k >= int64_t(after.size()) ||
               before[size_t(k)] != after[size_t(k)];
    };
    auto inHeader = [](int64_t k) { return k >= HeaderArea && k < HeaderAreaEnd; };
    for (int64_t k = 0; k < n; ++k) {
        if (!differs(k) || known.contains(k)) continue;
        const bool header = inHeader(k);
        // A run grows only while the bytes adjoin: changes at 10, 11 and 13 give [10, 12) and [13,
        // 14). An unchanged or known byte between them ends the run in the same way.
        if (!out.empty() && out.back().to == k && out.back().header == header)
            ++out.back().to;
        else
            out.push_back({k, k + 1, header});
    }
    return out;
}

} // namespace

bool RomComparison::equal() const {
    // Testing levels for emptiness is enough, as compareGames stores only levels that have a
    // change.
    return gameBefore == gameAfter && levelsBefore == levelsAfter && sizeBefore == sizeAfter &&
           levels.empty() && credits.empty() && tileMaps.empty() && otherBytes.empty();
}

std::set<int> RomComparison::changedLevels() const {
    std::set<int> out;
    for (const LevelChanges& l : levels)
        out.insert(l.level);
    return out;
}

// The pointer refers into levels and is valid only while that vector is left alone; null means no
// change is recorded for level n.
const LevelChanges* RomComparison::level(int n) const {
    for (const LevelChanges& l : levels)
        if (l.level == n) return &l;
    return nullptr;
}

std::vector<SpriteChange> compareSprites(std::vector<SpriteAt> before,
                                         std::vector<SpriteAt> after) {
    // What both lists hold (as many times as both hold it) is unchanged.
    for (auto it = before.begin(); it != before.end();) {
        // Each match uses up one record on both sides, so duplicates count: two equal sprites
        // before and one after leave one over, which can end up as removed.
        auto same = std::find(after.begin(), after.end(), *it);
        if (same == after.end()) {
            ++it;
            continue;
        }
        after.erase(same);
        it = before.erase(it);
    }
    std::vector<SpriteChange> out;
    using Kind = SpriteChange::Kind;
    // Takes the first match in stored order and erases both records, so no sprite is reported
    // twice and later passes see only what is left.
    auto pair = [&](Kind kind, auto match) {
        for (auto it = before.begin(); it != before.end();) {
            auto other = std::find_if(after.begin(), after.end(),
                                      [&](const SpriteAt& a) { return match(*it, a); });
            if (other == after.end()) {
                ++it;
                continue;
            }
            out.push_back({kind, *it, *other});
            after.erase(other);
            it = before.erase(it);
        }
    };
    // Place is matched before type. With type 5 at (10, 4) before, and type 7 at (10, 4) plus type
    // 5 at (20, 4) after, this gives 5 retyped to 7 and a 5 added; the other order would give a
    // move and an added 7.
    pair(Kind::Retyped,
         [](const SpriteAt& b, const SpriteAt& a) { return b.h == a.h && b.v == a.v; });
    pair(Kind::Moved, [](const SpriteAt& b, const SpriteAt& a) { return b.type == a.type; });
    for (const SpriteAt& b : before)
        out.push_back({Kind::Removed, b, {}});
    for (const SpriteAt& a : after)
        out.push_back({Kind::Added, {}, a});
    return out;
}

RomComparison compareGames(const Game& before, const Bytes& creditsBefore, const Game& after,
                           const Bytes& creditsAfter, Config& config) {
    RomComparison c;
    c.gameBefore = before.Game_Name;
    c.gameAfter = after.Game_Name;
    c.levelsBefore = tableLevelCount(before);
    c.levelsAfter = tableLevelCount(after);
    c.sizeBefore = int64_t(before.Rom_Image.size());
    c.sizeAfter = int64_t(after.Rom_Image.size());
    const int levels = std::min(c.levelsBefore, c.levelsAfter);
    for (int n = 0; n < levels; ++n) {
        if (!before.validLevel(n) || !after.validLevel(n)) continue;
        LevelChanges l;
        try {
            l = compareLevel(before, after, n);
        } catch (const RunError& e) { // which level of which side stopped it
            // The error number is kept. The last three texts go in with one arg call, so a percent
            // sign and digit in a path is not taken for a placeholder.
            throw RunError(QString("level %1 (%2 or %3): %4")
                               .arg(n)
                               .arg(before.romPath, after.romPath, e.desc()),
                           e.number());
        }
        if (!l.empty()) c.levels.push_back(std::move(l));
    }
    c.credits = compareCredits(creditsBefore, creditsAfter);
    KnownParts known(after, config);
    // Both layouts are needed, as a part may lie at different offsets in the two games. The before
    // game must come last, because compareTileMaps reads its catalogue from config as this call
    // leaves it.
    known.addParts(before, config); // leaves the config on the before game
    c.tileMaps = compareTileMaps(before, after, config);
    c.otherBytes = otherBytes(before.Rom_Image, after.Rom_Image, known);
    return c;
}
