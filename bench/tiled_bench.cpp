// Reading a whole level back from Tiled: a demo level with 100 sprites and its
// 48 screens, as TMX (CSV and zlib) and as JSON, parsed and checked; and the
// whole import into the editor, comparison and undo step included.
#include "patchfile/tiled_import.h"
#include "patchfile/tiled_level.h"
#include "patchfile/tiled_map.h"
#include "patchfile/tiled_project.h"
#include "support/demo_fixture.h"
#include "support/tiled_edit.h"
#include "workspace/editor.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <benchmark/benchmark.h>

namespace {

constexpr int Level = 3;
// The total wanted in the level, counting those the demo already has there.
constexpr int Sprites = 100;

using tiled_edit::readFile;

// Values are held as text, so the type is worked out from the content: "12" becomes the int 12,
// while "12a" stays a string.
QJsonArray properties(const TiledProperties& p) {
    QJsonArray out;
    for (auto it = p.begin(); it != p.end(); ++it) {
        bool isInt = false;
        const int n = it.value().toInt(&isInt);
        out.append(QJsonObject{{"name", it.key()},
                               {"type", isInt ? "int" : "string"},
                               {"value", isInt ? QJsonValue(n) : QJsonValue(it.value())}});
    }
    return out;
}

// The map as Tiled's JSON format holds it.
QByteArray asJson(const TiledMap& m) {
    QJsonArray tilesets, layers;
    for (const TiledTileset& t : m.tilesets)
        tilesets.append(QJsonObject{{"firstgid", t.firstGid},
                                    {"name", t.name},
                                    {"tilewidth", t.tileWidth},
                                    {"tileheight", t.tileHeight},
                                    {"tilecount", t.tileCount},
                                    {"image", t.image},
                                    {"transparentcolor", "#" + t.transparent}});
    // The order of the layers is kept. Any kind other than Tiles is written as an object group.
    for (const TiledLayer& l : m.layers) {
        QJsonObject o{{"id", l.id}, {"name", l.name}};
        if (l.kind == TiledLayer::Tiles) {
            QJsonArray data;
            // Tile ids are unsigned 32-bit numbers whose top bits hold Tiled's flip flags. Through
            // a plain int, 0x80000001 would come out negative; qint64 keeps it as 2147483649.
            for (uint32_t g : l.cells)
                data.append(qint64(g));
            o.insert("type", "tilelayer");
            o.insert("width", l.width);
            o.insert("height", l.height);
            o.insert("data", data);
        } else {
            QJsonArray objects;
            for (const TiledObject& ob : l.objects) {
                QJsonObject j{{"id", ob.id},
                              {"name", ob.name},
                              {"x", ob.x},
                              {"y", ob.y},
                              {"width", ob.width},
                              {"height", ob.height},
                              {"properties", properties(ob.properties)}};
                // In Tiled an object that has a gid is a tile object, so the key is left out when
                // the gid is zero.
                if (ob.gid) j.insert("gid", qint64(ob.gid));
                objects.append(j);
            }
            o.insert("type", "objectgroup");
            o.insert("objects", objects);
        }
        layers.append(o);
    }
    // A map that is not infinite keeps each layer's cells in one flat data array, as built above,
    // instead of in chunks.
    return QJsonDocument(QJsonObject{{"type", "map"},
                                     {"orientation", m.orientation},
                                     {"width", m.width},
                                     {"height", m.height},
                                     {"tilewidth", m.tileWidth},
                                     {"tileheight", m.tileHeight},
                                     {"infinite", false},
                                     {"properties", properties(m.properties)},
                                     {"tilesets", tilesets},
                                     {"layers", layers}})
        .toJson();
}

// The demo with room for a long sprite list, level `Level` exported with
// `Sprites` sprites and its map and borders edited.
struct Setup {
    DemoFolder demo;
    std::unique_ptr<Editor> e;
    QByteArray tmx, zlib, json;

