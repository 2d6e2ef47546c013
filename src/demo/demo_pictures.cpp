/*
 * Paints two pictures pixel by pixel: a 512 x 512 sheet of numbered 32 x 32 sprite cells, and a
 * 320 x 128 picture of block marks, block colours and arrows. Both drawing functions fill an RGB32
 * image, wrap it in a Pen and hand that Pen by reference to small helpers, which get the corner to
 * draw at. Later shapes cover earlier ones, so the order of the calls decides what stays visible.
 * Green stands for "nothing set here", which is why the second picture starts out green all over.
 */
#include "demo/demo.h"
#include "demo/pixel_art.h"

#include <QColor>

namespace demo {

namespace {

constexpr QRgb Green = 0xFF00FF00; // transparent / keep / leave as drawn
constexpr QRgb Blue = 0xFF0000FF;  // colourise
constexpr QRgb Red = 0xFFFF0000;   // always overlay
constexpr QRgb White = 0xFFFFFFFF;
constexpr QRgb Black = 0xFF000000;

// Pixel drawing on an RGB image; the demo avoids QPainter so that the
// pictures do not depend on fonts or antialiasing.
struct Pen {
    // A reference, not a copy: the image must outlive the Pen, and what is drawn lands in the
    // caller's image at once.
    QImage& img;

