// The credits on their way into a built ROM and back: whose credits a build
// writes, how much room the block has, and what a reopened ROM shows.
#include "workspace/editor.h"
#include "workspace/demo_examples.h"
#include "patchfile/tpf_format.h"
#include "support/demo_fixture.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// The credits block's place in an image (shorter when the image ends first).
Bytes block(const Bytes& rom) {
    const size_t from = std::min(rom.size(), size_t(Credits::Block_Offset));
    const size_t to = std::min(rom.size(), from + size_t(Credits::Block_Size));
    return Bytes(rom.begin() + from, rom.begin() + to);
}

Bytes readBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? toBytes(f.readAll()) : Bytes();
}

bool logHas(const Editor& e, int level, const QString& fragment) {
    for (const LogRecord& r : e.log.records())
        if (r.level == level && r.text.contains(fragment)) return true;
    return false;
}

// Everything outside the credits block and the cartridge header is the same.
void expectOnlyCreditsChanged(const Bytes& before, const Bytes& after) {
    ASSERT_EQ(before.size(), after.size());
    for (size_t i = 0; i < before.size(); ++i) {
        const bool header = i >= 0x134 && i < 0x150;
        const bool credits = int64_t(i) >= Credits::Block_Offset &&
                             int64_t(i) < Credits::Block_Offset + Credits::Block_Size;
        if (!header && !credits && before[i] != after[i]) {
            ADD_FAILURE() << "byte " << std::hex << i << " changed";
            return;
        }
    }
}

class CreditsBuild : public DemoTest {
protected:
    void SetUp() override {
        DemoTest::SetUp();
        tumbo = demo.romBytes("Tumbo 2");
        // A second "Tumbo 2" ROM whose credits differ from the demo's.
        Bytes other = tumbo;
        const QByteArray row("  ANOTHER ROM CREDITS");
        std::copy(row.begin(), row.begin() + 20, other.begin() + Credits::Block_Offset);
        ASSERT_TRUE(demo.writeFile("other.gb", toQByteArray(other)));
        otherRom = other;
    }
    QString path(const QString& name) const { return demo.path() + "/" + name; }
    QString romOf(const QString& name) const {
        return name == "other" ? path("other.gb") : demo.romPath(name);
    }
    // The text box as the credits tab shows it.
    static QString shownText(Editor& e) {
        e.Show_Credits_Text_Tab();
        return e.credits.credits_Text1;
    }
    // Builds into name; the bytes written, empty when the build failed.
    static Bytes build(Editor& e, const QString& out) {
        PatchOutputs o;
        o.rom = out;
        return e.Patch_Rom(o) ? readBytes(out) : Bytes();
    }

    Bytes tumbo, otherRom;
};

} // namespace

