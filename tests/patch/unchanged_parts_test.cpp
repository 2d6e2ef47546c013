// What a build keeps as the ROM stores it: a map equal to the level's own
// (also one imported into a level that was never shown) and a sprite list
// that was not edited, whichever level is shown. Crafted ROMs store both in
// forms the editor's encoders would not write.
#include "codec/map_codec.h"
#include "patchfile/patchfile_kinds.h"
#include "patchfile/tpf_format.h"
#include "rom/rom_fixture.h"
#include "rom/sprite_table.h"

#include <QFile>

using namespace romtest;

namespace {

Bytes fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? toBytes(f.readAll()) : Bytes();
}

constexpr int64_t Bank9Maps = 9 * 0x4000 + 0x500;
constexpr int64_t BankRoom = 0x4000 - 0x500;

// A map of runs of 200 blocks, each crossing row ends, which the encoder
// never writes: it stores the map in 124 bytes, the encoder in more.
Bytes crossRowMap() {
    Bytes m;
    for (int k = 0; k < 61; ++k)
        m.insert(m.end(), {uint8_t(0x80 + 2 + k % 2), 199});
    m.insert(m.end(), {0x83, 87}); // 61 x 200 + 88 = 0x3000 blocks
    return m;
}

// Block b stored as `pairs` one-block runs (two bytes each) and literals:
// 0x3000 blocks in 0x3000 + pairs bytes.
Bytes paddedMap(uint8_t b, int pairs) {
    Bytes m;
    for (int k = 0; k < pairs; ++k)
        m.insert(m.end(), {uint8_t(0x80 + b), 0});
    m.insert(m.end(), size_t(Map_Size - pairs), b);
    return m;
}

// Bank 9 nearly full: level 0's map fills it but for the room level 1's map
// takes as stored and 10 bytes more.
RomBuilder tightBankRom() {
    RomBuilder b = tumboRom();
    const Bytes level1 = crossRowMap();
    const int level0Size = int(BankRoom) - 10 - int(level1.size());
    b.put(Bank9Maps, paddedMap(1, level0Size - Map_Size));
    b.put(Bank9Maps + level0Size, level1);
    // Two records of level 0 out of X order, the first with bit 7 of its third byte set.
    b.fill(0xE077, 32, 0x00);
    b.sprites({{0x35, 0x4A, 0x8C, 0x00, 0x02, 0x90},
               {0x10, 0x20, 0x05, 0x11, 0x21, 0x06},
               {0x12, 0xFF, 0x07}});
    return b;
}

class UnchangedParts : public ::testing::Test {
protected:
    void SetUp() override {
        ws.writeConfig("Tumbo 2.ini", tumboIni());
        input = tightBankRom().rom;
        e = open(ws.writeRom(input));
        ASSERT_TRUE(e->game.loaded());
        ASSERT_EQ(e->game.CL, 0);
    }
    std::unique_ptr<Editor> open(const QString& path) const {
        auto ed = ws.editor();
        ed->writeAutoload = false;
        ed->Load_ROM(path);
        return ed;
    }
    QString out() const { return ws.path("out.gb"); }
    bool build() {
        PatchOutputs o;
        o.rom = out();
        return e->Patch_Rom(o);
    }
    QString errors() const {
        QStringList lines;
        for (const LogRecord& r : e->log.records())
            if (r.level >= 3) lines << r.text;
        return lines.join("\n");
    }
    bool import(const QByteArray& sections) {
        const QString path = ws.path("in.tpf");
        Workspace::writeFile(path, sections);
        return e->Import_File(path);
    }
    // The bytes that differ from the input outside the cartridge header.
    std::vector<int64_t> changedBytes(const Bytes& built) const {
        std::vector<int64_t> at;
        for (size_t k = 0; k < built.size(); ++k)
            if (built[k] != input[k] && (k < 0x134 || k >= 0x150)) at.push_back(int64_t(k));
        return at;
    }

    Workspace ws;
    Bytes input;
    std::unique_ptr<Editor> e;
};

} // namespace

// The map of level 1, never shown, imported back as it is: the nearly full
// bank is rebuilt byte for byte, whatever other level is shown.
TEST_F(UnchangedParts, MapImportedUnchangedKeepsItsStoredBytes) {
    for (int shown : {0, 2}) {
        SCOPED_TRACE(shown);
        SetUp();
        e->Load_Level(shown, 1);
        ASSERT_TRUE(e->game.Levels[1].Map_Data.empty()) << "level 1 was never shown";
        Bytes map(Map_Size);
        for (int k = 0; k < Map_Size; ++k)
            map[size_t(k)] = uint8_t(2 + (k / 200) % 2);
        ASSERT_TRUE(import(tpfSection("Map", toQByteArray(map), 2))) << errors().toStdString();
        ASSERT_TRUE(build()) << errors().toStdString();
        EXPECT_EQ(changedBytes(fileBytes(out())), std::vector<int64_t>());
    }
}

// An imported map that differs is stored anew, and reads back as imported.
TEST_F(UnchangedParts, MapImportedChangedIsCompressed) {
    Bytes map(Map_Size, 3);
    map[0] = 2;
    ASSERT_TRUE(import(tpfSection("Map", toQByteArray(map), 2)));
    ASSERT_TRUE(build()) << errors().toStdString();
    auto back = open(out());
    back->Load_All_Levels();
    EXPECT_EQ(back->game.Levels[1].Map_Data, map);
    EXPECT_EQ(back->game.Levels[1].Map_Compressed, Compress_map(map));
}

// Sprites of the level shown at open, not edited: builds after a level change,
// and the exported list, keep the stored records (their order, bit 7).
TEST_F(UnchangedParts, UneditedSpritesKeepTheirStoredBytes) {
    const Bytes stored{0x35, 0x4A, 0x8C, 0x00, 0x02, 0x90};
    ASSERT_TRUE(build()) << errors().toStdString();
    EXPECT_EQ(changedBytes(fileBytes(out())), std::vector<int64_t>());
    e->Load_Level(1, 1);
    e->Load_Level(0, 1);
    ASSERT_TRUE(build()) << errors().toStdString();
    EXPECT_EQ(changedBytes(fileBytes(out())), std::vector<int64_t>());

    const QString tpf = ws.path("sprites.tpf");
    ASSERT_TRUE(e->Export_Patch_File(PatchFileKind::Sprites, tpf));
    EXPECT_EQ(fileBytes(tpf), toBytes(tpfSection("Sprites", toQByteArray(stored), 1)));
}

// An edited list is stored anew, sorted, with bit 7 clear; the other levels'
// lists and every other byte stay.
TEST_F(UnchangedParts, EditedSpritesAreStoredAnew) {
    ASSERT_EQ(e->sprites.Sprite_List.size(), 3u);
    e->sprites.Sprite_List[2].Y = 17;
    ASSERT_TRUE(build()) << errors().toStdString();
    const Bytes built = fileBytes(out());
    const Bytes table{0x00, 0x02, 0x11, 0x35, 0x4A, 0x0C, 0xFF};
    EXPECT_EQ(Bytes(built.begin() + Sprite_Table, built.begin() + Sprite_Table + 7), table);
    for (int64_t at : changedBytes(built))
        EXPECT_TRUE(at >= Sprite_Table && at < Sprite_Table + 7) << std::hex << at;
}
