/*
 * Builds the demo's tile maps and overworld paths and writes them into the image. writeTileMaps is
 * the entry: it stores two tile sheets drawn by cellArt, then the maps, each composed in a
 * CellGrid and written in its own layout, then the path tables. The Segment tables feed both
 * paintRoads, which draws the roads on the maps, and PathWriter, which stores the same routes as
 * step bytes, so picture and data agree. tileMapCatalogue describes the same maps under the same
 * layout offsets, and the two functions must be changed together.
 */
#include "demo/demo_layout.h"
#include "demo/demo_pieces.h"
#include "demo/demo_random.h"
#include "demo/pixel_art.h"

#include <QByteArray>
#include <map>

namespace demo {

namespace {

// Tile codes of the tile-map sheets; letters and digits use their own codes.
namespace Cell {
// Starting at 0x80 keeps these codes clear of ASCII, so a map can hold text bytes unchanged. The
// values count up from there; sheets and maps both use the names, so a new code shifts the later
// ones in both alike.
enum : uint8_t {
    Water = 0x80,
    Wave,
    Grass,
    Flowers,
    Road,
    Tree,
    Mountain,
    Hill,
    Dot,
    Castle,
    House,
    Bridge,
    Rock,
    Brick,
    Floor,
    FrameTL,
    FrameTR,
    FrameBL,
    FrameBR,
    FrameH,
    FrameV,
    Dark
};
} // namespace Cell

Canvas cellArt(int code, bool title) {
    Canvas c(8, 8, 0);
    switch (code) {
    case Cell::Water:
        c.fill(1);
        break;
    case Cell::Wave:
        c.fill(1);
        c.stamp(0, 3, {"01100000", "10011001", "00000110"});
        break;
    case Cell::Grass:
        c.fill(0);
        c.set(2, 3, 1);
        c.set(6, 6, 1);
        break;
    case Cell::Flowers:
        c.fill(0);
        c.stamp(1, 1, {".2.", "232", ".2."});
        c.set(6, 5, 2);
        break;
    case Cell::Road:
        c.fill(0);
        c.checker(0, 0, 8, 8, 1);
        break;
    case Cell::Tree:
        c.fill(0);
        c.ellipse(1, 0, 6, 6, 3);
        c.ellipse(2, 1, 4, 4, 2);
        c.rect(3, 6, 2, 2, 3);
        break;
    case Cell::Mountain:
        c.fill(0);
        c.stamp(0, 0,
                {"...33...", "..3003..", "..3113..", ".311113.", ".312113.", "31122113", "31222213",
                 "33333333"});
        break;
    case Cell::Hill:
        c.fill(0);
        // Twelve rows from row 2 on reach past the 8-row tile, so what shows is the dome and not a
        // whole ellipse.
        c.ellipse(0, 2, 8, 12, 2);
        c.ellipse(1, 3, 6, 10, 1);
        break;
    case Cell::Dot:
        c.fill(0);
        c.ellipse(1, 1, 6, 6, 3);
        c.ellipse(2, 2, 4, 4, 2);
        break;
    case Cell::Castle:
        c.fill(0);
        c.stamp(0, 0,
                {"3.3..3.3", "333..333", "33333333", "32222223", "32233223", "32233223", "32233223",
                 "33333333"});
        break;
    case Cell::House:
        c.fill(0);
        c.stamp(0, 0,
                {"...33...", "..3223..", ".322223.", "33333333", ".311113.", ".313313.", ".313313.",
                 ".333333."});
        break;
    case Cell::Bridge:
        c.fill(1);
        c.rect(0, 2, 8, 4, 2);
        c.hline(0, 2, 8, 3);
        c.hline(0, 5, 8, 3);
        break;
    case Cell::Rock:
        c.fill(2);
        c.set(1, 1, 3);
        c.set(5, 4, 3);
        c.set(3, 6, 1);
        break;
    case Cell::Brick:
        c.fill(2);
        c.hline(0, 3, 8, 3);
        c.hline(0, 7, 8, 3);
        c.vline(3, 0, 3, 3);
        c.vline(7, 4, 3, 3);
        break;
    case Cell::Floor:
        c.fill(1);
        c.frame(0, 0, 8, 8, 2);
        break;
    case Cell::FrameTL:
        // The background is dark on the title sheet to match the Dark cells around it. The frame
        // pieces keep their bars on rows 3 and 4 and columns 3 and 4, which is what makes
        // neighbouring pieces join; move one and the others must follow.
        c.fill(title ? 3 : 0);
        c.rect(3, 3, 5, 2, 2);
        c.rect(3, 3, 2, 5, 2);
        break;
    case Cell::FrameTR:
        c.fill(title ? 3 : 0);
        c.rect(0, 3, 5, 2, 2);
        c.rect(3, 3, 2, 5, 2);
        break;
    case Cell::FrameBL:
        c.fill(title ? 3 : 0);
        c.rect(3, 3, 5, 2, 2);
        c.rect(3, 0, 2, 5, 2);
        break;
    case Cell::FrameBR:
        c.fill(title ? 3 : 0);
        c.rect(0, 3, 5, 2, 2);
        c.rect(3, 0, 2, 5, 2);
        break;
    case Cell::FrameH:
        c.fill(title ? 3 : 0);
        c.rect(0, 3, 8, 2, 2);
        break;
    case Cell::FrameV:
        c.fill(title ? 3 : 0);
        c.rect(3, 0, 2, 8, 2);
        break;
    case Cell::Dark:
        c.fill(3);
        break;
    default:
        // Letters: dark on light for the world sheet, light on dark for the title sheet.
        if (code >= 0x20 && code < 0x7F) {
            c.fill(title ? 3 : 0);
            c.glyph(1, 0, char(code), title ? 0 : 3);
        } else {
            c.checker(0, 0, 8, 8, 1);
        }
        break;
    }
    return c;
}

// 256 tiles; the tile of code k is tile (k - 128) mod 256 of the sheet.
Bytes tileSheet(bool title) {
    // Sixteen bytes per tile, 4096 in all.
    Bytes out(256 * 16, 0);
    for (int code = 0; code < 256; ++code) {
        const auto t = encodeTile(cellArt(code, title), 0, 0);
        // The mask wraps codes below 128 to the upper half of the sheet: Water (0x80) is tile 0,
        // while 'A' (65) gives -63, which becomes tile 193 at byte 3088.
        std::copy(t.begin(), t.end(), out.begin() + ((code - 128) & 0xFF) * 16);
    }
    return out;
}

// A grid of cells, written out in one of the catalogue's layouts.
class CellGrid {
public:
    CellGrid(int w, int h, uint8_t fill) : w_(w), h_(h), c_(size_t(w * h), fill) {}
    // Cells outside the grid are ignored, so text and rectangles may run over the edge. at has no
    // such check and needs a position inside the grid.
    void set(int x, int y, uint8_t v) {
        if (x >= 0 && y >= 0 && x < w_ && y < h_) c_[size_t(y * w_ + x)] = v;
    }
    uint8_t at(int x, int y) const { return c_[size_t(y * w_ + x)]; }
    // Stores the characters as they are, since letters use their own codes as tile codes. Long
    // text is cut at the right edge and does not wrap.
    void text(int x, int y, const char* s) {
        for (int i = 0; s[i]; ++i)
            set(x + i, y, uint8_t(s[i]));
    }
    void fillRect(int x, int y, int w, int h, uint8_t v) {
        for (int j = y; j < y + h; ++j)
            for (int i = x; i < x + w; ++i)
                set(i, j, v);
    }
    void frame(int x, int y, int w, int h) {
        // The edges leave out the corners, which are set afterwards to their own pieces. Width and
        // height should be at least 2.
        fillRect(x + 1, y, w - 2, 1, Cell::FrameH);
        fillRect(x + 1, y + h - 1, w - 2, 1, Cell::FrameH);
        fillRect(x, y + 1, 1, h - 2, Cell::FrameV);
        fillRect(x + w - 1, y + 1, 1, h - 2, Cell::FrameV);
        set(x, y, Cell::FrameTL);
        set(x + w - 1, y, Cell::FrameTR);
        set(x, y + h - 1, Cell::FrameBL);
        set(x + w - 1, y + h - 1, Cell::FrameBR);
    }
    // Rows of 32 bytes from `first` (screen, full), or with 7 bytes in front
    // and 28 taken per row (title).
    void writeRows(Bytes& rom, int64_t at, int rowBytes, int skip = 0) const {
        // Rows lie 32 bytes apart whatever the width of the grid, and the bytes between them are
        // not touched. With skip = 7, cell 0 of row 1 lands at at + 39.
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < std::min(w_, rowBytes); ++x)
                putBytes(rom, at + skip + 32 * y + x, {this->at(x, y)});
    }
    // Four 32 x 32 maps one after another (layout "4").
    void writeQuadrants(Bytes& rom, int64_t at) const {
        // Reads 64 x 64 cells through the unchecked at, so the grid must be that large.
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                // Quadrants run top left, top right, bottom left, bottom right. Cell (40, 35) is
                // in quadrant 3 and goes to 3072 + 32 * 3 + 8 = 3176.
                const int q = (x >= 32 ? 1 : 0) + (y >= 32 ? 2 : 0);
                putBytes(rom, at + 1024 * q + 32 * (y % 32) + (x % 32), {this->at(x, y)});
            }
    }

private:
    int w_, h_;
    std::vector<uint8_t> c_;
};

