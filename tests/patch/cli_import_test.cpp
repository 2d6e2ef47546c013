// Patch files imported by apply, build and recover: each section goes where
// it says or is refused with the file and section named, and a build changes
// nothing but what the file holds.
#include "workspace/editor.h"
#include "core/rom_read.h"
#include "patchfile/rom_bytes_section.h"
#include "patchfile/tpf_format.h"
#include "rom/map_storage.h"
#include "rom/rom_layout.h"
#include "support/cli_run.h"
#include "support/demo_fixture.h"
#include "tilemap/tilemap_catalogue.h"
#include "tilemap/tilemap_layout.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <set>

namespace {

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// What a level holds after loading a ROM: every map, border table and sprite list.
struct RomLevels {
    std::vector<Bytes> maps, borders, sprites;
};

class CliImport : public DemoTest {
protected:
    CliResult cli(QStringList args) const {
        args << "--config-dir" << demo.configDir();
        const CliResult r = runCli(args);
        EXPECT_TRUE(r.finished && !r.crashed);
        return r;
    }
    QString path(const QString& name) const { return demo.path() + "/" + name; }
    QString rom(const QString& game = "Tumbo 2") const { return demo.romPath(game); }
    QString write(const QString& name, const QByteArray& data) const {
        EXPECT_TRUE(demo.writeFile(name, data));
        return path(name);
    }
    // The ROM built from the game's demo with no import: what an import is compared with.
    Bytes plainBuild(const QString& game = "Tumbo 2") const {
        const CliResult r = cli({"build", rom(game), "-o", path("plain.gb")});
        EXPECT_EQ(r.code, 0) << r.err.toStdString();
        return toBytes(readAll(path("plain.gb")));
    }
    RomLevels levelsOf(const QString& romPath) const {
        auto e = demo.makeEditor();
        e->writeAutoload = false;
        e->Load_ROM(romPath);
        EXPECT_TRUE(e->game.loaded()) << romPath.toStdString();
        e->Load_All_Levels();
        RomLevels out;
        for (int n = 0; n < tableLevelCount(e->game); ++n) {
            const Level_Info& l = e->game.Levels[size_t(n)];
            out.maps.push_back(l.Map_Data);
            out.borders.push_back(l.Border_Data);
            out.sprites.push_back(l.Sprite_Data);
        }
        return out;
    }
    // A journal of the game's demo ROM followed by these sections.
    QByteArray journal(const QString& game, const QByteArray& sections) const {
        const Bytes image = demo.romBytes(game);
        const QByteArray hash =
            QCryptographicHash::hash(toQByteArray(image), QCryptographicHash::Sha256);
        return tpfSection("Journal",
                          "rom=" + QFileInfo(rom(game)).absoluteFilePath().toUtf8() +
                              "\nsha256=" + hash.toHex() +
                              "\nsize=" + QByteArray::number(qint64(image.size())) + "\n",
                          0) +
               sections;
    }
};

// File offsets where two images differ.
std::set<int64_t> differences(const Bytes& a, const Bytes& b) {
    std::set<int64_t> out;
    for (size_t i = 0; i < std::max(a.size(), b.size()); ++i)
        if (i >= a.size() || i >= b.size() || a[i] != b[i]) out.insert(int64_t(i));
    return out;
}

constexpr int64_t GlobalChecksum = 0x14E; // and 0x14F: follows every other byte

} // namespace

