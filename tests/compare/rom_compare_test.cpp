// The comparison of a ROM with a build of it: each single edit made through
// the document is reported exactly, and nothing else is.
#include "compare/known_parts.h"
#include "compare/rom_compare.h"
#include "credits/credits_codec.h"
#include "doc/document.h"
#include "rom/read_game.h"
#include "rom/rom_layout.h"
#include "rom/shared_blocks.h"
#include "rom/sprite_record.h"
#include "support/demo_fixture.h"
#include "tilemap/tilemap_catalogue.h"
#include "tilemap/tilemap_layout.h"
#include "workspace/workspace.h"

#include <functional>

namespace {

using workspace::Workspace;

// One level for every level edit, so the map, block, sprite and border cases all file their
// expected change under the same key.
constexpr int Level = 2;

// Drops the ranges flagged as header and keeps the others in their order, so the result can be
// compared directly with a list that holds only the edited bytes.
std::vector<ByteRange> outsideHeader(const std::vector<ByteRange>& list) {
    std::vector<ByteRange> out;
    for (const ByteRange& r : list)
        if (!r.header) out.push_back(r);
    return out;
}

// What one edit must show: the level changes it makes, by level, and the
// rest of the comparison.
struct Expected {
    // The test takes the keys as the full set of changed levels. Indexing with a level number
    // creates its entry, so an edit may touch this map only for levels that really change.
    std::map<int, LevelChanges> levels;
    std::vector<int> creditsRows;
    std::vector<TileMapCellChange> tileMaps;
    std::vector<ByteRange> code;
};

using Edit = std::function<void(Workspace&, Expected&)>;

// Returns a copy cut from the ROM image, which the caller can alter without touching the game.
Bytes romBlocks(const Game& g, int n) {
    const int64_t at = blockDataOffset(g, n);
    return Bytes(g.Rom_Image.begin() + at, g.Rom_Image.begin() + at + BlockDataBytes);
}

void mapCell(Workspace& w, Expected& e) {
    const Bytes& map = w.document.game.Levels[Level].Map_Data;
    // Map rows are 256 cells wide, so x 40, y 7 is index 1832. The remainder keeps the new value
    // in 0 to 127 and still different from the old one: 127 becomes 0. The old value is copied out
    // here because the map is held by reference and the edit follows.
    const int x = 40, y = 7, before = map[256 * y + x], after = (before + 1) % 128;
    w.document.setMapCells(Level, {{uint16_t(256 * y + x), uint8_t(after)}});
    e.levels[Level].cells = {{x, y, before, after}};
}

// A block tile of the level, and of every level whose block bytes cover it.
void blockTile(Workspace& w, Expected& e) {
    const Game& g = w.document.game;
    Bytes blocks = romBlocks(g, Level);
    // Byte 3 of the tenth group of four, index 39. The XOR below flips two bits, so the stored
    // value differs whatever it was.
    const int k = 4 * 9 + 3, before = blocks[k];
    blocks[k] = uint8_t(before ^ 0x21);
    w.document.storeLevelPart(Level, Document::LevelPart::Blocks, blocks);
    // Absolute place of the edited byte in the image, needed because the block ranges of levels
    // may overlap. Each covering level reports the byte at its own index: one whose data starts 16
    // bytes earlier would show it at 55 instead of 39.
    const int64_t at = blockDataOffset(g, Level) + k;
    for (int n = 0; n < tableLevelCount(g); ++n) {
        const int64_t from = blockDataOffset(g, n);
        if (at >= from && at < from + BlockDataBytes)
            e.levels[n].blockTiles = {{int(at - from), before, before ^ 0x21}};
    }
}

// Records are three bytes each, so record 1 is bytes 3 to 5. The horizontal position is one less
// than the decoded X; record() adds it back, and the two must stay inverse.
SpriteAt spriteAt(const Bytes& data, size_t record) {
    const Sprite_Entry s =
        decodeSprite(data[3 * record], data[3 * record + 1], data[3 * record + 2]);
    return {s.type(), s.X - 1, s.Y};
}

// Splits the type into a row and a column of eight: type 13 is row 1, column 5.
Bytes record(const SpriteAt& s) {
    Sprite_Entry e;
    e.Type_Row = uint8_t(s.type / 8);
    e.Type_Column = uint8_t(s.type % 8);
    e.X = int16_t(s.h + 1);
    e.Y = int16_t(s.v);
    const auto b = encodeSprite(e);
    return Bytes(b.begin(), b.end());
}

// The level's sprite record 1 moved, retyped or removed, or a record appended.
Edit spriteEdit(SpriteChange::Kind kind) {
    // The kind is captured by value because the edit runs later from the case table, after
    // spriteEdit has returned.
    return [kind](Workspace& w, Expected& e) {
        Bytes data = w.document.game.Levels[Level].Sprite_Data;
        // Six bytes are two records, the least that has a record 1. A failed assertion leaves only
        // this lambda, so the test itself has to look for the failure afterwards.
        ASSERT_GE(data.size(), 6u) << "the level has fewer than two sprites";
        const SpriteAt was = spriteAt(data, 1);
        SpriteAt now = was;
        using Kind = SpriteChange::Kind;
        switch (kind) {
        case Kind::Added: {
            now = {5, 100, 20}; // a record that cannot read as the end byte
            const Bytes added = record(now);
            data.insert(data.end(), added.begin(), added.end());
            e.levels[Level].sprites = {{Kind::Added, {}, now}};
            break;
        }
        case Kind::Removed:
            data.erase(data.begin() + 3, data.begin() + 6);
            e.levels[Level].sprites = {{Kind::Removed, was, {}}};
            break;
        case Kind::Moved:
            // Both remainders wrap the position while still changing it: h 490 becomes 7 and v 88
            // becomes 1. The type stays, which makes this a move and not a removal plus an
            // addition.
            now.h = (was.h + 17) % 500;
            now.v = (was.v + 3) % 90;
            // The temporary record lives until the end of the full expression, so its iterator
            // stays valid during the copy.
            std::copy_n(record(now).begin(), 3, data.begin() + 3);
            e.levels[Level].sprites = {{Kind::Moved, was, now}};
            break;
        case Kind::Retyped:
            // Only the type changes, 63 wrapping to 0; the unchanged position is what makes it a
            // retype.
            now.type = (was.type + 1) % 64;
            std::copy_n(record(now).begin(), 3, data.begin() + 3);
            e.levels[Level].sprites = {{Kind::Retyped, was, now}};
            break;
        }
        w.document.storeLevelPart(Level, Document::LevelPart::Sprites, data);
    };
}

void borderBit(Workspace& w, Expected& e) {
    // The old value is taken before the write, and flipping one bit guarantees a difference: 5
    // becomes 1.
    const int screen = 20, before = w.document.game.Levels[Level].Border_Data[screen];
    w.document.setBorder(Level, screen, uint8_t(before ^ 4));
    e.levels[Level].borders = {{screen, before, before ^ 4}};
}

void creditsRow(Workspace& w, Expected& e) {
    Bytes rows = expandCredits(w.document.Credits_Text);
    const int row = 5;
    uint8_t& cell = rows[size_t(row * Credits::Row_Length + 3)];
    // Writes Q, or R where the cell already holds Q, so the row changes whatever it held.
    cell = uint8_t(creditsCode(QChar(cell == creditsCode(QChar('Q')) ? 'R' : 'Q')));
    w.document.setCreditsRows(creditsContentRows(rows), creditsTextForm(rows));
    e.creditsRows = {row};
}

void tileMapCell(Workspace& w, Expected& e) {
    const TileMapPlace p = tileMapPlace(w.config, w.document.game.Rom_Version, 1);
    ASSERT_GE(p.map, 0) << "the game has no tile maps";
    const int64_t at = tileMapCellOffset(p.mode, p.map, 3, 2);
    // Adds one within a byte, 255 wrapping to 0, and reads the old value before the write replaces
    // it.
    const int before = w.document.game.Rom_Image[size_t(at)], after = (before + 1) % 256;
    w.document.writeRomBytes({{at, uint8_t(after)}});
    e.tileMaps = {{1, 3, 2, before, after}};
}

void codeByte(Workspace& w, Expected& e) {
    const int64_t at = 0x200;
    w.document.writeRom(at, {uint8_t(w.document.game.Rom_Image[at] ^ 0xFF)});
    // The end of a range is exclusive, so one changed byte at 0x200 is 0x200 to 0x201. The last
    // member says that it lies outside the header.
    e.code = {{at, at + 1, false}};
}

class RomCompareTest : public DemoTest {
protected:
    std::unique_ptr<Workspace> open(const QString& game) const {
        auto w = std::make_unique<Workspace>(demo.path(), demo.configDir());
        w->romOpener.writeAutoload = false;
        w->romOpener.open(demo.romPath(game));
        EXPECT_TRUE(w->document.game.loaded());
        // Runs before any edit gets the workspace, so edits start from levels that are already
        // decompressed.
        w->build.decompressAllLevels();
        return w;
    }
    // A failed read is recorded without stopping the test and yields an empty GameRead. The error
    // is fetched only on failure, since gtest evaluates streamed operands only then.
    static GameRead read(Workspace& w, const QString& path) {
        auto r = readGame(path, w.config, w.document.log);
        EXPECT_TRUE(r.ok()) << r.error().logText().toStdString();
        return r.ok() ? std::move(r.value()) : GameRead();
    }
    static std::string errors(const Workspace& w) {
        std::string lines;
        for (const LogRecord& r : w.document.log.records())
            if (r.level >= 3) lines += r.text.toStdString() + "\n";
        return lines;
    }
    // The ROM as opened against the workspace's work built in memory.
    static RomComparison compareWithBuild(Workspace& w) {
        // Read from the file and not from memory: the workspace's image is what the build works
        // on, and it serves as the other side below, once the build has run.
        const GameRead before = read(w, w.document.game.romPath);
        EXPECT_TRUE(w.build.build(PatchOutputs{QString(), false, QString(), QString()}))
            << errors(w);
        auto after = readGameImage(w.document.game.Rom_Image, "built", w.config, w.document.log);
        EXPECT_TRUE(after.ok());
        return compareGames(before.game, before.creditsBlock, after.value().game,
                            after.value().creditsBlock, w.config);
    }
};

} // namespace

