// The bank meter: the map bank's size with the edits, against capacity and room.
#include "codec/map_codec.h"
#include "core/bank_meter.h"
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

TEST_F(BankMeterTest, StatesAgainstCapacityAndBankEnd) {
    ws.writeConfig("Tumbo 2.ini", QByteArray(romtest::tumboIni()) + "[Max]\nBank9=100\n");
    EXPECT_EQ(measureBank(editor->game, editor->config, 0).state(), BankMeter::OverCapacity);
    // Alternating blocks cannot be run-length packed: 0x3000 bytes per map.
    for (int level : {0, 1}) {
        decompress(level);
        Bytes& map = editor->game.Levels[size_t(level)].Map_Data;
        for (size_t i = 0; i < map.size(); ++i) map[i] = uint8_t(i % 2);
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