// ---- overworld paths ---------------------------------------------------------------

// Steps: R L U D whole cells, r l u d half cells, '/' up-right, 'z' down-left.
uint8_t stepByte(char s) {
    // The low four bits are direction flags: 1 right, 2 left, 4 up, 8 down, combined for the
    // diagonals (1 + 4 = 0x05). A high half of 1 or 15 marks a half step. An unknown letter gives
    // 0x00, the byte that also ends a path.
    switch (s) {
    case 'R':
        return 0x01;
    case 'L':
        return 0x02;
    case 'U':
        return 0x04;
    case 'D':
        return 0x08;
    case 'r':
        return 0x11;
    case 'l':
        return 0xF2;
    case 'u':
        return 0x14;
    case 'd':
        return 0xF8;
    case '/':
        return 0x05;
    case 'z':
        return 0x0A;
    default:
        return 0x00;
    }
}

char reverseStep(char s) {
    static const std::map<char, char> rev = {{'R', 'L'}, {'L', 'R'}, {'U', 'D'}, {'D', 'U'},
                                             {'r', 'l'}, {'l', 'r'}, {'u', 'd'}, {'d', 'u'},
                                             {'/', 'z'}, {'z', '/'}};
    // Throws std::out_of_range for a letter outside the table, unlike stepByte.
    return rev.at(s);
}