    // The other methods all end in this bounds check, so a shape may hang over the image border
    // and is cut there. Nothing cuts at a cell border, so a shape too wide for its cell would run
    // into the next one.
    void dot(int x, int y, QRgb c) {
        if (img.valid(x, y)) img.setPixel(x, y, c);
    }
    void rect(int x, int y, int w, int h, QRgb c) {
        for (int j = y; j < y + h; ++j)
            for (int i = x; i < x + w; ++i)
                dot(i, j, c);
    }
    void frame(int x, int y, int w, int h, QRgb c, bool dashed = false) {
        for (int i = 0; i < w; ++i) {
            // Two pixels on, two off: offsets 0, 1, 4, 5 are drawn and 2, 3, 6, 7 are skipped. On
            // a 16 x 16 frame both loops skip offset 15, which leaves the bottom right corner
            // pixel open.
            if (dashed && (i / 2) % 2 == 1) continue;
            dot(x + i, y, c);
            dot(x + i, y + h - 1, c);
        }
        for (int j = 0; j < h; ++j) {
            if (dashed && (j / 2) % 2 == 1) continue;
            dot(x, y + j, c);
            dot(x + w - 1, y + j, c);
        }
    }
    void ellipse(int x, int y, int w, int h, QRgb c) {
        // Squares of the full width and height, to match the doubled distances below. The products
        // grow with the fourth power of the size and reach 2^32 at 256 x 256, hence 64 bits.
        const int64_t rx2 = int64_t(w) * w, ry2 = int64_t(h) * h;
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i) {
                // Distance of the pixel centre from the box centre in half pixels, which keeps
                // even sizes symmetric without fractions. With w = 4 the columns give -3, -1, 1,
                // 3; a 4 x 4 ellipse loses its four corners, as 9 * 16 + 9 * 16 = 288 is more than
                // 256.
                const int64_t dx = 2 * i + 1 - w, dy = 2 * j + 1 - h;
                if (dx * dx * ry2 + dy * dy * rx2 <= rx2 * ry2) dot(x + i, y + j, c);
            }
    }
    void glyph(int x, int y, char ch, QRgb c, int scale = 1) {
        // Seven rows of five pixels, bit 0x10 being the leftmost column. For a null glyph nothing
        // is drawn, and text still moves on by one place.
        const uint8_t* g = fontGlyph(ch);
        if (!g) return;
        for (int j = 0; j < 7; ++j)
            for (int i = 0; i < 5; ++i)
                if (g[j] & (0x10 >> i)) rect(x + i * scale, y + j * scale, scale, scale, c);
    }
    void text(int x, int y, const QString& s, QRgb c) {
        for (int i = 0; i < s.size(); ++i)
            glyph(x + 6 * i, y, s[i].toLatin1(), c);
    }
    // A filled triangle pointing right, left, up or down (0..3) in a box.
    void arrow(int x, int y, int size, int dir, QRgb c) {
        for (int j = 0; j < size; ++j)
            for (int i = 0; i < size; ++i) {
                // Counts from the base of the triangle towards its tip, whichever way it points;
                // across then runs along the base.
                const int along = dir == 0   ? i
                                  : dir == 1 ? size - 1 - i
                                  : dir == 2 ? size - 1 - j
                                             : j;
                const int across = dir <= 1 ? j : i;
                // The half width shrinks by one every two steps. Size 9 gives the widths 9, 7, 7,
                // 5, 5, 3, 3, 1, 1; size 6 gives 4, 4, 2, 2, 0, 0, so an even size ends in two
                // empty steps instead of a one-pixel tip.
                const int reach = (size - 1 - along) / 2;
                if (std::abs(2 * across - (size - 1)) <= 2 * reach) dot(x + i, y + j, c);
            }
    }
};

// ---- sprites ----------------------------------------------------------------------

QRgb hue(int h, int s = 190, int v = 225) {
    // fromHsv takes hues from 0 to 359 and callers add up to more, such as 315 + 80 + 180 = 575,
    // which becomes 215. The remainder keeps its sign, so h must not be negative.
    return QColor::fromHsv(h % 360, s, v).rgb();
}

void creature(Pen& p, int x, int y, int type, int hueShift) {
    // The group of eight picks the shape, the place within it the hue. Type 19 is family 2, column
    // 3: a flyer with body hue 135 + 40 = 175 and outline hue 135, before hueShift is added.
    const int family = (type / 8) % 8, col = type % 8;
    const QRgb body = hue(col * 45 + family * 20 + hueShift),
               dark = hue(col * 45 + hueShift, 220, 110);
    switch (family) {
    case 0: // walkers: a round body on two feet
        // Dark first, then the body one pixel smaller on each side: what remains visible of the
        // dark ellipse is the outline.
        p.ellipse(x + 4, y + 8, 24, 19, dark);
        p.ellipse(x + 5, y + 9, 22, 17, body);
        p.rect(x + 7, y + 26, 7, 5, dark);
        p.rect(x + 18, y + 26, 7, 5, dark);
        break;
    case 1: // shells
        p.ellipse(x + 3, y + 6, 26, 24, dark);
        p.ellipse(x + 5, y + 8, 22, 20, body);
        for (int k = 0; k < 3; ++k)
            p.rect(x + 8 + 6 * k, y + 10, 2, 16, dark);
        break;
    case 2: // flyers: body and wings
        p.ellipse(x + 9, y + 10, 14, 14, dark);
        p.ellipse(x + 10, y + 11, 12, 12, body);
        p.arrow(x + 1, y + 6, 9, 1, dark);
        p.arrow(x + 22, y + 6, 9, 0, dark);
        break;
    case 3: // plants: a head on a stem
        p.rect(x + 15, y + 16, 3, 16, hue(120, 200, 140));
        p.ellipse(x + 6, y + 2, 20, 18, dark);
        p.ellipse(x + 7, y + 3, 18, 16, body);
        p.rect(x + 10, y + 10, 12, 3, White);
        break;
    case 4: // fish
        p.ellipse(x + 2, y + 8, 22, 16, dark);
        p.ellipse(x + 3, y + 9, 20, 14, body);
        // The tail points left, so its tip sinks into the body and its wide end lies at the right
        // of the cell.
        p.arrow(x + 22, y + 9, 9, 1, dark);
        break;
    case 5: // knights
        p.rect(x + 9, y + 4, 14, 26, dark);
        p.rect(x + 10, y + 5, 12, 24, body);
        p.rect(x + 10, y + 9, 12, 2, dark);
        p.rect(x + 26, y + 2, 2, 28, dark);
        break;
    case 6: // hoppers: a ball of fire
        p.ellipse(x + 6, y + 6, 20, 20, hue(20 + hueShift, 230, 240));
        p.ellipse(x + 10, y + 10, 12, 12, hue(50 + hueShift, 200, 255));
        break;
    default: // treasure
        p.rect(x + 5, y + 12, 22, 16, dark);
        p.rect(x + 6, y + 13, 20, 14, body);
        p.rect(x + 5, y + 17, 22, 2, dark);
        p.rect(x + 14, y + 16, 4, 5, hue(50, 200, 255));
        break;
    }
    // These families share one place for the eyes, so a new body shape has to cover x + 11 to x +
    // 20 and y + 12 to y + 15. The pupils go over the whites and must come second.
    if (family <= 4) { // eyes
        p.rect(x + 11, y + 12, 3, 4, White);
        p.rect(x + 18, y + 12, 3, 4, White);
        p.rect(x + 12, y + 13, 2, 3, Black);
        p.rect(x + 19, y + 13, 2, 3, Black);
    }
}

void startMarker(Pen& p, int x, int y) {
    p.rect(x + 8, y + 2, 2, 28, Black);
    p.arrow(x + 10, y + 2, 13, 0, Red);
    p.glyph(x + 12, y + 16, 'S', Black, 2);
}

} // namespace

