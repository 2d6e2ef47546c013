#include "demo/demo_layout.h"
#include "demo/demo_pieces.h"
#include "demo/pixel_art.h"

#include <QStringList>

namespace demo {

namespace {

// Screens of four rows; an empty text is a blank row.
QStringList creditLines() {
    static const char* levels[] = {"GREEN HILLS",  "PIPE VALLEY", "CLOUD STEPS", "HILL FORT",
                                   "DIM CAVE",     "LAVA PITS",   "DEEP POOL",   "ROOT MAZE",
                                   "SKY GATE",     "HIGH HALLS",  "TALL TOWER",  "THRONE ROOM",
                                   "NIGHT GARDEN", "COIN ROOM"};
    static const char* zones[] = {"GRASS LAND", "DEEP CAVES", "SKY CASTLE", "BONUS"};
    static const char* cast[] = {"WALKER", "SHELL",  "FLYER",  "PLANT",
                                 "FISH",   "KNIGHT", "HOPPER", "TREASURE"};
    QStringList l;
    l << ""
      << "QUORVEL DEMO"
      << ""
      << "";
    l << ""
      << "STARRING"
      << "TUMBO"
      << "";
    l << "STAGE DESIGN"
      << ""
      << "THE DEMO GENERATOR"
      << "";
    for (int i = 0; i < 14; ++i) {
        const int world = i < 4 ? 1 : i < 8 ? 2 : i < 12 ? 3 : 4;
        const int stage = i < 12 ? i % 4 + 1 : i - 11;
        l << QString("WORLD %1-%2").arg(world).arg(stage) << levels[i] << zones[world - 1] << "";
    }
    l << ""
      << "THE CAST"
      << ""
      << "";
    for (int k = 0; k < 8; k += 2)
        l << QString("%1 ROW %2").arg(cast[k]).arg(k) << ""
          << QString("%1 ROW %2").arg(cast[k + 1]).arg(k + 1) << "";
    l << "TILES"
      << "DRAWN BY CODE"
      << "SPRITES"
      << "DRAWN BY CODE";
    l << ""
      << "NO REAL GAME DATA"
      << "WAS USED"
      << "";
    l << ""
      << "THANK YOU"
      << "FOR PLAYING!"
      << "";
    l << ""
      << ""
      << "THE END"
      << "";
    return l;
}

} // namespace

Bytes creditsBlock() {
    // A text row is its 20 codes; a blank row is the single byte 0xFF. The
    // block is topped up with blank rows to its fixed size.
    Bytes out;
    for (const QString& line : creditLines()) {
        if (line.isEmpty()) {
            out.push_back(0xFF);
            continue;
        }
        const int pad = (20 - int(line.size())) / 2;
        const QByteArray row = (QString(pad, ' ') + line).leftJustified(20, ' ', true).toLatin1();
        out.insert(out.end(), row.begin(), row.end());
    }
    out.resize(size_t(layout::CreditsSize), 0xFF);
    return out;
}

Bytes creditsTiles() {
    // Dark letters with a shadow on the light shade; the blank (0x20) and the
    // codes without a letter stay plain.
    Bytes out(256 * 16, 0);
    for (int code = 0; code < 256; ++code) {
        Canvas c(8, 8, 1);
        if (code >= 0x21 && code < 0x7F) {
            const char ch = char(code);
            c.glyph(2, 1, ch, 2);
            c.glyph(1, 0, ch, 3);
        } else if (code >= 0x80 && code != 0xFF) {
            c.checker(0, 0, 8, 8, code % 4 == 0 ? 0 : 2, code & 1);
        }
        const auto t = encodeTile(c, 0, 0);
        std::copy(t.begin(), t.end(), out.begin() + code * 16);
    }
    return out;
}

} // namespace demo
