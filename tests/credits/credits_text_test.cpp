// The credits block's three forms and the conversions between them.
#include "credits/credits_codec.h"

#include <QStringList>
#include <cstring>
#include <gtest/gtest.h>

namespace {

// The copy stops at the first zero byte and leaves the terminator out, so a row that needs code
// 0x00 has to be patched afterwards, as the round-trip test does.
Bytes codes(const char* s) {
    return Bytes(s, s + strlen(s));
}

Bytes row(const char* s) {
    Bytes r = codes(s);
    r.resize(20, 0x20);
    return r;
}

Bytes cat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

const QString CRLF = QStringLiteral("\r\n");

} // namespace

TEST(CreditsExpand, BlankRowByteStandsForTwentyBlanks) {
    // Exactly one row long, so the stored form is 21 bytes and the expanded form 40.
    const Bytes twenty = codes("ABCDEFGHIJKLMNOPQRST");
    EXPECT_EQ(expandCredits(cat({{0xFF}, twenty})), cat({Bytes(20, 0x20), twenty}));
    // 0xFF is a whole blank row wherever it stands, even mid-row.
    EXPECT_EQ(expandCredits({'A', 0xFF, 'B'}), cat({{'A'}, Bytes(20, 0x20), {'B'}}));
    EXPECT_TRUE(expandCredits({}).empty());
}

TEST(CreditsTextForm, FadeAfterEveryFourthRow) {
    Bytes rows;
    // Eight rows, A to H, are just enough to reach the second fade and show that it closes the
    // text.
    for (char c = 'A'; c < 'A' + 8; ++c)
        rows = cat({rows, row(QByteArray(1, c).constData())});
    const QString text = creditsTextForm(rows);
    const QStringList lines = text.split(CRLF);
    ASSERT_EQ(lines.size(), 11); // ten lines and the empty piece after the last CR LF
    EXPECT_EQ(lines[0], "A" + QString(19, ' '));
    EXPECT_EQ(lines[4], "<FADE>");
    EXPECT_EQ(lines[5], "E" + QString(19, ' '));
    EXPECT_EQ(lines[9], "<FADE>");
    EXPECT_TRUE(lines[10].isEmpty());
    // A blank first row shows as a line of 20 blanks.
    EXPECT_TRUE(creditsTextForm(expandCredits({0xFF})).startsWith(QString(20, ' ') + CRLF));
    EXPECT_TRUE(creditsTextForm({}).isEmpty());
}

TEST(CreditsEncode, LinesBecomeRowsOfTwenty) {
    struct Case {
        const char* name;
        QString text;
        Bytes want;
    } cases[] = {
        {"long line cut", QString("ABCDEFGHIJKLMNOPQRSTUVWXY") + CRLF, row("ABCDEFGHIJKLMNOPQRST")},
        {"exact line", QString("ABCDEFGHIJKLMNOPQRST") + CRLF, row("ABCDEFGHIJKLMNOPQRST")},
        {"short line padded", "HI" + CRLF, row("HI")},
        {"empty line is a blank row", CRLF, Bytes(20, 0x20)},
        {"fade lines dropped", "A" + CRLF + "<FADE>" + CRLF + "<FADE>XYZ" + CRLF + "B" + CRLF,
         cat({row("A"), row("B")})},
        {"text after the last line end ignored", "A" + CRLF + "TAIL", row("A")},
        {"no line end at all", "TAIL", {}},
        {"a text widget's LF line ends", QString("A\nB\n"), cat({row("A"), row("B")})},
        {"unencodable character becomes a blank", QString("A") + QChar(0x263A) + "B" + CRLF,
         row("A B")},
        {"0xFF cannot be a cell", QString("A") + QChar(0xFF) + CRLF, row("A")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Encode_Credits_Text(c.text), c.want) << c.name;
}

TEST(CreditsEncode, TextFormRoundTrips) {
    // Refresh of an unchanged text box: the same rows, a short last row padded.
    const Bytes rows =
        cat({row("ONE"), Bytes(20, 0x20), row("THREE"), row("FOUR"), row("FIVE"), codes("SIX")});
    // The input is 103 bytes, five full rows and three letters, and 120 come back. The fade line
    // that the text form puts after the fourth row has to vanish again, or a seventh row would
    // appear.
    EXPECT_EQ(
        Encode_Credits_Text(creditsTextForm(rows)),
        cat({row("ONE"), Bytes(20, 0x20), row("THREE"), row("FOUR"), row("FIVE"), row("SIX")}));
    // Codes that are line-end characters must not split a row.
    Bytes odd = row("X");
    // The text form must show these three codes as characters other than real line ends, and the
    // encoder must map those back to the same codes.
    odd[3] = 0x0A;
    odd[4] = 0x0D;
    odd[5] = 0x00;
    EXPECT_EQ(Encode_Credits_Text(creditsTextForm(odd)), odd);
}

TEST(CreditsPack, BlankRowsBecomeOneByte) {
    EXPECT_EQ(packCredits(cat({Bytes(20, 0x20), row("HELLO")})), cat({{0xFF}, row("HELLO")}));
    // A short last piece is kept as it is.
    EXPECT_EQ(packCredits(cat({row("A"), codes("   ")})), cat({row("A"), codes("   ")}));
    EXPECT_TRUE(packCredits({}).empty());
    // These 23 bytes expand to 80 and pack back to 23. The round trip holds because no blank row
    // is spelled out in the stored form: twenty literal blanks would return as a single 0xFF.
    const Bytes stored = cat({{0xFF, 0xFF}, row("AB"), {0xFF}});
    EXPECT_EQ(packCredits(expandCredits(stored)), stored);
}

// Capitals, digits and the blank pass, small letters are raised, and the control codes 3, 8, 13
// and 22 go through untouched. Anything else in the table, code 24 included, turns into a blank
// with a beep.
TEST(CreditsKeyFilter, Keys) {
    struct Case {
        char16_t in, out;
        bool beep;
    } cases[] = {
        {'A', 'A', false}, {'Z', 'Z', false}, {'0', '0', false}, {'9', '9', false},
        {' ', ' ', false}, {'a', 'A', false}, {'z', 'Z', false}, {3, 3, false},
        {22, 22, false},   {13, 13, false},   {8, 8, false},     {'!', ' ', true},
        {'.', ' ', true},  {24, ' ', true},   {0xE9, ' ', true},
    };
    for (const auto& c : cases) {
        const CreditsKey k = filterCreditsKey(c.in);
        // The cast makes a failure print the code number, which stays readable for control codes.
        EXPECT_EQ(k.key, c.out) << int(c.in);
        EXPECT_EQ(k.beep, c.beep) << int(c.in);
    }
}
