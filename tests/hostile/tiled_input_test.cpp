// Tiled maps that must be refused: each problem named with its layer or
// object, and nothing of the map imported.
#include "workspace/editor.h"
#include "hostile/hostile_fixture.h"
#include "support/demo_fixture.h"
#include "support/tiled_edit.h"

#include <QRegularExpression>
#include <functional>
#include <zlib.h>

namespace te = tiled_edit;
using namespace hostile;

namespace {

constexpr int Level = 3;

// A good map to damage: the constructor exports one level to Tiled format and keeps the text in
// tmx. The tests edit copies of it, so a refusal comes from the edit and not from the rest of the
// map.
struct Fixture {
    DemoFolder demo;
    // Declared after demo, so it is destroyed first and the editor is gone before the folder it
    // works in.
    std::unique_ptr<Editor> e;
    QByteArray tmx;

    Fixture() {
        e = demo.makeEditor();
        e->writeAutoload = false;
        e->Load_ROM(demo.romPath("Tumbo 2"));
        // EXPECT and not ASSERT, because ASSERT returns from the function, which a constructor
        // does not allow.
        EXPECT_TRUE(e->Export_Tmx(Level, demo.path() + "/tiled"));
        tmx = readFile(demo.path() + QString("/tiled/level-%1.tmx").arg(Level));
        // levels() copies the data of all levels, not just of the exported one, so all are loaded
        // before a test takes its first copy.
        e->Load_All_Levels();
    }
    // Finds the id in the exported text, since the number is the exporter's choice. The pattern
    // relies on id standing directly before name. Without a match the capture is empty and the
    // result is 0.
    int screenId(int column, int row) const {
        const auto m =
            QRegularExpression(
                QString("<object id=\"(\\d+)\" name=\"screen %1,%2\"").arg(column).arg(row))
                .match(QString::fromUtf8(tmx));
        return m.captured(1).toInt();
    }
    // Copies three entries for each level, in the order map, sprites, borders, so two results can
    // be compared with == to see whether an import changed anything.
    std::vector<Bytes> levels() const {
        std::vector<Bytes> out;
        for (const Level_Info& l : e->game.Levels) {
            out.push_back(l.Map_Data);
            out.push_back(l.Sprite_Data);
            out.push_back(l.Border_Data);
        }
        return out;
    }
};

// The index runs along the rows of the 256 wide map: 256 + 6 is cell (6, 1). It must lie inside
// the layer, as the access is unchecked. A gid of 0 makes the cell empty.
QByteArray withCell(const QByteArray& tmx, int index, uint32_t gid) {
    std::vector<uint32_t> cells = te::cells(tmx);
    cells[size_t(index)] = gid;
    return te::withCells(tmx, cells);
}

// A layer of base64 zlib data that inflates to 64 MiB of zeros.
QByteArray withZlibBomb(const QByteArray& tmx) {
    // 64 << 20 is 67,108,864 bytes, while a layer of 256 x 48 cells of four bytes holds 49,152.
    const QByteArray zeros(64 << 20, '\0');
    // compress2 takes size as the room available and returns the bytes used in it, so the buffer
    // starts at the worst case and is truncated afterwards.
    uLongf size = compressBound(uLong(zeros.size()));
    QByteArray packed(qsizetype(size), '\0');
    compress2(reinterpret_cast<Bytef*>(packed.data()), &size,
              reinterpret_cast<const Bytef*>(zeros.constData()), uLong(zeros.size()), 9);
    packed.truncate(qsizetype(size));
    // Starts from a layer that is properly encoded and then swaps only the text between the data
    // tags, so the attributes still match and the inflated size is the one thing wrong.
    QByteArray out = te::withEncoding(tmx, "base64", "zlib");
    const qsizetype start = out.indexOf('>', out.indexOf("<data")) + 1;
    out.replace(start, out.indexOf("</data>") - start, packed.toBase64());
    return out;
}

// extra is pasted in front of "tilesets", so it has to bring its own trailing comma, as in
// "infinite":true, below. An empty layer gives a map with an empty layer list.
QByteArray jsonMap(const QByteArray& layer, const QByteArray& extra = "") {
    return "{\"type\":\"map\",\"width\":256,\"height\":48,\"tilewidth\":16,\"tileheight\":16," +
           extra + "\"tilesets\":[{\"firstgid\":1,\"name\":\"blocks\",\"tilewidth\":16," +
           "\"tileheight\":16,\"tilecount\":128}],\"layers\":[" + layer + "]}";
}

} // namespace

