// A level exported for Tiled, edited as a Tiled user would, and imported back
// through File > Import: what reaches the level, the undo step and the ROM.
#include "workspace/editor.h"
#include "patch/patch_state.h"
#include "rom/sprite_record.h"
#include "support/demo_fixture.h"
#include "support/scripted_prompts.h"
#include "support/tiled_edit.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <functional>
#include <gtest/gtest.h>

namespace te = tiled_edit;

namespace {

constexpr int Level = 3;
// The number in the map file of sprite type 0. The block tileset's 128 tiles take 1 to 128, so
// type 77 is written as 129 + 77 = 206.
constexpr int SpriteGid = 129;

using te::readFile;

void writeFile(const QString& path, const QByteArray& data) {
    ASSERT_TRUE(te::writeFile(path, data)) << path.toStdString();
}

// The parts an import from Tiled may change, compared member by member. Block data is not among
// them.
struct LevelParts {
    Bytes map, sprites, borders;
    bool operator==(const LevelParts&) const = default;
};

struct Fixture {
    DemoFolder demo;
    std::unique_ptr<Editor> e;
    ScriptedPrompts prompts;
    QStringList& questions = prompts.questions;
    bool& answer = prompts.yes;
    QByteArray tmx; // level `Level` as exported
    QString dir;

    // `shown` may differ from `Level`, so tests can import the map of level 3 while another level
    // is on screen.
    explicit Fixture(int shown = Level) {
        e = demo.makeEditor();
        e->writeAutoload = false;
        e->Load_ROM(demo.romPath("Tumbo 2"));
        prompts.install(*e);
        dir = demo.path() + "/tiled";
        EXPECT_TRUE(e->Export_Tmx(Level, dir));
        tmx = readFile(dir + QString("/level-%1.tmx").arg(Level));
        // parts() copies 0x3000 map bytes from any level, which needs every map decompressed
        // first.
        e->Load_All_Levels();
        e->Load_Level(shown, 1);
    }
    LevelParts parts(int n) {
        // Edits in the sprite list reach the level's bytes only once stored, so reading
        // Sprite_Data without this could return old records.
        e->Store_Sprites();
        const Level_Info& l = e->game.Levels[size_t(n)];
        return {Bytes(l.Map_Data.begin(), l.Map_Data.begin() + 0x3000), l.Sprite_Data,
                l.Border_Data};
    }
    std::vector<LevelParts> all() {
        std::vector<LevelParts> out;
        for (int n = 0; n < 14; ++n)
            out.push_back(parts(n));
        return out;
    }
    bool import(const QByteArray& text, const QString& name = "edited.tmx") {
        writeFile(dir + "/" + name, text);
        return e->Import_File(dir + "/" + name);
    }
    bool logHas(const QString& text, int level) const {
        for (const LogRecord& r : e->log.records())
            if (r.text.contains(text) && r.level == level) return true;
        return false;
    }
    int spriteCount() const { return int(e->game.Levels[Level].Sprite_Data.size() / 3); }
    // Objects are numbered through the file: the sprites start at id 2 and the screens follow
    // them. With 5 sprites these have ids 2 to 6, and screen 0 has id 7.
    int firstScreenId() const { return 2 + spriteCount(); }
};

// Sprite records in the order Store_Sprites keeps them.
Bytes sortedRecords(std::vector<Sprite_Entry> entries) {
    // The encoder takes a list shaped like the editor's, where slot 0 is a placeholder and sprites
    // start at 1. Without the extra entry the first sprite would be lost.
    entries.insert(entries.begin(), Sprite_Entry{});
    return encodeSpriteList(entries);
}

std::vector<Sprite_Entry> entriesOf(const Bytes& records) {
    std::vector<Sprite_Entry> out;
    // Stops at an incomplete record at the end, and an empty list gives no entries. The result
    // starts at 0, so entry 0 is the sprite with object id 2.
    for (size_t k = 0; k + 2 < records.size(); k += 3)
        out.push_back(decodeSprite(records[k], records[k + 1], records[k + 2]));
    return out;
}

} // namespace

