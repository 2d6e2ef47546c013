// The demo ROMs: cartridge header, and that every table sits where the editor
// looks for it and holds what the generator meant.
#include "codec/map_codec.h"
#include "demo/cartridge.h"
#include "demo/demo.h"
#include "demo/demo_pieces.h"
#include "gfx/tile_draw.h"
#include "rom/sprite_table.h"

#include <QSet>
#include <gtest/gtest.h>
#include <map>
#include <set>

using namespace demo;

namespace {

// Built on the first call and shared by the tests after that. It is const, so a test that wants to
// damage the ROM has to take its own copy.
const DemoRom& tumbo() {
    static const DemoRom d = buildTumboDemo();
    return d;
}
const DemoRom& vargo() {
    static const DemoRom d = buildVargoDemo();
    return d;
}

// Records are 20 bytes long and fields count from 1, hence the - 1: field 14 of level 2 is byte 40
// + 13 = 53 of the table.
int headerField(const Bytes& rom, int n, int f) {
    return rom[size_t(layout::HeaderTable + 20 * n + f - 1)];
}

// Draws the 16-byte tile into a throwaway 8 x 8 picture, because the drawing routine is what
// reports whether a tile has one colour. The offset must be a real one; the -1 of tumboTileOffset
// must not get here.
bool solidTile(const Bytes& rom, int64_t at) {
    Bytes t(rom.begin() + at, rom.begin() + at + 16);
    QImage scratch(8, 8, QImage::Format_RGB32);
    bool solid = false;
    Draw_Tile(scratch, t, 0, 0, 0, 0, Swatches::Level, &solid);
    return solid;
}

// File offset of the tile a "Tumbo 2" level's sheet shows for a tile code, or
// -1 for the cells the sheet never draws.
int64_t tumboTileOffset(const DemoLevel& l, int code) {
    // Turns the code into a place on the sheet, which begins with code 128. Codes 128 to 175
    // become 0 to 47, codes 232 to 255 and 0 to 31 become 104 to 159, and codes 32 to 127 become
    // 160 to 255.
    const int p = (code - 128) & 0xFF;
    // Three palette bytes have a common tile group of their own, and any other value falls back to
    // group 2.
    const int group = l.palette == 0xE4 ? 0 : l.palette == 0xE1 ? 1 : l.palette == 0x93 ? 3 : 2;
    if (p < 48) return layout::ObjectTiles + 16 * p;
    if (p < 104) return -1;
    if (p < 160) return layout::CommonTiles + 16 * (p - 104 + layout::CommonGroupTiles * group);
    // The last 96 places are the level's own tiles, 96 * 16 = 1536 bytes, the same step the config
    // test uses between levels.
    return l.tileOffset + 16 * (p - 160);
}

// The boot logo as the boot code draws it: 12 x 2 cells of 4 x 4 pixels, two
// bytes per cell, one nibble per pixel row.
QStringList logoPicture(const Bytes& rom) {
    // Byte 27 is in the lower half, cell 1, second of its pair, so it fills rows 6 and 7 in
    // columns 4 to 7.
    QStringList rows(8, QString(48, '.'));
    for (int i = 0; i < 48; ++i) {
        const uint8_t b = rom[size_t(0x104 + i)];
        const int half = i / 24, cell = (i % 24) / 2, pair = i % 2;
        // The high nibble is the upper row and its highest bit the leftmost pixel. A byte 0xCE
        // gives "##.." above "###.", which is how the expected logo begins at its top left corner.
        for (int n = 0; n < 2; ++n)
            for (int px = 0; px < 4; ++px)
                if ((n ? b : b >> 4) & (8 >> px))
                    rows[4 * half + 2 * pair + n][4 * cell + px] = '#';
    }
    return rows;
}

} // namespace

