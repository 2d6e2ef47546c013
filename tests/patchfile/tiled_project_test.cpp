// The whole game as a Tiled project: exported by the service and the command
// line, edited as files, and imported back as one undo step.
#include "doc/document.h"
#include "patchfile/tiled_project.h"
#include "patchfile/tmx_format.h"
#include "rom/sprite_record.h"
#include "support/cli_run.h"
#include "support/demo_fixture.h"
#include "support/tiled_edit.h"
#include "workspace/editor.h"

#include <QDir>
#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <set>

namespace te = tiled_edit;

namespace {

using te::readFile;

// Every file of a folder by name, with its bytes.
QMap<QString, QByteArray> folderFiles(const QString& dir) {
    // The map is sorted by file name, so the key lists of two exports can be compared directly.
    // Subfolders are not read.
    QMap<QString, QByteArray> out;
    for (const QString& f : QDir(dir).entryList(QDir::Files, QDir::Name))
        out[f] = readFile(dir + "/" + f);
    return out;
}

// The tileset file a map names at this first gid.
QString tilesetOf(const QByteArray& map, int firstGid) {
    // The pattern needs source right after firstgid, one space between. Without a match the
    // captured text is empty, so a caller that goes on to use the name has to check for that
    // first.
    const QRegularExpression re(QString("firstgid=\"%1\" source=\"([^\"]+)\"").arg(firstGid));
    return re.match(QString::fromUtf8(map)).captured(1);
}

// One open game in a demo folder of its own. The folder is declared before the editor, so the
// editor is destroyed first, while its files are still there.
struct Fixture {
    DemoFolder demo;
    std::unique_ptr<Editor> e;

    explicit Fixture(const QString& game = "Tumbo 2") {
        e = demo.makeEditor();
        e->writeAutoload = false;
        e->Open_ROM(demo.romPath(game));
        e->Load_Level(1, 1);
    }
    QString path(const QString& name) const { return demo.path() + "/" + name; }
    QString exportGame(const QString& name = "tiled",
                       TiledProject::Format format = TiledProject::Format::Tmx) {
        // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and this
        // method returns the path. After a failed export the test goes on with that path.
        EXPECT_TRUE(e->tiledProject.exportGame(path(name), format)) << log();
        return path(name);
    }
    // The warnings and errors logged.
    std::string log() const {
        QString out;
        for (const LogRecord& r : e->log.records())
            if (r.level >= 3) out += r.text + "\n";
        return out.toStdString();
    }
    // A reference into the live game, so it shows the state after an import or an undo. Tests that
    // compare take a copy of Levels beforehand.
    Level_Info& level(int n) { return e->game.Levels[size_t(n)]; }
    // Reads the whole file, passes its bytes through the change and writes them back. A failing
    // ASSERT here leaves only this method; the test itself carries on.
    void edit(const QString& map, const std::function<QByteArray(QByteArray)>& change) {
        ASSERT_TRUE(te::writeFile(map, change(readFile(map))));
    }
};

// Replaces one cell, counted from 0 through the block layer; index 7 is cell (7, 0). The value is
// a Tiled gid: 0 means empty, and blocks start at 1, so gid 9 is stored as block 8 on import.
QByteArray withCell(const QByteArray& tmx, int at, uint32_t gid) {
    std::vector<uint32_t> cells = te::cells(tmx);
    cells[size_t(at)] = gid;
    return te::withCells(tmx, cells);
}

} // namespace

TEST(TiledProject, ReExportWritesTheSameBytes) {
    Fixture f;
    // Both the step count and the clean flag are kept, as an export could disturb either one
    // without the other.
    const int steps = f.e->document.undo.count();
    const bool clean = f.e->document.undo.isClean();
    const QMap<QString, QByteArray> first = folderFiles(f.exportGame("a"));
    EXPECT_EQ(f.e->document.undo.count(), steps) << "an export is no edit";
    EXPECT_EQ(f.e->document.undo.isClean(), clean);
    f.e->Load_Level(7, 1); // another level shown changes nothing written
    const QMap<QString, QByteArray> second = folderFiles(f.exportGame("b"));
    // The loop below walks only the first export's names, so a file found only in the second would
    // go unnoticed without this comparison.
    EXPECT_EQ(first.keys(), second.keys());
    for (const QString& name : first.keys())
        EXPECT_EQ(first[name], second[name]) << name.toStdString();
    EXPECT_EQ(f.e->game.CL, 7) << "the level shown stays shown";
}