// The table's direction slot of a path: the way its first step goes.
int directionOf(char first) {
    // A diagonal counts by its sideways part. A node has one slot per direction, so two paths
    // leaving it the same way would share a slot and the later one would replace the earlier.
    switch (first) {
    case 'R':
    case 'r':
    case '/':
        return 0;
    case 'L':
    case 'l':
    case 'z':
        return 1;
    case 'U':
    case 'u':
        return 2;
    default:
        return 3;
    }
}

// List a segment after the one that reaches its from node, because paintRoads learns positions as
// it goes.
struct Segment {
    int from;
    const char* steps;
    int to;
};

// Start nodes 1, 41 and 54 sit where the editor puts them.
const Segment WorldPaths[] = {{1, "RRRRRR", 2},  {2, "UUUUUU", 3},   {3, "RRrrRRRRR", 4},
                              {4, "UUU/RRR", 5}, {5, "RRRRRDDD", 6}, {6, "DDDDDD", 7},
                              {7, "RRRRRR", 8},  {2, "DDDD", 9}};
const Segment CastlePaths[] = {{41, "RRRRR", 42}, {42, "DDDDDD", 43}, {43, "LLL", 44}};
const Segment ZonePaths[] = {{54, "RRuuRR", 55}, {55, "DDD", 56}};

struct PathWriter {
    Bytes& rom;
    // Where the next path goes. It moves on through all networks written with this object; the
    // first 16 bytes of the path data are left out.
    int64_t next = layout::PathData + 0x10;