QImage drawSpriteSheet() {
    QImage img(512, 512, QImage::Format_RGB32);
    img.fill(White);
    Pen p{img};
    for (int row = 0; row < 16; ++row)
        for (int col = 0; col < 16; ++col) {
            // The two halves of a row repeat the same eight types, so the 256 cells show 128 types
            // twice. Row 2, column 11 is type 19 at (352, 64), in the alternate look.
            const int type = 8 * row + col % 8, x = 32 * col, y = 32 * row;
            const bool alternate = col >= 8;
            // The marker takes the left cell of type 0; the right one still shows creature 0, with
            // its hues turned by 180.
            if (type == 0 && !alternate)
                startMarker(p, x, y);
            else if (row < 8)
                creature(p, x, y, type, alternate ? 180 : 0);
            else {
                // Types without a creature of their own: a numbered box.
                p.frame(x + 2, y + 2, 28, 28, alternate ? hue(type * 11) : Black);
                p.rect(x + 3, y + 3, 26, 26, hue(type * 11, 60, 250));
            }
            // The type number, so a cell can be told at a glance.
            p.text(x + 1 +
                       (type < 10    ? 12
                        : type < 100 ? 6
                                     : 0),
                   y + 24, QString::number(type), alternate ? hue(0, 255, 160) : 0xFF404040);
        }
    return img;
}

// ---- special blocks ------------------------------------------------------------------