// Levels drawn alike name one tileset file; levels drawn differently their own.
TEST(TiledProject, LevelsShareATilesetExactlyWhenTheyDrawAlike) {
    Fixture f;
    const QString dir = f.exportGame();
    // The two tilesets of a map: blocks from gid 1 and sprites from gid 129, where sprite type t
    // has gid 129 + t. The sharing rule is tested for each by itself.
    for (const int firstGid : {1, 129}) {
        QMap<QString, QByteArray> pictureOf; // tileset file: its picture
        QSet<QByteArray> pictures;
        for (const QString& map : QDir(dir).entryList({"level-*.tmx"})) {
            const QString tileset = tilesetOf(readFile(dir + "/" + map), firstGid);
            ASSERT_FALSE(tileset.isEmpty()) << map.toStdString();
            // A tileset's picture lies beside it under the same name, with .png for .tsx. The name
            // is copied first because replace changes the string in place.
            const QByteArray picture =
                readFile(dir + "/" + QString(tileset).replace(".tsx", ".png"));
            ASSERT_FALSE(picture.isEmpty()) << tileset.toStdString();
            if (pictureOf.contains(tileset)) {
                EXPECT_EQ(pictureOf[tileset], picture);
            }
            pictureOf[tileset] = picture;
        }
        // Equal pictures collapse into one entry of the set. If two tileset files held the same
        // bytes, the set would be smaller than the map, which is how needless duplicates show up.
        for (const QByteArray& p : pictureOf)
            pictures.insert(p);
        EXPECT_EQ(pictures.size(), pictureOf.size()) << "two tileset files hold one picture";
    }
    // The demo's levels share their sprite pictures.
    const QByteArray a = readFile(dir + "/level-1.tmx"), b = readFile(dir + "/level-2.tmx");
    EXPECT_EQ(tilesetOf(a, 129), tilesetOf(b, 129));
    EXPECT_NE(tilesetOf(a, 1), tilesetOf(b, 1));
}

TEST(TiledProject, ProjectNamesTheSpriteTypesAndBorderBits) {
    Fixture f;
    const QString five = f.e->game.spriteNames.nameOrNumber(5);
    // Done before the export, so that the project's enum has to deal with two types of the same
    // name.
    f.e->game.spriteNames.setName(6, five); // two types, one name
    const QString dir = f.exportGame();
    const QJsonObject project =
        QJsonDocument::fromJson(readFile(dir + "/game.tiled-project")).object();
    QMap<QString, QJsonObject> types;
    for (const QJsonValue& t : project["propertyTypes"].toArray())
        types[t["name"].toString()] = t.toObject();
    ASSERT_TRUE(types.contains("SpriteType") && types.contains("BorderBits"));
    const QJsonArray names = types["SpriteType"]["values"].toArray();
    // One value for each sprite type, 0 to 127, with the position in the list as the type number.
    // The checks by index below rely on this size, hence ASSERT.
    ASSERT_EQ(names.size(), 128);
    EXPECT_EQ(names[0].toString(), f.e->game.spriteNames.nameOrNumber(0));
    EXPECT_EQ(names[5].toString(), five);
    // The first holder of a name keeps it plain; the later one gets its number in hex added, so
    // that a name chosen in Tiled leads back to a single type.
    EXPECT_EQ(names[6].toString(), five + " (0x06)") << "enum names differ";
    // A type without a name of its own still needs an entry, or the values after it would shift to
    // wrong numbers.
    EXPECT_EQ(names[127].toString(), "Type 0x7F");
    EXPECT_EQ(types["SpriteType"]["storageType"].toString(), "int");
    EXPECT_FALSE(types["SpriteType"]["valuesAsFlags"].toBool());
    // With flags, a value's place in the list is its bit: right is 1, left 2, top 4 and bottom 8.
    // The order checked next therefore matters as much as the names.
    EXPECT_TRUE(types["BorderBits"]["valuesAsFlags"].toBool());
    EXPECT_EQ(types["BorderBits"]["values"].toArray(),
              QJsonArray({"right", "left", "top", "bottom"}));

    // Tiled links a property to an enum by the propertytype attribute. Without it the project's
    // enums would exist but the map's values would show as bare numbers.
    const QByteArray map = readFile(dir + "/level-1.tmx");
    EXPECT_TRUE(map.contains("name=\"type\" type=\"int\" propertytype=\"SpriteType\""));
    EXPECT_TRUE(map.contains("name=\"border\" type=\"int\" propertytype=\"BorderBits\""));
}