// Emulators and the hardware refuse an image whose logo differs; the boot code
// then checks the header checksum and jumps to 0x100.
TEST(DemoCartridge, BootLogoAndEntryPointAsTheBootCodeWantsThem) {
    const QStringList logo = {
        "##...##.##.............................##.......",
        "###..##.##........##...................##.......",
        "###..##..........####..................##.......",
        "##.#.##.##.##.##..##..####..##.##...#####..####.",
        "##.#.##.##.###.##.##.##..##.###.##.##..##.##..##",
        "##..###.##.##..##.##.######.##..##.##..##.##..##",
        "##..###.##.##..##.##.##.....##..##.##..##.##..##",
        "##...##.##.##..##.##..#####.##..##..#####..####.",
    };
    for (const Bytes* rom : {&tumbo().rom, &vargo().rom}) {
        // Comparing the drawn picture checks the logo bytes without relying on logoValid, which is
        // tested separately on the next line.
        EXPECT_EQ(logoPicture(*rom), logo);
        EXPECT_TRUE(cartridge::logoValid(*rom));
        EXPECT_TRUE(cartridge::checksumsValid(*rom));
        // di; jp 0x150, where a halt loop jumps back to its own halt.
        EXPECT_EQ(Bytes(rom->begin() + 0x100, rom->begin() + 0x104),
                  Bytes({0xF3, 0xC3, 0x50, 0x01}));
        // Opcode 0x76 is halt and 0x18 a relative jump whose distance is the signed byte at 0x153.
        // It counts from the next instruction at 0x154, so it must be -4 (0xFC) to land on 0x150
        // again.
        EXPECT_EQ((*rom)[0x150], 0x76);
        EXPECT_EQ((*rom)[0x152], 0x18);
        EXPECT_EQ(0x154 + int8_t((*rom)[0x153]), 0x150);
    }
    // A copy is damaged, since the shared ROM serves other tests. Address 0x110 lies inside the 48
    // logo bytes from 0x104 on, and a single changed bit has to be noticed.
    Bytes broken = tumbo().rom;
    broken[0x110] ^= 1;
    EXPECT_FALSE(cartridge::logoValid(broken));
}

TEST(DemoCartridge, TitlesVersionsAndChecksums) {
    struct Case {
        const DemoRom& d;
        const char* title;
        int version;
    } cases[] = {{tumbo(), "TUMBO 2", layout::TumboVersion},
                 {vargo(), "VARGO", layout::VargoVersion}};
    for (const Case& c : cases) {
        const Bytes& rom = c.d.rom;
        ASSERT_EQ(int64_t(rom.size()), layout::RomSize);
        // The title field reads up to its first zero byte, within 0x134..0x146.
        QByteArray title;
        // Stops at the first zero, or after 0x146 if the field has none.
        for (int i = 0x134; i <= 0x146 && rom[size_t(i)]; ++i)
            title += char(rom[size_t(i)]);
        EXPECT_EQ(title, c.title);
        EXPECT_EQ(rom[0x14C], c.version);
        EXPECT_TRUE(cartridge::checksumsValid(rom)) << c.title;
        // The code is a power of two on top of 32 KB: 32 KB shifted left by 4 is 512 KB.
        EXPECT_EQ(rom[0x148], 0x04) << "ROM size code of a 512 KB image";
    }
}

TEST(DemoCartridge, ChecksumsFollowTheBytes) {
    Bytes rom = cartridge::blankImage(0x8000, "AB", 3);
    EXPECT_TRUE(cartridge::checksumsValid(rom));
    // The header checksum counts 0x134..0x14C and nothing else.
    uint8_t x = 0;
    // The range is 25 bytes, so the result is minus their sum minus 25, kept to 8 bits.
    for (int i = 0x134; i <= 0x14C; ++i)
        x = uint8_t(x - rom[size_t(i)] - 1);
    EXPECT_EQ(rom[0x14D], x);
    // This byte is the last of the image and far from the header, so the header checksum still
    // holds and it is the sum over the whole image that must go stale.
    rom[0x7FFF] ^= 0x55;
    EXPECT_FALSE(cartridge::checksumsValid(rom));
    cartridge::fixChecksums(rom);
    EXPECT_TRUE(cartridge::checksumsValid(rom));
    // The version is part of the header sum.
    const uint8_t h = rom[0x14D];
    rom[0x14C] = 4;
    cartridge::fixChecksums(rom);
    EXPECT_EQ(rom[0x14D], uint8_t(h - 1));
    EXPECT_TRUE(cartridge::checksumsValid(rom));
    // Titles longer than the field are cut; tiny images are grown to hold a header.
    EXPECT_EQ(cartridge::blankImage(0x10, "X", 0).size(), size_t(0x150));
    Bytes longTitle = cartridge::blankImage(0x8000, QByteArray(30, 'Q'), 0);
    // With 30 letters offered, the last one kept is at 0x143, the sixteenth byte from 0x134, and
    // the byte after it stays zero.
    EXPECT_EQ(longTitle[0x143], 'Q');
    EXPECT_EQ(longTitle[0x144], 0);
}

