/*
 * Writes patch files from the demo ROM and imports both good and damaged ones, checking exact
 * bytes, log lines, dialogs and undo steps. Each test builds its own Fixture with its own demo
 * folder, and scripted prompts answer the dialogs and record what was asked. Levels count from 0
 * in the game but from 1 in patch files and their default names, so the level shown, 1, appears as
 * 2 there. Exports are compared with sections built by hand or by tpfSection, and imports are
 * judged by the level's bytes and the undo stack.
 */
#include "workspace/editor.h"
#include "patchfile/tpf_format.h"
#include "support/demo_fixture.h"
#include "support/scripted_prompts.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray readFile(const QString& path) {
    QFile f(path);
    // A file that cannot be opened reads as empty, so callers compare with the content they expect
    // and not just with another read.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& data) {
    QFile f(path);
    // A fatal assertion needs a function returning void, and it leaves only this helper: the
    // calling test runs on, already marked as failed.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}

// The demo ROM with level 1 shown; dialogs answered by the test.
struct Fixture {
    DemoFolder demo;
    std::unique_ptr<Editor> e;
    // Must stay above the references below: members are initialised in the order of declaration,
    // and these bind to parts of `prompts`.
    ScriptedPrompts prompts;
    QStringList& questions = prompts.questions; // titles of the Yes/No questions asked
    bool& answer = prompts.yes;
    QStringList& dialogNames = prompts.offeredNames; // default names the save dialog was offered
    // emplace() makes the optional hold an empty string and returns a reference to it. An empty
    // reply means cancel, so a test that wants a file from the dialog sets a path first.
    QString& dialogReply = prompts.exportFile.emplace(); // what the save dialog returns

    Fixture() {
        e = demo.makeEditor();
        e->writeAutoload = false;
        e->Open_ROM(demo.romPath("Tumbo 2")); // as the window opens it: the credits come along
        prompts.install(*e);
        e->Load_Level(1, 1);
    }
    QString path(const QString& name) const { return demo.path() + "/" + name; }
    Level_Info& level(int n) { return e->game.Levels[size_t(n)]; }
    QString lastLine() const { return e->log.records().last().text; }
    bool logHas(const QString& text, int level = -1) const {
        // A negative level accepts a line of any level; otherwise the level must match exactly,
        // not merely be as severe.
        for (const LogRecord& r : e->log.records())
            if (r.text.contains(text) && (level < 0 || r.level == level)) return true;
        return false;
    }
};

} // namespace

TEST(PatchExport, LevelFileHoldsFourSectionsInOrder) {
    Fixture f;
    f.level(1).Sprite_Data.clear();
    // The bytes were emptied directly, so the sprite list is marked as not loaded; the export then
    // goes by the bytes and writes a section of size 0.
    f.e->sprites.sprites_Loaded = false;
    ASSERT_TRUE(f.e->Export_Patch_File(PatchFileKind::Level, f.path("level.tpf")));
    const QByteArray file = readFile(f.path("level.tpf"));
    const Level_Info& l = f.level(1);
    // Sections follow each other with nothing between them, as each header gives the size of its
    // data. "Verion" is how the format spells the word, and the comparison is exact, so it has to
    // stay.
    const QByteArray want = tpfSection("Map", toQByteArray(l.Map_Data), 2) +
                            tpfSection("Borders", toQByteArray(l.Border_Data), 2) +
                            "<Type=Sprites Size=0 Verion=10 Level=2>" +
                            tpfSection("Block", toQByteArray(l.Block_Data), 2);
    EXPECT_EQ(file, want);
}