// One row per zone, each in its level list's order, every level once.
TEST(TiledProject, WorldLaysOutTheZonesRowByRow) {
    Fixture f;
    const QString dir = f.exportGame();
    const QJsonArray maps =
        QJsonDocument::fromJson(readFile(dir + "/game.world")).object()["maps"].toArray();
    // Keyed by y, so the rows come out from top to bottom whatever order the world lists them in.
    // Within a row the file's own order is kept and must run from left to right.
    QMap<int, QList<QPair<int, QString>>> rows; // y: (x, file)
    QSet<QString> files;
    for (const QJsonValue& m : maps) {
        EXPECT_EQ(m["width"].toInt(), 4096);
        EXPECT_EQ(m["height"].toInt(), 768);
        EXPECT_EQ(m["y"].toInt() % 768, 0);
        rows[m["y"].toInt()].append({m["x"].toInt(), m["fileName"].toString()});
        files.insert(m["fileName"].toString());
        EXPECT_TRUE(QFile::exists(dir + "/" + m["fileName"].toString()));
    }
    // The set drops repeats, so equal sizes mean no file is listed twice. Together with the exists
    // check and the count of level files in the folder, this shows that each exported map is in
    // the world once.
    EXPECT_EQ(files.size(), maps.size());
    EXPECT_EQ(QDir(dir).entryList({"level-*.tmx"}).size(), maps.size());
    const QList<QList<int>> zones = f.e->tiledProject.levelRows();
    // The loop indexes the zones by row, so it must not start when the counts differ.
    ASSERT_EQ(rows.size(), zones.size());
    int row = 0;
    for (const auto& [y, entries] : rows.asKeyValueRange()) {
        // Rows follow each other without gaps: the third one starts at 768 * 2 = 1536. The x of
        // each map does the same in steps of 4096.
        EXPECT_EQ(y, 768 * row);
        for (qsizetype k = 0; k < entries.size(); ++k) {
            EXPECT_EQ(entries[k].first, 4096 * int(k));
            EXPECT_EQ(entries[k].second, QString("level-%1.tmx").arg(zones[row][k]));
        }
        ++row;
    }
    // The first zone's list is the one the level page shows first.
    QList<int> first;
    // Entries with a negative level are passed over, and a level listed more than once counts only
    // at its first place. This is the order the world's first row must have.
    for (const ZoneEntry& z : f.e->levelChooser.zoneEntries(0))
        if (z.level >= 0 && !first.contains(z.level)) first << z.level;
    EXPECT_EQ(zones[0], first);
}

// Edits in two maps of the world come back as one undo step; undo gives the
// levels back byte for byte.
TEST(TiledProject, WorldImportIsOneUndoStep) {
    Fixture f;
    const QString dir = f.exportGame();
    // Level 2 gets a block change only, while level 5 gets a block change and a moved sprite, so
    // the single undo step has to cover two levels and two kinds of data.
    f.edit(dir + "/level-2.tmx", [](QByteArray t) { return withCell(t, 300, 9); });
    f.edit(dir + "/level-5.tmx",
           [](QByteArray t) { return te::withObjectAttribute(withCell(t, 12, 4), 2, "x", "400"); });
    // A full copy by value; the import changes the levels in place, so a reference would compare
    // them with themselves.
    const std::vector<Level_Info> before = f.e->game.Levels;
    const int steps = f.e->document.undo.count();

    ASSERT_TRUE(f.e->tiledProject.importFiles({dir + "/game.world"})) << f.log();
    EXPECT_EQ(f.e->document.undo.count(), steps + 1);
    EXPECT_EQ(f.e->document.undo.undoText(), "Import game.world");
    // One less than the gid written, since the block tileset starts at gid 1: 9 gives block 8, and
    // 4 gives block 3 in level 5.
    EXPECT_EQ(f.level(2).Map_Data[300], 8);
    EXPECT_EQ(f.level(5).Map_Data[12], 3);
    EXPECT_NE(f.level(5).Sprite_Data, before[5].Sprite_Data);
    // The import reads every map of the world, the unedited ones too. Those must come back with
    // exactly the data they had.
    for (size_t n = 0; n < before.size(); ++n)
        if (n != 2 && n != 5) {
            EXPECT_EQ(f.level(int(n)).Map_Data, before[n].Map_Data) << n;
            EXPECT_EQ(f.level(int(n)).Sprite_Data, before[n].Sprite_Data) << n;
        }

    f.e->document.undo.undo();
    for (size_t n = 0; n < before.size(); ++n) {
        EXPECT_EQ(f.level(int(n)).Map_Data, before[n].Map_Data) << n;
        EXPECT_EQ(f.level(int(n)).Sprite_Data, before[n].Sprite_Data) << n;
        EXPECT_EQ(f.level(int(n)).Border_Data, before[n].Border_Data) << n;
    }
}