// A level section whose header names no level goes to --level, for apply and
// build alike; without --level it is refused. Sections after a header that
// named a level keep that level, as the window's import does.
TEST_F(CliImport, SectionsWithoutALevelGoToTheLevelGiven) {
    const QByteArray map(Map_Size, 0x07);
    const QString unnamed = write("map.tpf", "<Type=Map Size=12288 Verion=10>" + map);
    const RomLevels before = levelsOf(rom());

    for (const QString command : {"apply", "build"}) {
        SCOPED_TRACE(command.toStdString());
        const auto run = [&](const QString& file, const QStringList& extra) {
            QFile::remove(path("out.gb"));
            return cli((command == "apply" ? QStringList{"apply", rom(), file}
                                           : QStringList{"build", rom(), "--import", file}) +
                       QStringList{"-o", path("out.gb")} + extra);
        };
        const CliResult refused = run(unnamed, {});
        EXPECT_EQ(refused.code, 1);
        EXPECT_TRUE(refused.err.contains("map.tpf, section 1 (Map): it names no level"))
            << refused.err.toStdString();
        EXPECT_FALSE(QFile::exists(path("out.gb")));

        const CliResult wrongLevel = run(unnamed, {"--level", "99"});
        EXPECT_EQ(wrongLevel.code, 1);
        EXPECT_TRUE(wrongLevel.err.contains("level 99")) << wrongLevel.err.toStdString();
        EXPECT_FALSE(QFile::exists(path("out.gb")));

        const CliResult placed = run(unnamed, {"--level", "5"});
        ASSERT_EQ(placed.code, 0) << placed.err.toStdString();
        RomLevels after = levelsOf(path("out.gb"));
        EXPECT_EQ(after.maps[5], toBytes(map));
        after.maps[5] = before.maps[5];
        EXPECT_EQ(after.maps, before.maps) << "no other level's map changed";
        EXPECT_EQ(after.borders, before.borders);
        EXPECT_EQ(after.sprites, before.sprites);
    }

    // Borders after a map for level 3 (index 2) carry its level, not --level's.
    const QByteArray borders(48, 0x05);
    const QString carried =
        write("carried.tpf", tpfSection("Map", toQByteArray(before.maps[2]), 3) +
                                 "<Type=Borders Size=48 Verion=10>" + borders);
    const CliResult r = cli({"apply", rom(), carried, "-o", path("carried.gb"), "--level", "5"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const RomLevels after = levelsOf(path("carried.gb"));
    EXPECT_EQ(after.borders[2], toBytes(borders));
    EXPECT_EQ(after.borders[5], before.borders[5]);
}

// A TileMaps section writes only cells of the catalogue's tile maps; any
// other byte (the boot logo, a level's map, a cell row run past its end)
// refuses the file. A good one builds into exactly those bytes.
TEST_F(CliImport, TileMapBytesMustBeTileMapCells) {
    auto e = demo.makeEditor();
    e->writeAutoload = false;
    e->Load_ROM(rom());
    ASSERT_TRUE(e->game.loaded());
    const TileMapCells cells(e->config, e->game.Rom_Version);
    // A map whose rows are narrower than 32 bytes: the byte after a row is no cell.
    TileMapPlace place;
    for (int n = 1; n <= tileMapCount(e->config) && place.mode.isEmpty(); ++n) {
        const TileMapPlace p = tileMapPlace(e->config, e->game.Rom_Version, n);
        if (tileMapGrid(p.mode).width() < 32) place = p;
    }
    ASSERT_FALSE(place.mode.isEmpty());
    const QSize grid = tileMapGrid(place.mode);
    const int64_t row = tileMapCellOffset(place.mode, place.map, 0, grid.height() - 1);
    ASSERT_FALSE(cells.contains(row + grid.width()));
    const Level_Info& level1 = e->game.Levels[1];
    const int64_t levelMap = Map_Address(e->game, level1.Map_Bank, level1.Sub_Bank);
    ASSERT_FALSE(cells.contains(levelMap));

    const struct {
        const char* name;
        RomBytes bytes;
    } refused[] = {
        {"boot logo",
         [] {
             RomBytes b;
             for (int64_t i = 0; i < 48; ++i)
                 b[0x104 + i] = 0;
             return b;
         }()},
        {"a level's map", {{levelMap, 0x11}, {levelMap + 1, 0x22}}},
        {"a row run past its end",
         [&] {
             RomBytes b;
             for (int64_t i = 0; i <= grid.width(); ++i)
                 b[row + i] = 0x33;
             return b;
         }()},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        const QString file = write("t.tpf", tpfSection("TileMaps", encodeRomBytes(c.bytes), 0));
        const CliResult r = cli({"apply", rom(), file, "-o", path("out.gb")});
        EXPECT_EQ(r.code, 1);
        EXPECT_TRUE(r.err.contains("t.tpf, section 1 (TileMaps)")) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains("no cell of a tile map")) << r.err.toStdString();
        EXPECT_FALSE(QFile::exists(path("out.gb")));
    }

    // Two runs: the first cells of the map, the whole last row.
    RomBytes good{{tileMapCellOffset(place.mode, place.map, 0, 0), 0x41},
                  {tileMapCellOffset(place.mode, place.map, 1, 0), 0x42}};
    for (int x = 0; x < grid.width(); ++x)
        good[row + x] = uint8_t(0x50 + x);
    const Bytes plain = plainBuild();
    const QString file = write("good.tpf", tpfSection("TileMaps", encodeRomBytes(good), 0));
    const CliResult r = cli({"apply", rom(), file, "-o", path("out.gb")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const Bytes built = toBytes(readAll(path("out.gb")));
    for (const auto& [offset, byte] : good)
        EXPECT_EQ(built[size_t(offset)], byte) << offset;
    for (int64_t offset : differences(built, plain))
        EXPECT_TRUE(good.count(offset) || offset == GlobalChecksum || offset == GlobalChecksum + 1)
            << "byte " << offset << " changed";
}

// A game without sprite and border tables or credits refuses sections that
// carry them, through every command that imports; the empty border table
// its own level export writes still imports.
TEST_F(CliImport, PartsTheGameLacksAreRefused) {
    const struct {
        const char* name;
        QByteArray section;
        const char* why;
    } cases[] = {
        {"sprites", tpfSection("Sprites", QByteArray::fromHex("354A0C"), 2),
         "section 1 (Sprites): Vargo has no sprite table"},
        {"borders", tpfSection("Borders", QByteArray(48, 3), 2),
         "section 1 (Borders): Vargo has no border tables"},
        {"credits", tpfSection("Credits", QByteArray(40, 'A'), 0),
         "section 1 (Credits): Vargo has no credits"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = write("v.tpf", c.section);
        const QString journalFile = write("j.tpf", journal("Vargo", c.section));
        const QList<QStringList> runs{
            {"apply", rom("Vargo"), file, "-o", path("out.gb")},
            {"build", rom("Vargo"), "--import", file, "-o", path("out.gb")},
            {"recover", journalFile, "-o", path("out.gb")}};
        for (const QStringList& run : runs) {
            const CliResult r = cli(run);
            EXPECT_EQ(r.code, 1) << run[0].toStdString();
            const QString name = run[0] == "recover" ? "j.tpf, section 2" : "v.tpf, section 1";
            EXPECT_TRUE(
                QString::fromUtf8(r.err).contains(QString(c.why).replace("section 1", name)))
                << run[0].toStdString() << ": " << r.err.toStdString();
            EXPECT_FALSE(QFile::exists(path("out.gb"))) << run[0].toStdString();
        }
    }

    const QString empty = write("empty.tpf", tpfSection("Borders", {}, 2));
    const CliResult r = cli({"apply", rom("Vargo"), empty, "-o", path("out.gb")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(toBytes(readAll(path("out.gb"))), plainBuild("Vargo"));
}

// Bytes after a section's data are passed over with a warning naming the
// file, the offset and the count; a line break after the header, which would
// shift the data, refuses the file.
TEST_F(CliImport, BytesAfterASectionAreNamedOrRefused) {
    const RomLevels before = levelsOf(rom());
    QByteArray map = toQByteArray(before.maps[3]);
    map[0] = 0x21;
    const QByteArray section = tpfSection("Map", map, 4);

    const CliResult shifted = cli({"apply", rom(),
                                   write("crlf.tpf", "<Type=Map Size=12288 "
                                                     "Verion=10 Level=4>\r\n" +
                                                         map),
                                   "-o", path("out.gb")});
    EXPECT_EQ(shifted.code, 1);
    EXPECT_TRUE(shifted.err.contains("crlf.tpf, section 1 (Map)")) << shifted.err.toStdString();
    EXPECT_TRUE(shifted.err.contains("2 bytes off")) << shifted.err.toStdString();
    EXPECT_FALSE(QFile::exists(path("out.gb")));

    const QString file = write("tail.tpf", section + "\r\n");
    const CliResult r = cli({"build", rom(), "--import", file, "-o", path("out.gb")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(QString::fromUtf8(r.err).contains(
        QString("tail.tpf, section 1 (Map): 2 bytes after its data, from "
                "offset %1")
            .arg(section.size())))
        << r.err.toStdString();
    EXPECT_EQ(levelsOf(path("out.gb")).maps[3], toBytes(map));
}