namespace {

struct BlockLook {
    QRgb key = Green;
    QRgb shade[4] = {Green, Green, Green, Green}; // lightest .. darkest
};

BlockLook lookOf(int b) {
    BlockLook l;
    // Leaves shade[0] green, so the lightest shade stays unset unless a case fills it in
    // afterwards, as water does.
    auto colourise = [&](QRgb key, QRgb s1, QRgb s2, QRgb s3) {
        l.key = key;
        l.shade[1] = s1;
        l.shade[2] = s2;
        l.shade[3] = s3;
    };
    switch (b) {
    case Block::GroundTop:
    case Block::Ground:
    case Block::EdgeL:
    case Block::EdgeR:
    case Block::SideL:
    case Block::SideR:
        colourise(qRgb(139, 90, 43), qRgb(214, 166, 105), qRgb(110, 150, 50), qRgb(70, 45, 20));
        break;
    case Block::Brick:
        colourise(qRgb(178, 34, 34), qRgb(235, 150, 100), qRgb(185, 80, 40), qRgb(60, 20, 10));
        break;
    case Block::Question:
    case Block::Coin:
        colourise(Blue, qRgb(255, 220, 80), qRgb(220, 150, 20), qRgb(90, 50, 0));
        break;
    case Block::PipeTopL:
    case Block::PipeTopR:
    case Block::PipeL:
    case Block::PipeR:
        colourise(Blue, qRgb(120, 220, 120), qRgb(20, 150, 40), qRgb(0, 60, 10));
        break;
    case Block::WaterTop:
    case Block::Water:
        colourise(Blue, qRgb(80, 150, 255), qRgb(30, 80, 200), qRgb(10, 20, 100));
        l.shade[0] = qRgb(200, 230, 255);
        break;
    case Block::LavaTop:
    case Block::Lava:
        colourise(Blue, qRgb(255, 200, 60), qRgb(240, 90, 20), qRgb(150, 20, 0));
        break;
    case Block::Spikes:
        l.key = Red;
        break;
    default:
        break;
    }
    return l;
}

// What the block is, for the map drawn in "type guess" mode; hidden blocks
// and spikes carry the marks the block picker lays over them.
void overlay(Pen& p, int b, int x, int y) {
    const QRgb mark = qRgb(255, 0, 255);
    switch (b) {
    case Block::HiddenCoin:
    case Block::HiddenLife:
    case Block::HiddenDark:
    case Block::HiddenSwitch: {
        // Indexed by the distance from HiddenCoin: the four hidden blocks need consecutive values
        // starting there, and these marks must follow their order.
        const char glyphs[] = {'?', '+', '#', '!'};
        p.frame(x, y, 16, 16, mark, true);
        // A black copy one pixel down and to the right serves as a shadow; the coloured one has to
        // come second.
        p.glyph(x + 6, y + 5, glyphs[b - Block::HiddenCoin], Black);
        p.glyph(x + 5, y + 4, glyphs[b - Block::HiddenCoin], mark);
        return;
    }
    case Block::Spikes:
        p.frame(x, y, 16, 16, Red);
        p.frame(x + 1, y + 1, 14, 14, Red);
        return;
    default:
        break;
    }
    // Both ends of a range are included, so the table depends on the order of the Block values: a
    // new value placed between from and to takes on that icon.
    struct Icon {
        int from, to;
        QRgb colour;
        char letter;
    };
    static const Icon icons[] = {
        {Block::GroundTop, Block::SideR, qRgb(150, 100, 50), 'G'},
        {Block::Brick, Block::Brick, qRgb(190, 80, 40), 'B'},
        {Block::Question, Block::Question, qRgb(240, 190, 40), '?'},
        {Block::Used, Block::Hard, qRgb(140, 140, 140), 'X'},
        {Block::PipeTopL, Block::PipeR, qRgb(40, 170, 60), 'P'},
        {Block::Coin, Block::Coin, qRgb(255, 215, 0), 'O'},
        {Block::WaterTop, Block::Water, qRgb(40, 100, 230), 'W'},
        {Block::Bridge, Block::Bridge, qRgb(160, 110, 60), '='},
        {Block::Ladder, Block::Ladder, qRgb(160, 110, 60), 'H'},
        {Block::CloudPlatform, Block::CloudPlatform, qRgb(200, 220, 255), '='},
        {Block::Pole, Block::Flag, qRgb(90, 90, 90), 'F'},
        {Block::DoorTop, Block::DoorBottom, qRgb(100, 60, 30), 'D'},
        {Block::LifeBlock, Block::KeyBlock, qRgb(240, 190, 40), '*'},
        {Block::LavaTop, Block::Lava, qRgb(240, 70, 20), 'L'},
        {Block::LedgeL, Block::LedgeR, qRgb(150, 120, 90), '='},
        {Block::ThemeBlock, Block::ThemeBlock, qRgb(140, 140, 140), 'X'},
    };
    for (const Icon& i : icons)
        if (b >= i.from && b <= i.to) {
            p.rect(x + 1, y + 1, 14, 14, i.colour);
            p.frame(x, y, 16, 16, Black);
            p.glyph(x + 5, y + 4, i.letter, White);
            return;
        }
    // Air and scenery stay clear.
}

} // namespace

QImage drawSpecialBlocks() {
    QImage img(320, 128, QImage::Format_RGB32);
    img.fill(Green);
    Pen p{img};
    for (int b = 0; b < BlockCount; ++b) {
        // Sixteen blocks per row, with the colours in one-pixel columns to the right of the
        // pictures. Block 35 is column 3, row 2: its mark is at (48, 32), its shades at x = 259, y
        // = 32 to 35, and its key at y = 36.
        const int c = b % 16, r = b / 16;
        overlay(p, b, 16 * c, 16 * r);
        const BlockLook l = lookOf(b);
        for (int k = 0; k < 4; ++k)
            p.dot(256 + c, 16 * r + k, l.shade[k]);
        p.dot(256 + c, 16 * r + 4, l.key);
    }
    // Scroll-border marks (bottom, top, left, right), copied as they are.
    for (int j = 0; j < 4; ++j) {
        const int x = 272, y = 16 * j;
        p.rect(x, y, 16, 16, White);
        // Turns the order bottom, top, left, right into the arrow directions down, up, left,
        // right.
        const int dir = j == 0 ? 3 : j == 1 ? 2 : j == 2 ? 1 : 0;
        p.arrow(x + 3, y + 3, 10, dir, Red);
    }
    // Overworld path marks (right, left, up, down) on the transparent green.
    for (int j = 0; j < 4; ++j)
        p.arrow(288 + 8 * j + 1, 1, 6, j, qRgb(200, 0, 0));
    return img;
}

} // namespace demo
