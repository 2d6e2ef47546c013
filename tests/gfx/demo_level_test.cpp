// The demo ROMs drawn as the window draws them, checked against the ROM bytes.
#include "workspace/editor.h"
#include "support/demo_fixture.h"

#include "support/cli_run.h"
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// The colour of map pixel (px, py) of a level, worked out from the ROM bytes
// alone: map cell -> block data -> tile code -> sheet position -> tile bytes
// -> Game Boy colour -> palette byte -> swatch. nullopt where the picture
// does not come from tile bytes (undrawn sheet cells, unknown blocks).
std::optional<QRgb> pixelFromRom(Editor& ed, int level, int px, int py) {
    const Bytes& rom = ed.game.Rom_Image;
    const Level_Info& info = ed.game.Levels[size_t(level)];
    const int b = info.Map_Data[size_t((py / 16) * Map_Width + px / 16)];
    if (b >= 128) return std::nullopt;
    const int qx = (px % 16) / 8, qy = (py % 16) / 8;
    const int code = rom[size_t(0x1C000 + 256 * info.Block_Index + 4 * b + 2 * qy + qx)];
    const int pos = (code - 128) & 0xFF;
    const int paletteByte = ed.game.headerFieldOr0(level, 16);
    int64_t tile = 0;
    if (pos < 48) {
        tile = 0x6F000 + 16 * pos;
    } else if (pos >= 104 && pos < 160) {
        const int group = paletteByte == 0xE4   ? 0
                          : paletteByte == 0xE1 ? 1
                          : paletteByte == 0x93 ? 3
                                                : 2;
        tile = 0x1EA00 + 16 * ((pos - 104) + 56 * group);
    } else if (pos >= 160) {
        tile = int64_t(ed.Level_Tile_Address(level)) - 1 + 16 * (pos - 160);
    } else {
        return std::nullopt;
    }
    const int row = py % 8, bit = 7 - px % 8;
    const int colour = ((rom[size_t(tile + 2 * row)] >> bit) & 1) +
                       2 * ((rom[size_t(tile + 2 * row + 1)] >> bit) & 1);
    const int shade = (paletteByte >> (2 * colour)) & 3;
    return Swatches::Level[size_t(3 - shade)];
}

class DemoLevels : public DemoTest {
protected:
    std::unique_ptr<Editor> open(const QString& game) {
        auto ed = demo.makeEditor();
        ed->Load_ROM(demo.romPath(game));
        EXPECT_TRUE(ed->game.loaded());
        return ed;
    }
    static int errors(const Editor& ed) {
        int n = 0;
        // A palette byte of no known group is reported on purpose, once per common tile.
        for (const auto& r : ed.log.records())
            n += r.level >= 4 && !r.text.contains("weird palette header");
        return n;
    }
};

} // namespace

TEST_F(DemoLevels, EveryLevelDrawsItsRomBytes) {
    auto ed = open("Tumbo 2");
    ed->options.smartHidden = false; // overlays are checked elsewhere
    ed->options.displaySprites = false;
    ed->options.borders = false;
    int checked = 0;
    for (int level = 0; ed->game.validLevel(level); ++level) {
        ed->Load_Level(level, 1);
        ASSERT_EQ(ed->game.CL, level);
        for (int px = 3; px < 4096; px += 61)
            for (int py = 1; py < 768; py += 47) {
                const std::optional<QRgb> want = pixelFromRom(*ed, level, px, py);
                if (!want) continue;
                ASSERT_EQ(ed->gfx.composite().pixel(px, py), *want)
                    << "level " << level << " at " << px << "," << py;
                ++checked;
            }
    }
    EXPECT_GT(checked, 5000);
    EXPECT_EQ(errors(*ed), 0);
}

TEST_F(DemoLevels, ViewsAgreeWithEachOther) {
    auto ed = open("Tumbo 2");
    ed->options.displaySprites = false;
    ed->options.borders = false;
    ed->Load_Level(2, 1);
    // With no overlays, the averaged view at one pixel per block is the minimap.
    ed->edit.view.setZoom(1);
    ed->options.smoothShrink = true;
    EXPECT_EQ(ed->renderMapView(QRect(0, 0, 256, 48)), ed->gfx.minimap);
    // At 32 each map pixel becomes a 2 x 2 square.
    ed->edit.view.setZoom(32);
    const QImage big = ed->renderMapView(QRect(1000, 600, 40, 40));
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            ASSERT_EQ(big.pixel(x, y), ed->gfx.composite().pixel((1000 + x) / 2, (600 + y) / 2));
}