TEST(TiledImport, UnchangedMapChangesNothingInAnyEncoding) {
    // Level 1 is shown while the map belongs to level 3, so these imports also have to find their
    // level by the property in the file.
    Fixture f(1);
    const auto before = f.all();
    QByteArray tsx;
    // Moves the block tileset out of the map and hands its text back in `tsx`. That file must be
    // written before the import, which follows the reference from the map.
    const QByteArray external = te::withExternalTileset(f.tmx, "blocks", tsx, "blocks.tsx");
    writeFile(f.dir + "/blocks.tsx", tsx);
    // The same tileset saved by Tiled as JSON, named from the TMX map.
    writeFile(f.dir + "/blocks.tsj",
              "{\"type\":\"tileset\",\"name\":\"blocks\",\"tilewidth\":16,\"tileheight\":16,"
              "\"tilecount\":128,\"columns\":16,\"image\":\"level-3-blocks.png\","
              "\"imagewidth\":256,\"imageheight\":128}");
    QByteArray externalJson = external;
    externalJson.replace("source=\"blocks.tsx\"", "source=\"blocks.tsj\"");
    const struct {
        const char* name;
        QByteArray text;
    } cases[] = {
        {"as exported", f.tmx},
        {"XML tiles", te::withEncoding(f.tmx, "xml")},
        {"base64", te::withEncoding(f.tmx, "base64")},
        {"base64 zlib", te::withEncoding(f.tmx, "base64", "zlib")},
        {"base64 gzip", te::withEncoding(f.tmx, "base64", "gzip")},
        {"external block tileset", external},
        {"external block tileset in JSON", externalJson},
        {"attributes reordered, ids renumbered",
         te::withObjectAttribute(te::withMapAttribute(f.tmx, "nextobjectid", "900"), 2, "id",
                                 "700")},
    };
    for (const auto& c : cases) {
        // Taken anew for each case: an import that changes nothing must not push a step, not even
        // an empty one.
        const int steps = f.e->undo.count();
        EXPECT_TRUE(f.import(c.text)) << c.name << "\n" << f.e->log.text().toStdString();
        EXPECT_EQ(f.e->undo.count(), steps) << c.name;
        EXPECT_TRUE(f.all() == before) << c.name;
    }
    EXPECT_TRUE(f.questions.isEmpty()); // the map names its level
}

TEST(TiledImport, EditsBecomeOneUndoStepAndReachTheBuiltRom) {
    Fixture f;
    const auto before = f.all();
    const Level_Info& lv = f.e->game.Levels[Level];
    // The edits below need two sprites, object 2 to move and object 3 to retype.
    ASSERT_GE(f.spriteCount(), 2);

    // In Tiled: two cells painted, a sprite moved, another retyped, a border flipped.
    std::vector<uint32_t> cells = te::cells(f.tmx);
    // A cell holds the block number plus one, as 0 means an empty cell in Tiled. Cell 8 thus
    // arrives as block 7, and cell 3 as block 2 in the lower right corner, index 12287.
    cells[5 * 256 + 10] = 8;
    cells[47 * 256 + 255] = 3;
    QByteArray t = te::withCells(f.tmx, cells);
    std::vector<Sprite_Entry> sprites = entriesOf(lv.Sprite_Data);
    // In the file x is 8 * X - 16 pixels. For X = 10 that is 64; 24 more gives 88, which reads
    // back as X = 13, three half blocks further right.
    const QString x0 = QString::number(8 * sprites[0].X - 16 + 24);
    t = te::withObjectAttribute(t, 2, "x", x0);
    // The unmoved y is 8 * Y, so 16 pixels less is two half blocks up.
    t = te::withObjectAttribute(t, 2, "y", QString::number(8 * sprites[0].Y - 16));
    t = te::withObjectAttribute(t, 3, "gid", QString::number(SpriteGid + 77));
    // The type stands both in the tile drawn and in this property, so both are changed to say 77.
    t = te::withProperty(t, 3, "type", "77");
    const int screen = 17; // column 1, row 1
    // Flipping bit 2 gives another border and keeps a value of 0 to 15 within that range.
    const int border = lv.Border_Data[screen] ^ 0x04;
    t = te::withProperty(t, f.firstScreenId() + screen, "border", QString::number(border));

    // The expected level is worked out from the same edits in the game's own units, without using
    // the importer.
    LevelParts want = before[Level];
    want.map[5 * 256 + 10] = 7;
    want.map[47 * 256 + 255] = 2;
    sprites[0].X += 3;
    sprites[0].Y -= 2;
    // A type is split into row and column of a sheet 8 wide: 77 is row 9, column 5.
    sprites[1].Type_Row = 77 / 8;
    sprites[1].Type_Column = 77 % 8;
    // Encoded again in sorted order, because moving a sprite may change its place among the
    // records.
    want.sprites = sortedRecords(sprites);
    want.borders[screen] = uint8_t(border);

    const int steps = f.e->undo.count();
    ASSERT_TRUE(f.import(t)) << f.e->log.text().toStdString();
    EXPECT_EQ(f.e->undo.count(), steps + 1);
    auto after = before;
    after[Level] = want;
    EXPECT_TRUE(f.parts(Level) == want);
    // Covers all 14 levels, so an edit that leaked into another level fails here even though level
    // 3 is right.
    EXPECT_TRUE(f.all() == after);

    f.e->undo.undo();
    EXPECT_TRUE(f.all() == before);
    f.e->undo.redo();
    EXPECT_TRUE(f.all() == after);

    // The build holds exactly these edits: the same as a build of the edits made directly.
    const QString built = f.demo.path() + "/built.gb";
    ASSERT_TRUE(f.e->Patch_Rom(PatchOutputs{built, true, {}, {}}));
    // A second editor gets the expected bytes written straight into its level, so the import and
    // its undo steps play no part in the file compared against.
    auto direct = f.demo.makeEditor();
    direct->writeAutoload = false;
    direct->Load_ROM(f.demo.romPath("Tumbo 2"));
    direct->Load_All_Levels();
    Level_Info& d = direct->game.Levels[Level];
    std::copy(want.map.begin(), want.map.end(), d.Map_Data.begin());
    d.Sprite_Data = want.sprites;
    d.Border_Data = want.borders;
    const QString expected = f.demo.path() + "/expected.gb";
    ASSERT_TRUE(direct->Patch_Rom(PatchOutputs{expected, true, {}, {}}));
    EXPECT_EQ(readFile(built), readFile(expected));
    // Guards the comparison above: two builds that both dropped the edits would be equal to each
    // other and to the ROM.
    EXPECT_NE(readFile(built), readFile(f.demo.romPath("Tumbo 2")));
}