    // The order matters: the INI is changed before the editor is made from it, and the ROM is
    // loaded before its level is exported. The exported text is then edited and turned into the
    // three forms.
    Setup() {
        QByteArray ini = readFile(demo.configFile("Tumbo 2.ini"));
        // Raises the sprite limit by putting a line at the top of the [Max] section; without that
        // section the text stays as it was.
        ini.replace("[Max]\n", "[Max]\nSprites=4096\n");
        demo.writeFile("config/Tumbo 2.ini", ini);
        e = demo.makeEditor();
        e->writeAutoload = false;
        e->Load_ROM(demo.romPath("Tumbo 2"));
        e->Export_Tmx(Level, demo.path() + "/tiled");
        QByteArray t = readFile(demo.path() + QString("/tiled/level-%1.tmx").arg(Level));
        // A sprite takes three bytes, so 18 bytes of data would mean 6 sprites and 94 copies to
        // add.
        const int have = int(e->game.Levels[Level].Sprite_Data.size() / 3);
        t = tiled_edit::withCopiedObject(t, 2, 1000, Sprites - have);
        std::vector<uint32_t> cells = tiled_edit::cells(t);
        // Every seventh cell gets an id from 1 to 100, never 0, which is an empty cell in Tiled.
        // The new id always differs from the old one: 0 becomes 1, 99 becomes 100, 100 becomes 1
        // and 205 becomes 6.
        for (size_t i = 0; i < cells.size(); i += 7)
            cells[i] = 1 + (cells[i] % 100);
        tmx = tiled_edit::withCells(t, cells);
        // The zlib and JSON forms are both made from the edited TMX, so the three timings are for
        // the same level content.
        zlib = tiled_edit::withEncoding(tmx, "base64", "zlib");
        json = asJson(readTmxMap(tmx));
        // Shows another level than the one imported, which BM_TiledImportLevel relies on.
        e->Load_Level(0, 1);
    }
};

// Shared by the read and import benchmarks. The import undoes its change after each pass, so the
// editor is left with the level as loaded.
Setup& setup() {
    static Setup s;
    return s;
}

void BM_TiledReadLevel(benchmark::State& state) {
    Setup& s = setup();
    const QByteArray& file = state.range(0) == 0 ? s.tmx : state.range(0) == 1 ? s.zlib : s.json;
    for (auto _ : state) {
        // Only the bytes are passed, without a file name, so the format has to be told from the
        // content.
        const TiledLevel level = readTiledLevel(readTiledMap(file));
        // The sprites may be absent, so they are tested before their size is read.
        if (!level.errors.isEmpty() || !level.sprites || level.sprites->size() != Sprites)
            state.SkipWithError("the level did not read back whole");
        benchmark::DoNotOptimize(level.map.data());
    }
    state.SetLabel(state.range(0) == 0 ? "TMX, CSV" : state.range(0) == 1 ? "TMX, zlib" : "JSON");
}
BENCHMARK(BM_TiledReadLevel)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// Into a level not shown: the import itself, without redrawing the screen.
void BM_TiledImportLevel(benchmark::State& state) {
    Setup& s = setup();
    const QByteArray& file = state.range(0) == 0 ? s.tmx : s.json;
    for (auto _ : state) {
        if (!s.e->transfer.importTiledMap("level.tmx", file))
            state.SkipWithError("the import failed");
        // The undo is kept out of the timing, but it is needed: without it the next pass would
        // compare the file with a level that already matches it.
        state.PauseTiming();
        s.e->undo.undo();
        state.ResumeTiming();
    }
    state.SetLabel(state.range(0) == 0 ? "TMX" : "JSON");
}
BENCHMARK(BM_TiledImportLevel)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The whole demo game as a Tiled project: every level drawn and written.
struct ProjectSetup {
    DemoFolder demo;
    std::unique_ptr<Editor> e;
    QString dir;

    // Exports the loaded game once, then changes a single map on disk, so that the files differ
    // from the game in the editor.
    ProjectSetup() {
        e = demo.makeEditor();
        e->writeAutoload = false;
        e->Load_ROM(demo.romPath("Tumbo 2"));
        e->Load_Level(0, 1);
        dir = demo.path() + "/project";
        e->tiledProject.exportGame(dir);
        // One map edited, so that each import makes an undo step.
        const QString map = dir + "/level-4.tmx";
        std::vector<uint32_t> cells = tiled_edit::cells(readFile(map));
        // Cell 500 is row 1, column 244 of a map 256 cells wide.
        cells[500] = 3;
        tiled_edit::writeFile(map, tiled_edit::withCells(readFile(map), cells));
    }
};

// Has its own demo folder and editor, apart from those of setup(), whose INI and exported level
// are altered.
ProjectSetup& projectSetup() {
    static ProjectSetup s;
    return s;
}

void BM_TiledProjectExport(benchmark::State& state) {
    ProjectSetup& s = projectSetup();
    const auto format =
        state.range(0) == 0 ? TiledProject::Format::Tmx : TiledProject::Format::Json;
    // Writes to a folder other than s.dir, since exporting there would overwrite the edited
    // level-4.tmx that the import benchmark needs. Later passes write to the same folder again.
    for (auto _ : state)
        if (!s.e->tiledProject.exportGame(s.demo.path() + "/out", format))
            state.SkipWithError("the export failed");
    state.SetLabel(state.range(0) == 0 ? "14 levels, TMX" : "14 levels, JSON");
}
BENCHMARK(BM_TiledProjectExport)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Every map of the world read, checked and compared; one undo step.
void BM_TiledProjectImport(benchmark::State& state) {
    ProjectSetup& s = projectSetup();
    for (auto _ : state) {
        // The project folder itself is passed, not a list of its maps.
        if (!s.e->tiledProject.importFiles({s.dir})) state.SkipWithError("the import failed");
        state.PauseTiming();
        // Puts the game back, so that level 4 differs from its file again in the next pass.
        s.e->undo.undo();
        state.ResumeTiming();
    }
    state.SetLabel("14 maps");
}
BENCHMARK(BM_TiledProjectImport)->Unit(benchmark::kMillisecond);

} // namespace