// A one-off picture composes a few block rows at a time instead of layer 0:
// the pixels must be the view's at every zoom, in both scaling modes, for
// regions that start and end inside a block row, and layer 0 stays untouched.
TEST_F(DemoLevels, OneOffPictureIsTheView) {
    auto ed = open("Tumbo 2");
    ed->Load_Level(0, 1); // sprites and borders on
    const QRect regions[] = {{0, 0, 100000, 100000}, {37, 5, 301, 97}, {3, 61, 2, 1}};
    for (int zoom : {1, 3, 4, 8, 16, 20, 32})
        for (bool smooth : {false, true})
            for (const QRect& wanted : regions) {
                ed->edit.view.setZoom(zoom);
                ed->options.smoothShrink = smooth;
                ed->Compose_Map_View();
                const QRect region = wanted.intersected(QRect(QPoint(0, 0), ed->mapViewSize()));
                if (region.isEmpty()) continue; // a small view holds no such pixel
                QImage once(region.size() + QSize(2, 1), QImage::Format_RGB32);
                once.fill(0xFF010203);
                ed->renderMapViewOnce(once, QPoint(1, 1), region);
                EXPECT_TRUE(ed->gfx.compositeStale());
                const QImage view = ed->renderMapView(region);
                ASSERT_EQ(once.copy(1, 1, region.width(), region.height()), view)
                    << "zoom " << zoom << " smooth " << smooth << " region " << region.x();
                EXPECT_EQ(once.pixel(0, 0), 0xFF010203u); // nothing outside the target
            }
    // A band as wide as the map at one view pixel per map pixel (composed in place).
    ed->edit.view.setZoom(16);
    ed->Compose_Map_View();
    QImage band(4096, 32, QImage::Format_RGB32);
    ed->renderMapViewOnce(band, QPoint(0, 0), QRect(0, 64, 4096, 32));
    EXPECT_TRUE(ed->gfx.compositeStale());
    EXPECT_EQ(band, ed->renderMapView(QRect(0, 64, 4096, 32)));
}
TEST_F(DemoLevels, SpritesAndBordersOnTheView) {
    auto ed = open("Tumbo 2");
    ed->Load_Level(0, 1);
    const auto& list = ed->sprites.Sprite_List;
    ASSERT_GT(list.size(), 1u);
    EXPECT_EQ(list[0].X, ed->game.headerFieldOr0(0, 3) + 256 * ed->game.headerFieldOr0(0, 4));
    EXPECT_EQ(list[0].Y, ed->game.headerFieldOr0(0, 1) + 256 * ed->game.headerFieldOr0(0, 2));
    // Every opaque pixel of a sprite's picture shows on the view, unless a
    // later sprite or a border covers it.
    const Sprite_Entry& e = list.back();
    const QImage cell = ed->sprites.sprites2.copy(32 * e.Type_Column, 32 * e.Type_Row, 32, 32);
    int shown = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const QRgb p = cell.pixel(x, y);
            if (p == KeyWhite) continue;
            const QPoint at(8 * e.X - 16 + x, 8 * e.Y - 32 + y);
            if (!QRect(0, 0, 4096, 768).contains(at)) continue;
            shown += ed->gfx.composite().pixel(at) == p;
        }
    EXPECT_GT(shown, 0);
    // A screen with its top border: a red line along its top edge.
    const Bytes& borders = ed->game.Levels[0].Border_Data;
    const Bytes& warps = ed->game.Levels[0].Warp_Data;
    for (int s = 0; s < 48; ++s)
        if ((borders[size_t(s)] & 0x04) && warps[size_t(s)] == 0) {
            const int X = 256 * (s % 16), Y = 256 * (s / 16);
            EXPECT_EQ(ed->gfx.composite().pixel(X + 40, Y), Border_Pen) << "screen " << s;
        }
}

TEST_F(DemoLevels, VargoDrawsWithoutSprites) {
    auto ed = open("Vargo");
    ASSERT_GE(ed->game.CL, 0);
    EXPECT_FALSE(ed->options.displaySprites);
    const int first = ed->game.CL;
    const int other = first == 0 ? 1 : 0;
    ed->Load_Level(other, 1);
    EXPECT_EQ(ed->game.CL, other);
    EXPECT_EQ(ed->gfx.Tile_Palette, Swatches::Level);
    EXPECT_EQ(errors(*ed), 0);
}

// ---- the command line --------------------------------------------------------