// Any map refused: nothing is taken from the others, and the log names the
// file, the layer and what is wrong.
TEST(TiledProject, RefusedMapTakesNothing) {
    // One way to spoil an export. The change is made to the files after the export, then the paths
    // are imported and the message must turn up in the log.
    struct Case {
        const char* name;
        std::function<void(Fixture&, const QString& dir)> spoil;
        QStringList paths; // relative to the export; empty: the world
        QString message;
    };
    const Case cases[] = {
        {"empty cell",
         [](Fixture& f, const QString& d) {
             f.edit(d + "/level-4.tmx", [](QByteArray t) { return withCell(t, 7, 0); });
         },
         {},
         "level-4.tmx: layer 1 \"blocks\": cell (7, 0) is empty"},
        {"two maps, one level",
         [](Fixture&, const QString& d) { QFile::copy(d + "/level-3.tmx", d + "/copy.tmx"); },
         {"level-3.tmx", "copy.tmx"},
         "level-3.tmx and copy.tmx both name level 3"},
        {"one map twice",
         [](Fixture&, const QString&) {},
         {"level-3.tmx", "game.world"},
         "level-3.tmx is given twice"},
        {"map naming no level",
         [](Fixture& f, const QString& d) {
             // The file is still called level-4.tmx, but the level is taken from the map's own
             // property and the file name does not stand in for it.
             f.edit(d + "/level-4.tmx",
                    [](QByteArray t) { return te::withoutProperty(t, "level"); });
         },
         {},
         "level-4.tmx: the map names no level"},
        {"world missing a map",
         [](Fixture&, const QString& d) { QFile::remove(d + "/level-6.tmx"); },
         {},
         "level-6.tmx"},
        {"world that is no world",
         [](Fixture&, const QString& d) { te::writeFile(d + "/game.world", "{\"maps\": 3}"); },
         {},
         "game.world: a world lists its maps in \"maps\""},
        {"empty world",
         [](Fixture&, const QString& d) { te::writeFile(d + "/game.world", "{\"maps\": []}"); },
         {},
         "game.world: the world lists no maps"},
        {"more maps than levels",
         [](Fixture&, const QString& d) {
             // Puts 20 entries in front of the 14 real ones, which makes 34. Each ends in a comma
             // because the real entries follow it. The names lead to no files, yet the message
             // expected is the one about the count.
             QByteArray world = readFile(d + "/game.world");
             QByteArray more;
             for (int k = 0; k < 20; ++k)
                 more += "{\"fileName\": \"x" + QByteArray::number(k) + ".tmx\"},";
             world.replace("\"maps\": [", "\"maps\": [" + more);
             te::writeFile(d + "/game.world", world);
         },
         {},
         "34 maps for the 14 levels of the game"},
        {"folder with two worlds",
         [](Fixture&, const QString& d) { QFile::copy(d + "/game.world", d + "/other.world"); },
         {"."},
         "holds 2 .world files"},
    };
    // A new fixture for each case, so that spoiled files and log lines of one case cannot reach
    // the next.
    for (const Case& c : cases) {
        Fixture f;
        const QString dir = f.exportGame();
        // A good edit besides the bad one: it must not arrive either.
        f.edit(dir + "/level-2.tmx", [](QByteArray t) { return withCell(t, 300, 9); });
        c.spoil(f, dir);
        QStringList paths;
        // The folder case gives "." as its path; cleaning turns that into the plain folder path.
        for (const QString& p : c.paths)
            paths << QDir::cleanPath(dir + "/" + p);
        if (paths.isEmpty()) paths << dir + "/game.world";
        // A list of single maps would otherwise leave out the good edit. Placed in front, it gives
        // the import a valid map before the bad one, which must still not be taken.
        if (c.paths.size() > 1) paths.prepend(dir + "/level-2.tmx");
        const std::vector<Level_Info> before = f.e->game.Levels;
        const int steps = f.e->document.undo.count();
        EXPECT_FALSE(f.e->tiledProject.importFiles(paths)) << c.name;
        EXPECT_EQ(f.e->document.undo.count(), steps) << c.name;
        for (size_t n = 0; n < before.size(); ++n)
            EXPECT_EQ(f.level(int(n)).Map_Data, before[n].Map_Data) << c.name << " level " << n;
        // The whole log is searched, as the message may be only a part of a longer line.
        EXPECT_NE(f.e->log.text().indexOf(c.message), -1) << c.name << "\n" << f.log();
    }
}

