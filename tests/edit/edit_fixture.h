#pragma once
// An editor holding one small level built in memory: a map of known blocks, a
// block picker where every block has its own colour, borders and warps.
#include "workspace/editor.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

// The colour block b has in the fixture's picker.
inline QRgb blockColour(int b) { return qRgb(b, 255 - b, (b * 7) & 0xFF); }

class EditFixture : public ::testing::Test {
protected:
    EditFixture() : ed(dir.path(), dir.path() + "/config") {
        Level_Info lv;
        lv.Map_Data.resize(Map_Size);
        for (int i = 0; i < Map_Size; ++i) lv.Map_Data[size_t(i)] = uint8_t((i * 5 + i / 256) % 128);
        lv.Map_Backup = lv.Map_Data;
        lv.Border_Data.assign(48, 0);
        lv.Warp_Data.assign(48, 0);
        lv.Block_Data.assign(512, 0x80);
        ed.game.Levels = {lv};
        ed.game.Rom_Image.assign(0x8000, 0);
        ed.game.CL = 0;
        for (int b = 0; b < 128; ++b)
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 16; ++x)
                    ed.gfx.Blocks1.setPixel(16 * (b % 16) + x, 16 * (b / 16) + y, blockColour(b));
        ed.Draw_Level_Map(0);
        ed.Compose_Map_View();
        ed.log.setClock([] { return QStringLiteral("00:00:00"); });
        QObject::connect(&ed, &Editor::viewComposed, [this] { ++composed; });
        QObject::connect(&ed, &Editor::mapChanged, [this](const QRect& r) { mapChanges.push_back(r); });
    }

    Level_Info& level() { return ed.game.Levels[0]; }
    uint8_t cell(int x, int y) { return level().Map_Data[size_t(y * 256 + x)]; }
    // Colour of block cell (x, y) in a map layer.
    QRgb layerCell(int layer, int x, int y) {
        return ed.gfx.mapLayer(layer).pixel(16 * x + 3, 16 * y + 5);
    }

    // One click or drag of the current tool, positions in canvas pixels.
    void press(QPointF p, Qt::MouseButtons b = Qt::LeftButton, Qt::KeyboardModifiers m = {}) {
        ed.TileMap1_MouseDown(b, m, p);
    }
    void drag(QPointF p, Qt::MouseButtons b = Qt::LeftButton, Qt::KeyboardModifiers m = {}) {
        ed.TileMap1_MouseMove(b, m, p);
    }
    void release(QPointF p, Qt::MouseButtons b = Qt::LeftButton, Qt::KeyboardModifiers m = {}) {
        ed.TileMap1_MouseUp(b, m, p);
    }
    // Canvas position of the middle of block cell (x, y) at the current zoom.
    QPointF at(int x, int y) {
        const double z = ed.Map_Zoom();
        return {z * x + z / 2, z * y + z / 2};
    }
    bool logHas(const QString& text) { return ed.log.text().contains(text); }

    QTemporaryDir dir;
    Editor ed;
    int composed = 0;              // viewComposed signals so far
    std::vector<QRect> mapChanges; // mapChanged signals so far
};