namespace {

class DemoCli : public DemoTest {
protected:
    void SetUp() override {
        DemoTest::SetUp();
        if (!QFileInfo(cliPath()).isExecutable())
            GTEST_SKIP() << "no quorvel-cli at " << cliPath().toStdString();
    }
    QStringList base(const QString& command, int level) const {
        return {command,        demo.romPath("Tumbo 2"), "--level", QString::number(level),
                "--config-dir", demo.configDir()};
    }
    QString out(const QString& name) const { return demo.path() + "/" + name; }
};

} // namespace

TEST_F(DemoCli, PicturesAreWhatTheEditorDraws) {
    auto ed = demo.makeEditor();
    ed->Load_ROM(demo.romPath("Tumbo 2"));
    ed->options.smoothShrink = false;
    ed->edit.view.setZoom(4);
    ed->Load_Level(3, 1);

    CliResult r = runCli(base("render", 3) << "--zoom"
                                           << "4"
                                           << "-o" << out("r.png"));
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QImage render(out("r.png"));
    EXPECT_EQ(render.size(), QSize(1024, 192));
    EXPECT_EQ(render.convertToFormat(QImage::Format_RGB32),
              ed->renderMapView(QRect(0, 0, 1024, 192)));

    ASSERT_EQ(runCli(base("tiles", 3) << "-o" << out("t.png")).code, 0);
    EXPECT_EQ(QImage(out("t.png")).convertToFormat(QImage::Format_RGB32), ed->gfx.Tiles1);
    ASSERT_EQ(runCli(base("blocks", 3) << "-o" << out("b.png")).code, 0);
    EXPECT_EQ(QImage(out("b.png")).convertToFormat(QImage::Format_RGB32), ed->gfx.Blocks1);

    // Options: without sprites and borders the view is the block layer.
    ASSERT_EQ(runCli(base("render", 3) << "--no-sprites"
                                       << "--no-borders"
                                       << "-o" << out("n.png"))
                  .code,
              0);
    EXPECT_EQ(QImage(out("n.png")).convertToFormat(QImage::Format_RGB32), ed->gfx.blockLayer());
}

TEST_F(DemoCli, SpritesAndBordersAsJson) {
    auto ed = demo.makeEditor();
    ed->Load_ROM(demo.romPath("Tumbo 2"));
    ed->Load_Level(1, 1);

    CliResult r = runCli(base("sprites", 1));
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QJsonArray list = QJsonDocument::fromJson(r.out).array();
    ASSERT_EQ(size_t(list.size()), ed->sprites.Sprite_List.size());
    for (int i = 0; i < list.size(); ++i) {
        const Sprite_Entry& e = ed->sprites.Sprite_List[size_t(i)];
        const QJsonObject o = list[i].toObject();
        EXPECT_EQ(o["x"].toInt(), e.X);
        EXPECT_EQ(o["y"].toInt(), e.Y);
        if (i > 0) {
            EXPECT_EQ(o["type"].toInt(), e.type());
        }
    }

    r = runCli(base("borders", 1));
    ASSERT_EQ(r.code, 0);
    const QJsonObject tables = QJsonDocument::fromJson(r.out).object();
    ASSERT_EQ(tables["border"].toArray().size(), 48);
    ASSERT_EQ(tables["warp"].toArray().size(), 48);
    for (int s = 0; s < 48; ++s) {
        EXPECT_EQ(tables["border"][s].toInt(), ed->game.Levels[1].Border_Data[size_t(s)]);
        EXPECT_EQ(tables["warp"][s].toInt(), ed->game.Levels[1].Warp_Data[size_t(s)]);
    }
}

TEST_F(DemoCli, RefusesBadRequests) {
    struct Case {
        QStringList args;
        int exit;
    } cases[] = {
        {base("render", 99) << "-o" << out("x.png"), 1},
        {base("render", 0) << "--zoom"
                           << "33"
                           << "-o" << out("x.png"),
         2},
        {base("render", 0) << "--zoom"
                           << "big"
                           << "-o" << out("x.png"),
         2},
        {base("render", 0), 2},
        {base("tiles", 0) << "-o" << demo.romPath("Tumbo 2"), 1}, // never over the ROM
        {{"sprites", demo.romPath("Vargo"), "--level", "0", "--config-dir", demo.configDir()}, 1},
    };
    for (const auto& c : cases) {
        const CliResult r = runCli(c.args);
        EXPECT_EQ(r.code, c.exit) << c.args.join(' ').toStdString();
        EXPECT_FALSE(r.err.isEmpty());
    }
    EXPECT_FALSE(QFile::exists(out("x.png")));
    EXPECT_EQ(demo.romBytes("Tumbo 2").size(), 0x80000u);
}