TEST(TiledImport, TheLevelComesFromTheMapOrTheQuestion) {
    const struct {
        const char* name;
        bool levelProperty;
        bool answer;
        int imported; // the level that receives the edit; -1 none
    } cases[] = {
        {"level property", true, true, Level},
        {"no property, Yes: the level shown", false, true, 5},
        {"no property, No: nothing", false, false, -1},
    };
    for (const auto& c : cases) {
        Fixture f(5);
        f.answer = c.answer;
        const auto before = f.all();
        std::vector<uint32_t> cells = te::cells(f.tmx);
        // Picks whichever of 1 and 2 the first cell does not hold, so the import has a real change
        // to store.
        cells[0] = cells[0] == 1 ? 2 : 1;
        QByteArray t = te::withCells(f.tmx, cells);
        // The screens and sprites of level 3 would not fit level 5: leave only the cells.
        if (!c.levelProperty) {
            t = te::withoutProperty(t, "level");
            const qsizetype a = t.indexOf("<objectgroup");
            // Cuts the file at the first object layer and closes the map element again, which
            // keeps the text well-formed XML.
            t.truncate(a);
            t += "</map>\n";
        }
        // Answering No makes the import return false, although nothing in the file is wrong.
        EXPECT_EQ(f.import(t), c.imported >= 0) << c.name << f.e->log.text().toStdString();
        EXPECT_EQ(f.questions.size(), c.levelProperty ? 0 : 1) << c.name;
        for (int n = 0; n < 14; ++n) {
            const bool changed = !(f.parts(n) == before[size_t(n)]);
            // Checked for every level: the edit must arrive in the chosen one and leave the rest
            // alone. With -1 no level may change.
            EXPECT_EQ(changed, n == c.imported) << c.name << " level " << n;
        }
    }
}

TEST(TiledImport, SpriteOffTheGridIsSnappedWithAWarning) {
    Fixture f;
    const Level_Info& lv = f.e->game.Levels[Level];
    std::vector<Sprite_Entry> sprites = entriesOf(lv.Sprite_Data);
    QByteArray t =
        te::withObjectAttribute(f.tmx, 2, "x", QString::number(8 * sprites[0].X - 16 + 11));
    ASSERT_TRUE(f.import(t)) << f.e->log.text().toStdString();
    // Level 3 is a warning: the position is rounded and the import still succeeds.
    EXPECT_TRUE(f.logHas("object 2 \"sprite", 3)) << f.e->log.text().toStdString();
    sprites[0].X += 1; // 11 pixels round to one half block
    // `lv` refers to the live level, so it shows the records after the import, while `sprites` was
    // decoded before it.
    EXPECT_EQ(lv.Sprite_Data, sortedRecords(sprites));
}