    // Needs at least one step, since the first letter chooses the slot.
    void add(int from, const QByteArray& steps, int to) {
        const int d = directionOf(steps[0]);
        // Eight bytes per node: four two-byte offsets into the path data, low byte first. For the
        // first path, node 1 to 2 going right, bytes 8 and 9 become 10 00; its six steps, the end
        // byte and the target take eight bytes, so the next path starts at 0x18.
        const int64_t slot = layout::PathDirections + 8 * from + 2 * d;
        const int64_t ptr = next - layout::PathData;
        putBytes(rom, slot, {uint8_t(ptr & 0xFF), uint8_t(ptr >> 8)});
        for (char s : steps)
            putBytes(rom, next++, {stepByte(s)});
        putBytes(rom, next++, {0x00});
        putBytes(rom, next++, {uint8_t(to)});
    }
    // Each path both ways, so the network can be walked from either end.
    void network(const Segment* segs, size_t n) {
        for (size_t i = 0; i < n; ++i) {
            const QByteArray fwd(segs[i].steps);
            QByteArray back;
            // Walking back means taking the steps from last to first, each turned round: "UUU/RRR"
            // becomes "LLLzDDD".
            for (int k = int(fwd.size()) - 1; k >= 0; --k)
                back.append(reverseStep(fwd[k]));
            add(segs[i].from, fwd, segs[i].to);
            add(segs[i].to, back, segs[i].from);
        }
    }
};

// Paints road under every cell a path passes and a dot (or the castle) at its end.
void paintRoads(CellGrid& g, const Segment* segs, size_t n, int startNode, double sx, double sy,
                int lastNode) {
    std::map<int, std::pair<double, double>> pos{{startNode, {sx, sy}}};
    for (size_t i = 0; i < n; ++i) {
        // A node not yet placed would be created here at (0, 0).
        auto [x, y] = pos[segs[i].from];
        g.set(int(x), int(y), Cell::Dot);
        for (const char* p = segs[i].steps; *p; ++p) {
            const uint8_t b = stepByte(*p);
            // Must agree with stepByte: the high halves 1 and 15 are the half steps. Positions are
            // kept as fractions and cut to whole cells just for painting, so "rr" moves one cell.
            const double step = (b >> 4) == 1 || (b >> 4) == 15 ? 0.5 : 1.0;
            x += (b & 1) ? step : (b & 2) ? -step : 0;
            y += (b & 4) ? -step : (b & 8) ? step : 0;
            // Keeps a road from painting over the dot of a node it passes. The path has to stay
            // inside the grid, as at does not check.
            if (g.at(int(x), int(y)) != Cell::Dot) g.set(int(x), int(y), Cell::Road);
        }
        pos[segs[i].to] = {x, y};
        g.set(int(x), int(y), segs[i].to == lastNode ? Cell::Castle : Cell::Dot);
    }
}

CellGrid worldMap() {
    CellGrid g(64, 64, Cell::Water);
    // The fixed seed gives the same landscape on each run. One number is drawn per land cell, row
    // by row, so another draw or another loop order changes the cells after it.
    Rng rng(0x30E1D);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            // Land is an ellipse around (32, 34), reaching 27 cells sideways and 24 up and down.
            const double dx = (x - 32) / 27.0, dy = (y - 34) / 24.0;
            if (dx * dx + dy * dy <= 1.0) {
                // Of the 20 values, 2 give trees, 1 flowers, 1 a hill and 16 grass.
                const int r = rng.range(0, 19);
                g.set(x, y,
                      r < 2    ? Cell::Tree
                      : r == 2 ? Cell::Flowers
                      : r == 3 ? Cell::Hill
                               : Cell::Grass);
            } else if ((x * 7 + y * 3) % 11 == 0) {
                g.set(x, y, Cell::Wave);
            }
        }
    for (int k = 0; k < 6; ++k)
        g.set(14 + 2 * k, 18 + (k % 2), Cell::Mountain);
    g.text(27, 3, "WORLD");
    paintRoads(g, WorldPaths, std::size(WorldPaths), 1, 17, 41, 8);
    // Node 9 ends up here: (17, 41), six cells right to node 2, four down. The house replaces the
    // dot set by paintRoads and so has to come after it.
    g.set(23, 45, Cell::House);
    return g;
}

CellGrid castleMap() {
    CellGrid g(32, 32, Cell::Floor);
    g.frame(0, 0, 32, 32);
    g.fillRect(1, 1, 30, 1, Cell::Brick);
    g.fillRect(1, 30, 30, 1, Cell::Brick);
    g.fillRect(8, 18, 1, 12, Cell::Brick);
    g.fillRect(23, 18, 1, 12, Cell::Brick);
    g.text(9, 3, "CASTLE");
    paintRoads(g, CastlePaths, std::size(CastlePaths), 41, 12, 8, 44);
    return g;
}

