// Fuzzes opening a ROM with the demo config and loading its levels. The input
// is a list of edits to one of the demo ROMs, so that the fuzzer works on the
// data the catalogue reads (header table, sprite table, map banks, tiles,
// blocks) instead of on cartridge titles it would rarely guess:
//
//   byte 0        bit 0: Vargo demo instead of "Tumbo 2"; bit 1: cut the image;
//                 bit 2: load every level of the table (slow, so not always)
//   bytes 1-3     where to cut (big-endian, taken modulo the image size)
//   byte 4        which extra level to load (modulo the table size + 2)
//   then records  region (1 byte), offset in the region (2), length (1), bytes
//
// Every level the input names, the table's end entry and one past it are
// loaded; a failure must be a logged error, never a crash.
#include "workspace/editor.h"
#include "demo/demo.h"
#include "demo/demo_layout.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <unistd.h>

namespace {

struct Demo {
    QTemporaryDir dir;
    Bytes tumbo, vargo;
    std::vector<int64_t> tumboRegions, vargoRegions;
    QString romPath;
    Editor* editor = nullptr;

    Demo() {
        QString error;
        if (!dir.isValid() || !writeDemo(dir.path(), &error)) {
            fprintf(stderr, "cannot write the demo: %s\n", qPrintable(error));
            std::abort();
        }
        const demo::DemoRom t = demo::buildTumboDemo(), v = demo::buildVargoDemo();
        tumbo = t.rom;
        vargo = v.rom;
        using namespace demo::layout;
        tumboRegions = {0x100,          HeaderTable,   SpriteTable, BlockDataBase,    CommonTiles,
                        LevelTilesGroup1, LevelTiles12, ObjectTiles, CreditsBlock,    PathDirections,
                        PathData,       WorldMap};
        for (const demo::DemoBank& b : t.banks)
            tumboRegions.insert(tumboRegions.end(), {b.bank * BankSize, b.mapStart});
        vargoRegions = {0x100, VargoBlockBase, VargoCommonTiles, VargoLevelTiles};
        for (const demo::DemoBank& b : v.banks)
            vargoRegions.insert(vargoRegions.end(), {b.bank * BankSize, b.mapStart});
        // A RAM-backed file when there is one: the ROM is written at every run.
        romPath = QDir("/dev/shm").exists() ? QString("/dev/shm/quorvel-rom-fuzz-%1.gb").arg(getpid())
                                            : dir.filePath("fuzz.gb");
        editor = new Editor(dir.path());
        editor->writeAutoload = false;
    }
    ~Demo() { QFile::remove(romPath); }
};

Bytes buildImage(const Demo& d, const uint8_t* data, size_t size) {
    const bool vargo = size > 0 && (data[0] & 1);
    Bytes rom = vargo ? d.vargo : d.tumbo;
    const std::vector<int64_t>& regions = vargo ? d.vargoRegions : d.tumboRegions;
    size_t p = 5;
    while (p + 4 <= size) {
        const int64_t at = regions[data[p] % regions.size()] + (data[p + 1] << 8 | data[p + 2]);
        const size_t len = std::min<size_t>(data[p + 3], size - (p + 4));
        p += 4;
        for (size_t i = 0; i < len && at + int64_t(i) < int64_t(rom.size()); ++i)
            rom[size_t(at) + i] = data[p + i];
        p += len;
    }
    if (size >= 4 && (data[0] & 2)) rom.resize(size_t((data[1] << 16 | data[2] << 8 | data[3])) % rom.size());
    return rom;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Demo d;
    const Bytes rom = buildImage(d, data, size);
    {
        QFile f(d.romPath);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
        f.write(reinterpret_cast<const char*>(rom.data()), qint64(rom.size()));
    }
    Editor& e = *d.editor;
    e.log.setText(QString());
    e.Load_ROM(d.romPath); // loads the first level of the first zone too
    if (!e.game.loaded()) return 0;
    const int count = int(e.game.Levels.size());
    const int extra = size > 4 ? data[4] % (count + 2) : 0;
    if (size == 0) return 0;
    for (int level : {extra, count - 1, count})
        e.Load_Level(level, 1);
    if (data[0] & 4)
        for (int level = 0; level < count; ++level)
            e.Load_Level(level, 1);
    for (int z = 0; z < e.zones.zoneNames.size() && z < 2; ++z)
        e.chooseZone(z);
    return 0;
}