// Each load takes the ROM's own credits; a game without credits neither
// supplies them nor keeps the ones of the ROM before.
TEST_F(CreditsBuild, EachRomBuildsWithItsOwnCredits) {
    const struct {
        const char* name;
        QStringList opened;
    } cases[] = {
        {"Vargo first", {"Vargo", "Tumbo 2"}},
        {"another ROM of the same game first", {"other", "Tumbo 2"}},
        {"the demo first, then another", {"Tumbo 2", "other"}},
        {"back and forth", {"Tumbo 2", "Vargo", "other"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto e = demo.makeEditor();
        for (const QString& rom : c.opened) {
            e->Open_ROM(romOf(rom));
            ASSERT_TRUE(e->game.loaded());
            shownText(*e); // viewing the credits builds their rows
        }
        const Bytes& own = c.opened.last() == "other" ? otherRom : tumbo;
        EXPECT_EQ(e->Credits_Text, block(own));
        const Bytes built = build(*e, path("out.gb"));
        ASSERT_FALSE(built.empty());
        EXPECT_EQ(block(built), block(own));
        QFile::remove(path("out.gb"));
    }
}

TEST_F(CreditsBuild, AGameWithoutCreditsNeitherExportsNorTakesThem) {
    auto e = demo.makeEditor();
    e->Open_ROM(demo.romPath("Tumbo 2"));
    ASSERT_TRUE(e->Export_Patch_File(PatchFileKind::Credits, path("credits.tpf")));
    e->Open_ROM(demo.romPath("Vargo"));
    ASSERT_TRUE(e->game.loaded());
    EXPECT_TRUE(e->Credits_Text.empty());
    EXPECT_TRUE(e->Current_Credits_Rows().empty());

    EXPECT_FALSE(e->Export_Patch_File(PatchFileKind::Credits, path("vargo.tpf")));
    EXPECT_FALSE(QFile::exists(path("vargo.tpf")));
    EXPECT_TRUE(logHas(*e, 4, "Vargo has no credits"));

    e->Import_File(path("credits.tpf"));
    EXPECT_TRUE(e->Current_Credits_Rows().empty());
    EXPECT_TRUE(logHas(*e, 4, "section 1 (Credits): Vargo has no credits"));
    const Bytes vargo = demo.romBytes("Vargo");
    const Bytes built = build(*e, path("vargo.gb"));
    ASSERT_FALSE(built.empty());
    EXPECT_EQ(block(built), block(vargo));
}

// The shipped example grows the credits by one text row in place of a blank
// one: the padding at the end is room for it.
TEST_F(CreditsBuild, ShippedExampleBuildsAndReopensWithTheSameRows) {
    QString why;
    ASSERT_TRUE(writeExamples(demo.path(), &why)) << why.toStdString();
    auto e = demo.makeEditor();
    e->Open_ROM(demo.romPath("Tumbo 2"));
    ASSERT_TRUE(e->Import_File(path("help/examples/Credits.tpf")));
    const QString before = shownText(*e);
    ASSERT_TRUE(before.startsWith("MY FIRST LEVEL HACK"));

    const Bytes built = build(*e, path("out.gb"));
    ASSERT_FALSE(built.empty()) << e->log.text().toStdString();
    expectOnlyCreditsChanged(tumbo, built);

    auto again = demo.makeEditor();
    again->Open_ROM(path("out.gb"));
    ASSERT_TRUE(again->game.loaded());
    EXPECT_EQ(shownText(*again), before);
    // Built again unchanged, the block stays byte for byte.
    EXPECT_EQ(block(build(*again, path("out2.gb"))), block(built));
}

// Rows added after the last text fill the block's padding; only content that
// does not fit is refused, saying by how much.
TEST_F(CreditsBuild, AddedRowsFitUntilTheBlockIsFull) {
    auto e = demo.makeEditor();
    e->Open_ROM(demo.romPath("Tumbo 2"));
    const QString text = shownText(*e);
    const Bytes rows = e->credits.Credits_Rows;
    const size_t used = packCredits(rows).size();
    ASSERT_LT(used, size_t(Credits::Block_Size));
    const int room = int(Credits::Block_Size - used) / 20; // whole text rows that still fit
    auto withRows = [&](int n, const QString& trailing) {
        QString t = text;
        for (int i = 0; i < n; ++i)
            t += QString("ROW %1\r\n").arg(i);
        return t + trailing;
    };
    const struct {
        const char* name;
        QString text;
        int over; // bytes over the block; 0: fits
    } cases[] = {
        {"text typed into a blank row", QString(text).replace(0, 20, "HELLO"), 0},
        {"rows up to the last that fits", withRows(room, ""), 0},
        {"blank rows after them are room", withRows(room, "\r\n\r\n\r\n"), 0},
        {"one row more", withRows(room + 1, ""), int(used) + 20 * (room + 1) - Credits::Block_Size},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        e->Set_Credits_Text_Box(c.text);
        QFile::remove(path("out.gb"));
        const Bytes built = build(*e, path("out.gb"));
        if (c.over > 0) {
            EXPECT_TRUE(built.empty());
            EXPECT_FALSE(QFile::exists(path("out.gb")));
            EXPECT_TRUE(logHas(*e, 4, QString("%1 more than the 1797").arg(c.over)))
                << e->log.text().toStdString();
            continue;
        }
        ASSERT_FALSE(built.empty()) << e->log.text().toStdString();
        const Bytes expected = creditsContentRows(Encode_Credits_Text(c.text));
        auto again = demo.makeEditor();
        again->Open_ROM(path("out.gb"));
        again->Show_Credits_Text_Tab();
        EXPECT_EQ(again->credits.Credits_Rows, expected);
        expectOnlyCreditsChanged(tumbo, built);
    }
}

// A block that blanks the end of one row and the start of the next with one
// 0xFF (21 bytes for two rows, which packing row by row would write in 40)
// and is otherwise full: a one-cell edit elsewhere keeps that form, so the
// block still fits and only the edited byte changes.
TEST_F(CreditsBuild, MidRowBlankKeepsItsFormWhenUnchanged) {
    Bytes stored(5, 'A');
    stored.push_back(Credits::Blank_Row);
    stored.insert(stored.end(), 15, 'B');
    for (int r = 0; r < 88; ++r)
        stored.insert(stored.end(), 20, uint8_t('0' + r % 10));
    stored.resize(size_t(Credits::Block_Size), Credits::Blank_Row); // 16 bytes of room
    Bytes rom = tumbo;
    std::copy(stored.begin(), stored.end(), rom.begin() + Credits::Block_Offset);
    ASSERT_TRUE(demo.writeFile("midrow.gb", toQByteArray(rom)));

    auto e = demo.makeEditor();
    e->writeAutoload = false;
    e->Open_ROM(path("midrow.gb"));
    e->Show_Credits_Graphics_Tab();
    const int code = 'C', row = 10, column = 3;
    e->Credits_Tile_Picker_Mouse(0, 8 * (code % 16) + 1, 8 * (code / 16) + 1);
    e->Credits_Tile_Picker_Mouse(2, 8 * (code % 16) + 1, 8 * (code / 16) + 1);
    e->Credits_Picture_Mouse(0, 8 * column + 1, 8 * row + 1);
    e->Credits_Picture_Mouse(2, 8 * column + 1, 8 * row + 1);
    ASSERT_EQ(e->Current_Credits_Rows()[20 * row + column], code);

    const Bytes built = build(*e, path("out.gb"));
    ASSERT_FALSE(built.empty()) << e->log.text().toStdString();
    Bytes want = stored;
    want[21 + 20 * (row - 2) + column] = uint8_t(code); // rows 0 and 1 take 21 bytes
    EXPECT_EQ(block(built), want);
    expectOnlyCreditsChanged(rom, built);
}