TEST(DemoBuild, SameBytesEveryTime) {
    // The shared ROM was built by a separate call, so any dependence on time, addresses or
    // leftover state between builds would make the bytes differ.
    EXPECT_EQ(buildTumboDemo().rom, tumbo().rom);
    EXPECT_EQ(buildVargoDemo().rom, vargo().rom);
    EXPECT_EQ(tumboIniText(buildTumboDemo()), tumboIniText(tumbo()));
    EXPECT_TRUE(drawSpriteSheet() == drawSpriteSheet());
    EXPECT_TRUE(drawSpecialBlocks() == drawSpecialBlocks());
}

TEST(DemoTumbo, HeaderTableDescribesEveryLevel) {
    const Bytes& rom = tumbo().rom;
    const auto& levels = tumbo().levels;
    for (int n = 0; n < int(levels.size()); ++n) {
        const DemoLevel& l = levels[size_t(n)];
        SCOPED_TRACE(n);
        // Field 11 repeats the level's own number and field 12 is zero for a real level. The entry
        // after the last level has a value above zero in field 12, which the check behind the loop
        // looks for.
        EXPECT_EQ(headerField(rom, n, 11), n);
        EXPECT_EQ(headerField(rom, n, 12), 0);
        EXPECT_EQ(headerField(rom, n, 13), l.blockIndex);
        EXPECT_EQ(headerField(rom, n, 14), l.bank);
        EXPECT_EQ(headerField(rom, n, 19), l.sub);
        EXPECT_EQ(headerField(rom, n, 16), l.palette);
        // Start positions are stored low byte first: 300 is 44 in the first byte and 1 in the
        // second.
        EXPECT_EQ(headerField(rom, n, 3) + 256 * headerField(rom, n, 4), l.startX);
        EXPECT_EQ(headerField(rom, n, 1) + 256 * headerField(rom, n, 2), l.startY);
        // An equality of two conditions: the value 80 must be there for each level that does not
        // scroll and must be absent for each one that does.
        EXPECT_EQ(headerField(rom, n, 7) == 80, !l.scrolls);
        EXPECT_LT(l.blockIndex, 128) << "the patch builder overflows at 128";
        EXPECT_GE(l.startX, 0);
        // The limits are the map's size in pixels: 256 columns of 16 make 4096 and 48 rows of 16
        // make 768.
        EXPECT_LT(l.startX, 4096);
        EXPECT_LT(l.startY, 768);
    }
    EXPECT_GT(headerField(rom, int(levels.size()), 12), 0) << "the table ends after the last level";
}