TEST(PatchExport, OneSectionFilesAndTheirDefaultNames) {
    Fixture f;
    f.dialogReply = f.path("x.tpf");
    // The headers for sprites and credits stop after "Size=", because those sizes depend on the
    // demo's data. A map is 12288 bytes, block data 512 and borders 48.
    const struct {
        PatchFileKind kind;
        const char* name;
        const char* header;
    } cases[] = {
        {PatchFileKind::Map, "Map 2.tpf", "<Type=Map Size=12288 Verion=10 Level=2>"},
        {PatchFileKind::Block, "Block 2.tpf", "<Type=Block Size=512 Verion=10 Level=2>"},
        {PatchFileKind::Borders, "Borders 2.tpf", "<Type=Borders Size=48 Verion=10 Level=2>"},
        {PatchFileKind::Sprites, "Sprites 2.tpf", "<Type=Sprites Size="},
        {PatchFileKind::Credits, "Credits.tpf", "<Type=Credits Size="},
        {PatchFileKind::Level, "Level.tpf", "<Type=Map Size=12288 Verion=10 Level=2>"},
    };
    for (const auto& c : cases) {
        writeFile(f.dialogReply, QByteArray(100000, 'x')); // a longer file is replaced whole
        f.dialogNames.clear();
        ASSERT_TRUE(f.e->Export_Patch_File(c.kind)) << c.name;
        // Comparing the whole list also checks that each export opened exactly one save dialog.
        EXPECT_EQ(f.dialogNames, QStringList(c.name));
        const QByteArray file = readFile(f.dialogReply);
        EXPECT_TRUE(file.startsWith(c.header)) << c.name;
        EXPECT_FALSE(file.contains("xxxx")) << c.name;
    }
}

TEST(PatchExport, LogSection) {
    Fixture f;
    // Taken before the export, which may log lines of its own. The size in the header counts UTF-8
    // bytes, not characters.
    const QByteArray log = f.e->log.text().toUtf8();
    ASSERT_TRUE(f.e->Export_Patch_File(PatchFileKind::Log, f.path("log.tpf")));
    // The log as it stood, with no level part: <Type=Log Size=n Verion=10>s~2~...
    EXPECT_EQ(readFile(f.path("log.tpf")),
              "<Type=Log Size=" + QByteArray::number(log.size()) + " Verion=10>" + log);
    EXPECT_TRUE(log.startsWith("s~"));
}

TEST(PatchExport, NothingToWriteOrCancelledWritesNothing) {
    Fixture f;
    // Empty data is refused before a name is asked for, while a cancelled dialog has been offered
    // its name; the two checks of dialogNames tell these cases apart.
    f.level(1).Block_Data.clear();
    EXPECT_FALSE(f.e->Export_Patch_File(PatchFileKind::Block));
    EXPECT_TRUE(f.dialogNames.isEmpty()) << "no dialog for empty data";
    f.dialogReply.clear(); // cancel
    EXPECT_FALSE(f.e->Export_Patch_File(PatchFileKind::Map));
    EXPECT_EQ(f.dialogNames, QStringList("Map 2.tpf"));
    EXPECT_TRUE(QDir(f.demo.path()).entryList({"*.tpf"}).isEmpty());
}

TEST(PatchExport, NeverOverTheOpenedRom) {
    Fixture f;
    const QString rom = f.demo.romPath("Tumbo 2");
    const QByteArray before = readFile(rom);
    // The path is passed in, so no dialog stands between the call and the ROM file; the refusal
    // has to come from the export itself.
    EXPECT_FALSE(f.e->Export_Patch_File(PatchFileKind::Map, rom));
    EXPECT_EQ(readFile(rom), before);
    EXPECT_TRUE(f.logHas("is the opened ROM"));
}

// Yes sends each section to the level named in it, No to the level shown.
TEST(PatchImport, LevelFileGoesWhereTheAnswerSays) {
    for (bool yes : {true, false}) {
        Fixture f;
        f.answer = yes;
        // A copy, so the edits below reach level 1 only if the import puts them there.
        Level_Info src = f.level(1);
        // The first and last map bytes look like the start of a header. The reader must take the
        // data by its size: searching for the next "<" would cut the map short.
        src.Map_Data[0] = 0x3C; // "<"
        src.Map_Data[0x2FFF] = 0x3C;
        src.Border_Data[3] = 9;
        src.Sprite_Data = {0x35, 0x4A, 0x0C};
        src.Block_Data[7] = 0x99;
        const QByteArray file = tpfSection("Map", toQByteArray(src.Map_Data), 4) +
                                tpfSection("Borders", toQByteArray(src.Border_Data), 4) +
                                tpfSection("Sprites", toQByteArray(src.Sprite_Data), 4) +
                                tpfSection("Block", toQByteArray(src.Block_Data), 4);
        writeFile(f.path("level.tpf"), file);
        ASSERT_TRUE(f.e->Import_File(f.path("level.tpf")));
        // The sections name level 4, which is index 3. After No they go to the level shown, index
        // 1.
        const int target = yes ? 3 : 1;
        EXPECT_EQ(f.level(target).Map_Data, src.Map_Data);
        EXPECT_EQ(f.level(target).Border_Data, src.Border_Data);
        EXPECT_EQ(f.level(target).Sprite_Data, src.Sprite_Data);
        EXPECT_EQ(f.level(target).Block_Data, src.Block_Data);
        // One Yes covers the whole file, while No is asked again for each of the four sections.
        EXPECT_EQ(f.questions.size(), yes ? 1 : 4);
        EXPECT_TRUE(f.logHas("Importing: Started, Map, Borders, Sprites, Block", 2));
        // Importing into level 3 must not switch the level shown.
        EXPECT_EQ(f.e->game.CL, 1);
    }
}

