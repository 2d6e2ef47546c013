// Load_ROM with the whole catalogue, on a ROM laid out like the demo: 12
// levels over 3 map banks, 3 zones, sprite lists and screen tables.
#include "workspace/editor.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstring>

namespace {

// Four levels for each of the 3 banks in demoLikeRom, and for each of the 3 zones in the INI of
// BM_Load_ROM.
constexpr int Levels = 12;

Bytes demoLikeRom() {
    Bytes rom(0x80000, 0);
    std::memcpy(rom.data() + 0x134, "TUMBO 2", 7);
    rom[0x14C] = 1;
    // Runs on through all levels: a list takes 6 * 3 + 1 = 19 bytes, so level 1 starts at 0xE08A.
    int64_t sprites = 0xE077;
    for (int n = 0; n < Levels; ++n) {
        // Level 5, for example, is map 1 of bank 10.
        const int bank = 9 + n / 4, sub = n % 4;
        // Records are 20 bytes apart. The base is one below the headers value of the INI (22028 =
        // 0x560C), so r[2] is the byte at offset 1 there.
        uint8_t* r = rom.data() + 0x560B + 20 * n;
        r[2] = 0x50, r[10] = uint8_t(n), r[12] = uint8_t(n), r[13] = uint8_t(bank);
        r[15] = 0xE4, r[18] = uint8_t(sub);
        for (int k = 0; k < 6; ++k) { // six sprites a level
            rom[size_t(sprites++)] = uint8_t(0x10 + k);
            rom[size_t(sprites++)] = uint8_t(4 * k);
            rom[size_t(sprites++)] = 30;
        }
        rom[size_t(sprites++)] = 0xFF;
        // Maps of a bank follow each other, 96 bytes each (48 rows of two bytes). Level 5 gets 10
        // * 0x4000 + 0x500 + 96 = 0x28560.
        int64_t map = int64_t(bank) * 0x4000 + 0x500;
        for (int m = 0; m < sub; ++m)
            map += 96;
        for (int row = 0; row < 48; ++row) {
            rom[size_t(map++)] = uint8_t(0x80 + (row < 40 ? 0 : 2));
            rom[size_t(map++)] = 0xFF;
        }
    }
    rom[0x560B + 20 * Levels + 11] = 1;
    return rom;
}

void BM_Load_ROM(benchmark::State& state) {
    QTemporaryDir dir;
    QDir(dir.path()).mkpath("config");
    QFile ini(dir.filePath("config/Tumbo 2.ini"));
    ini.open(QIODevice::WriteOnly);
    // The headers value must move together with the record base in demoLikeRom.
    QByteArray text = "[config]\nheaders=22028\nzones=3\n";
    for (int z = 1; z <= 3; ++z) {
        // Zone 2 lists levels 4 to 7: z = 2, j = 3 gives "3num=6".
        text += "[zone" + QByteArray::number(z) + "]\nname=Zone " + QByteArray::number(z) + "\n";
        for (int j = 1; j <= 4; ++j)
            text += QByteArray::number(j) + "num=" + QByteArray::number((z - 1) * 4 + j - 1) + "\n";
    }
    text += "[maps]\n0=Start\n";
    ini.write(text);
    ini.close();
    QFile romFile(dir.filePath("demo.gb"));
    romFile.open(QIODevice::WriteOnly);
    romFile.write(toQByteArray(demoLikeRom()));
    // Closing flushes the buffered bytes, so the loads below find the whole file on disk.
    romFile.close();

    Editor editor(dir.path(), dir.filePath("config"));
    for (auto _ : state) {
        editor.log.setText(QString()); // keep the log from growing across runs
        editor.Load_ROM(romFile.fileName());
        if (!editor.game.loaded()) state.SkipWithError("the ROM did not load");
    }
}
BENCHMARK(BM_Load_ROM)->Unit(benchmark::kMicrosecond);

} // namespace