// A block copied in from a level with other graphics brings its tileset;
// the import names both and says how to mend it.
TEST(TiledProject, TileFromAnotherLevelsTilesetIsRefused) {
    Fixture f;
    const QString dir = f.exportGame();
    const QString own = tilesetOf(readFile(dir + "/level-2.tmx"), 1);
    const QString other = tilesetOf(readFile(dir + "/level-1.tmx"), 1);
    // If both levels shared a block tileset, the pasted tile would not be foreign and the test
    // would prove nothing.
    ASSERT_NE(own, other);
    f.edit(dir + "/level-2.tmx", [&](QByteArray t) {
        // Blocks take gids 1 to 128 and sprites 129 to 256, so 257 is the first free one for the
        // added tileset. Cell 40 then holds gid 262, which is block 5 of it.
        t.replace(
            "<layer",
            QString("<tileset firstgid=\"257\" source=\"%1\"/>\n <layer").arg(other).toUtf8());
        return withCell(t, 40, 257 + 5);
    });
    EXPECT_FALSE(f.e->tiledProject.importFiles({dir + "/level-2.tmx"}));
    const QString log = f.e->log.text();
    // The message gives the tileset's name and its file. The name is the file name without .tsx,
    // taken from a copy because remove changes the string it is called on.
    EXPECT_NE(log.indexOf(QString("level-2.tmx: layer 1 \"blocks\": cell (40, 0) holds block 5 of "
                                  "the tileset \"%1\" (%2)")
                              .arg(QString(other).remove(".tsx"), other)),
              -1)
        << f.log();
    EXPECT_NE(log.indexOf(QString("this map's blocks are the tileset \"%1\" (%2)")
                              .arg(QString(own).remove(".tsx"), own)),
              -1);
    EXPECT_NE(log.indexOf("Replace Tileset"), -1);
}

// Every demo game in both formats: export, import the folder, build: the
// same ROM as a plain build.
TEST(TiledProject, CommandLineRoundTripBuildsThePlainRom) {
    DemoFolder demo;
    for (const QString game : {"Tumbo 2", "Vargo"})
        for (const QString format : {"tmx", "json"}) {
            // The folder is named after the format alone, so the second game is exported over the
            // files of the first. The import must go by the new world file.
            const QString rom = demo.romPath(game), dir = demo.path() + "/" + format;
            const QString what = game + " " + format;
            CliResult r = runCli({"export-tiled", rom, "-o", dir, "--format", format,
                                  "--config-dir", demo.configDir()});
            ASSERT_EQ(r.code, 0) << what.toStdString() << r.err.toStdString();
            EXPECT_FALSE(QDir(dir).entryList({format == "json" ? "*.tmj" : "*.tmx"}).isEmpty());
            // The plain build is the yardstick: it uses the same ROM and config folder, and
            // differs from the next build only in the import.
            r = runCli(
                {"build", rom, "-o", demo.path() + "/plain.gb", "--config-dir", demo.configDir()});
            ASSERT_EQ(r.code, 0) << r.err.toStdString();
            r = runCli({"build", rom, "--import-tiled", dir, "-o", demo.path() + "/tiled.gb",
                        "--config-dir", demo.configDir()});
            ASSERT_EQ(r.code, 0) << what.toStdString() << r.err.toStdString();
            // Compared byte by byte, so the trip through Tiled's files may neither lose nor
            // rearrange anything that ends up in the ROM.
            EXPECT_EQ(readFile(demo.path() + "/tiled.gb"), readFile(demo.path() + "/plain.gb"))
                << what.toStdString();
        }
}

