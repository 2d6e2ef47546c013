#pragma once
// A small hand-made "Tumbo 2" ROM in an editor with its own config folder,
// for tests of the graphics and level-object code.
#include "workspace/editor.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

class LevelFixture : public ::testing::Test {
protected:
    static constexpr int32_t HeaderTable = 0x560C; // record n at file offset 0x560B + 20n

    QTemporaryDir dir;
    std::unique_ptr<Editor> ed;

    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        QDir(dir.path()).mkpath("config");
        ed = std::make_unique<Editor>(dir.path(), configDir());
        ed->log.setClock([] { return QString("00:00:00"); });
    }

    // Each level's list in the sprite table made by makeTumbo, with its end byte.
    static constexpr uint8_t OneSpriteList[4] = {0x0F, 0x14, 0x5F, 0xFF};

    QString configDir() const { return dir.path() + "/config"; }
    Game& game() { return ed->game; }
    Bytes& rom() { return ed->game.Rom_Image; }

    // A ROM of `size` zero bytes with `levels` levels that have headers
    // (palette byte 0xE4) and maps in bank 9.
    void makeTumbo(int levels = 3, size_t size = 0x80000) {
        game().Rom_Image.assign(size, 0);
        game().Game_Name = "Tumbo 2";
        ed->config.setGameName("Tumbo 2");
        game().Header_Table = HeaderTable;
        game().Levels.assign(size_t(levels) + 1, Level_Info{});
        for (int n = 0; n < levels; ++n) {
            game().Levels[size_t(n)].Map_Bank = 9;
            game().Levels[size_t(n)].Sub_Bank = int16_t(n);
            game().Levels[size_t(n)].Block_Index = int16_t(n);
            setHeader(n, 16, 0xE4);
        }
        game().Levels.back().Map_Bank = -1; // the entry after the last header
        // One sprite per level, in the map's bottom right corner (type 0, H 500, V 95).
        for (int n = 0; n < levels; ++n)
            for (int k = 0; k < 4; ++k)
                rom()[size_t(0xE077 + 4 * n + k)] = OneSpriteList[k];
        ed->options.useTileSet = true;
        ed->options.useBlockData = true;
        ed->zones.zoneIndex = 0; // levels are drawn once a zone is chosen
    }

    void makeVargo(int levels = 3, size_t size = 0x80000) {
        makeTumbo(levels, size);
        game().Game_Name = "Vargo";
        ed->config.setGameName("Vargo");
        game().Header_Table = 0;
    }

    void setHeader(int level, int field, uint8_t value) {
        rom()[size_t(HeaderTable - 2 + 20 * level + field)] = value;
    }

    // Writes the per-game INI file.
    void writeIni(const QByteArray& text) {
        QFile f(ed->config.gameFile());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }

    void savePicture(const QImage& image, const QString& name) {
        ASSERT_TRUE(image.save(configDir() + "/" + name, "PNG"));
    }

    // 16 bytes of a tile whose every row is (low, high).
    void putTile(int64_t offset, uint8_t low, uint8_t high) {
        for (int r = 0; r < 8; ++r) {
            rom()[size_t(offset + 2 * r)] = low;
            rom()[size_t(offset + 2 * r + 1)] = high;
        }
    }

    // A pixel of a map layer as a reader of the whole layer sees it.
    QRgb layerPixel(int layer, int x, int y) {
        ed->gfx.settleLayer(layer);
        return ed->gfx.mapLayer(layer).pixel(x, y);
    }

    int countLog(const QString& part) const {
        int n = 0;
        for (const auto& r : ed->log.records())
            if (r.text.contains(part)) ++n;
        return n;
    }
};
