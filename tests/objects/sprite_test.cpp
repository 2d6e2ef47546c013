#include "gfx/level_fixture.h"
#include "gfx/placeholders.h"
#include "gfx/png_export.h"
#include "rom/sprite_record.h"
#include "rom/sprite_table.h"

#include <functional>

namespace {

Sprite_Entry at(int x, int type = 0) {
    return Sprite_Entry{int16_t(x), 3, uint8_t(type / 8), uint8_t(type % 8)};
}

std::vector<int> xs(const std::vector<Sprite_Entry>& list) {
    std::vector<int> out;
    for (const auto& e : list)
        out.push_back(e.X);
    return out;
}

} // namespace

TEST(SpriteRecord, DecodesAndEncodes) {
    const Sprite_Entry e = decodeSprite(0x35, 0x4A, 0x8C);
    EXPECT_EQ(e.type(), 26);
    EXPECT_EQ(e.Type_Row, 3);
    EXPECT_EQ(e.Type_Column, 2);
    EXPECT_EQ(e.X, 171);
    EXPECT_EQ(e.Y, 12);
    EXPECT_EQ(encodeSprite(e), (std::array<uint8_t, 3>{0x35, 0x4A, 0x0C}));

    // Every position and type survives a round trip.
    for (int h = 0; h < 512; h += 37)
        for (int type = 0; type < 128; type += 13) {
            const Sprite_Entry s{int16_t(h + 1), int16_t(type % 128), uint8_t(type / 8),
                                 uint8_t(type % 8)};
            const auto b = encodeSprite(s);
            EXPECT_EQ(decodeSprite(b[0], b[1], b[2]), s);
        }
}

TEST(SpriteRecord, StoringSortsAndDropsWhatCannotBeEncoded) {
    struct Case {
        std::vector<int> x;     // entries 1.. (entry 0 is the start)
        std::vector<int> order; // X of the stored records
    } cases[] = {
        {{300, 20, 150}, {20, 150, 300}},
        {{513, 40}, {40}},                    // last half-block column: dropped
        {{Deleted_Sprite_X, 10, 9}, {9, 10}}, // deleted sorts to the end, dropped
        {{Deleted_Sprite_X}, {}},             // all deleted: empty
        {{}, {}},
    };
    for (const auto& c : cases) {
        std::vector<Sprite_Entry> list{at(5000)}; // entry 0 never moves or encodes
        for (int x : c.x)
            list.push_back(at(x));
        const Bytes data = encodeSpriteList(list);
        ASSERT_EQ(data.size(), 3 * c.order.size());
        for (size_t i = 0; i < c.order.size(); ++i)
            EXPECT_EQ(decodeSprite(data[3 * i], data[3 * i + 1], data[3 * i + 2]).X, c.order[i]);
        EXPECT_EQ(list[0].X, 5000);
    }
}

// A working list that still reads as its stored records keeps their bytes
// (their order and bit 7 of the third byte); an edited one is stored anew.
TEST(SpriteRecord, UneditedListKeepsItsStoredBytes) {
    const Bytes stored{0x35, 0x4A, 0x8C, 0x00, 0x02, 0x90}; // X 171 before X 3, bit 7 set
    auto loaded = [&] {
        std::vector<Sprite_Entry> list{at(5000)};
        for (size_t k = 0; k < stored.size(); k += 3)
            list.push_back(decodeSprite(stored[k], stored[k + 1], stored[k + 2]));
        return list;
    };
    const Bytes resorted{0x00, 0x02, 0x10, 0x35, 0x4A, 0x0C};
    const struct {
        const char* name;
        std::function<void(std::vector<Sprite_Entry>&)> edit;
        Bytes want;
    } cases[] = {
        {"unchanged", [](auto&) {}, stored},
        {"moved and moved back", [](auto& l) { l[1].X = 9, l[1].X = 171; }, stored},
        {"moved", [](auto& l) { l[2].Y = 17; }, {0x00, 0x02, 0x11, 0x35, 0x4A, 0x0C}},
        {"retyped", [](auto& l) { l[2].Type_Column = 1; }, {0x00, 0x22, 0x10, 0x35, 0x4A, 0x0C}},
        {"deleted", [](auto& l) { l[2].X = Deleted_Sprite_X; }, {0x35, 0x4A, 0x0C}},
        {"added",
         [](auto& l) { l.push_back(at(1, 0)); },
         {0x00, 0x00, 0x03, 0x00, 0x02, 0x10, 0x35, 0x4A, 0x0C}},
        {"sorted only", [](auto& l) { std::swap(l[1], l[2]); }, resorted},
    };
    for (const auto& c : cases) {
        std::vector<Sprite_Entry> list = loaded();
        c.edit(list);
        EXPECT_EQ(storeSpriteList(stored, list), c.want) << c.name;
    }
}

