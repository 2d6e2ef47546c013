#include "codec/map_codec.h"
#include "demo/cartridge.h"
#include "demo/demo.h"
#include "demo/demo_pieces.h"

namespace demo {

namespace {

struct LevelPlan {
    const char* name;
    int zone;
    Theme theme;
    int screens;
    int bank, sub;
};

// Levels come from Vargo.ini's [maps] keys; two banks of four maps.
constexpr LevelPlan Plan[] = {
    {"Forest Gate", 1, Theme::Meadow, 10, 5, 0},     {"Mossy Path", 1, Theme::Meadow, 12, 5, 1},
    {"Old Bridge", 1, Theme::Meadow, 14, 5, 2},      {"Stump Hill", 1, Theme::Meadow, 10, 5, 3},
    {"Ruin Steps", 2, Theme::Meadow, 12, 6, 0},      {"Sunken Road", 2, Theme::Meadow, 14, 6, 1},
    {"Cliff Walk", 2, Theme::CloudMeadow, 16, 6, 2}, {"Last Gate", 2, Theme::Meadow, 8, 6, 3},
};
constexpr int LevelCount = int(std::size(Plan));

} // namespace

DemoRom buildVargoDemo() {
    using namespace layout;
    DemoRom d;
    d.game = "Vargo";
    d.fileName = "Vargo-demo.gb";
    d.rom = cartridge::blankImage(RomSize, "VARGO", VargoVersion);
    for (int n = 0; n < LevelCount; ++n) {
        const LevelPlan& p = Plan[n];
        const GeneratedLevel g =
            generateLevel({p.theme, p.screens, uint64_t(n) * 104729 + 3, true});
        DemoLevel l;
        l.name = p.name;
        l.zone = p.zone;
        l.bank = p.bank;
        l.sub = p.sub;
        l.blockIndex = n;
        l.startX = g.startX;
        l.startY = g.startY;
        l.map = g.map;
        l.compressed = Compress_map(g.map);
        l.blockOffset = VargoBlockBase + 256 * n;
        l.tileOffset = VargoLevelTiles + LevelTileSetSize * n;
        d.levels.push_back(std::move(l));
    }
    // Block data of neighbouring levels overlaps by half: level n reads the
    // halves n and n + 1, so one more half follows the last level's.
    std::vector<Bytes> halves;
    for (int n = 0; n <= LevelCount; ++n) {
        const Bytes full = blockData(DemoGame::Vargo, std::min(n, LevelCount - 1));
        halves.emplace_back(full.begin(), full.begin() + 256);
        putBytes(d.rom, VargoBlockBase + 256 * n, halves.back());
    }
    for (int n = 0; n < LevelCount; ++n) {
        Bytes& b = d.levels[size_t(n)].blockData;
        b = halves[size_t(n)];
        b.insert(b.end(), halves[size_t(n + 1)].begin(), halves[size_t(n + 1)].end());
    }
    for (int bank : {5, 6}) {
        DemoBank b{bank, {}, bank * BankSize + VargoMapStart, 0, int(BankSize - VargoMapStart)};
        int64_t at = b.mapStart;
        for (int n = 0; n < LevelCount; ++n) {
            DemoLevel& l = d.levels[size_t(n)];
            if (l.bank != bank) continue;
            b.levels.push_back(n);
            l.mapOffset = at;
            putBytes(d.rom, at, l.compressed);
            at += int64_t(l.compressed.size());
        }
        b.used = at - b.mapStart;
        d.banks.push_back(b);
    }
    // Common tiles from tile 1 of the set; every level has a set of its own,
    // though the editor draws only level 0's.
    putBytes(d.rom, VargoCommonTiles + 16, tilesets::vargoCommon().render({}));
    for (int n = 0; n < LevelCount; ++n)
        putBytes(d.rom, d.levels[size_t(n)].tileOffset, tilesets::vargoLevel().render({0, n}));
    cartridge::fixChecksums(d.rom);
    return d;
}

} // namespace demo