TEST(PatchImport, CreditsAndLogAskNothing) {
    Fixture f;
    const QByteArray rows(40, 'A');
    writeFile(f.path("c.tpf"), tpfSection("Credits", rows, 0));
    ASSERT_TRUE(f.e->Import_File(f.path("c.tpf")));
    EXPECT_EQ(f.e->credits.Credits_Rows, toBytes(rows));
    const QString log = "s~2~10:00:00~Log: Started|";
    writeFile(f.path("l.tpf"), tpfSection("Log", log.toUtf8(), 0));
    ASSERT_TRUE(f.e->Import_File(f.path("l.tpf")));
    // Only the start is compared, since the import may log further lines after the text it brought
    // in.
    EXPECT_TRUE(f.e->log.text().startsWith(log));
    EXPECT_TRUE(f.questions.isEmpty());
}

TEST(PatchImport, MissingTypeIsReportedAndSkipped) {
    Fixture f;
    const Bytes borders(48, 2);
    // The first header has no Type and no section before it to take one from, so it is reported
    // and its two bytes are skipped by size. The import goes on and still succeeds.
    writeFile(f.path("t.tpf"), "<Size=2 Verion=10>xx" +
                                   tpfSection("Borders", toQByteArray(borders), 0) + "<Size=48>" +
                                   QByteArray(48, 5));
    ASSERT_TRUE(f.e->Import_File(f.path("t.tpf")));
    EXPECT_TRUE(f.logHas("*ERROR* - Invalid Import File", 4));
    // The third header has no Type: it is another Borders section.
    EXPECT_EQ(f.level(1).Border_Data, Bytes(48, 5));
}

// A damaged section stops the import with the file and section named; what
// was stored before stays, and one undo takes the whole import back.
TEST(PatchImport, ErrorsKeepEarlierSectionsAndUndoAsOneStep) {
    Fixture f;
    const Bytes mapBefore = f.level(1).Map_Data, bordersBefore = f.level(1).Border_Data;
    const Bytes map(0x3000, 7), borders(48, 1);
    // In the case of border 16, the bad byte has index 21 of 48. With 16 screens to a row that is
    // row 1, column 5, hence "screen (5, 1)" in the message.
    const struct {
        const char* name;
        QByteArray tail;
        const char* want;
    } cases[] = {
        {"no level 99", tpfSection("Block", QByteArray(512, 1), 99), "level 99 does not exist"},
        {"short map", tpfSection("Map", QByteArray(100, 1), 2), "a map needs exactly 12288"},
        {"long map", tpfSection("Map", QByteArray(0x3001, 1), 2), "a map needs exactly 12288"},
        {"short block", tpfSection("Block", QByteArray(100, 1), 2), "block data is 512"},
        {"short borders", tpfSection("Borders", QByteArray(47, 1), 2), "a border table is 48"},
        {"empty borders", tpfSection("Borders", {}, 2), "it holds 0 bytes; a border table is 48"},
        {"border above 15",
         tpfSection("Borders", QByteArray(21, 1) + '\x10' + QByteArray(26, 1), 2),
         "screen (5, 1): border 16 is out of range 0 to 15"},
        {"empty sprites", tpfSection("Sprites", {}, 2),
         "level 2 has no sprites; a level keeps at least one"},
        {"size past the end", "<Type=Map Size=99999 Level=2>abc", "only 3 follow"},
        {"Level without =", "<Type=Map Size=0 Level>", "\"Level\" has no \"=\""},
        {"no >", "<Type=Map Size=0 Level=2", "no closing"},
    };
    for (const auto& c : cases) {
        writeFile(f.path("bad.tpf"), tpfSection("Map", toQByteArray(map), 2) +
                                         tpfSection("Borders", toQByteArray(borders), 2) + c.tail);
        // The index, not the count: each case ends with its step undone but still on the stack.
        // The next import replaces that step, so the count would stay at 1 while the index goes
        // from 0 to 1.
        const int steps = f.e->undo.index();
        EXPECT_FALSE(f.e->Import_File(f.path("bad.tpf"))) << c.name;
        // Sections are numbered from 1; the two good ones come first, so the damaged one is the
        // third.
        EXPECT_TRUE(f.logHas("bad.tpf, section 3")) << c.name;
        EXPECT_TRUE(f.logHas(c.want)) << c.name << ": " << f.lastLine().toStdString();
        EXPECT_EQ(f.level(1).Map_Data, map) << c.name;
        EXPECT_EQ(f.level(1).Border_Data, borders) << c.name;
        ASSERT_EQ(f.e->undo.index(), steps + 1) << c.name;
        f.e->undo.undo();
        EXPECT_EQ(f.level(1).Map_Data, mapBefore) << c.name;
        EXPECT_EQ(f.level(1).Border_Data, bordersBefore) << c.name;
        // Redo must bring the kept sections back as well; the undo after it returns the level to
        // its start for the next case.
        f.e->undo.redo();
        EXPECT_EQ(f.level(1).Map_Data, map) << c.name;
        f.e->undo.undo();
    }
}