TEST(DemoTumbo, CoversWhatTheEditorOffers) {
    const auto& levels = tumbo().levels;
    std::set<int> zones, palettes;
    for (const DemoLevel& l : levels) {
        zones.insert(l.zone);
        palettes.insert(l.palette);
        EXPECT_GE(l.spriteSpots.size(), 3u) << l.name.toStdString();
    }
    EXPECT_GE(levels.size(), 12u);
    EXPECT_GE(zones.size(), 3u);
    for (int p : {0xE4, 0xE1, 0x93})
        EXPECT_TRUE(palettes.count(p)) << p;
    // Three of the palettes are named just above, so a count of four proves another value is in
    // use, and with it the fallback tile group.
    EXPECT_GE(palettes.size(), 4u) << "one palette byte outside the three known ones";
    int banksWithSeveral = 0;
    // The comparison adds 1 or 0, so this counts the banks that hold at least three levels.
    for (const DemoBank& b : tumbo().banks)
        banksWithSeveral += b.levels.size() >= 3;
    EXPECT_GE(banksWithSeveral, 3);
    int warps = 0, hidden = 0, scrollless = 0;
    for (const DemoLevel& l : levels) {
        for (uint8_t w : l.warps)
            warps += w != 0;
        // Reads the hidden blocks as one unbroken range of numbers; a new hidden block outside it
        // would not be counted.
        for (uint8_t b : l.map)
            hidden += b >= Block::HiddenCoin && b <= Block::HiddenSwitch;
        scrollless += !l.scrolls;
    }
    EXPECT_GT(warps, 0);
    EXPECT_GT(hidden, 0);
    EXPECT_GT(scrollless, 0);
}

TEST(DemoTumbo, BanksHoldTheirMapsBackToBack) {
    const Bytes& rom = tumbo().rom;
    for (const DemoBank& b : tumbo().banks) {
        SCOPED_TRACE(b.bank);
        const int64_t base = b.bank * layout::BankSize;
        const int c = int(b.levels.size());
        EXPECT_EQ(rom[size_t(base)], 4) << "border tables start at the bank's first byte";
        // The tables start 4 bytes into the bank: c border tables of 48 bytes, then c warp tables
        // of 48. With three levels they end at 4 + 288 = 292.
        EXPECT_LE(4 + 2 * 48 * c, layout::TumboMapStart)
            << "border and warp tables fit before the maps";
        int64_t at = base + layout::TumboMapStart;
        for (int sub = 0; sub < c; ++sub) {
            // A negative entry means that no level has this sub bank. The assert has to stop the
            // test before the value is used as an index.
            ASSERT_GE(b.levels[size_t(sub)], 0)
                << "sub banks run 0.." << c - 1 << " without a hole";
            const DemoLevel& l = tumbo().levels[size_t(b.levels[size_t(sub)])];
            EXPECT_EQ(l.sub, sub);
            EXPECT_EQ(l.mapOffset, at);
            // The stored data does not give a map's length directly; decoding tells how many bytes
            // it took, and that is where the next map must begin.
            const ParsedMap e = Parse_Map(rom, at);
            EXPECT_EQ(e.data, l.map) << "level " << b.levels[size_t(sub)];
            EXPECT_EQ(e.consumed, int64_t(l.compressed.size()));
            at += e.consumed;
            const Bytes borders(rom.begin() + base + 4 + 48 * sub,
                                rom.begin() + base + 4 + 48 * (sub + 1));
            // The warp tables come after all the border tables. With c = 3, sub bank 1 has its
            // borders at byte 52 of the bank and its warps at 4 + 48 * 4 = 196.
            const Bytes warps(rom.begin() + base + 4 + 48 * (c + sub),
                              rom.begin() + base + 4 + 48 * (c + sub + 1));
            EXPECT_EQ(borders, l.borders);
            EXPECT_EQ(warps, l.warps);
            for (uint8_t v : borders)
                EXPECT_LE(v, 15);
        }
        // After the last map, at stands at the first free byte, so its distance from the map start
        // is the space used.
        EXPECT_EQ(at - (base + layout::TumboMapStart), b.used);
        // Room left for edits that make maps longer.
        EXPECT_EQ(b.capacity, layout::BankSize - layout::TumboMapStart);
        EXPECT_LE(b.used + 4096, b.capacity);
    }
}