TEST(TiledInput, EachProblemIsNamedAndNothingIsImported) {
    Fixture f;
    const QByteArray t = f.tmx;
    // Screen ids are looked up, while the cases address the start position as object 1 and the
    // sprite they damage as object 2.
    const int s0 = f.screenId(0, 0);
    QByteArray wideBlocks = t;
    // With 256 tiles the block tileset covers gids 1 to 256 and would overlap the next one at 129,
    // which therefore moves to 300. Gid 201 is then block 201 - 1 = 200, in the right tileset but
    // past 127.
    wideBlocks.replace("name=\"blocks\" tilewidth=\"16\" tileheight=\"16\" tilecount=\"128\"",
                       "name=\"blocks\" tilewidth=\"16\" tileheight=\"16\" tilecount=\"256\"");
    wideBlocks.replace("firstgid=\"129\"", "firstgid=\"300\"");
    QByteArray hugeLayer = t;
    // 100000 x 100000 is 10,000,000,000 cells, more than 32 bits can count. The data itself stays
    // small; only the claimed size is huge.
    hugeLayer.replace("<layer id=\"1\" name=\"blocks\" width=\"256\" height=\"48\"",
                      "<layer id=\"1\" name=\"blocks\" width=\"100000\" height=\"100000\"");
    QByteArray badBase64 = te::withEncoding(t, "base64");
    // Four characters replace four, so the text keeps its length and fails only because ! and *
    // are not in the base64 alphabet.
    badBase64.replace(badBase64.indexOf("</data>") - 10, 4, "!*!*");
    QByteArray secondSprites = t;
    secondSprites.insert(secondSprites.indexOf("<objectgroup id=\"4\""),
                         "<objectgroup id=\"7\" name=\"sprites\"/>\n");
    QByteArray secondScreens = t;
    // Inserted before layer 3 and so ahead of the real screens layer 4. Document order decides
    // which is the first: here the message names 4 as the second and 7 as the first, the reverse
    // of the sprites case above.
    secondScreens.insert(secondScreens.indexOf("<objectgroup id=\"3\""),
                         "<objectgroup id=\"7\" name=\"screens\"/>\n");
    QByteArray blocksMoved = t;
    // The offset sits on a group around the layer, not on the layer itself, so it is found only if
    // offsets are added up through the parents.
    blocksMoved.replace("<layer id=\"1\" name=\"blocks\"",
                        "<group id=\"8\" offsety=\"16\"><layer id=\"1\" name=\"blocks\"");
    blocksMoved.replace("</layer>", "</layer></group>");
    // A sprite of type 121 at H 481, after the level's other sprites.
    const QByteArray listEnd = te::withProperty(
        te::withObjectAttribute(te::withObjectAttribute(t, 2, "gid", "250"), 2, "x", "3832"), 2,
        "type", "121");
    // A template whose tileset is a file the map does not use: the map's own
    // sprite tileset is embedded.
    writeFile(f.demo.path() + "/tiled/elsewhere.tx",
              "<template><tileset firstgid=\"1\" source=\"other.tsx\"/>"
              "<object gid=\"3\" width=\"32\" height=\"32\"/></template>");
    QByteArray tsx;
    // Called only for the tileset text it leaves in tsx; the returned map is dropped, so t keeps
    // its sprite tileset embedded.
    te::withExternalTileset(t, "sprites", tsx, "other.tsx");
    writeFile(f.demo.path() + "/tiled/other.tsx", tsx);
    // Replaces the whole of object 2, up to and including the nine characters of its end tag, with
    // an instance that has only a template and a position. Tile and size must then come from the
    // template file; none.tx is not written, which makes the missing case.
    const auto instanceOf = [&t](const QByteArray& file) {
        QByteArray r = t;
        const qsizetype at = r.indexOf("<object id=\"2\"");
        return r.replace(at, r.indexOf("</object>", at) + 9 - at,
                         "<object id=\"2\" template=\"" + file + "\" x=\"264\" y=\"704\"/>");
    };
    QByteArray extraLayer = t;
    // A copy of the block layer under another name, placed behind it. It keeps id 1, which is why
    // the message calls it layer 1 "decor".
    extraLayer.insert(extraLayer.indexOf("<objectgroup"),
                      withCell(t, 0, 2)
                          .mid(t.indexOf("<layer"), t.indexOf("</layer>") + 8 - t.indexOf("<layer"))
                          .replace("name=\"blocks\"", "name=\"decor\""));

    // Gids count from 1 for blocks and 129 for sprites, so 130 is a sprite tile and 140 is type
    // 11. The top bits of a gid are Tiled's flip flags. Sprite places count in half blocks of 8
    // pixels: y 1016 is V 127, x 264 is H 34. The two 2^32 cases add 8 * 2^32 pixels to 264 and
    // 704, so a count cut to 32 bits would land back on a valid place.
    const struct {
        const char* name;
        QByteArray text;
        QString message;
    } cases[] = {
        {"map width", te::withMapAttribute(t, "width", "255"), "the map is 255 x 48 tiles"},
        {"tile size", te::withMapAttribute(t, "tilewidth", "32"), "tiles are 32 x 16 pixels"},
        {"flipped cell", withCell(t, 5, 0x80000002u),
         "layer 1 \"blocks\": cell (5, 0) is flipped or rotated"},
        {"sprite tile in the map", withCell(t, 256 + 6, 130),
         "cell (6, 1) holds tile 130, which is not from the block tileset"},
        {"block past 127", withCell(wideBlocks, 7, 201),
         "holds block 200; a map stores blocks 0 to 127"},
        {"empty cell", withCell(t, 8, 0), "cell (8, 0) is empty"},
        {"second tile layer", extraLayer, "layer 1 \"decor\": only the tile layer \"blocks\""},
        {"sprite off its tileset", te::withObjectAttribute(t, 2, "gid", "5"), "object 2 \"sprite"},
        {"sprite outside", te::withObjectAttribute(t, 2, "x", "5000"), "lies outside the map"},
        {"sprite below the map", te::withObjectAttribute(t, 2, "y", "1016"),
         "object 2 \"sprite 2\" (layer \"sprites\"): at H 34, V 127 it lies outside the map"},
        {"sprite at V 0", te::withObjectAttribute(t, 2, "y", "0"), "V 0 it lies outside the map"},
        {"sprite 2^32 half blocks right", te::withObjectAttribute(t, 2, "x", "34359738632"),
         "at (34359738632, 704) it lies outside the map"},
        {"sprite 2^32 half blocks down", te::withObjectAttribute(t, 2, "y", "34359739072"),
         "lies outside the map"},
        {"sprite rotated", te::withObjectAttribute(t, 2, "rotation", "90"),
         "object 2 \"sprite 2\" (layer \"sprites\"): it is rotated by 90 degrees"},
        {"sprite resized", te::withObjectAttribute(t, 2, "width", "64"),
         "it is drawn 64 x 32 pixels; sprites are 32 x 32"},
        {"sprite ending the list", listEnd,
         "object 2 \"sprite 2\" (layer \"sprites\"): a sprite of type 121 at H 480 cannot be "
         "stored"},
        {"second sprites layer", secondSprites,
         "layer 7 \"sprites\": a second object layer named \"sprites\" (the first is layer 3)"},
        {"second screens layer", secondScreens,
         "layer 4 \"screens\": a second object layer named \"screens\" (the first is layer 7)"},
        {"blocks moved by a group", blocksMoved,
         "layer 1 \"blocks\": Tiled draws it shifted by (0, 16) pixels"},
        {"screen rotated", te::withObjectAttribute(t, s0, "rotation", "180"),
         "it is rotated by 180 degrees"},
        {"template missing", instanceOf("none.tx"), "the object template none.tx: the file"},
        {"template of another tileset", instanceOf("elsewhere.tx"),
         "(layer \"sprites\", template elsewhere.tx): its tile is tile 2 of the tileset "
         "\"sprites\" (other.tsx), not of the sprite tileset \"sprites\" (in the map)"},
        {"type past 127", te::withProperty(t, 2, "type", "128"), "is not a sprite type 0 to 127"},
        {"tile and type disagree", te::withObjectAttribute(t, 2, "gid", "140"), "make them agree"},
        {"flipped sprite", te::withObjectAttribute(t, 2, "gid", QString::number(0x40000000u + 129)),
         "the sprite is flipped or rotated"},
        // More than the bank that holds the table could ever give it, whatever [Max] says.
        {"too many sprites", te::withCopiedObject(t, 2, 5000, 2800), "than the sprite table holds"},
        {"border out of range", te::withProperty(t, s0, "border", "16"),
         "screen (0, 0): border 16 is out of range 0 to 15"},
        {"border not a number", te::withProperty(t, s0, "border", "top"),
         "property border \"top\""},
        {"warp changed", te::withProperty(t, s0, "warp", "9"), "warp codes are not changed"},
        {"screen moved", te::withObjectAttribute(t, s0, "x", "10"), "not on a screen's corner"},
        {"screen far away", te::withObjectAttribute(t, s0, "y", "1e300"),
         "not on a screen's corner"},
        {"start moved", te::withObjectAttribute(t, 1, "x", "999"), "the start position moved"},
        {"other game", te::withProperty(t, 0, "game", "Vargo"), "the map is a level of \"Vargo\""},
        {"no such level", te::withProperty(t, 0, "level", "99"), "level 99 does not exist"},
        {"zstd", te::withEncoding(t, "base64", "zstd"), "zstd"},
        {"infinite", te::withMapAttribute(t, "infinite", "1"), "infinite maps cannot be imported"},
        {"truncated", t.left(t.size() / 2), "line "},
        {"huge layer", hugeLayer, "too large to read"},
        {"bad base64", badBase64, "not valid base64"},
        {"zlib bomb", withZlibBomb(t), "inflates to more than the layer holds"},
        {"short CSV", te::withCells(t, std::vector<uint32_t>(100, 1)),
         "the CSV data holds 100 cells"},
        {"JSON truncated", jsonMap("").left(40), "not valid JSON"},
        {"JSON infinite", jsonMap("", "\"infinite\":true,"), "infinite maps"},
        {"JSON huge layer",
         jsonMap("{\"type\":\"tilelayer\",\"name\":\"blocks\",\"width\":100000,\"height\":100000,"
                 "\"data\":[]}"),
         "too large to read"},
        {"JSON bad base64",
         jsonMap("{\"type\":\"tilelayer\",\"name\":\"blocks\",\"width\":256,\"height\":48,"
                 "\"encoding\":\"base64\",\"data\":\"@@@@\"}"),
         "not valid base64"},
        {"JSON zstd",
         jsonMap("{\"type\":\"tilelayer\",\"name\":\"blocks\",\"width\":256,\"height\":48,"
                 "\"encoding\":\"base64\",\"compression\":\"zstd\",\"data\":\"AAAA\"}"),
         "zstd"},
        {"JSON gid not a number",
         jsonMap("{\"type\":\"tilelayer\",\"name\":\"blocks\",\"width\":1,\"height\":1,"
                 "\"data\":[\"x\"]}"),
         "a gid is not a tile number"},
    };
    // Taken once, before the loop, so something that slips in during one case also shows in those
    // after it.
    const auto before = f.levels();
    for (const auto& c : cases) {
        const QString path = f.demo.path() + "/tiled/hostile.tmx";
        writeFile(path, c.text);
        // The log is emptied so that a message left by an earlier case cannot satisfy this one.
        f.e->log.setText(QString());
        // A refused import may not leave a step behind either, not even one that changes nothing.
        const int steps = f.e->undo.count();
        // EXPECT lets the remaining cases run after a failure; the name is printed because all
        // cases use the same file name.
        EXPECT_FALSE(f.e->Import_File(path)) << c.name;
        const QString log = f.e->log.text();
        EXPECT_TRUE(log.contains("hostile.tmx: ") && log.contains(c.message)) << c.name << "\n"
                                                                              << log.toStdString();
        EXPECT_TRUE(log.contains("nothing was imported")) << c.name;
        EXPECT_EQ(f.e->undo.count(), steps) << c.name;
        EXPECT_TRUE(f.levels() == before) << c.name;
    }
}

