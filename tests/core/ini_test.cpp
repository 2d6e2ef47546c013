/*
 * Checks the reading of numbers from text, the parsing and editing of ini text, the settings
 * lookups built on ini files, and the status log with its two filtered views. The number and
 * parser tests work on strings in memory, while the lookup tests write real files into a temporary
 * directory that Config is pointed at. The log tests replace the clock with a fixed string, so
 * whole views and records can be compared exactly.
 */
#include "core/config.h"
#include "core/ini_file.h"
#include "core/number_text.h"
#include "core/status_log.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The ASSERT only leaves this helper, so after a failed open the calling test is marked failed but
// still runs on. The file is closed, and so flushed, when f goes out of scope.
void writeText(const QString& path, const QByteArray& text) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

} // namespace

TEST(ReadNumber, Forms) {
    struct Case {
        const char* text;
        double want;
    } cases[] = {
        {"123", 123},     {"  1 2 3 ", 123}, {"-7", -7},      {"+4.5", 4.5},
        {"1e3", 1000},    {"12abc", 12},     {"abc", 0},      {"", 0},
        {"&H1F", 31},     {"&hff", 255},     {"&O17", 15},    {"0x560C", 22028},
        {"0X10", 16},     {"-0x10", -16},    {"3.", 3},       {".5", 0.5},
        {"1e", 1},        {"\t42\n", 42},
    };
    // Blanks between digits are skipped, and reading stops at the first character that cannot
    // continue the number: "12abc" gives 12, and "1e" gives 1 because the exponent has no digits.
    // The prefix picks the base, so "&O17" is 1*8+7 = 15.
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(readNumber(c.text), c.want) << c.text;
}

TEST(IniFile, SyntaxRules) {
    IniFile ini = IniFile::parse("; comment\n[Config]\nHeaders = 22028 \nname=\"Tree top\"\n"
                                 "empty=\n;levels=3\n[zone1]\n1num=4\nx=a=b\n");
    EXPECT_EQ(ini.value("config", "headers"), "22028");
    EXPECT_EQ(ini.value("CONFIG", "NAME"), "Tree top");
    // An empty value still counts as present: a missing key would give an empty optional, which
    // does not equal "".
    EXPECT_EQ(ini.value("config", "empty"), "");
    EXPECT_FALSE(ini.value("config", "levels").has_value());
    // Only the first equals sign splits the line; later ones belong to the value.
    EXPECT_EQ(ini.value("zone1", "x"), "a=b");
    EXPECT_FALSE(ini.value("zone2", "1num").has_value());
}

TEST(IniFile, SetValueKeepsOtherLines) {
    IniFile ini = IniFile::parse("; top\n[config]\nrom=old\nother=1\n[maps]\n0=Start\n");
    // The key is matched without regard to case and replaced in place, keeping the file's own
    // spelling "rom".
    ini.setValue("Config", "ROM", "/new/path.gb");
    // A missing section goes to the end of the text, after a blank line. The next call still puts
    // its new key at the end of [maps], not at the end of the text.
    ini.setValue("zone1", "name", "Tree");
    ini.setValue("maps", "1", "Next");
    EXPECT_EQ(ini.text(), QByteArray("; top\n[config]\nrom=/new/path.gb\nother=1\n[maps]\n0=Start\n"
                                     "1=Next\n\n[zone1]\nname=Tree\n"));
}

TEST(IniFile, BinaryAndHugeLinesDoNotBreakParsing) {
    QByteArray text("[config]\nbin=\x01\x02\xff\n");
    text += "long=" + QByteArray(100000, 'a') + "\n[maps]\n1=One\n";
    IniFile ini = IniFile::parse(text);
    EXPECT_EQ(ini.value("config", "long")->size(), 100000);
    // Finding a key after the long line shows that parsing went on past it.
    EXPECT_EQ(ini.value("maps", "1"), "One");
}

class GetIniTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        config.setConfigDir(dir.path());
        // "rom" stands only in the main file, so a lookup shows which of the two files was read.
        writeText(dir.filePath("config.ini"), "[config]\nrom=/x.gb\n");
        writeText(dir.filePath("Tumbo 2.ini"),
                  "[config]\nheaders=0x560C\nlevels=  123  \nempty=\nzones=2\n"
                  "[maps]\n12=Twelve\n");
    }
    QTemporaryDir dir;
    // Must stay above config, which is constructed from it: members are built in the order of
    // declaration.
    StatusLog log;
    Config config{log};
};

