/*
 * Builds the complete Tumbo demo ROM image from a fixed level plan, together with the DemoRom
 * record that describes it. Each plan entry is turned into a generated level whose map is
 * compressed and whose offsets are worked out, and the write helpers then copy that data into the
 * image. The levels are filled in before any helper runs, because the helpers read sizes, offsets
 * and bank numbers from them. Map offsets are the exception: they are known only once the banks
 * are packed. Checksums come last.
 */
#include "codec/map_codec.h"
#include "demo/cartridge.h"
#include "demo/demo.h"
#include "demo/demo_pieces.h"

#include <algorithm>
#include <map>

namespace demo {

namespace {

struct LevelPlan {
    const char* name;
    int zone;
    Theme theme;
    int screens;
    // sub is the level's slot within its bank. The slots of one bank must run from 0 without gaps,
    // since writeBanks uses each slot's entry as a level index.
    int bank, sub;
    uint8_t palette;
    int music, time;
    bool scrolls;
    // Counts 256-byte steps from BlockDataBase. The plan uses even numbers, so neighbouring block
    // sets start 512 bytes apart.
    int blockIndex;
};

// Four map banks, filled out of level order on purpose: bank 9 holds levels
// 0, 1, 3 and 8. Palettes 0xE4, 0xE1 and 0x93 pick common tile groups 0, 1
// and 3; 0x1B (level 12) is one the game does not know and gets group 2.
// Levels 12 and 13 share block data 24.
constexpr LevelPlan Plan[] = {
    {"Green Hills", 1, Theme::Meadow, 12, 9, 0, 0xE4, 1, 3, true, 0},
    {"Pipe Valley", 1, Theme::Meadow, 14, 9, 1, 0xE4, 1, 3, true, 2},
    {"Cloud Steps", 1, Theme::CloudMeadow, 16, 10, 0, 0xE4, 2, 4, true, 4},
    {"Hill Fort", 1, Theme::Meadow, 10, 9, 2, 0xE4, 1, 3, true, 6},
    {"Dim Cave", 2, Theme::Cave, 12, 10, 1, 0x93, 3, 4, true, 8},
    {"Lava Pits", 2, Theme::Cave, 14, 10, 2, 0x93, 3, 3, true, 10},
    {"Deep Pool", 2, Theme::Cave, 10, 11, 0, 0x93, 4, 4, true, 12},
    {"Root Maze", 2, Theme::Cave, 16, 11, 1, 0x93, 3, 5, true, 14},
    {"Sky Gate", 3, Theme::Castle, 12, 9, 3, 0xE1, 5, 3, true, 16},
    {"High Halls", 3, Theme::Castle, 14, 12, 0, 0xE1, 5, 4, true, 18},
    {"Tall Tower", 3, Theme::Tower, 2, 11, 2, 0xE1, 6, 5, true, 20},
    {"Throne Room", 3, Theme::Castle, 8, 12, 1, 0xE1, 6, 3, true, 22},
    {"Night Garden", 4, Theme::NightGarden, 4, 12, 2, 0x1B, 7, 2, true, 24},
    {"Coin Room", 4, Theme::CoinRoom, 1, 10, 3, 0xE4, 7, 1, false, 24},
};
constexpr int LevelCount = int(std::size(Plan));

// Tile sets lie in three runs of four levels, with levels 12 and 13 placed on their own. Level 6,
// for example, is the third of its run: LevelTilesGroup2 + 2 * LevelTileSetSize.
int64_t levelTileOffset(int n) {
    using namespace layout;
    if (n < 4) return LevelTilesGroup1 + LevelTileSetSize * n;
    if (n < 8) return LevelTilesGroup2 + LevelTileSetSize * (n - 4);
    if (n < 12) return LevelTilesGroup3 + LevelTileSetSize * (n - 8);
    return n == 12 ? LevelTiles12 : LevelTiles13;
}

int sceneryTheme(int n) {
    // The theme normally follows the zone, so level 8 in zone 3 gets theme 2. Level 13 is the
    // exception: its zone 4 would give theme 3, but it is drawn with theme 0.
    return n == 12 ? 3 : n == 13 ? 0 : Plan[n].zone - 1;
}

void writeHeader(Bytes& rom, int n, const DemoLevel& l) {
    Bytes rec(layout::HeaderRecordSize, 0);
    // Start positions are stored low byte first, Y before X: a startY of 300 becomes 0x2C, 0x01.
    // Bytes not set here stay zero.
    rec[0] = uint8_t(l.startY & 0xFF);
    rec[1] = uint8_t(l.startY >> 8);
    rec[2] = uint8_t(l.startX & 0xFF);
    rec[3] = uint8_t(l.startX >> 8);
    rec[6] = l.scrolls ? 0 : 80;
    rec[10] = uint8_t(n);
    // Must stay 0 for a real level, because the record that closes the table is marked by a 1
    // here.
    rec[11] = 0;
    rec[12] = uint8_t(l.blockIndex);
    rec[13] = uint8_t(l.bank);
    rec[14] = uint8_t(l.music);
    rec[15] = l.palette;
    rec[18] = uint8_t(l.sub);
    rec[19] = uint8_t(l.timeLimit);
    putBytes(rom, layout::HeaderTable + layout::HeaderRecordSize * n, rec);
}

// Border tables, then warp tables, then the maps back to back.
void writeBanks(DemoRom& d) {
    for (const DemoLevel& l : d.levels)
        if (std::none_of(d.banks.begin(), d.banks.end(),
                         [&](const DemoBank& b) { return b.bank == l.bank; }))
            d.banks.push_back({l.bank, {}, 0, 0, int(layout::BankSize - layout::TumboMapStart)});
    // Bank entries stand in the order levels first name them: 9, 10, 11, 12.
    for (DemoBank& b : d.banks) {
        for (size_t n = 0; n < d.levels.size(); ++n) {
            const DemoLevel& l = d.levels[n];
            if (l.bank != b.bank) continue;
            // Grows the slot list on demand, with -1 for slots not yet claimed, so levels may name
            // their slots in any order.
            if (int(b.levels.size()) <= l.sub) b.levels.resize(size_t(l.sub + 1), -1);
            b.levels[size_t(l.sub)] = int(n);
        }
        const int64_t base = int64_t(b.bank) * layout::BankSize;
        // The warp tables start after c border tables, so the count must be final before any table
        // is placed. With c = 4, slot 1 has its borders 48 bytes and its warps 240 bytes past
        // TumboTablesStart.
        const int c = int(b.levels.size());
        d.rom[size_t(base)] = layout::TumboTablesStart;
        b.mapStart = base + layout::TumboMapStart;
        int64_t at = b.mapStart;
        for (int sub = 0; sub < c; ++sub) {
            DemoLevel& l = d.levels[size_t(b.levels[size_t(sub)])];
            putBytes(d.rom, base + layout::TumboTablesStart + 48 * sub, l.borders);
            putBytes(d.rom, base + layout::TumboTablesStart + 48 * (c + sub), l.warps);
            // Recorded while packing, since a map's position depends on the compressed sizes of
            // the maps in lower slots.
            l.mapOffset = at;
            putBytes(d.rom, at, l.compressed);
            at += int64_t(l.compressed.size());
        }
        b.used = at - b.mapStart;
    }
}

void writeSpriteTable(DemoRom& d) {
    Bytes table;
    for (const DemoLevel& l : d.levels) {
        table.insert(table.end(), l.sprites.begin(), l.sprites.end());
        // A level without sprites still adds its 0xFF, which keeps the lists in step with the
        // level numbers.
        table.push_back(0xFF);
    }
    // The room the game leaves for more sprites, padded as a build pads it.
    table.resize(layout::SpriteRoom, 0xFF);
    putBytes(d.rom, layout::SpriteTable, table);
}

void writeTiles(DemoRom& d) {
    using namespace layout;
    // The group number doubles as the ground style, so group 3 holds the cave look that palette
    // 0x93 picks.
    for (int g = 0; g < 4; ++g)
        putBytes(d.rom, CommonTiles + 16 * CommonGroupTiles * g,
                 tilesets::tumboCommon().render({g, 0}));
    putBytes(d.rom, ObjectTiles, tilesets::tumboObjects().render({}));
    for (int n = 0; n < int(d.levels.size()); ++n)
        putBytes(d.rom, d.levels[size_t(n)].tileOffset,
                 tilesets::tumboLevel().render({sceneryTheme(n), n}));
}

} // namespace

DemoRom buildTumboDemo() {
    DemoRom d;
    d.game = "Tumbo 2";
    d.fileName = "Tumbo2-demo.gb";
    d.rom = cartridge::blankImage(layout::RomSize, "TUMBO 2", layout::TumboVersion);
    for (int n = 0; n < LevelCount; ++n) {
        const LevelPlan& p = Plan[n];
        // The seed depends only on the level number, so levels sharing a theme and length still
        // get different seeds (17, 7936, 15855 and so on).
        const GeneratedLevel g =
            generateLevel({p.theme, p.screens, uint64_t(n) * 7919 + 17, false});
        DemoLevel l;
        l.name = p.name;
        l.zone = p.zone;
        l.bank = p.bank;
        l.sub = p.sub;
        l.blockIndex = p.blockIndex;
        l.palette = p.palette;
        l.music = p.music;
        l.timeLimit = p.time;
        l.scrolls = p.scrolls;
        l.startX = g.startX;
        l.startY = g.startY;
        l.map = g.map;
        // Stored as the editor's own encoder writes it, so a bank nobody
        // edited is written back byte for byte.
        l.compressed = Compress_map(g.map);
        l.spriteSpots = g.sprites;
        l.sprites = encodeSprites(g.sprites);
        l.borders = g.borders;
        l.warps = g.warps;
        l.blockOffset = layout::BlockDataBase + 256 * p.blockIndex;
        l.tileOffset = levelTileOffset(n);
        d.levels.push_back(std::move(l));
    }
    // Shared block data belongs to the first level that names it.
    std::map<int, int> owner;
    for (int n = 0; n < LevelCount; ++n) {
        DemoLevel& l = d.levels[size_t(n)];
        // emplace keeps an existing entry, so first is the earliest level with this index. Level
        // 13 finds 12 under index 24, takes the same block data and writes nothing.
        const int first = owner.emplace(l.blockIndex, n).first->second;
        l.blockData = blockData(DemoGame::Tumbo, first);
        if (first == n) putBytes(d.rom, l.blockOffset, l.blockData);
    }
    for (int n = 0; n < LevelCount; ++n)
        writeHeader(d.rom, n, d.levels[size_t(n)]);
    Bytes end(layout::HeaderRecordSize, 0);
    end[10] = uint8_t(LevelCount);
    end[11] = 1; // field 12 above 0 ends the table
    putBytes(d.rom, layout::HeaderTable + layout::HeaderRecordSize * LevelCount, end);
    writeBanks(d);
    writeSpriteTable(d);
    writeTiles(d);
    putBytes(d.rom, layout::CreditsTiles, creditsTiles());
    putBytes(d.rom, layout::CreditsBlock, creditsBlock());
    writeTileMaps(d.rom);
    // Has to follow the last write, because the cartridge's global checksum sums the ROM's bytes.
    cartridge::fixChecksums(d.rom);
    return d;
}

} // namespace demo