TEST(TiledProject, CommandLineRefusesWhatItCannotDo) {
    DemoFolder demo;
    const QString rom = demo.romPath("Tumbo 2"), dir = demo.path() + "/t";
    // Code 2 stands for arguments that are wrong in themselves, code 1 for a command that was
    // understood but failed on its files. The folder in dir is not created beforehand, so the
    // --level case must be refused on its arguments.
    const struct {
        const char* name;
        QStringList args;
        int code;
        QString message;
    } cases[] = {
        {"format",
         {"export-tiled", rom, "-o", dir, "--format", "xml"},
         2,
         "--format is tmx or json"},
        {"no folder", {"export-tiled", rom}, 2, "usage"},
        {"unused option", {"export-tiled", rom, "-o", dir, "--level", "3"}, 2, "--level"},
        {"folder without world",
         {"build", rom, "--import-tiled", demo.path(), "-o", dir + ".gb"},
         1,
         "holds 0 .world files"},
        {"level for maps that name theirs",
         {"build", rom, "--import-tiled", dir, "--level", "3", "-o", dir + ".gb"},
         2,
         "--level is for the files of --import"},
        {"missing map",
         {"build", rom, "--import-tiled", dir + "/none.tmx", "-o", dir + ".gb"},
         1,
         "none.tmx"},
    };
    for (const auto& c : cases) {
        const CliResult r = runCli(c.args + QStringList{"--config-dir", demo.configDir()});
        EXPECT_EQ(r.code, c.code) << c.name << ": " << r.err.toStdString();
        EXPECT_NE(QString(r.err).indexOf(c.message), -1) << c.name << ": " << r.err.toStdString();
        // A refused build must leave no ROM behind, not even a partial one.
        EXPECT_FALSE(QFile::exists(dir + ".gb")) << c.name;
    }
}

// Levels that share their sprite pictures share the tileset file, so a sprite
// pasted from one map into the other keeps its tile and arrives.
TEST(TiledProject, SpritePastedBetweenLevelsSharingATilesetArrives) {
    Fixture f;
    f.e->Load_All_Levels();
    const QString dir = f.exportGame();
    const QByteArray from = readFile(dir + "/level-1.tmx");
    ASSERT_EQ(tilesetOf(from, 129), tilesetOf(readFile(dir + "/level-2.tmx"), 129));
    // Object 2 is expected to be level 1's first sprite; the end of the test compares the arrival
    // with the first decoded record of that level.
    const qsizetype start = from.indexOf("<object id=\"2\"");
    ASSERT_GE(start, 0);
    // The 9 is the length of the closing tag, which has to be part of the copied text for the
    // target map to stay well-formed.
    QByteArray pasted = from.mid(start, from.indexOf("</object>", start) + 9 - start);
    // Object ids are unique within a map, and level 2 may have an object 2 of its own, so the copy
    // gets a high number.
    pasted.replace("id=\"2\"", "id=\"900\"");
    const size_t had = f.level(2).Sprite_Data.size();
    f.edit(dir + "/level-2.tmx", [&](QByteArray t) {
        // The search for the closing tag starts at the sprites layer, so an object group that
        // stands earlier in the map is not hit.
        const qsizetype layer = t.indexOf("name=\"sprites\"");
        return t.insert(t.indexOf("</objectgroup>", layer), pasted + "\n");
    });
    ASSERT_TRUE(f.e->tiledProject.importFiles({dir + "/level-2.tmx"})) << f.log();
    // A sprite record is three bytes, so one more sprite makes the data exactly 3 longer.
    ASSERT_EQ(f.level(2).Sprite_Data.size(), had + 3);
    const TmxSprite first = decodeSpriteRecords(f.level(1).Sprite_Data).front();
    // Looks for the same place and type anywhere in the list, since the position of a new record
    // among the others is not part of the test.
    bool found = false;
    for (const TmxSprite& s : decodeSpriteRecords(f.level(2).Sprite_Data))
        found |= s.h == first.h && s.v == first.v && s.type == first.type;
    EXPECT_TRUE(found) << "level 1's first sprite is in level 2";
}

