// Config files with binary bytes, endless lines, or that are not files at all:
// lookups go on with what can be read, nothing hangs, and a file we could not
// read is never rewritten.
#include "core/config.h"
#include "workspace/editor.h"
#include "core/status_log.h"
#include "hostile_fixture.h"
#include "support/demo_fixture.h"

#include <QFile>
#include <sys/stat.h>

using namespace hostile;

namespace {

// Joins the text of the level 4 records, one per line, so an empty result means that none was
// logged. Records of other levels don't show up here, which lets a test expect a logged message
// and still find no errors.
QString errors(const StatusLog& log) {
    QString s;
    for (const LogRecord& r : log.records())
        if (r.level == 4) s += r.text + "\n";
    return s;
}

} // namespace

TEST(HostileIni, BinaryBytesAndLongLinesLeaveTheOtherKeysReadable) {
    const QByteArray longValue(100 * 1024, '7');
    // The explicit length matters: the literal starts with a NUL, so without it the array would
    // end up empty. The 10 bytes are the nine written out plus the literal's own closing NUL, and
    // 300 more NULs follow.
    const QByteArray binary = QByteArray("\x00\x01\xFF\xFE\x80junk", 10) + QByteArray(300, '\0');
    const struct {
        const char* name;
        QByteArray text;
    } cases[] = {
        {"NulAndHighBytesBetweenLines",
         "[config]\n" + binary + "\nheaders=22028\n" + binary + "\nzones=3\n"},
        {"BinaryInsideSectionAndKeyLines",
         "[config]" + binary + "\nheaders=22028\n[\xFF\x01]\nzones=1\n[config]\nzones=3\n"},
        {"LoneCarriageReturnsAndInvalidUtf8",
         "\xEF\xBB\xBF[config]\rheaders=22028\r\xC3\x28=\xE2\x82\n\rzones=3\r\n"},
        {"HundredKilobyteComment", "[config]\n;" + longValue + "\nheaders=22028\nzones=3\n"},
        {"HundredKilobyteKey", "[config]\n" + longValue + "=1\nheaders=22028\nzones=3\n"},
        {"HundredKilobyteSectionName",
         "[" + longValue + "]\nx=1\n[config]\nheaders=22028\nzones=3\n"},
        {"HundredKilobyteLineWithoutNewline", "[config]\nheaders=22028\nzones=3\n" + longValue},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh folder for each case, so the key written at the end of one can't be read by the
        // next.
        Scratch s;
        const QString file = s.write("config/Tumbo 2.ini", c.text);
        StatusLog log;
        Config config(log);
        config.setConfigDir(s.configDir());
        config.setGameName("Tumbo 2");
        // The fallbacks -1 and 0 differ from the stored 22028 and 3, so a lookup that misses its
        // key can't pass by accident.
        EXPECT_EQ(config.getInt("config", "headers", -1), 22028);
        EXPECT_EQ(config.getInt("config", "zones", 0), 3);
        EXPECT_EQ(config.getText("config", "absent", "fallback"), "fallback");
        EXPECT_EQ(errors(log), "");
        // Writing a key keeps every byte of the other lines.
        ASSERT_TRUE(config.writeValue(file, "config", "rom", "/x.gb"));
        QByteArray lines = c.text;
        // The expected text has every line ending as a plain line feed. The pair goes first:
        // replacing single carriage returns before it would turn each "\r\n" into two line breaks.
        lines.replace("\r\n", "\n").replace('\r', '\n');
        // Matters for the case whose last line has no newline, since the written file is expected
        // to end that line.
        if (!lines.endsWith('\n')) lines += '\n';
        QByteArray after = readFile(file);
        EXPECT_TRUE(after.contains("\nrom=/x.gb\n"));
        // Taking the one added line out again must give back the whole normalised input, binary
        // bytes and long lines included.
        EXPECT_EQ(after.replace("rom=/x.gb\n", ""), lines) << "lines were lost or changed";
    }
}

TEST(HostileIni, LongValuesAreReadWhole) {
    Scratch s;
    const QByteArray digits(100 * 1024, '9');
    const QString file =
        s.write("config/config.ini", "[config]\nrom=" + QByteArray(100 * 1024, 'r') +
                                         "\nnum=" + digits + "\nhex=0x" + digits + "\n");
    StatusLog log;
    Config config(log);
    config.setConfigDir(s.configDir());
    EXPECT_EQ(config.getText("config", "rom").size(), 100 * 1024);
    // Numbers beyond any double read as no number at all, never as garbage.
    EXPECT_EQ(config.getInt("config", "num", 5), 0);
    // The key is present, so the fallback of 5 is not used; 0 stands for a value that can't be
    // read.
    EXPECT_EQ(config.getInt("config", "hex", 5), 0);
    EXPECT_EQ(errors(log), "");
}