TEST_F(RomCompareTest, AGameIsEqualToItself) {
    for (const QString game : {"Tumbo 2", "Vargo"}) {
        auto w = open(game);
        // Two separate reads of one file, so a difference could come only from reading or
        // comparing.
        const GameRead a = read(*w, demo.romPath(game)), b = read(*w, demo.romPath(game));
        const RomComparison c =
            compareGames(a.game, a.creditsBlock, b.game, b.creditsBlock, w->config);
        EXPECT_TRUE(c.equal()) << game.toStdString();
        EXPECT_TRUE(c.changedLevels().empty());
    }
}

// Each edit alone, built: the comparison holds that edit and no other change
// (the build rewrites the cartridge header, which is reported as such).
TEST_F(RomCompareTest, EachSingleEditIsReportedExactly) {
    using Kind = SpriteChange::Kind;
    const struct {
        const char* name;
        Edit edit;
    } cases[] = {
        {"map cell", mapCell},
        {"block tile", blockTile},
        {"sprite added", spriteEdit(Kind::Added)},
        {"sprite removed", spriteEdit(Kind::Removed)},
        {"sprite moved", spriteEdit(Kind::Moved)},
        {"sprite retyped", spriteEdit(Kind::Retyped)},
        {"border bit", borderBit},
        {"credits row", creditsRow},
        {"tile-map cell", tileMapCell},
        {"code byte", codeByte},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh workspace for each case keeps one edit from showing up in the next comparison.
        auto w = open("Tumbo 2");
        Expected want;
        c.edit(*w, want);
        // An ASSERT inside an edit returns from that edit alone; without this check the test would
        // go on with a half-filled expectation.
        if (HasFatalFailure()) return;
        const RomComparison got = compareWithBuild(*w);
        EXPECT_FALSE(got.equal());
        std::set<int> levels;
        for (const auto& [n, l] : want.levels)
            levels.insert(n);
        // Comparing whole sets also catches a level that changed without being expected.
        ASSERT_EQ(got.changedLevels(), levels);
        for (const auto& [n, l] : want.levels) {
            const LevelChanges* g = got.level(n);
            ASSERT_NE(g, nullptr);
            // Kinds the edit did not touch are empty in the expectation, so these checks also
            // prove that nothing else was reported. No edit touches warps, which must therefore be
            // empty throughout.
            EXPECT_EQ(g->cells, l.cells) << "level " << n;
            EXPECT_EQ(g->blockTiles, l.blockTiles) << "level " << n;
            EXPECT_EQ(g->sprites, l.sprites) << "level " << n;
            EXPECT_EQ(g->borders, l.borders) << "level " << n;
            EXPECT_TRUE(g->warps.empty()) << "level " << n;
        }
        std::vector<int> rows;
        // Credits are compared by row number only; the contents of the change are not checked.
        for (const CreditsRowChange& r : got.credits)
            rows.push_back(r.row);
        EXPECT_EQ(rows, want.creditsRows);
        EXPECT_EQ(got.tileMaps, want.tileMaps);
        EXPECT_EQ(outsideHeader(got.otherBytes), want.code);
    }
}

