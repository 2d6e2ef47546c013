// The bank meter: the map bank's size with the edits, against capacity and room.
#include "rom/bank_meter.h"
#include "rom/map_storage.h"
#include "rom/rom_fixture.h"

using romtest::RomBuilder;

namespace {

class BankMeterTest : public ::testing::Test {
protected:
    void SetUp() override {
        ws.writeConfig("Tumbo 2.ini", romtest::tumboIni());
        editor = ws.editor();
        editor->Load_ROM(ws.writeRom(romtest::tumboRom().rom));
        ASSERT_TRUE(editor->game.loaded());
    }
    void decompress(int level) {
        const Level_Info& l = editor->game.Levels[size_t(level)];
        Parse_Map(editor->game, Map_Address(editor->game, l.Map_Bank, l.Sub_Bank), level);
    }
    romtest::Workspace ws;
    std::unique_ptr<Editor> editor;
};

} // namespace

TEST_F(BankMeterTest, CountsStoredAndEditedMaps) {
    BankMeter m = measureBank(editor->game, editor->config, 0);
    ASSERT_TRUE(m.valid) << m.error.toStdString();
    EXPECT_EQ(m.bank, 9);
    EXPECT_EQ(m.used, 2 * 96); // two flat maps of 48 row runs, never decompressed
    EXPECT_EQ(m.room, 0x4000 - 0x500);
    EXPECT_EQ(m.capacity, 0);
    EXPECT_EQ(m.state(), BankMeter::Fits);

    decompress(0);
    editor->game.Levels[0].Map_Data[5] = 2; // row 0: run, literal, run
    m = measureBank(editor->game, editor->config, 1);
    // Two more bytes in row 0, and the encoder keeps the map's last block out
    // of its run: one more byte.
    EXPECT_EQ(m.used, 2 * 96 + 3 + 1);
}

// The meter counts what a build writes: a map imported unchanged into a level
// never shown at its stored size, and the map of a shared slot as edited
// through any of its levels.
TEST_F(BankMeterTest, CountsMapsAsTheBuildWritesThem) {
    RomBuilder rom = romtest::tumboRom();
    rom.headers({{9, 0, 0}, {9, 1, 1}, {9, 1, 2}}); // levels 1 and 2 share map 1
    editor = ws.editor();
    editor->Load_ROM(ws.writeRom(rom.rom, "shared.gb"));
    ASSERT_TRUE(editor->game.loaded());
    Game& g = editor->game;
    g.Levels[1].Map_Data.assign(Map_Size, 2); // its own map, imported before it was shown
    EXPECT_EQ(measureBank(g, editor->config, 0).used, 2 * 96);
    decompress(2);
    g.Levels[2].Map_Data[5] = 3; // an edit through the second level of the slot
    EXPECT_EQ(measureBank(g, editor->config, 0).used,
              96 + int64_t(Compress_map(g.Levels[2].Map_Data).size()));
}

TEST_F(BankMeterTest, StatesAgainstCapacityAndBankEnd) {
    ws.writeConfig("Tumbo 2.ini", QByteArray(romtest::tumboIni()) + "[Max]\nBank9=100\n");
    EXPECT_EQ(measureBank(editor->game, editor->config, 0).state(), BankMeter::OverCapacity);
    // Alternating blocks cannot be run-length packed: 0x3000 bytes per map.
    for (int level : {0, 1}) {
        decompress(level);
        Bytes& map = editor->game.Levels[size_t(level)].Map_Data;
        for (size_t i = 0; i < map.size(); ++i)
            map[i] = uint8_t(i % 2);
    }
    const BankMeter m = measureBank(editor->game, editor->config, 0);
    EXPECT_EQ(m.used, 2 * 0x3000);
    EXPECT_EQ(m.state(), BankMeter::OverBank);
}

TEST_F(BankMeterTest, UnmeasurableBanksSayWhy) {
    EXPECT_FALSE(measureBank(editor->game, editor->config, -1).valid);
    EXPECT_FALSE(measureBank(editor->game, editor->config, 99).valid);
    decompress(2);
    editor->game.Levels[2].Map_Data[0] = 0x90; // no block number: cannot be stored
    const BankMeter m = measureBank(editor->game, editor->config, 2);
    EXPECT_FALSE(m.valid);
    EXPECT_FALSE(m.error.isEmpty());
}
