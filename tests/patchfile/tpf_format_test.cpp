/*
 * Checks the text of patch file section headers and how TpfReader takes a file apart again. Files
 * are put together with tpfSection() or written out by hand where a header has to be incomplete,
 * damaged or followed by stray bytes. Most tests drain the reader through readAll(), while
 * errorOf() turns a RunError into its text so that messages can be compared. The last test calls
 * next() itself, because an exception inside readAll() loses the sections already collected.
 */
#include "core/run_error.h"
#include "patchfile/tpf_format.h"

#include <gtest/gtest.h>

namespace {

std::vector<TpfSection> readAll(const QByteArray& file) {
    // The path has folders in it so that the damaged file test can tell that messages start with
    // the bare file name.
    TpfReader r(file, "/some/dir/test.tpf");
    std::vector<TpfSection> out;
    TpfSection s;
    while (r.next(s))
        out.push_back(s);
    return out;
}

// Empty when the file reads to its end without an error.
QString errorOf(const QByteArray& file) {
    try {
        readAll(file);
    } catch (const RunError& e) {
        return e.desc();
    }
    return {};
}

} // namespace

TEST(TpfHeader, Forms) {
    // The exact text is pinned, including the spelling "Verion". The Level key is written for
    // level 3 and left out for 0 and -1.
    EXPECT_EQ(Export_Header("Map", 12288, 3), "<Type=Map Size=12288 Verion=10 Level=3>");
    EXPECT_EQ(Export_Header("Log", 0, 0), "<Type=Log Size=0 Verion=10>");
    EXPECT_EQ(Export_Header("Credits", 40000, -1), "<Type=Credits Size=40000 Verion=10>");
}

// Data is never escaped: "<" and ">" inside it, also as its last byte, stay data.
TEST(TpfReader, SizeDelimitsData) {
    // 0x3E is ">", so the map is full of closing brackets. Its last byte is a "<" right before the
    // next header's own "<", and only the count of 12288 tells them apart.
    QByteArray map(12288, 0x3E);
    map[0] = '<';
    map[12287] = '<';
    const QByteArray file =
        tpfSection("Map", map, 3) + tpfSection("Borders", QByteArray(48, '>'), 3);
    const auto s = readAll(file);
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0].typeWord, "Map");
    EXPECT_EQ(s[0].data, map);
    EXPECT_EQ(s[0].level, 3);
    EXPECT_EQ(s[1].typeWord, "Borders");
    EXPECT_EQ(s[1].data, QByteArray(48, '>'));
}

TEST(TpfReader, EmptySectionIsFollowedDirectlyByTheNext) {
    const QByteArray file =
        tpfSection("Sprites", {}, 2) + tpfSection("Block", QByteArray(512, 1), 2);
    EXPECT_TRUE(file.contains("Size=0 Verion=10 Level=2><Type=Block"));
    const auto s = readAll(file);
    ASSERT_EQ(s.size(), 2u);
    EXPECT_TRUE(s[0].data.isEmpty());
    EXPECT_EQ(s[1].typeWord, "Block");
    EXPECT_EQ(s[1].data.size(), 512);
}

// Keys are found without regard to case; a header leaving out Type, Size or
// Level keeps the value of the header before; other keys are ignored.
TEST(TpfReader, KeysCarryOver) {
    // The first header has no Type or Level, so its type is empty and hasLevelKey is false. The
    // third gives just Level=5 and takes over Map and size 1, which makes "d" its data.
    const QByteArray file = "<Size=2 Verion=10>ab<type=Map SIZE=1 LeVeL=4 Extra=x>c<Level=5>d";
    const auto s = readAll(file);
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(s[0].typeWord, "");
    EXPECT_FALSE(s[0].hasLevelKey);
    EXPECT_EQ(s[1].typeWord, "Map");
    EXPECT_EQ(s[1].level, 4);
    EXPECT_TRUE(s[1].hasLevelKey);
    EXPECT_EQ(s[2].typeWord, "Map");
    EXPECT_EQ(s[2].size, 1);
    EXPECT_EQ(s[2].level, 5);
    EXPECT_EQ(s[2].data, "d");
}

// Skipped bytes are passed over, and each section says where and how many.
TEST(TpfReader, BytesBetweenSectionsAreSkipped) {
    // The first header fills bytes 0 to 16 and "x" is byte 17, so 9 skipped bytes start at 18. The
    // next header starts at 27, "y" is byte 44, and the line end is skipped from 45. Skipped bytes
    // are counted with the section before them.
    const auto s = readAll("<Type=Log Size=1>x garbage <Type=Map Size=1>y\r\n");
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[1].data, "y");
    EXPECT_EQ(s[0].skippedAt, 18);
    EXPECT_EQ(s[0].skipped, 9);
    EXPECT_EQ(s[1].skippedAt, 45);
    EXPECT_EQ(s[1].skipped, 2);
    EXPECT_EQ(readAll(tpfSection("Map", "ab", 1) + tpfSection("Map", "c", 1))[0].skipped, 0);
}

// Sizes and positions are 32-bit: a section far beyond 32767 bytes reads back.
TEST(TpfReader, LargeSections) {
    const QByteArray big(100000, 'L');
    const auto s = readAll(tpfSection("Log", big, 0) + tpfSection("Map", QByteArray(12288, 0), 1));
    // The second section starts beyond byte 100000, so finding it shows that the position holds up
    // as well as the size.
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0].data, big);
    EXPECT_EQ(s[1].data.size(), 12288);
}

TEST(TpfReader, DamagedFilesNameFileAndSection) {
    // `want` is a part of the expected message. In the first case section 1 is whole, so the
    // message has to count to 2. An empty file is an error too, not a file with no sections.
    const struct {
        const char* name;
        QByteArray file;
        const char* want;
    } cases[] = {
        {"no closing bracket", "<Type=Map Size=1>a<Type=Map Size=1", "section 2"},
        {"Type without =", "<Type Size=1>a", "\"Type\" has no \"=\""},
        {"Size without =", "<Type=Map Size>", "\"Size\" has no \"=\""},
        {"Level without =", "<Type=Map Size=0 Level>", "\"Level\" has no \"=\""},
        {"size past the end", "<Type=Map Size=10>abc", "only 3 follow"},
        {"negative size", "<Type=Map Size=-3>abc", "not a whole number"},
        {"size not a number", "<Type=Map Size=ten>abc", "not a whole number"},
        {"not a patch file", "PK\x03\x04", "not a patch file"},
        {"empty file", "", "not a patch file"},
    };
    for (const auto& c : cases) {
        // A file that reads without an error gives an empty text here, which contains none of the
        // wanted parts, so the case fails.
        const QString err = errorOf(c.file);
        EXPECT_TRUE(err.contains(c.want)) << c.name << ": " << err.toStdString();
        EXPECT_TRUE(err.startsWith("test.tpf")) << c.name << ": " << err.toStdString();
    }
}

// A reader keeps the sections it read before the damaged one.
TEST(TpfReader, SectionsBeforeAnErrorAreDelivered) {
    // The second header promises 5 bytes and one follows.
    TpfReader r("<Type=Map Size=1>a<Type=Map Size=5>b", "x.tpf");
    TpfSection s;
    ASSERT_TRUE(r.next(s));
    EXPECT_EQ(s.data, "a");
    EXPECT_THROW(r.next(s), RunError);
}