TEST(SpriteRecord, SortKeepsTheOrderOfEqualX) {
    std::vector<Sprite_Entry> list{at(0), at(50, 1), at(10, 2), at(50, 3), at(10, 4)};
    sortSpriteList(list);
    EXPECT_EQ(xs(list), (std::vector<int>{0, 10, 10, 50, 50}));
    EXPECT_EQ(list[1].type(), 2);
    EXPECT_EQ(list[2].type(), 4);
    EXPECT_EQ(list[3].type(), 1);
    EXPECT_EQ(list[4].type(), 3);
}

namespace {

class Sprites : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        makeTumbo(3);
        game().CL = 1;
        setHeader(1, 3, 0x20); // start X 0x120
        setHeader(1, 4, 1);
        setHeader(1, 1, 0x40); // start Y 0x40
        game().Levels[1].Sprite_Data = {0x35, 0x4A, 0x8C, 0x00, 0x02, 0x10, 0x77};
    }
    // A sheet whose cell (row, column) is coloured by its position.
    static QRgb cellColour(int row, int column) { return qRgb(10 * row, 10 * column, 77); }
    QImage sheet() {
        QImage s(512, 512, QImage::Format_RGB32);
        for (int r = 0; r < 16; ++r)
            for (int c = 0; c < 16; ++c)
                for (int y = 0; y < 32; ++y)
                    for (int x = 0; x < 32; ++x)
                        s.setPixel(32 * c + x, 32 * r + y, cellColour(r, c));
        return s;
    }
    QRgb cellOf(const QImage& im, int row, int column) const {
        return im.pixel(32 * column + 5, 32 * row + 5);
    }
};

} // namespace

TEST_F(Sprites, LoadingBuildsTheListWithTheStartFirst) {
    savePicture(sheet(), "sprites.png");
    writeIni("[config]\nsprites=sprites.png\n");
    ed->Load_Level_Sprites(1);
    const auto& list = ed->sprites.Sprite_List;
    ASSERT_EQ(list.size(), 3u); // the trailing byte is not a record
    EXPECT_EQ(list[0].X, 0x120);
    EXPECT_EQ(list[0].Y, 0x40);
    EXPECT_EQ(list[1], decodeSprite(0x35, 0x4A, 0x8C));
    EXPECT_EQ(list[2].X, 3);
    EXPECT_TRUE(ed->sprites.sprites_Loaded);
    EXPECT_EQ(ed->sprites.Selected_Sprite_Type, 1);
    EXPECT_EQ(ed->sprites.typeFrame, QPoint(32, 0));

    // Layer 2: the start marker at its map pixel, each sprite at (8X - 16, 8Y - 32).
    EXPECT_EQ(layerPixel(2, 0x120 + 5, 0x40 + 5), cellColour(0, 0));
    EXPECT_EQ(layerPixel(2, 8 * 171 - 16 + 5, 8 * 12 - 32 + 5), cellColour(3, 2));
    EXPECT_EQ(layerPixel(2, 8 * 3 - 16 + 5, 8 * 16 - 32 + 5), cellColour(0, 0));
    EXPECT_EQ(layerPixel(2, 3000, 700), KeyWhite);

    // Loaded already: a second call only redraws.
    ed->sprites.Sprite_List.resize(1);
    ed->Load_Level_Sprites(1);
    EXPECT_EQ(layerPixel(2, 8 * 171 - 16 + 5, 8 * 12 - 32 + 5), KeyWhite);
}

TEST_F(Sprites, PictureSubstitutions) {
    savePicture(sheet(), "sprites.png");
    writeIni("[config]\nsprites=sprites.png\n[sprites]\n1-1=2,4>2,12\n1-2=5,1\n1-3=0,0>40,0\n"
             "1-5=7,7\n3-1=1,1\n");
    ed->Load_Sprite_Images(1);
    const QImage& s2 = ed->sprites.sprites2;
    EXPECT_EQ(cellOf(s2, 2, 4), cellColour(2, 12));
    EXPECT_EQ(cellOf(s2, 5, 1), cellColour(5, 9)); // no source: 8 columns further
    EXPECT_EQ(cellOf(s2, 0, 0), cellColour(0, 0)); // source outside the sheet: skipped
    EXPECT_EQ(cellOf(s2, 7, 7), cellColour(7, 7)); // key 1-4 missing ends the list
    EXPECT_EQ(cellOf(s2, 1, 1), cellColour(1, 1)); // another level's key
    EXPECT_EQ(ed->sprites.sprites3, s2);
    EXPECT_EQ(countLog("outside the sheet"), 1);
}