TEST(HostileIni, FilesThatAreNotPlainFilesAreReportedOnceAndNeverRewritten) {
    Scratch s;
    // The FIFO takes the place of the game's own INI file, which the lookups below go to.
    const QString fifo = s.path("config/Tumbo 2.ini");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
    QDir().mkpath(s.path("config/config.ini")); // a folder where the main file should be

    StatusLog log;
    Config config(log);
    config.setConfigDir(s.configDir());
    config.setGameName("Tumbo 2");
    // Reading a FIFO would block until something writes into it.
    EXPECT_EQ(config.getInt("config", "headers", 22028), 22028);
    EXPECT_EQ(config.getInt("config", "zones", 0), 0);
    const QString err = errors(log);
    // Two lookups ran, but the message appears once and names the first of them, config/headers.
    EXPECT_EQ(err.count("is not a regular file"), 1) << err.toStdString();
    EXPECT_TRUE(err.contains("Caught in: 'INI: config/headers'")) << err.toStdString();

    EXPECT_FALSE(config.writeValue(fifo, "config", "rom", "/x.gb"));
    EXPECT_FALSE(config.setAutoload("/x.gb"));
    EXPECT_TRUE(QFileInfo(s.path("config/config.ini")).isDir());
    // Asks for the file type through stat because opening the FIFO to look at it could block.
    struct stat st {};
    ASSERT_EQ(stat(QFile::encodeName(fifo).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode)) << "the FIFO was replaced by a file";
}

TEST(HostileIni, OversizedFileIsRefusedAndKept) {
    Scratch s;
    QByteArray big = "[config]\nzones=3\n";
    // The filler alone is as long as the limit, so the 17 bytes before it push the file over. The
    // zones key sits at the very start, and reading 0 for it below shows that the file is not read
    // in part.
    big += QByteArray(IniFile::MaxSize, ';');
    const QString file = s.write("config/config.ini", big);
    StatusLog log;
    Config config(log);
    config.setConfigDir(s.configDir());
    EXPECT_EQ(config.getInt("config", "zones", 0), 0);
    EXPECT_TRUE(errors(log).contains("larger than")) << errors(log).toStdString();
    EXPECT_FALSE(config.setAutoload("/x.gb"));
    EXPECT_EQ(QFileInfo(file).size(), big.size());
}

TEST(HostileRomFile, NonFilesAreRefusedWithoutHanging) {
    Scratch s;
    s.write("config/Tumbo 2.ini", QByteArray("[config]\nzones=1\n"));
    const QString fifo = s.path("pipe.gb");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
    QDir().mkpath(s.path("folder.gb"));
    // One path of each kind: a FIFO that nobody writes to, a folder, and a name that doesn't
    // exist. The editor and the command-line program must both name the path in their error.
    for (const QString& rom : {fifo, s.path("folder.gb"), s.path("missing.gb")}) {
        SCOPED_TRACE(rom.toStdString());
        Editor editor(s.path(), s.configDir());
        editor.writeAutoload = false;
        editor.Load_ROM(rom);
        EXPECT_FALSE(editor.game.loaded());
        EXPECT_TRUE(errors(editor.log).contains(rom)) << errors(editor.log).toStdString();
        EXPECT_TRUE(refused(runCli({"info", rom, "--config-dir", s.configDir()}, 20000), {rom}));
        EXPECT_TRUE(refused(
            runCli({"decompress", rom, "--offset", "0", "-o", s.path("out.bin")}, 20000), {rom}));
        // A refused input must not leave an output file behind, not even an empty one.
        EXPECT_FALSE(QFile::exists(s.path("out.bin")));
    }
}

// A ROM file name is outside input that ends up in config.ini: one holding a
// line break must not add keys (an emulator= line would choose the program
// "Test in Emulator" starts), and one with non-Latin letters must come back whole.
TEST(HostileIni, RomNamesAreStoredWholeOrNotAtAll) {
    DemoFolder demo;
    ASSERT_TRUE(demo.ok()) << demo.error().toStdString();
    const QByteArray rom = readFile(demo.romPath("Tumbo 2"));
    const QString mainFile = demo.configFile("config.ini");
    const QByteArray before = readFile(mainFile);
    const struct {
        const char* name;
        QString relativePath;
        bool stored;
    } cases[] = {
        {"LineBreakAddsNoKey", "roms/evil\nemulator=/bin/sh\n.gb", false},
        {"CarriageReturn", "roms/evil\r.gb", false},
        {"CyrillicFolder", "Ромы/Тумбо.gb", true},
        {"GreekAndAccents", "Παιχνίδια/café.gb", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts the original config back, so a rom line stored by an earlier case can't satisfy
        // this one.
        writeFile(mainFile, before);
        const QString path = demo.path() + "/" + c.relativePath;
        // The slashes in the line break case split it into nested folders, "evil\nemulator=" and
        // "bin", with the ROM inside as "sh\n.gb". They have to be created for the load to
        // succeed.
        writeFile(path, rom);
        {
            auto editor = demo.makeEditor();
            editor->Open_ROM(path);
            EXPECT_TRUE(editor->game.loaded());
            // A name that can't be stored doesn't stop the ROM from loading, and it is logged
            // below level 4 or otherwise outside the errors; the loop below looks for that message
            // in all records.
            EXPECT_EQ(errors(editor->log), "");
            bool skipped = false;
            for (const LogRecord& r : editor->log.records())
                skipped |= r.text.contains("Could not write [config] rom");
            EXPECT_EQ(skipped, !c.stored);
        }
        // A second editor, made after the first is destroyed, has to get the value from disk and
        // not from the first one's memory.
        auto next = demo.makeEditor();
        EXPECT_EQ(next->config.getText("config", "emulator"), "");
        if (c.stored) {
            EXPECT_EQ(next->config.getText("config", "rom"), path);
        } else {
            // Byte for byte the same, so a refused name leaves no partial line and doesn't disturb
            // the existing keys.
            EXPECT_EQ(readFile(mainFile), before);
        }
    }
}