// The faults sit in different layers: an empty cell, a sprite left of the map and a border number
// over 15. The tile layer's problem must not stop the import from looking at the objects.
TEST(TiledInput, EveryProblemOfOneMapIsReported) {
    Fixture f;
    QByteArray t = withCell(f.tmx, 1, 0);
    t = te::withObjectAttribute(t, 2, "x", "-500");
    t = te::withProperty(t, f.screenId(3, 2), "border", "99");
    const QString path = f.demo.path() + "/tiled/three.tmx";
    writeFile(path, t);
    EXPECT_FALSE(f.e->Import_File(path));
    const QString log = f.e->log.text();
    for (const char* m : {"cell (1, 0) is empty", "object 2", "lies outside the map"})
        EXPECT_TRUE(log.contains(m)) << m << "\n" << log.toStdString();
}

TEST(TiledInput, CommandLineRefusesAndWritesNothing) {
    Fixture f;
    const QString dir = f.demo.path() + "/tiled";
    const QString rom = f.demo.romPath("Tumbo 2");
    // Gid 1 with 0x20000000 set, Tiled's flag for a diagonal flip, which it uses for rotated
    // tiles.
    writeFile(dir + "/bad.tmx", withCell(f.tmx, 2, 0x20000001u));
    QByteArray noLevel = te::withoutProperty(f.tmx, "level");
    writeFile(dir + "/nolevel.tmx", noLevel);
    const QString cfg = f.demo.configDir();
    // Taken after the damaged maps are written, so any difference comes from the commands. It is
    // compared before the last build, which does write o.gb.
    const Snapshot before = snapshot(f.demo.path());
    EXPECT_TRUE(
        refused(runCli({"apply", rom, dir + "/bad.tmx", "-o", dir + "/o.gb", "--config-dir", cfg}),
                {"bad.tmx: layer 1 \"blocks\": cell (2, 0) is flipped or rotated"}));
    EXPECT_TRUE(refused(runCli({"build", rom, "--import", dir + "/nolevel.tmx", "-o", dir + "/o.gb",
                                "--config-dir", cfg}),
                        {"names no level; give --level N"}));
    EXPECT_TRUE(unchanged(before, f.demo.path()));
    // With --level the same map goes where it is told.
    const CliResult r = runCli({"build", rom, "--import", dir + "/nolevel.tmx", "--level", "3",
                                "-o", dir + "/o.gb", "--config-dir", cfg});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
}