TEST_F(GetIniTest, Lookups) {
    config.setGameName("Tumbo 2");
    EXPECT_EQ(config.Get_INI("config", "headers", IniValue::num(1), true).toInt(), 22028);
    EXPECT_EQ(config.Get_INI("config", "levels", IniValue::num(43), true).toInt(), 123);
    // A key with an empty value falls back to the default, just like a missing key.
    EXPECT_EQ(config.Get_INI("config", "empty", IniValue::num(7), true).toInt(), 7);
    // Asking for a number turns the empty text default into the number 0.
    IniValue absentNum = config.Get_INI("config", "nope", IniValue::str(""), true);
    EXPECT_TRUE(absentNum.isNumber);
    EXPECT_EQ(absentNum.number, 0);
    IniValue absentText = config.Get_INI("config", "nope", IniValue::str(""), false);
    EXPECT_FALSE(absentText.isNumber);
    EXPECT_EQ(absentText.text, "");
    // A numeric default comes back as a number even for a text lookup.
    EXPECT_TRUE(config.Get_INI("config", "nope", IniValue::num(5), false).isNumber);
    EXPECT_EQ(config.getText("maps", "12"), "Twelve");
    EXPECT_EQ(config.getText("config", "rom"), ""); // the game file, not config.ini
}

TEST_F(GetIniTest, NoGameReadsMainFileWhateverItsCase) {
    // No game name is set here, so the lookup goes to the main file, which now has an upper-case
    // name.
    QFile::rename(dir.filePath("config.ini"), dir.filePath("CONFIG.INI"));
    EXPECT_EQ(config.getText("config", "rom"), "/x.gb");
}

TEST_F(GetIniTest, AutoloadWriteCreatesAndReplaces) {
    // With the file gone, the first write has to create it; the second replaces the value with an
    // empty one, which reads as the default.
    QFile::remove(dir.filePath("config.ini"));
    ASSERT_TRUE(config.setAutoload("/a/b.gb"));
    EXPECT_EQ(config.getText("config", "rom"), "/a/b.gb");
    ASSERT_TRUE(config.setAutoload(""));
    EXPECT_EQ(config.getText("config", "rom", "def"), "def");
}

TEST(StatusLog, RecordsFiltersAndPrefixes) {
    StatusLog log;
    log.setClock([] { return QString("12:00:00"); });
    log.Status("Log: Started", 2);
    // The first message also adds the patching log's opening record, hence two lines.
    EXPECT_EQ(log.mainView(),
              "[12:00:00] - Log: Started\n[12:00:00] - Log: Patching log started\n");
    log.Status("detail", 1);
    log.Status("zero", 0);
    log.Status("warn", 3);
    log.Status("bad", 4);
    log.Status("head", 6, false, true);
    EXPECT_TRUE(log.mainView().endsWith("[12:00:00] - *Warning* - warn\n"
                                        "[12:00:00] - *ERROR* - bad\n[12:00:00] - head\n"));
    EXPECT_FALSE(log.mainView().contains("detail"));
    // Filters apply when a view is read, not when a message is logged, so lowering this one brings
    // back "detail", recorded earlier.
    log.setMainFilter(1);
    EXPECT_TRUE(log.mainView().contains("detail"));
    EXPECT_FALSE(log.mainView().contains("zero"));
    log.setMainFilter(0);
    EXPECT_TRUE(log.mainView().contains("[12:00:00] - zero\n"));
    // Only the message logged with the fourth argument set appears here, and without its time.
    EXPECT_EQ(log.patchView(), "head\n");
}

TEST(StatusLog, SameLineAndClear) {
    StatusLog log;
    log.setClock([] { return QString("t"); });
    log.Status("Log: Started", 2); // the first message also opens the patching view
    log.Status("Importing: Started", 2);
    log.Status(" done", 2, true);
    // Setting the third argument joins the text to the previous record. Fields are separated by
    // "~" and each record ends with "|".
    EXPECT_TRUE(log.text().endsWith("s~2~t~Importing: Started done|"));
    log.clearFromMain();
    EXPECT_EQ(log.text(), "s~1~t~Log: Cleared|");
    // The "Cleared" record has level 1, below the main view's starting filter of 2, so the view is
    // empty although the log is not.
    EXPECT_EQ(log.mainView(), "");
    log.Status("p2", 2, false, true);
    EXPECT_EQ(log.patchView(), "");
    log.setPatchFilter(2);
    EXPECT_EQ(log.patchView(), "p2\n");
    log.clearFromPatching();
    EXPECT_EQ(log.text(), "p~1~t~Log Cleared|");
}

TEST(StatusLog, ErrorHandlerAndSeparators) {
    StatusLog log;
    log.setClock([] { return QString("t"); });
    int raised = 0;
    QObject::connect(&log, &StatusLog::errorReported, [&] { ++raised; });
    log.Error_Handler("Loading ROM", "File not found", 53, "Tumbo 2");
    log.Error_Handler("X", "d", 5);
    log.Status("a|b~c", 2);
    // Both Error_Handler calls emit the signal; the plain level 2 message does not.
    EXPECT_EQ(raised, 2);
    auto recs = log.records();
    ASSERT_EQ(recs.size(), 4); // the first message also opened the patching view
    EXPECT_EQ(recs[0].text,
              "*ERROR* - File not found [53] Caught in: 'Loading ROM' More info: 'Tumbo 2'");
    EXPECT_EQ(recs[1].text, "Log: Patching log started");
    EXPECT_EQ(recs[2].text, "*ERROR* - d [5] Caught in: 'X'");
    // The two separator characters are replaced in messages, so a text cannot break up the record
    // format.
    EXPECT_EQ(recs[3].text, "a/b-c");
}