// A palette sheet is copied from without converting it whole: the level's
// pictures must be those of the same sheet in 32-bit colour.
TEST_F(Sprites, PaletteSheetDrawsAsItsTrueColourTwin) {
    const QByteArray indexed = encodePng(sheet());
    ASSERT_EQ(QImage::fromData(indexed).format(), QImage::Format_Indexed8);
    QFile f(configDir() + "/indexed.png");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(indexed);
    f.close();
    savePicture(sheet(), "rgb.png");
    QImage pictures[2];
    for (int i = 0; i < 2; ++i) {
        writeIni(QByteArray("[config]\nsprites=") + (i ? "indexed.png" : "rgb.png") +
                 "\n[sprites]\n1-1=2,4>2,12\n1-2=5,1\n");
        ed->Load_Sprite_Images(1);
        pictures[i] = ed->sprites.sprites2;
    }
    EXPECT_EQ(pictures[1], pictures[0]);
    EXPECT_EQ(cellOf(pictures[1], 2, 4), cellColour(2, 12));
}

TEST_F(Sprites, MissingSheetGivesPlainSquares) {
    writeIni("[config]\nsprites=gone.png\n");
    ed->Load_Sprite_Images(1);
    ed->Load_Sprite_Images(1);
    EXPECT_EQ(countLog("gone.png"), 1);
    EXPECT_EQ(cellOf(ed->sprites.sprites2, 3, 2), placeholderSpriteColour(26));
    EXPECT_NE(placeholderSpriteColour(0), KeyWhite);
}

TEST_F(Sprites, StoringBelongsToTheLoadedLevel) {
    ed->sprites.Sprite_List = {at(0), at(100, 9)};
    ed->Store_Sprites(); // not loaded: nothing
    EXPECT_EQ(game().Levels[1].Sprite_Data.size(), 7u);

    ed->Load_Level_Sprites(1);
    ed->sprites.Sprite_List.push_back(at(2, 0));
    ed->Store_Sprites();
    const Bytes& data = game().Levels[1].Sprite_Data;
    ASSERT_EQ(data.size(), 9u);
    EXPECT_EQ(decodeSprite(data[0], data[1], data[2]).X, 2);
    EXPECT_EQ(data[8], 0x0C); // sorted last; bit 7 of the third byte cleared
    EXPECT_TRUE(ed->sprites.sprites_Loaded);
    EXPECT_EQ(countLog("Saving: sprites"), 1);
}

// A list stored empty stays empty when the level is shown again, instead of
// being read from the ROM once more.
TEST_F(Sprites, EmptiedListStaysEmpty) {
    rom()[0xE077] = 0x10, rom()[0xE078] = 0x01, rom()[0xE079] = 0x05, rom()[0xE07A] = 0xFF;
    game().CL = 0;
    ed->Load_Level_Sprites(0);
    ASSERT_EQ(ed->sprites.Sprite_List.size(), 2u);
    ed->sprites.Sprite_List[1].X = Deleted_Sprite_X;
    ed->Store_Sprites();
    ed->sprites.sprites_Loaded = false;
    ed->Load_Level_Sprites(0);
    EXPECT_EQ(ed->sprites.Sprite_List.size(), 1u);

    ed->sprites.forgetStoredEmpty(0); // a revert reads the ROM's list again
    ed->sprites.sprites_Loaded = false;
    ed->Load_Level_Sprites(0);
    EXPECT_EQ(ed->sprites.Sprite_List.size(), 2u);
}

TEST_F(Sprites, UnreadableListIsShownButNeverStored) {
    rom().resize(0xE077 + 2); // the table runs off the end
    std::fill(rom().begin() + 0xE077, rom().end(), 0x01);
    game().CL = 0;
    ed->Load_Level_Sprites(0);
    EXPECT_FALSE(ed->sprites.sprites_Loaded);
    EXPECT_EQ(ed->sprites.Sprite_List.size(), 1u);
    EXPECT_EQ(countLog("sprites of this level are not shown"), 1);
}