TEST(TiledImport, ReexportAfterAnUnchangedImportGivesTheSameBytes) {
    Fixture f;
    ASSERT_TRUE(f.import(f.tmx));
    // Written to another folder, so the first export remains for a comparison byte by byte,
    // pictures included.
    ASSERT_TRUE(f.e->Export_Tmx(Level, f.demo.path() + "/again"));
    for (const QString name : {"level-3.tmx", "level-3-blocks.png", "level-3-sprites.png"})
        EXPECT_EQ(readFile(f.demo.path() + "/again/" + name), readFile(f.dir + "/" + name))
            << name.toStdString();
}

TEST(TiledImport, GameWithoutSpritesComesBackUnchanged) {
    DemoFolder demo;
    auto e = demo.makeEditor();
    e->writeAutoload = false;
    e->Load_ROM(demo.romPath("Vargo"));
    const QString dir = demo.path() + "/tiled";
    ASSERT_TRUE(e->Export_Tmx(1, dir));
    const QByteArray tmx = readFile(dir + "/level-1.tmx");
    EXPECT_FALSE(tmx.contains("<objectgroup"));
    const int steps = e->undo.count();
    ASSERT_TRUE(e->Import_File(dir + "/level-1.tmx")) << e->log.text().toStdString();
    // The exported file has no object layers; their absence must not be read as a change.
    EXPECT_EQ(e->undo.count(), steps);

    std::vector<uint32_t> cells = te::cells(tmx);
    cells[300] = cells[300] == 4 ? 5 : 4;
    writeFile(dir + "/edited.tmx", te::withCells(tmx, cells));
    ASSERT_TRUE(e->Import_File(dir + "/edited.tmx")) << e->log.text().toStdString();
    EXPECT_EQ(e->undo.count(), steps + 1);
    // Index 300 is row 1, column 44. The cell's number is one above the block stored.
    EXPECT_EQ(e->game.Levels[1].Map_Data[300], cells[300] - 1);
}

// The sheet of a game without sprites is blank, also after a ROM with sprites was open.
TEST(TiledImport, GameWithoutSpritesGetsABlankSpriteSheet) {
    DemoFolder demo;
    auto e = demo.makeEditor();
    e->writeAutoload = false;
    e->Load_ROM(demo.romPath("Tumbo 2"));
    // Opened in the same editor on purpose: sprite pictures left from the first ROM would show up
    // in this game's sheet.
    e->Load_ROM(demo.romPath("Vargo"));
    const QString dir = demo.path() + "/tiled";
    ASSERT_TRUE(e->Export_Tmx(0, dir));
    // The size of a sheet of 32 pixel sprites, 8 across and 16 down, 128 types in all.
    QImage blank(256, 512, QImage::Format_RGB32);
    blank.fill(Qt::black);
    // The file is converted to the format of `blank` first, so that the comparison is about
    // colours and not about how the PNG was stored.
    EXPECT_EQ(QImage(dir + "/level-0-sprites.png").convertToFormat(QImage::Format_RGB32), blank);
}

namespace {

// Every sprite of `records` moved by (dh, dv) half blocks, in stored order.
Bytes movedRecords(const Bytes& records, int dh, int dv) {
    std::vector<Sprite_Entry> entries = entriesOf(records);
    for (Sprite_Entry& e : entries) {
        e.X = int16_t(e.X + dh);
        e.Y = int16_t(e.Y + dv);
    }
    return sortedRecords(entries);
}

QByteArray replaced(QByteArray text, const QByteArray& from, const QByteArray& to) {
    // If the exporter's wording changes, the text to replace is missing and the edit would
    // silently do nothing; this check makes that visible.
    EXPECT_TRUE(text.contains(from)) << from.toStdString();
    return text.replace(from, to);
}

// These texts end inside an opening tag, so whatever is appended to them becomes further
// attributes of that tag.
const QByteArray SpritesLayer = "<objectgroup id=\"3\" name=\"sprites\"";
const QByteArray StartLayer = "<objectgroup id=\"2\" name=\"start\"";
const QByteArray SpritesTileset = "name=\"sprites\" tilewidth=\"32\" tileheight=\"32\"";

// The sprites layer inside a group layer with this offset.
QByteArray inGroup(const QByteArray& tmx, const QByteArray& offset) {
    QByteArray t = replaced(tmx, SpritesLayer,
                            "<group id=\"9\" name=\"moved\" " + offset + ">" + SpritesLayer);
    // The search starts at the sprites layer, since the start layer before it has an end tag too.
    // 14 is the length of "</objectgroup>", which puts the group's end right behind it.
    const qsizetype end = t.indexOf("</objectgroup>", t.indexOf(SpritesLayer)) + 14;
    return t.insert(end, "</group>");
}

} // namespace

