#include "demo/demo.h"
#include "demo/demo_pieces.h"

#include <QTextStream>

namespace demo {

namespace {

// A name's place gives its zone number, and the array length is also written as the zones key, so
// adding a name adds a section.
const char* TumboZones[] = {"Grass Land", "Deep Caves", "Sky Castle", "Bonus"};
const char* VargoZones[] = {"Forest", "Ruins"};

// One [zoneN] section per zone. The last zone of "Tumbo 2" leaves out its
// "levels" key: its list runs to the first missing entry.
void zones(QTextStream& t, const DemoRom& d, const char* const* names, int count, bool openLast) {
    // Members are collected first because their count is written ahead of them. If zone 2 holds
    // levels 4 to 7, the section reads levels=4, then 1num=4 up to 4num=7.
    for (int z = 1; z <= count; ++z) {
        QList<int> members;
        for (int n = 0; n < int(d.levels.size()); ++n)
            if (d.levels[size_t(n)].zone == z) members << n;
        t << "\n[zone" << z << "]\nname=" << names[z - 1] << "\n";
        if (!(openLast && z == count)) t << "levels=" << members.size() << "\n";
        for (int j = 0; j < members.size(); ++j)
            t << j + 1 << "num=" << members[j] << "\n";
    }
}

// The capacities come from the banks of the ROM; the sprite limit is written only on request, as
// Vargo's text goes without it.
void maxSection(QTextStream& t, const DemoRom& d, bool sprites) {
    t << "\n[Max]\n; bytes of compressed maps each map bank can hold\n";
    for (const DemoBank& b : d.banks)
        t << "Bank" << b.bank << "=" << b.capacity << "\n";
    if (sprites)
        t << "; bytes the sprite table can take, end bytes included\nSprites=" << layout::SpriteRoom
          << "\n";
}

// Names for the types the demo's sprite sheet draws a creature for; the
// numbered boxes of types 64 and above stay unnamed.
void spriteNames(QTextStream& t) {
    static const char* const Families[] = {"Walker", "Shell",  "Flyer",  "Plant",
                                           "Fish",   "Knight", "Hopper", "Treasure"};
    t << "\n[Sprite Names]\n; type=name, for the type picker and for Tiled\n0=Start\n";
    for (int type = 1; type < 64; ++type)
        t << type << "=" << Families[type / 8] << " " << type % 8 + 1 << "\n";
}

} // namespace

QByteArray mainIniText() {
    return "; Quorvel main configuration.\n"
           "; rom= below names the ROM opened at start; Open ROM writes it.\n"
           "[config]\n";
}

QByteArray tumboIniText(const DemoRom& d) {
    QByteArray out;
    QTextStream t(&out);
    t << "; Quorvel configuration for \"Tumbo 2\", written for the demo ROM.\n"
         "; Positions marked \"from 1\" are file offsets plus one; all numbers are decimal.\n"
         "[config]\n"
         "; level header table, from 1 (file offset 0x560B)\n"
         "headers="
      << layout::HeaderTable + 1 << "\n"
      << "zones=" << std::size(TumboZones) << "\n"
      << "blocks=" << SpecialBlocksFile << "\n"
      << "sprites=" << SpriteSheetFile << "\n"
      << "tiles=yes\n";

    t << "\n[maps]\n";
    for (int n = 0; n < int(d.levels.size()); ++n)
        t << n << "=" << d.levels[size_t(n)].name << "\n";
    zones(t, d, TumboZones, int(std::size(TumboZones)), true);

    t << "\n[tiles]\n; each level's own 96 tiles, from 1; a group's levels follow one another\n"
      << "1end=3\n1map=" << layout::LevelTilesGroup1 + 1 << "\n"
      << "2end=7\n2map=" << layout::LevelTilesGroup2 + 1 << "\n"
      << "3end=11\n3map=" << layout::LevelTilesGroup3 + 1 << "\n"
      << "level12map=" << layout::LevelTiles12 + 1 << "\n"
      << "level13map=" << layout::LevelTiles13 + 1 << "\n";

    t << "\n[sprites]\n; level-n = row,column of the type [> row,column of the sheet cell shown]\n"
         "4-1=0,4>0,12\n4-2=0,5\n8-1=5,0>5,8\n12-1=0,1>0,9\n12-2=2,2\n";

    t << "\n[overworld]\n; tile maps: map and tiles are file offsets; path is the first node\n";
    const auto catalogue = tileMapCatalogue();
    t << "total=" << catalogue.size() << "\n";
    for (size_t i = 0; i < catalogue.size(); ++i) {
        const TileMapEntry& e = catalogue[i];
        const QString n = QString::number(i + 1);
        t << n << "name=" << e.name << "\n";
        if (!e.mode.isEmpty()) t << n << "mode=" << e.mode << "\n";
        if (e.versions.empty())
            t << n << "map=" << e.map << "\n" << n << "tiles=" << e.tiles << "\n";
        for (const auto& v : e.versions)
            t << n << "-" << v.version << "mode=" << v.mode << "\n"
              << n << "-" << v.version << "map=" << v.map << "\n"
              << n << "-" << v.version << "tiles=" << v.tiles << "\n";
        if (e.path > 0) t << n << "path=" << e.path << "\n";
    }
    maxSection(t, d, true);
    spriteNames(t);
    t.flush();
    return out;
}

QByteArray vargoIniText(const DemoRom& d) {
    QByteArray out;
    QTextStream t(&out);
    t << "; Quorvel configuration for \"Vargo\", written for the demo ROM.\n"
         "; This game has no level header table: the levels are listed under [maps].\n"
         "[config]\n"
         "headers=-1\n"
      << "levels=" << d.levels.size() << "\n"
      << "zones=" << std::size(VargoZones) << "\n"
      << "blocks=" << SpecialBlocksFile << "\n"
      << "tiles=yes\n";
    t << "\n[maps]\n; nbank = map bank,place among the bank's maps\n";
    for (int n = 0; n < int(d.levels.size()); ++n) {
        const DemoLevel& l = d.levels[size_t(n)];
        t << n << "bank=" << l.bank << "," << l.sub << "\n" << n << "=" << l.name << "\n";
    }
    zones(t, d, VargoZones, int(std::size(VargoZones)), false);
    t << "\n[tiles]\n; from 1; the editor shows level 0's set\n"
      << "1end=" << d.levels.size() - 1 << "\n1map=" << layout::VargoLevelTiles + 1 << "\n";
    maxSection(t, d, false);
    spriteNames(t);
    t.flush();
    return out;
}

} // namespace demo
