#pragma once
// A small "Tumbo 2" ROM with a tile set, tile maps, an overworld path table
// and a catalogue in a temporary configuration folder.
#include "workspace/editor.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class TileMapTest : public ::testing::Test {
protected:
    static constexpr int64_t RomSize = 0x64000;
    static constexpr int64_t Tiles = 0x40000; // tile code 0x80 = tile 0
    static constexpr int64_t MapA = 0x41000;  // full, title, screen, line maps
    static constexpr int64_t MapB = 0x42000;  // the four quadrants of mode "4"
    static constexpr int64_t MapV = 0x44000;  // the version-1 map
    // Colours of the four path markers in the special-blocks picture.
    static constexpr QRgb MarkRight = 0xFF110000, MarkLeft = 0xFF220000, MarkUp = 0xFF330000,
                          MarkDown = 0xFF440000;

    void SetUp() override {
        rom.assign(size_t(RomSize), 0x00);
        // Tile 0 (code 0x80) colour 3, tile 128 (code 0x00) colour 0, tile 5 colour 1.
        setTile(0, 0xFF, 0xFF);
        setTile(5, 0xFF, 0x00);
        // No paths anywhere unless a test makes one.
        std::fill(rom.begin() + OverworldPaths::Direction_Table,
                  rom.begin() + OverworldPaths::Direction_Table + 8 * 1001, 0xFF);
        writeConfig("[overworld]\ntotal=5\n"
                    "1name=Full map\n1mode=FULL\n1map=266240\n1tiles=262144\n1path=32\n"
                    "2name=Title\n2mode=title\n2map=266240\n2tiles=262144\n"
                    "3name=Versioned\n3mode=version\n3-1mode=full\n3-1map=278528\n"
                    "3-1tiles=262144\n3path=32\n3-1path=41\n"
                    "4mode=4\n4map=270336\n4tiles=262144\n"
                    "5name=Line\n5mode=line\n5map=266240\n5tiles=262144\n");
        e.config.setGameName("Tumbo 2");
        e.game.Game_Name = "Tumbo 2";
        e.log.setClock([] { return QString("00:00:00"); });
        QImage special(320, 128, QImage::Format_RGB32);
        special.fill(0xFF00FF00);
        const QRgb marks[] = {MarkRight, MarkLeft, MarkUp, MarkDown};
        for (int j = 0; j < 4; ++j)
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x)
                    special.setPixel(288 + 8 * j + x, y, marks[j]);
        e.gfx.special_blocks1 = special;
        e.gfx.Tile_Palette = e.gfx.palette2;
    }

    void load() { e.game.Rom_Image = rom; }

    void writeConfig(const QByteArray& text) {
        QFile f(dir.filePath("Tumbo 2.ini"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    void setTile(int t, uint8_t low, uint8_t high) {
        for (int r = 0; r < 8; ++r) {
            rom[size_t(Tiles + 16 * t + 2 * r)] = low;
            rom[size_t(Tiles + 16 * t + 2 * r + 1)] = high;
        }
    }
    // Points a node's path in one direction at `data`, placed at 0x5C000 + pointer.
    void setPath(int node, int direction, uint16_t pointer, const Bytes& data) {
        const int64_t entry = OverworldPaths::Direction_Table + 8 * node + 2 * direction;
        rom[size_t(entry)] = uint8_t(pointer & 0xFF);
        rom[size_t(entry + 1)] = uint8_t(pointer >> 8);
        std::copy(data.begin(), data.end(), rom.begin() + OverworldPaths::Data_Base + pointer);
    }

    int warnings() const {
        int n = 0;
        for (const LogRecord& r : e.log.records())
            n += r.level == 3 ? 1 : 0;
        return n;
    }
    QRgb canvasCell(int x, int y) const { return e.tilemap.tilemap2.pixel(8 * x + 3, 8 * y + 3); }
    // A click (down and up) with one button at the middle of canvas cell (x, y).
    void click(int x, int y, int button = 1) {
        e.Tile_Map_Mouse(0, button, 8 * x + 4, 8 * y + 4);
        e.Tile_Map_Mouse(2, button, 8 * x + 4, 8 * y + 4);
    }
    void pickBrush(int c0, int r0, int c1, int r1) {
        e.Tile_Brush_Mouse(8 * c0 + 1, 8 * r0 + 1, 0);
        e.Tile_Brush_Mouse(8 * c1 + 1, 8 * r1 + 1, 1);
        e.Tile_Brush_Mouse(8 * c1 + 1, 8 * r1 + 1, 2);
    }

    QTemporaryDir dir;
    Bytes rom;
    Editor e{dir.path(), dir.path()};
};
