// Damaged patch files: sizes far past the file or past any number, headers
// without "<" or ">", headers inside headers. The reader names the file and
// the section and never hands out bytes from outside the file.
#include "core/run_error.h"
#include "hostile_fixture.h"
#include "patchfile/tpf_format.h"

using namespace hostile;

namespace {

QByteArray section(const char* header, int dataBytes) { return QByteArray(header) + QByteArray(dataBytes, 'D'); }

// Reads every section; returns the error text, or "" when the file read whole.
QString readAllSections(const QByteArray& file, std::vector<TpfSection>* sections = nullptr) {
    try {
        TpfReader reader(file, "/some/where/bad.tpf");
        TpfSection s;
        while (reader.next(s)) {
            if (s.data.size() != s.size) return "data and size disagree";
            if (sections) sections->push_back(s);
        }
        return QString();
    } catch (const RunError& e) {
        return e.desc();
    }
}

} // namespace

TEST(HostilePatchFile, DamagedHeadersAreRefusedByFileAndSection) {
    const QByteArray good = section("<Type=Map Size=4 Verion=10 Level=1>", 4);
    const struct {
        const char* name;
        QByteArray file;
        const char* message;
    } cases[] = {
        {"Empty", "", "bad.tpf is not a patch file"},
        {"NoOpeningBracket", "Type=Map Size=4>DDDD", "bad.tpf is not a patch file"},
        {"NoClosingBracket", "<Type=Map Size=4 Verion=10 Level=1", "section 1: its header has no closing \">\""},
        {"SecondHeaderUnclosed", good + "<Type=Block Size=2", "section 2 (Map): its header has no closing"},
        {"SizeFarPastTheFile", section("<Type=Map Size=2000000000>", 10),
         "section 1 (Map): it holds 2000000000 bytes but only 10 follow"},
        {"SizePastAnyNumber", section("<Type=Map Size=99999999999999999999999>", 10), "is not a whole number"},
        {"SizeJustPastInt32", section("<Type=Map Size=2147483648>", 10), "is not a whole number"},
        {"NegativeSize", section("<Type=Map Size=-1>", 10), "Size=-1 is not a whole number"},
        {"HexSize", section("<Type=Map Size=0x10>", 16), "Size=0x10 is not a whole number"},
        {"SizeWithoutEquals", section("<Type=Map Size 4>", 4), "the header token \"Size\" has no \"=\""},
        {"TypeWithoutEquals", section("<Type Size=4>", 4), "the header token \"Type\" has no \"=\""},
        {"LevelPastAnyNumber", section("<Type=Map Size=1 Level=4294967297>", 1), "is not a whole number"},
        // "<" inside a header is part of a token: "<Size=4" is no Size key, so the
        // size stays 0 and the four bytes after ">" are skipped as junk.
        {"NestedOpeningBracket", section("<Type=Map <Size=99999999999>", 4), ""},
        // A line break after ">" would shift the data by its length; data that
        // only begins with such a byte and fills its size exactly is data.
        {"CrLfAfterHeader", "<Type=Map Size=4>\r\nDDDD", "section 1 (Map): its data begins with a line break"},
        {"LfAfterHeaderThenSection", "<Type=Map Size=4>\nDDDD<Type=Log Size=1>L", "would be read 1 bytes off"},
        {"CrLfAfterHeaderAndAtTheEnd", "<Type=Map Size=4>\r\nDDDD\r\n", "would be read 2 bytes off"},
        {"DataBeginsWithLineBreak", "<Type=Map Size=4>\nDDD<Type=Log Size=1>L", ""},
        {"LineBreakBetweenSections", "<Type=Map Size=4>DDDD\r\n<Type=Log Size=1>L\n", ""},
        {"HeaderInsideData", section("<Type=Map Size=6>", 0) + "<Size=" + section(">", 0) + "<Type=Log Size=1>L", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString error = readAllSections(c.file);
        if (*c.message == '\0') {
            EXPECT_EQ(error, QString());
        } else {
            EXPECT_TRUE(error.contains(c.message)) << error.toStdString();
            EXPECT_FALSE(error.contains("/some/where")) << "the message names the file, not the folder";
        }
    }
}

TEST(HostilePatchFile, SectionsNeverReachOutsideTheFile) {
    // Every cut of a valid three-section file either reads whole sections or
    // stops at the damaged one.
    const QByteArray file = section("<Type=Map Size=20 Verion=10 Level=2>", 20) +
                            section("<Type=Sprites Size=3 Verion=10 Level=2>", 3) +
                            QByteArray("<Type=Log Size=5 Verion=10>s~1~|");
    for (int cut = 0; cut <= file.size(); ++cut) {
        SCOPED_TRACE(cut);
        std::vector<TpfSection> sections;
        const QString error = readAllSections(file.left(cut), &sections);
        EXPECT_NE(error, "data and size disagree");
        for (const TpfSection& s : sections)
            EXPECT_LE(s.size, cut);
    }
}