TEST(DemoTumbo, SpriteListsReadBackLevelByLevel) {
    // The lists lie one after another, each ended by 0xFF, and the editor's
    // readers find every one where it was put.
    const Bytes& rom = tumbo().rom;
    // Follows where each list must start. A wrong length in one list would shift all the later
    // ones and show there.
    int64_t p = layout::SpriteTable;
    for (int n = 0; n < int(tumbo().levels.size()); ++n) {
        const DemoLevel& l = tumbo().levels[size_t(n)];
        SCOPED_TRACE(l.name.toStdString());
        ASSERT_FALSE(l.sprites.empty()) << "the readers expect a record in every list";
        EXPECT_EQ(Find_Sprite_List(rom, n), p);
        EXPECT_EQ(Read_Sprite_List(rom, n), l.sprites);
        for (size_t i = 3; i < l.sprites.size(); i += 3) {
            // Records are three bytes. H is split into its upper four bits in the first byte and
            // its lower five in the second: 0x35 0x4A gives 5 * 32 + 10 = 170.
            const int prevH = (l.sprites[i - 3] & 0x0F) * 32 + (l.sprites[i - 2] & 0x1F);
            const int h = (l.sprites[i] & 0x0F) * 32 + (l.sprites[i + 1] & 0x1F);
            EXPECT_LE(prevH, h) << "stored in the order the editor sorts them";
        }
        for (size_t i = 2; i < l.sprites.size(); i += 3)
            EXPECT_EQ(l.sprites[i] & 0x80, 0);
        // The extra byte is the 0xFF that ends the list.
        p += int64_t(l.sprites.size()) + 1;
    }
    EXPECT_LT(p, 0x10000) << "the table stays in its bank";
}

TEST(DemoMaps, EveryThemeAtEveryWidth) {
    const Theme themes[] = {Theme::Meadow, Theme::CloudMeadow, Theme::Cave,    Theme::Castle,
                            Theme::Tower,  Theme::NightGarden, Theme::CoinRoom};
    // Seven themes, four widths, three seeds and both plain settings give 168 levels. The trace
    // below names the combination, without which a failure could not be tied to one of them.
    for (Theme t : themes)
        for (int screens : {1, 2, 9, 16})
            for (uint64_t seed : {1, 2, 3})
                for (bool plain : {false, true}) {
                    SCOPED_TRACE(testing::Message() << "theme " << int(t) << " screens " << screens
                                                    << " seed " << seed << " plain " << plain);
                    const GeneratedLevel g = generateLevel({t, screens, seed, plain});
                    // 0x3000 cells are 256 columns by 48 rows, so the map has its full size
                    // however few screens are asked for.
                    ASSERT_EQ(g.map.size(), 0x3000u);
                    for (uint8_t b : g.map)
                        ASSERT_LT(b, Block::FirstSpare);
                    ASSERT_EQ(g.borders.size(), 48u);
                    ASSERT_EQ(g.warps.size(), 48u);
                    for (uint8_t v : g.borders)
                        EXPECT_LE(v, 15);
                    ASSERT_FALSE(g.sprites.empty());
                    for (const SpriteSpot& s : g.sprites) {
                        // The bounds are what a sprite record can hold: nine bits for H and seven
                        // for V. A larger value would spill into the type or be cut.
                        EXPECT_GE(s.h, 0);
                        EXPECT_LE(s.h, 511);
                        EXPECT_GE(s.v, 0);
                        EXPECT_LE(s.v, 127);
                    }
                    EXPECT_GE(g.startX, 0);
                    EXPECT_LT(g.startY, 768);
                }
}

// The type is split too: 26 / 8 = 3 is the high half of the first byte and 26 % 8 = 2 the top
// three bits of the second, which makes 0x35 and 0x4A.
TEST(DemoSprites, RecordsPackTypeAndPlace) {
    // Type 26 at H = 170, V = 12 is the record 0x35 0x4A 0x0C.
    EXPECT_EQ(encodeSprites({{170, 12, 26}}), (Bytes{0x35, 0x4A, 0x0C}));
    // The largest values together. Type 119 keeps the first byte at 0xEF; from type 120 on, with H
    // at 480 or more, it would be 0xFF, the byte that ends a list.
    EXPECT_EQ(encodeSprites({{511, 127, 119}}), (Bytes{0xEF, 0xFF, 0x7F}));
}