// A level keeps at least one sprite: an empty list is refused, naming the
// level, and the level keeps its sprites.
TEST(PatchImport, EmptySpritesSectionIsRefused) {
    Fixture f;
    const Bytes before = f.level(2).Sprite_Data;
    ASSERT_FALSE(before.empty());
    writeFile(f.path("s.tpf"), tpfSection("Sprites", {}, 3));
    EXPECT_FALSE(f.e->Import_File(f.path("s.tpf")));
    EXPECT_TRUE(f.logHas("s.tpf, section 1 (Sprites): level 3 has no sprites", 4));
    EXPECT_EQ(f.level(2).Sprite_Data, before);
    // Nothing was stored before the refusal, so not even an empty undo step may remain.
    EXPECT_EQ(f.e->undo.count(), 0);
}

TEST(PatchImport, UnreadableFileIsAnError) {
    Fixture f;
    EXPECT_FALSE(f.e->Import_File(f.path("missing.tpf")));
    EXPECT_TRUE(f.logHas("missing.tpf"));
    // A file that opens but starts like a zip archive gets another message than one that cannot be
    // read.
    writeFile(f.path("zip.tpf"), "PK\x03\x04");
    EXPECT_FALSE(f.e->Import_File(f.path("zip.tpf")));
    EXPECT_TRUE(f.logHas("not a patch file"));
}

TEST(PictureExport, FormatByNameAndDefaultNames) {
    Fixture f;
    // Picture names count levels from 0, unlike the patch file names: the level shown is "map
    // 1.jpg" here and "Map 2.tpf" there.
    EXPECT_EQ(f.e->pictureDefaultName(PictureKind::Level), "map 1.jpg");
    EXPECT_EQ(f.e->pictureDefaultName(PictureKind::TileMap), "tilemap.jpg");
    EXPECT_EQ(f.e->pictureDefaultName(PictureKind::Credits), "credits.jpg");
    ASSERT_TRUE(f.e->Save_Picture(PictureKind::Level, f.path("map.gif")));
    const QByteArray bmp = readFile(f.path("map.gif"));
    // A name ending in .gif still gives a BMP file, told by its first two bytes, "BM".
    EXPECT_TRUE(bmp.startsWith("BM"));
    const QImage back = QImage::fromData(bmp);
    EXPECT_EQ(back.size(), f.e->mapViewSize());
    ASSERT_TRUE(f.e->Save_Picture(PictureKind::Level, f.path("map.png")));
    EXPECT_TRUE(readFile(f.path("map.png")).startsWith("\x89PNG"));

    // The folder does not exist, so the file cannot be created; the user must get a message
    // besides the false result.
    EXPECT_FALSE(f.e->Save_Picture(PictureKind::Level, f.path("no folder/map.png")));
    EXPECT_FALSE(f.prompts.lastMessage().isEmpty());
}
