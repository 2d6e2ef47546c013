// A map whose stored last run reaches past its 0x3000 blocks: the maps after
// it in the bank must stay where and what they are through edits, builds,
// exports and imports.
#include "codec/map_codec.h"
#include "patchfile/tpf_format.h"
#include "rom/rom_fixture.h"

#include <QFile>

using namespace romtest;

namespace {

constexpr int64_t Bank9Maps = 9 * 0x4000 + 0x500;

// Block 1 once, then 48 full-row runs of block 1: 0x3000 + 1 blocks.
Bytes overlongMap() {
    Bytes m{0x01};
    for (int i = 0; i < 48; ++i)
        m.insert(m.end(), {0x81, 0xFF});
    return m;
}

// Block b everywhere, the last block as a literal: a map that ends exactly.
Bytes exactMap(uint8_t b) {
    Bytes m;
    for (int i = 0; i < 47; ++i)
        m.insert(m.end(), {uint8_t(0x80 + b), 0xFF});
    m.insert(m.end(), {uint8_t(0x80 + b), 0xFE, b});
    return m;
}

// Bank 9 holds three maps: the overlong one, then two that end exactly.
RomBuilder longMapRom() {
    RomBuilder b;
    b.title("TUMBO 2").version(1);
    b.headers({{9, 0, 0}, {9, 1, 2}, {9, 2, 4}});
    b.sprites({{0x10, 0x20, 0x05}, {0x11, 0x21, 0x06}, {0x12, 0x22, 0x07}});
    const Bytes m0 = overlongMap(), m1 = exactMap(2), m2 = exactMap(3);
    b.put(Bank9Maps, m0);
    b.put(Bank9Maps + int64_t(m0.size()), m1);
    b.put(Bank9Maps + int64_t(m0.size() + m1.size()), m2);
    return b;
}

struct LongMap {
    Workspace ws;
    std::unique_ptr<Editor> e;

    LongMap() {
        ws.writeConfig("Tumbo 2.ini", QByteArray(tumboIni()) + "[Max]\nBank9=15104\n");
        e = open(ws.writeRom(longMapRom().rom));
        e->Load_All_Levels();
    }
    std::unique_ptr<Editor> open(const QString& path) const {
        auto ed = ws.editor();
        ed->writeAutoload = false;
        ed->Load_ROM(path);
        return ed;
    }
    Level_Info& level(int n) { return e->game.Levels[size_t(n)]; }
    std::unique_ptr<Editor> buildAndReload() {
        PatchOutputs o;
        o.rom = ws.path("out.gb");
        EXPECT_TRUE(e->Patch_Rom(o)) << e->log.text().toStdString();
        auto back = open(o.rom);
        back->Load_All_Levels();
        return back;
    }
};

} // namespace

TEST(LongMap, EveryMapReadsAsItsOwnBlocks) {
    LongMap f;
    EXPECT_EQ(f.level(0).Map_Data, Bytes(0x3000, 1));
    EXPECT_EQ(f.level(0).Map_Stored, overlongMap()) << "the stored bytes keep the long run";
    EXPECT_EQ(f.level(1).Map_Data, Bytes(0x3000, 2));
    EXPECT_EQ(f.level(2).Map_Data, Bytes(0x3000, 3))
        << "the blocks past the first map's end do not count for the second";
}

TEST(LongMap, AnEditedMapIsWrittenAsExactlyItsBlocks) {
    LongMap f;
    f.e->Load_Level(0, 1);
    f.e->Set_Map_Block(5, 5, 9, false);
    const Bytes edited = f.level(0).Map_Data;
    auto back = f.buildAndReload();
    EXPECT_EQ(back->game.Levels[0].Map_Data, edited);
    EXPECT_EQ(back->game.Levels[1].Map_Data, Bytes(0x3000, 2));
    EXPECT_EQ(back->game.Levels[2].Map_Data, Bytes(0x3000, 3));
}

TEST(LongMap, UnchangedMapsKeepTheirStoredBytes) {
    LongMap f;
    const Bytes before = f.e->game.Rom_Image;
    f.buildAndReload();
    const Bytes after = f.e->game.Rom_Image;
    const size_t all = overlongMap().size() + 2 * exactMap(2).size();
    EXPECT_TRUE(std::equal(before.begin() + Bank9Maps, before.begin() + Bank9Maps + int64_t(all),
                           after.begin() + Bank9Maps));
}

// Export, edit elsewhere, import: the map comes back as it was exported.
TEST(LongMap, ExportWritesTheMapsBlocksAndImportTakesThemBack) {
    LongMap f;
    f.e->Load_Level(0, 1);
    const QString file = f.ws.path("map.tpf");
    ASSERT_TRUE(f.e->Export_Patch_File(PatchFileKind::Map, file));
    QFile in(file);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    TpfReader reader(in.readAll(), file);
    TpfSection s;
    ASSERT_TRUE(reader.next(s));
    EXPECT_EQ(s.size, 0x3000);

    f.e->Set_Map_Block(0, 0, 7, false);
    ASSERT_TRUE(f.e->Import_File(file));
    EXPECT_EQ(f.level(0).Map_Data, Bytes(0x3000, 1));
    auto back = f.buildAndReload();
    EXPECT_EQ(back->game.Levels[1].Map_Data, Bytes(0x3000, 2));
}