TEST(DemoTumbo, BlockDataAndTilesSitWhereTheLevelReadsThem) {
    const Bytes& rom = tumbo().rom;
    for (const DemoLevel& l : tumbo().levels) {
        SCOPED_TRACE(l.name.toStdString());
        ASSERT_EQ(l.blockData.size(), 512u);
        // Block indexes step by 256 bytes but each level reads 512, so levels with neighbouring
        // indexes share half their data. Writing one must not disturb the other, which the
        // comparison of all 512 bytes shows.
        EXPECT_EQ(l.blockOffset, layout::BlockDataBase + 256 * l.blockIndex);
        EXPECT_EQ(Bytes(rom.begin() + l.blockOffset, rom.begin() + l.blockOffset + 512),
                  l.blockData);
        EXPECT_LE(l.blockOffset + 512, layout::CommonTiles)
            << "block data stops before the common tiles";
        // Every tile a block names is one the level's sheet draws.
        for (uint8_t code : l.blockData)
            EXPECT_GE(tumboTileOffset(l, code), 0) << int(code);
        // Blocks made only of one-colour tiles are the ones the editor marks.
        for (int b = 0; b < BlockCount; ++b) {
            // A block is made of four tiles, its codes at 4 * b to 4 * b + 3, and one tile with
            // more than one colour is enough to clear the flag. The result must agree with
            // allTilesSolid both ways.
            bool solid = true;
            for (int q = 0; q < 4; ++q)
                solid = solid && solidTile(rom, tumboTileOffset(l, l.blockData[size_t(4 * b + q)]));
            EXPECT_EQ(solid, allTilesSolid(b)) << "block " << b;
        }
    }
}

TEST(DemoTumbo, FixedAreasDoNotOverlap) {
    struct Area {
        const char* what;
        int64_t from, length;
    };
    // The header table counts one record more than there are levels, for the entry that ends it.
    // Whoever adds a table to the ROM has to list it here, or its overlaps go unnoticed.
    std::vector<Area> areas = {
        {"cartridge header and entry program", 0x100, 0x54},
        {"header table", layout::HeaderTable, 20 * int64_t(tumbo().levels.size() + 1)},
        {"block data", layout::BlockDataBase, 256 * 26 + 512},
        {"common tiles", layout::CommonTiles, 4 * 56 * 16},
        {"object tiles", layout::ObjectTiles, 48 * 16},
        {"credits tiles", layout::CreditsTiles, 256 * 16},
        {"credits", layout::CreditsBlock, layout::CreditsSize},
        {"path directions", layout::PathDirections, 8 * layout::PathNodes},
        {"world tiles", layout::WorldTileSet, 4096},
        {"title tiles", layout::TitleTileSet, 4096},
        {"path data", layout::PathData, 0x400},
        {"tile maps", layout::WorldMap, layout::GameOverMap + 0x400 - layout::WorldMap},
    };
    // The sprite lists form one area, so their lengths, each with its end byte, are added up
    // before the area is entered.
    int64_t spriteBytes = 0;
    for (const DemoLevel& l : tumbo().levels) {
        spriteBytes += int64_t(l.sprites.size()) + 1;
        areas.push_back({"level tiles", l.tileOffset, layout::LevelTileSetSize});
    }
    areas.push_back({"sprite table", layout::SpriteTable, spriteBytes});
    for (const DemoBank& b : tumbo().banks)
        areas.push_back({"map bank", b.bank * layout::BankSize, layout::BankSize});
    // Once sorted by start, comparing neighbours is enough: if each area ends before the next
    // begins, no two areas can overlap.
    std::sort(areas.begin(), areas.end(),
              [](const Area& a, const Area& b) { return a.from < b.from; });
    for (size_t i = 0; i < areas.size(); ++i) {
        EXPECT_LE(areas[i].from + areas[i].length, layout::RomSize) << areas[i].what;
        if (i > 0) {
            EXPECT_LE(areas[i - 1].from + areas[i - 1].length, areas[i].from)
                << areas[i - 1].what << " runs into " << areas[i].what;
        }
    }
}