namespace {

// Every sprite's type stored as its enum's name, as Tiled writes it when the
// project's SpriteType enum has "storageType": "string".
QByteArray withTypeNames(const QByteArray& tmx, const QStringList& names) {
    // Matches the property exactly as the export writes it, attribute order included. A change in
    // that order would leave the map as it is, with numbers instead of names.
    const QRegularExpression re(
        "<property name=\"type\" type=\"int\" propertytype=\"SpriteType\" value=\"(\\d+)\"/>");
    QString t = QString::fromUtf8(tmx), out;
    qsizetype from = 0;
    for (auto it = re.globalMatch(t); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // Copies the text since the last match, then the property rewritten: its type becomes
        // string and its number is replaced by the name at that index. Names are escaped because
        // they stand in an XML attribute.
        out += t.mid(from, m.capturedStart() - from) +
               "<property name=\"type\" type=\"string\" propertytype=\"SpriteType\" value=\"" +
               names[m.captured(1).toInt()].toHtmlEscaped() + "\"/>";
        from = m.capturedEnd();
    }
    return (out + t.mid(from)).toUtf8();
}

// The first sprite object of a map: its id and its type.
std::pair<int, int> firstSprite(const QByteArray& tmx) {
    // Requires a gid, which passes over objects that show no tile, and type as the first property.
    // Without a match both numbers are 0, which the caller catches by asking for an id above 0.
    const QRegularExpression re("<object id=\"(\\d+)\" name=\"[^\"]*\" gid=\"\\d+\"[^>]*>\\s*"
                                "<properties>\\s*<property name=\"type\"[^>]*value=\"(\\d+)\"");
    const QRegularExpressionMatch m = re.match(QString::fromUtf8(tmx));
    return {m.captured(1).toInt(), m.captured(2).toInt()};
}

} // namespace