// Expects version 0, 1 or 2, which also picks the label. Versions 0 and 1 are later written 20
// cells wide, the width of the frame, version 2 at its full 32.
CellGrid zoneMap(int version) {
    CellGrid g(32, 32, Cell::Grass);
    g.frame(0, 0, 20, 18);
    const char* label[] = {"ZONE MAP 1.0", "ZONE MAP 1.1", "ZONE MAP 1.2"};
    g.text(4, 2, label[version]);
    for (int x = 2; x < 18; x += 5)
        g.set(x, 14, Cell::Tree);
    if (version == 2) {
        g.text(4, 24, "FULL MAP");
        g.set(20, 20, Cell::Castle);
    }
    paintRoads(g, ZonePaths, std::size(ZonePaths), 54, 11, 7, 56);
    return g;
}

CellGrid titleScreen() {
    CellGrid g(28, 18, Cell::Dark);
    g.frame(0, 0, 20, 18);
    g.fillRect(2, 2, 16, 1, Cell::Brick);
    g.fillRect(2, 7, 16, 1, Cell::Brick);
    g.text(6, 4, "TUMBO 2");
    g.text(4, 5, "DEMO EDITION");
    g.text(5, 11, "PUSH START");
    g.text(4, 15, "QUORVEL 1.0");
    g.fillRect(20, 0, 8, 18, Cell::Water); // read with the screen, never shown
    return g;
}

CellGrid gameOver() {
    CellGrid g(20, 18, Cell::Dark);
    g.frame(0, 0, 20, 18);
    g.text(6, 7, "GAME OVER");
    g.text(5, 10, "CONTINUE?");
    g.text(7, 12, "YES  NO");
    return g;
}

} // namespace

std::vector<TileMapEntry> tileMapCatalogue() {
    using namespace layout;
    // The start nodes 1, 54 and 41 match those given to paintRoads. The zone map has zeros for its
    // own offsets because each of its versions brings its own.
    return {
        {"World Map", "4", WorldMap, WorldTileSet, 1, {}},
        {"Title Screen", "title", TitleMap, TitleTileSet, 0, {}},
        {"Zone Map",
         "version",
         0,
         0,
         54,
         {{0, "screen", ZoneMapV0, WorldTileSet},
          {1, "screen", ZoneMapV1, WorldTileSet},
          {2, "full", ZoneMapV2, WorldTileSet}}},
        {"Status Bar", "line", StatusBarMap, TitleTileSet, 0, {}},
        {"Castle Map", "FULL", CastleMap, WorldTileSet, 41, {}},
        {"Game Over", "", GameOverMap, TitleTileSet, 0, {}},
    };
}

void writeTileMaps(Bytes& rom) {
    using namespace layout;
    putBytes(rom, WorldTileSet, tileSheet(false));
    putBytes(rom, TitleTileSet, tileSheet(true));
    worldMap().writeQuadrants(rom, WorldMap);
    titleScreen().writeRows(rom, TitleMap, 28, 7);
    zoneMap(0).writeRows(rom, ZoneMapV0, 20);
    zoneMap(1).writeRows(rom, ZoneMapV1, 20);
    zoneMap(2).writeRows(rom, ZoneMapV2, 32);
    // The text has 19 characters, so the last cell keeps its space.
    CellGrid bar(20, 1, ' ');
    bar.text(0, 0, "WORLD 1-1  TIME 300");
    bar.writeRows(rom, StatusBarMap, 20);
    castleMap().writeRows(rom, CastleMap, 32);
    gameOver().writeRows(rom, GameOverMap, 20);

    // Every node without a path in a direction says so with 0xFF 0xFF.
    putBytes(rom, PathDirections, Bytes(size_t(8 * PathNodes), 0xFF));
    // One writer for the three networks, so that their step data follow one another and do not
    // overlap.
    PathWriter paths{rom};
    paths.network(WorldPaths, std::size(WorldPaths));
    paths.network(CastlePaths, std::size(CastlePaths));
    paths.network(ZonePaths, std::size(ZonePaths));
}

} // namespace demo