TEST(DemoTumbo, CreditsAreRowsOfReadableText) {
    const Bytes& rom = tumbo().rom;
    const Bytes block(rom.begin() + layout::CreditsBlock,
                      rom.begin() + layout::CreditsBlock + layout::CreditsSize);
    ASSERT_EQ(block, creditsBlock());
    int textRows = 0;
    // The loop has no step of its own, because a stored row takes either 1 byte (0xFF) or 20. Each
    // branch has to move i on, or the loop would not end.
    for (size_t i = 0; i < block.size();) {
        if (block[i] == 0xFF) {
            ++i;
            continue;
        }
        // Asserted before the row is read, as the inner loop goes up to i + 19 without another
        // check.
        ASSERT_LE(i + 20, block.size()) << "text rows are whole";
        bool blank = true;
        for (size_t k = i; k < i + 20; ++k) {
            const char ch = char(block[k]);
            EXPECT_TRUE(ch == ' ' || fontGlyph(ch)) << "no glyph for code " << int(block[k]);
            blank = blank && ch == ' ';
            // The credits sheet draws a letter in the letter's own tile.
            if (ch != ' ') {
                // The tile number is the character code, 16 bytes each: the letter A, code 65, is
                // 1040 bytes into the credits tiles.
                EXPECT_FALSE(solidTile(rom, layout::CreditsTiles + 16 * block[k]));
            }
        }
        // A row of twenty blanks in the stored block would mean that packing had missed it.
        EXPECT_FALSE(blank) << "a blank row is stored as 0xFF";
        ++textRows;
        i += 20;
    }
    EXPECT_GE(textRows, 20);
}

TEST(DemoTumbo, OverworldPathsEndAtNodesInsideTheirMaps) {
    const Bytes& rom = tumbo().rom;
    // Start nodes and the grid each network is drawn on.
    struct Net {
        int start;
        double x, y;
        int size;
    } nets[] = {{1, 17, 41, 64}, {41, 12, 8, 32}, {54, 11, 7, 18}};
    for (const Net& net : nets) {
        // Positions are not stored in the ROM, only steps, so the start is given and the other
        // nodes are placed by walking from it.
        std::map<int, std::pair<double, double>> pos{{net.start, {net.x, net.y}}};
        std::vector<int> todo{net.start};
        // Keeps a node from being walked twice. Paths may lead back to where they came from, and
        // without this the search would not end.
        std::set<int> seen{net.start};
        while (!todo.empty()) {
            const int node = todo.back();
            todo.pop_back();
            for (int d = 0; d < 4; ++d) {
                // Each node has 8 bytes, a two-byte offset for each of four directions: direction
                // 2 of node 1 is at byte 12. Two 0xFF bytes mean there is no path that way.
                const int64_t slot = layout::PathDirections + 8 * node + 2 * d;
                if (rom[size_t(slot)] == 0xFF && rom[size_t(slot + 1)] == 0xFF) continue;
                int64_t a = layout::PathData + rom[size_t(slot)] + 256 * rom[size_t(slot + 1)];
                // A copy of the position, so walking this path leaves the node's own place
                // unchanged for the other directions.
                auto [x, y] = pos[node];
                for (; rom[size_t(a)] != 0; ++a) {
                    const uint8_t s = rom[size_t(a)];
                    // The upper half of a step byte gives the length, half a cell for 1 and 15 and
                    // a whole cell otherwise. The low bits give the direction: 1 right, 2 left, 4
                    // up, 8 down. So 0x18 is half a cell down and 0x01 a full cell right.
                    const double step = (s >> 4) == 1 || (s >> 4) == 15 ? 0.5 : 1;
                    x += (s & 1) ? step : (s & 2) ? -step : 0;
                    y += (s & 4) ? -step : (s & 8) ? step : 0;
                    // Also stops the walk if a path lacks its closing zero and runs on through the
                    // data.
                    ASSERT_LT(a, layout::PathDirections)
                        << "path data runs into the direction table";
                }
                // A zero ends the steps, and the byte after it is the number of the node reached.
                const int end = rom[size_t(a + 1)];
                EXPECT_GE(x, 0);
                EXPECT_GE(y, 0);
                EXPECT_LT(x, net.size);
                EXPECT_LT(y, net.size);
                // A node reached a second time must be at the place found before, so a path and
                // its way back have to cancel out.
                if (pos.count(end)) {
                    EXPECT_DOUBLE_EQ(pos[end].first, x) << "node " << end;
                    EXPECT_DOUBLE_EQ(pos[end].second, y) << "node " << end;
                } else {
                    pos[end] = {x, y};
                }
                if (seen.insert(end).second) todo.push_back(end);
            }
        }
        EXPECT_GE(seen.size(), 3u) << "network from node " << net.start;
    }
}