// --level places the maps that name no level; a map that names one goes there.
TEST(TiledInput, LevelOptionIsForMapsThatNameNone) {
    Fixture f;
    const QString dir = f.demo.path() + "/tiled";
    const QString rom = f.demo.romPath("Tumbo 2");
    const QString cfg = f.demo.configDir();
    // The maps change different cells to different blocks: here cell 0 to gid 5, which is block 4,
    // then cell 1 and cell 2 in the plain ones. A mix-up between them shows in the built bytes.
    writeFile(dir + "/named.tmx", withCell(f.tmx, 0, 5));
    // Cells only: level 3's sprites and screens would not fit another level.
    QByteArray cells = te::withoutProperty(f.tmx, "level");
    // Cutting at the first object layer also removes the end tag of the map, so it is put back to
    // keep the XML well formed.
    cells.truncate(cells.indexOf("<objectgroup"));
    cells += "</map>\n";
    writeFile(dir + "/plain1.tmx", withCell(cells, 1, 6));
    writeFile(dir + "/plain2.tmx", withCell(cells, 2, 7));
    // The first argument is the ROM to build from, so args must not be empty; the rest follow
    // unchanged. Output names are taken relative to dir.
    const auto build = [&](const QStringList& args, const QString& out) {
        QStringList all{"build", args.front()};
        for (const QString& a : args.mid(1))
            all << a;
        return runCli(all + QStringList{"-o", dir + "/" + out, "--config-dir", cfg});
    };

    // One map at a time gives what the two together must give.
    ASSERT_EQ(build({rom, "--import", dir + "/named.tmx"}, "a.gb").code, 0);
    // Starts from a.gb, not from the original ROM, so ab.gb holds both edits and serves as the
    // reference for the single run with two imports.
    ASSERT_EQ(build({dir + "/a.gb", "--import", dir + "/plain1.tmx", "--level", "5"}, "ab.gb").code,
              0);
    const CliResult both = build(
        {rom, "--import", dir + "/named.tmx", "--import", dir + "/plain1.tmx", "--level", "5"},
        "both.gb");
    EXPECT_EQ(both.code, 0) << both.err.toStdString();
    EXPECT_EQ(readFile(dir + "/both.gb"), readFile(dir + "/ab.gb"));

    // The option conflicts with the level named in the map. The name wins with a notice on stderr,
    // and the result must equal a.gb, built without the option.
    const CliResult one = build({rom, "--import", dir + "/named.tmx", "--level", "5"}, "one.gb");
    EXPECT_EQ(one.code, 0) << one.err.toStdString();
    EXPECT_TRUE(one.err.contains("the map names level 3")) << one.err.toStdString();
    EXPECT_EQ(readFile(dir + "/one.gb"), readFile(dir + "/a.gb"));

    // Includes the ROMs built so far, so the refused run may neither add conflict.gb nor alter
    // those.
    const Snapshot before = snapshot(f.demo.path());
    EXPECT_TRUE(refused(build({rom, "--import", dir + "/plain1.tmx", "--import",
                               dir + "/plain2.tmx", "--level", "5"},
                              "conflict.gb"),
                        {"plain1.tmx and", "plain2.tmx both go into level 5"}));
    EXPECT_TRUE(unchanged(before, f.demo.path()));
}
