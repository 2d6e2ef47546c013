#pragma once
// The demo content: two small ROM images drawn entirely by this program, the
// config files that describe them and the two pictures the config names.
// Everything comes out the same, byte for byte, on every run.
#include "core/bytes.h"
#include "demo/demo_blocks.h"
#include "demo/demo_layout.h"
#include "demo/demo_maps.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <vector>

namespace demo {

// One level as the generator made it and where it went in the image.
struct DemoLevel {
    QString name;
    int zone = 0;          // 1-based zone of the config
    int bank = 0, sub = 0; // map bank and place among that bank's maps
    int blockIndex = 0;    // "Tumbo 2": header field 13; "Vargo": the level number
    uint8_t palette = 0xE4;
    int music = 0;
    int timeLimit = 0; // hundreds
    bool scrolls = true;
    int startX = 0, startY = 0; // map pixels
    Bytes map;                  // 0x3000 bytes
    Bytes compressed;           // the map as stored
    std::vector<SpriteSpot> spriteSpots;
    Bytes sprites;         // 3-byte records as stored, without the end byte
    Bytes borders, warps;  // 48 bytes each ("Tumbo 2")
    Bytes blockData;       // the 512 bytes the level reads
    int64_t mapOffset = 0; // file offset of the compressed map
    int64_t blockOffset = 0;
    int64_t tileOffset = 0; // file offset of the level's own tile set
};

struct DemoBank {
    int bank = 0;
    std::vector<int> levels; // by sub bank
    int64_t mapStart = 0;    // file offset of sub 0
    int64_t used = 0;        // bytes of compressed maps
    int capacity = 0;        // the [Max] value configured
};

struct DemoRom {
    QString game;     // "Tumbo 2" or "Vargo"
    QString fileName; // in the demo folder
    Bytes rom;
    std::vector<DemoLevel> levels;
    std::vector<DemoBank> banks;
};

DemoRom buildTumboDemo();
DemoRom buildVargoDemo();

// Config files: config.ini (no autoload path), "Tumbo 2.ini", "Vargo.ini".
QByteArray mainIniText();
QByteArray tumboIniText(const DemoRom& tumbo);
QByteArray vargoIniText(const DemoRom& vargo);

// The sprite sheet (512 x 512) and the special-blocks picture (320 x 128);
// both games number their blocks alike and share the one picture.
QImage drawSpriteSheet();
QImage drawSpecialBlocks();

// Names of the pictures in the config folder, as the ini files give them.
inline const QString SpriteSheetFile = QStringLiteral("demo-sprites.png");
inline const QString SpecialBlocksFile = QStringLiteral("demo-blocks.png");

} // namespace demo

// Writes dir/demo/Tumbo2-demo.gb, dir/demo/Vargo-demo.gb, dir/config/config.ini,
// "Tumbo 2.ini", "Vargo.ini" and the pictures they name. Each file is written
// whole or not at all; on failure *error says which and why.
bool writeDemo(const QString& dir, QString* error = nullptr);