TEST(TiledImport, SpritesGoWhereTiledDrawsThem) {
    const struct {
        const char* name;
        std::function<QByteArray(const QByteArray&)> edit;
        int dh, dv; // half blocks every sprite moves
    } cases[] = {
        {"layer offset",
         [](const QByteArray& t) {
             // 16 and 8 pixels are 2 and 1 half blocks of 8 pixels each.
             return replaced(t, SpritesLayer, SpritesLayer + " offsetx=\"16\" offsety=\"8\"");
         },
         2, 1},
        {"group and layer offsets add up",
         [](const QByteArray& t) {
             // The offsets of nested layers add up: 24 - 8 = 16 pixels across is 2 half blocks,
             // and -8 - 16 = -24 down is -3.
             return inGroup(
                 replaced(t, SpritesLayer, SpritesLayer + " offsetx=\"24\" offsety=\"-8\""),
                 "offsetx=\"-8\" offsety=\"-16\"");
         },
         2, -3},
        // The start is a tile of the same tileset: its layer takes the change back.
        {"objects aligned top left",
         [](const QByteArray& t) {
             // With this alignment y names the top of the 32 pixel tile instead of its bottom, so
             // everything is drawn 32 pixels lower.
             QByteArray r =
                 replaced(t, SpritesTileset, SpritesTileset + " objectalignment=\"topleft\"");
             r = replaced(r, StartLayer, StartLayer + " offsety=\"-32\"");
             // Of the 32 pixels gained, 24 are taken back here, which leaves 8: one half block
             // down.
             return replaced(r, SpritesLayer, SpritesLayer + " offsety=\"-24\"");
         },
         0, 1},
        {"aligned bottom centre, tile offset",
         [](const QByteArray& t) {
             // Aligned at its bottom centre, a tile is drawn half its width, 16 pixels, further
             // left. The tile offset then adds 8 across and -8 down, which leaves -8 in both
             // directions, or one half block each.
             QByteArray r =
                 replaced(t, SpritesTileset, SpritesTileset + " objectalignment=\"bottom\"");
             r = replaced(r, "<image source=\"level-3-sprites.png\"",
                          "<tileoffset x=\"8\" y=\"-8\"/><image source=\"level-3-sprites.png\"");
             // The start uses the same tileset and would move by the same 8 pixels; this offset
             // cancels that, so only the sprites change.
             return replaced(r, StartLayer, StartLayer + " offsetx=\"8\" offsety=\"8\"");
         },
         -1, -1},
    };
    for (const auto& c : cases) {
        Fixture f;
        auto want = f.all();
        // Every sprite moves by the same amount, while all other parts of all levels must stay
        // equal.
        want[Level].sprites = movedRecords(want[Level].sprites, c.dh, c.dv);
        ASSERT_TRUE(f.import(c.edit(f.tmx))) << c.name << "\n" << f.e->log.text().toStdString();
        EXPECT_TRUE(f.all() == want) << c.name;
    }
}