TEST_F(Sprites, PickerChoosesAndRetypes) {
    ed->Load_Level(1, 1);
    ed->sprites.Selected_Sprite = -1;
    ed->Sprite_Picker_Mouse(70, 100); // column 2, row 3
    EXPECT_EQ(ed->sprites.Selected_Sprite_Type, 26);
    EXPECT_EQ(ed->sprites.typeFrame, QPoint(64, 96));

    ed->sprites.Selected_Sprite = 2;
    ed->Sprite_Picker_Mouse(250, 500); // column 7, row 15
    EXPECT_EQ(ed->sprites.Selected_Sprite_Type, 127);
    EXPECT_EQ(ed->sprites.Sprite_List[2].type(), 127);
    EXPECT_EQ(countLog("Displaying: Sprites"), 2); // redrawn by the level redraw

    ed->Sprite_Picker_Mouse(260, 10); // outside the picker
    EXPECT_EQ(ed->sprites.Selected_Sprite_Type, 127);
}

// The picked entry is an index into the working list: once the list is built
// again or sorted it would name another sprite, so a click in the type picker
// must not retype anything until the sprite tool picks again.
TEST_F(Sprites, PickedSpriteDoesNotOutliveItsList) {
    ed->Load_Level(1, 1);
    ASSERT_EQ(xs(ed->sprites.Sprite_List), (std::vector<int>{0x120, 171, 3}));
    ed->sprites.Selected_Sprite = 1;  // the sprite at 171, type 26
    ed->sprites.Sprite_List[2].Y = 4; // an edit: the list is stored anew

    ed->Store_Sprites();               // sorts: the sprite at 3 is entry 1 now
    ed->Sprite_Picker_Mouse(250, 500); // type 127
    EXPECT_EQ(ed->sprites.Selected_Sprite, -1);
    EXPECT_EQ(ed->sprites.Sprite_List[1].type(), 0) << "the sprite at 3 was retyped";
    EXPECT_EQ(ed->sprites.Sprite_List[2].type(), 26);

    ed->sprites.Selected_Sprite = 2;
    ed->Load_Level(0, 1);
    ed->Load_Level(1, 1);
    ed->Sprite_Picker_Mouse(250, 500);
    EXPECT_EQ(ed->sprites.Selected_Sprite, -1);
    EXPECT_EQ(ed->sprites.Sprite_List[2].type(), 26)
        << "a pick from before the level change retyped a sprite";
}

// The lookup never tests a list's first record for the end byte: a record
// starting with 0xFF is a sprite there (type 120 or above at the right edge),
// and a bare 0xFF after an end byte is such a record, not an empty list. The
// walk to the later levels does test the table's very first byte.
TEST(SpriteTable, FirstRecordIsNeverTheEnd) {
    const struct {
        const char* name;
        Bytes table;
        std::vector<Bytes> lists;
        std::vector<int64_t> starts; // from the table's start
    } cases[] = {
        {"first record 0xFF, more records after it",
         {1, 2, 3, 0xFF, 0xFF, 0x33, 0x28, 0x10, 0x20, 0x30, 0xFF, 4, 5, 6, 0xFF},
         {{1, 2, 3}, {0xFF, 0x33, 0x28, 0x10, 0x20, 0x30}, {4, 5, 6}},
         {0, 4, 11}},
        {"lone 0xFF record",
         {1, 2, 3, 0xFF, 0xFF, 0x1F, 0x10, 0xFF, 4, 5, 6, 0xFF},
         {{1, 2, 3}, {0xFF, 0x1F, 0x10}, {4, 5, 6}},
         {0, 4, 8}},
        {"a bare 0xFF is a record, not an empty list: it takes the next level's",
         {1, 2, 3, 0xFF, 0xFF, 4, 5, 6, 0xFF, 7, 8, 9, 0xFF},
         {{1, 2, 3}, {0xFF, 4, 5, 6, 0xFF, 7, 8, 9, 0xFF}},
         {0, 4}},
        {"first record all 0xFF", {0xFF, 0xFF, 0xFF, 0xFF}, {{0xFF, 0xFF, 0xFF}}, {0}},
        {"level 0 starting with 0xFF: the walk takes it for the end",
         {0xFF, 1, 2, 0xFF, 4, 5, 6, 0xFF},
         {{0xFF, 1, 2}, {1, 2, 0xFF, 4, 5, 6}},
         {0, 1}},
    };
    for (const auto& c : cases) {
        Bytes rom(size_t(Sprite_Table), 0x00);
        rom.insert(rom.end(), c.table.begin(), c.table.end());
        rom.insert(rom.end(), 8, 0xFF); // the room after a table
        for (size_t n = 0; n < c.lists.size(); ++n) {
            EXPECT_EQ(Find_Sprite_List(rom, int(n)), Sprite_Table + c.starts[n])
                << c.name << " level " << n;
            EXPECT_EQ(Read_Sprite_List(rom, int(n)), c.lists[n]) << c.name << " level " << n;
        }
    }
}