// Pairing of sprite records: a change of type in place, a move of one type,
// and what is left over.
TEST(CompareSprites, PairsRetypesMovesAndTheRest) {
    using Kind = SpriteChange::Kind;
    // The three differ in both type and position, so none can pair with another as a move or a
    // retype. That is why a replaced by c is expected as a removal followed by an addition.
    const SpriteAt a{1, 10, 5}, b{2, 20, 6}, c{3, 30, 7};
    const struct {
        const char* name;
        std::vector<SpriteAt> before, after;
        std::vector<SpriteChange> want;
    } cases[] = {
        {"same lists, other order", {a, b, c}, {c, a, b}, {}},
        {"retyped", {a, b}, {a, {9, 20, 6}}, {{Kind::Retyped, b, {9, 20, 6}}}},
        {"moved", {a, b}, {{1, 11, 5}, b}, {{Kind::Moved, a, {1, 11, 5}}}},
        {"added and removed", {a, b}, {b, c}, {{Kind::Removed, a, {}}, {Kind::Added, {}, c}}},
        {"a copy of one removed", {a, a, b}, {a, b}, {{Kind::Removed, a, {}}}},
    };
    // Lists are compared in order, so the sequence of changes counts too. Copies are matched one
    // for one: a, a, b against a, b leaves one a removed.
    for (const auto& t : cases)
        EXPECT_EQ(compareSprites(t.before, t.after), t.want) << t.name;
}