TEST(TiledImport, TemplateInstancesAreTheirTemplatesObject) {
    // A template of a type 12 sprite, kept in a folder of its own; its tileset
    // is the map's, saved as a file (Tiled makes templates only of those).
    const QByteArray tx =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<template>\n"
        " <tileset firstgid=\"1\" source=\"../sprites.tsx\"/>\n"
        " <object name=\"walker\" gid=\"13\" width=\"32\" height=\"32\">\n"
        "  <properties><property name=\"type\" type=\"int\" value=\"12\"/></properties>\n"
        " </object>\n</template>\n";
    // The template numbers its tiles from its own firstgid of 1, so gid 13 is tile 12. The map
    // numbers the same tileset from 129, which is why an instance's own gid 134 means type 5.
    const QByteArray tj = "{\"type\":\"template\",\"tileset\":{\"firstgid\":1,\"source\":"
                          "\"../sprites.tsx\"},\"object\":{\"name\":\"walker\",\"gid\":13,"
                          "\"width\":32,\"height\":32,\"properties\":[{\"name\":\"type\","
                          "\"type\":\"int\",\"value\":12}]}}";
    const struct {
        const char* name;
        QByteArray file;
        QByteArray instance; // attributes besides id, x and y
        int type;            // what the first sprite becomes
    } cases[] = {
        {"TMX template", tx, "", 12},
        {"JSON template", tj, "", 12},
        {"instance with its own tile", tx,
         " gid=\"134\"><properties><property name=\"type\" "
         "type=\"int\" value=\"5\"/></properties></object",
         5},
    };
    for (const auto& c : cases) {
        Fixture f;
        QByteArray tsx;
        QByteArray t = te::withExternalTileset(f.tmx, "sprites", tsx, "sprites.tsx");
        writeFile(f.dir + "/sprites.tsx", tsx);
        QDir(f.dir).mkpath("templates");
        // The JSON text is saved under the .tx name as well, so the reader has to tell the two
        // formats apart by content.
        writeFile(f.dir + "/templates/walker.tx", c.file);
        const qsizetype at = t.indexOf("<object id=\"2\"");
        // 9 is the length of "</object>", so the range covers the whole element with its
        // properties.
        const qsizetype end = t.indexOf("</object>", at) + 9;
        const QByteArray object = t.mid(at, end - at);
        // Keeps only the x and y attributes of the old object. Size, tile and type are left out,
        // so they have to come from the template unless the instance gives its own.
        const QByteArray x = object.mid(object.indexOf(" x=\""),
                                        object.indexOf(" width=") - object.indexOf(" x=\""));
        // Without own properties the element closes itself with "/>"; otherwise the instance text
        // already ends in "</object" and lacks only the last ">".
        t.replace(at, end - at,
                  "<object id=\"2\" template=\"templates/walker.tx\"" + x +
                      (c.instance.isEmpty() ? QByteArray("/") : c.instance) + ">");
        std::vector<Sprite_Entry> sprites = entriesOf(f.e->game.Levels[Level].Sprite_Data);
        // Only the type of the first sprite may change, and its position stays. Type 12 is row 1,
        // column 4.
        sprites[0].Type_Row = uint8_t(c.type / 8);
        sprites[0].Type_Column = uint8_t(c.type % 8);
        ASSERT_TRUE(f.import(t)) << c.name << "\n" << f.e->log.text().toStdString();
        EXPECT_EQ(f.e->game.Levels[Level].Sprite_Data, sortedRecords(sprites)) << c.name;
    }
}

// The sprite tool keeps sprites inside the map; a level may hold one that is
// not, and its map comes back all the same as long as that sprite stays.
TEST(TiledImport, ASpriteOutsideTheToolsPlacesMayStayButNotMove) {
    Fixture f;
    Level_Info& lv = f.e->game.Levels[Level];
    lv.Sprite_Data[2] = 0; // V 0
    // The record was changed directly in the bytes, so the loaded sprite list no longer matches
    // it; marked as not loaded, it cannot stand in for the new bytes in the export.
    f.e->sprites.sprites_Loaded = false;
    ASSERT_TRUE(f.e->Export_Tmx(Level, f.dir));
    const QByteArray tmx = readFile(f.dir + "/level-3.tmx");
    // A copy, since `lv` follows each import below.
    const Bytes stored = lv.Sprite_Data;
    EXPECT_TRUE(f.import(tmx)) << f.e->log.text().toStdString();
    EXPECT_EQ(lv.Sprite_Data, stored);
    // Moved one half block to the right, or copied, it is a new sprite outside the map.
    const qsizetype at = tmx.indexOf(" x=\"", tmx.indexOf("<object id=\"2\"")) + 4;
    const int x = tmx.mid(at, tmx.indexOf('"', at) - at).toInt();
    // Both variants ask for a record the level does not hold yet: one shifted by 8 pixels, one a
    // second object with id 900. The exemption covers just the sprite already stored.
    for (const QByteArray& t : {te::withObjectAttribute(tmx, 2, "x", QString::number(x + 8)),
                                te::withCopiedObject(tmx, 2, 900)}) {
        // Emptied each time, so the error found below must come from this import and not from the
        // one before.
        f.e->log.setText(QString());
        EXPECT_FALSE(f.import(t));
        EXPECT_TRUE(f.logHas("V 0 it lies outside the map", 4)) << f.e->log.text().toStdString();
        // A refused import leaves the stored records as they were, the one outside the map
        // included.
        EXPECT_EQ(lv.Sprite_Data, stored);
    }
}