TEST(TiledProject, SpriteTypesComeBackAsNumbersOrNames) {
    Fixture probe;
    const QString ini = readFile(probe.demo.configFile("Tumbo 2.ini"));
    const auto [id, type] = firstSprite(readFile(probe.exportGame() + "/level-3.tmx"));
    ASSERT_GT(id, 0);
    // Any type but the sprite's own will do: 9, or 10 if the sprite already is a 9.
    const int other = type == 9 ? 10 : 9;
    // Type `other` is named as type `type` is: the enum tells it apart by its number.
    const QString name = probe.e->game.spriteNames.nameOrNumber(type);
    // Spelled as the exported enum spells a repeated name: for type 10 the addition is " (0x0A)".
    // Only the digits are put in capitals, not the x.
    const QString repeated =
        name + " (0x" + QString::number(other, 16).rightJustified(2, '0').toUpper() + ")";
    // The game's file with type `other` named so.
    QString renamed = ini;
    const qsizetype section = ini.indexOf("[Sprite Names]");
    ASSERT_GE(section, 0);
    // The leading line break ties the number to the start of a line; without it the key 9 would
    // also match inside 19. The search starts at the section, so equal keys further up are left
    // alone.
    const QRegularExpression line(QString("\\n%1=[^\\n]*").arg(other));
    const QRegularExpressionMatch m = line.match(ini, section);
    ASSERT_TRUE(m.hasMatch());
    // The match includes the line break, so the new text has to bring it back. The positions found
    // in the first text fit here because the copy is still unchanged.
    renamed.replace(m.capturedStart(), m.capturedLength(), QString("\n%1=%2").arg(other).arg(name));
    const struct {
        const char* name;
        std::function<QByteArray(const QByteArray&, const QStringList&)> change;
        int wantType;        // -1: refused
        QStringList message; // what the log says, in this order
    } cases[] = {
        {"numbers", [](const QByteArray& t, const QStringList&) { return t; }, type, {}},
        {"names", withTypeNames, type, {}},
        {"a repeated name with its number",
         [&](const QByteArray& t, const QStringList& names) {
             // Both the name and the tile are changed, since an import refuses a sprite whose tile
             // and type disagree, as the last case shows. For type 9 the tile is gid 129 + 9 =
             // 138.
             return te::withObjectAttribute(
                 te::withProperty(withTypeNames(t, names), id, "type", repeated), id, "gid",
                 QString::number(129 + other));
         },
         other,
         {}},
        {"unknown name",
         [&](const QByteArray& t, const QStringList& names) {
             return te::withProperty(withTypeNames(t, names), id, "type", "Dragon");
         },
         -1,
         {QString("level-3.tmx: object %1 \"").arg(id),
          "(layer \"sprites\"): type \"Dragon\" is neither a sprite type 0 to 127 nor a sprite "
          "type's name"}},
        {"the name of another type than its tile's",
         [&](const QByteArray& t, const QStringList& names) {
             // The tile is left as it was, so the name is a valid one but contradicts what the
             // sprite shows.
             return te::withProperty(withTypeNames(t, names), id, "type", names[other]);
         },
         -1,
         {QString("its tile shows type %1 but its property type is %2").arg(type).arg(other)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        ASSERT_TRUE(f.demo.writeFile("config/Tumbo 2.ini", renamed.toUtf8()));
        // The fixture has already opened the game with the old names, so it is opened again to
        // read the file just written. The check that follows makes sure the two types now share a
        // name.
        f.e->Open_ROM(f.demo.romPath("Tumbo 2"));
        ASSERT_EQ(f.e->game.spriteNames.nameOrNumber(other),
                  f.e->game.spriteNames.nameOrNumber(type));
        const QString dir = f.exportGame();
        // The names are read from the exported project, not from the game, so they carry the added
        // numbers as Tiled would see them. If the enum is absent the list is empty and the next
        // check fails.
        const QStringList names = [&] {
            const QJsonObject project =
                QJsonDocument::fromJson(readFile(dir + "/game.tiled-project")).object();
            for (const QJsonValue& p : project["propertyTypes"].toArray())
                if (p["name"] == "SpriteType") {
                    QStringList out;
                    for (const QJsonValue& v : p["values"].toArray())
                        out << v.toString();
                    return out;
                }
            return QStringList();
        }();
        // The cases rest on the second type being the one that carries its number, with the
        // sprite's own type keeping the plain name.
        ASSERT_TRUE(names.contains(repeated)) << names.join(", ").toStdString();
        const Bytes before = f.level(3).Sprite_Data;
        f.edit(dir + "/level-3.tmx", [&](QByteArray t) { return c.change(t, names); });
        const bool imported = f.e->tiledProject.importFiles({dir + "/level-3.tmx"});
        EXPECT_EQ(imported, c.wantType >= 0) << f.log();
        if (c.wantType < 0) {
            const std::string log = f.log();
            // Each part is searched from where the one before was found, which enforces their
            // order. The message is split because the object's name stands between the parts.
            size_t at = 0;
            for (const QString& part : c.message) {
                at = log.find(part.toStdString(), at);
                ASSERT_NE(at, std::string::npos) << part.toStdString() << "\n" << log;
            }
            EXPECT_EQ(f.level(3).Sprite_Data, before);
            continue;
        }
        // The sprite keeps its place and has the type asked for; no other sprite changed.
        const auto types = [](const Bytes& s) {
            // A multiset ignores the order of the records but keeps how often each type occurs.
            // The loop takes three bytes at a time and stops before an incomplete record.
            std::multiset<int> out;
            for (size_t k = 0; k + 2 < s.size(); k += 3)
                out.insert(decodeSprite(s[k], s[k + 1], s[k + 2]).type());
            return out;
        };
        std::multiset<int> want = types(before);
        // Erasing through the iterator removes one entry. Erasing by value would drop all sprites
        // of that type and make the expected set too small.
        want.erase(want.find(type));
        want.insert(c.wantType);
        EXPECT_EQ(types(f.level(3).Sprite_Data), want);
        // The size must be the same too, so the change of type neither adds nor loses a record.
        EXPECT_EQ(f.level(3).Sprite_Data.size(), before.size());
    }
}