TEST(DemoTumbo, CatalogueHasEveryLayoutMode) {
    std::set<QString> modes;
    int versioned = 0, paths = 0;
    for (const TileMapEntry& e : tileMapCatalogue()) {
        modes.insert(e.mode.toLower());
        versioned += e.mode == "version";
        paths += e.path > 0;
        // Modes used only under a version count as well, since that is where an entry marked
        // "version" keeps its real layout.
        for (const auto& v : e.versions)
            modes.insert(v.mode.toLower());
    }
    for (const char* m : {"line", "screen", "title", "full", "4", ""})
        EXPECT_TRUE(modes.count(m)) << m;
    EXPECT_EQ(versioned, 1);
    EXPECT_GE(paths, 2);
}

TEST(DemoVargo, MapsFromTheBankStartAndOverlappingBlockData) {
    const Bytes& rom = vargo().rom;
    for (const DemoBank& b : vargo().banks) {
        // Maps follow one another from this point, and as in the other game each one's decoded
        // length gives the next one's start.
        int64_t at = b.bank * layout::BankSize + layout::VargoMapStart;
        EXPECT_EQ(b.mapStart, at);
        for (int n : b.levels) {
            const DemoLevel& l = vargo().levels[size_t(n)];
            EXPECT_EQ(l.mapOffset, at);
            const ParsedMap e = Parse_Map(rom, at);
            EXPECT_EQ(e.data, l.map) << "level " << n;
            at += e.consumed;
        }
        EXPECT_LE(b.used + 4096, b.capacity);
    }
    for (size_t n = 0; n < vargo().levels.size(); ++n) {
        const DemoLevel& l = vargo().levels[n];
        // Data sets are 256 bytes apart but 512 long, so blocks 64 to 127 of level n are the same
        // bytes as blocks 0 to 63 of level n + 1. The comparison holds only if both levels agree
        // on that half.
        const int64_t at = layout::VargoBlockBase + 256 * int64_t(n);
        EXPECT_EQ(Bytes(rom.begin() + at, rom.begin() + at + 512), l.blockData) << n;
        // Without a header table only codes 0..127 reach the tile sheet.
        for (int b = 0; b < 64; ++b)
            for (int q = 0; q < 4; ++q)
                EXPECT_LT(l.blockData[size_t(4 * b + q)], 128);
        // The maps use only blocks this game's tile sets can draw: no block
        // but sky and the sky-like hidden ones comes out as plain sky.
        const auto sky = blockQuarters(DemoGame::Vargo, Block::Sky, int(n));
        // The set reduces 12288 cells to the distinct blocks, so each is checked once per level.
        for (uint8_t b : std::set<uint8_t>(l.map.begin(), l.map.end())) {
            const bool skyLike =
                b == Block::Sky || b == Block::HiddenCoin || b == Block::HiddenLife;
            // Checked both ways: a sky-like block must look exactly like sky, and any other block
            // the map uses must not, or the player would meet something that cannot be seen.
            EXPECT_EQ(blockQuarters(DemoGame::Vargo, b, int(n)) == sky, skyLike)
                << "block " << int(b);
        }
    }
}
