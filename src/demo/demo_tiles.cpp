/*
 * Draws block art in four colour numbers and packs it into sets of 8 x 8 tiles. drawArt paints one
 * Art on a 16 x 16 canvas, passing it on to the terrain, object or scenery painter. A TileSet
 * gives its arts consecutive tile slots when it is built; quarters then names the four tile codes
 * that make up a block, and render draws and encodes the tiles into those same slots. artKind ties
 * this together, as it decides how many tiles an art takes and which part of the canvas counts.
 * The sets at the end are fixed layouts, and the style is passed in at rendering.
 */
#include "demo/demo_tiles.h"

#include <algorithm>

namespace demo {

// Says how little of a block has to be stored: Tile is one 8 x 8 tile repeated four times, Column
// a left and right tile repeated below, Block four different tiles. It must fit the drawing code,
// since whatever a Tile or Column art draws outside its first 8 rows, or a Tile beyond column 7,
// is lost. A new Art that is not listed counts as Block.
ArtKind artKind(Art a) {
    switch (a) {
    case Art::Sky:
    case Art::Solid1:
    case Art::Solid2:
    case Art::Solid3:
    case Art::Dirt:
    case Art::Rock:
    case Art::Brick:
    case Art::WaterTop:
    case Art::Bridge:
    case Art::CloudPlatform:
    case Art::BgWall:
    case Art::LavaTop:
    case Art::Lava:
    case Art::Pattern0:
    case Art::Pattern1:
    case Art::Pattern2:
    case Art::Pattern3:
    case Art::Pattern4:
        return ArtKind::Tile;
    case Art::SideL:
    case Art::SideR:
    case Art::PipeBodyL:
    case Art::PipeBodyR:
    case Art::Ladder:
    case Art::Pole:
    case Art::TreeTrunk:
    case Art::LedgeStem:
        return ArtKind::Column;
    default:
        return ArtKind::Block;
    }
}

namespace {

// ---- terrain ------------------------------------------------------------------

// Ground filling in the style of the common tiles; period 8 so it tiles.
void dirt(Canvas& c, int x, int y, int w, int h, int v) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) {
            // Based on the canvas position, not on x and y, so separately filled areas still join
            // into one pattern.
            const int u = i & 7, t = j & 7;
            int col = v == 3 ? 2 : 1;
            if (v == 0 && ((u == 1 && t == 2) || (u == 5 && t == 6) || (u == 6 && t == 1))) col = 2;
            // Joints run along rows 3 and 7; the upright joint is in column 3 for the upper course
            // and column 7 for the lower, like shifted bricks.
            if (v == 1 && (t == 3 || t == 7 || (u == (t < 4 ? 3 : 7)))) col = 2; // stone courses
            // Diagonals four pixels apart. Since 8 is a multiple of 4, they continue across tile
            // borders.
            if (v == 2 && ((u + t) % 4 == 0)) col = 2;
            // One full diagonal, and a second arm in the lower half that runs from (3, 4) down to
            // (0, 7).
            if (v == 3 && ((u == t) || (u == 7 - t && t > 3))) col = 3; // cracks
            c.set(i, j, col);
        }
}

// The surface of a ground block: grass, snow, moss or rock, by variant.
void groundTop(Canvas& c, int v) {
    // The filling covers the whole block first; the cases below replace just the top rows, so the
    // lower part joins the plain dirt tiles of the same variant.
    dirt(c, 0, 0, 16, 16, v);
    switch (v) {
    case 0: // grass with blades
        c.rect(0, 0, 16, 4, 2);
        c.hline(0, 0, 16, 3);
        // Blades at columns 0, 3, 6, 9, 12 and 15. As 16 is not a multiple of 3, the last one
        // touches the first of the next block.
        for (int i = 0; i < 16; i += 3)
            c.vline(i, 4, 2, 2);
        break;
    case 1: // snow cap
        c.rect(0, 0, 16, 3, 0);
        c.hline(0, 3, 16, 3);
        for (int i = 1; i < 16; i += 4)
            c.set(i, 4, 3);
        break;
    case 2: // moss
        c.rect(0, 0, 16, 3, 3);
        c.checker(0, 3, 16, 2, 3);
        break;
    default: // rock ledge
        c.hline(0, 0, 16, 3);
        c.rect(0, 1, 16, 2, 1);
        c.hline(0, 3, 16, 3);
        break;
    }
}

void pipeTop(Canvas& c32) { // 32 x 16: the lip over two blocks of pipe
    c32.fill(0);
    c32.rect(0, 0, 32, 7, 2);
    c32.frame(0, 0, 32, 7, 3);
    c32.rect(2, 1, 3, 5, 0);  // highlight
    c32.rect(24, 1, 4, 5, 3); // shadow
    // The shaft is two pixels narrower than the lip on both sides.
    c32.rect(2, 7, 28, 9, 2);
    c32.vline(2, 7, 9, 3);
    c32.vline(29, 7, 9, 3);
    c32.rect(5, 7, 3, 9, 0);
    c32.rect(22, 7, 5, 9, 3);
}

// Uses the same columns as the shaft in pipeTop: edges at 2 and 29, highlight from 5, shadow from
// 22. Change both together or the pipe shows a step below its lip.
void pipeBody(Canvas& c32) { // 32 x 8
    c32.fill(0);
    c32.rect(2, 0, 28, 8, 2);
    c32.vline(2, 0, 8, 3);
    c32.vline(29, 0, 8, 3);
    c32.rect(5, 0, 3, 8, 0);
    c32.rect(22, 0, 5, 8, 3);
}

void cloud(Canvas& c32) { // 32 x 16, drawn on sky
    c32.fill(0);
    // Three larger ellipses in colour 2 first, then three smaller ones in colour 0. Finishing one
    // puff after another would leave outlines running through the middle of the cloud.
    c32.ellipse(1, 5, 14, 11, 2);
    c32.ellipse(9, 0, 14, 14, 2);
    c32.ellipse(17, 4, 14, 12, 2);
    c32.ellipse(2, 6, 12, 9, 0);
    c32.ellipse(10, 1, 12, 12, 0);
    c32.ellipse(18, 5, 12, 10, 0);
    c32.hline(4, 13, 24, 1);
}

void hard(Canvas& c) {
    c.fill(2);
    // Light along the top and left, dark along the bottom and right, which makes the block look
    // raised.
    c.hline(0, 0, 16, 1);
    c.vline(0, 0, 16, 1);
    c.hline(0, 15, 16, 3);
    c.vline(15, 0, 16, 3);
    c.rect(3, 3, 10, 10, 1);
    // Shifted by one and one pixel smaller, so that of the light square below it just the top row
    // and left column remain.
    c.rect(4, 4, 9, 9, 2);
    for (int p : {2, 12}) {
        c.set(p, 2, 3);
        c.set(p, 12, 3);
    }
}

void drawTerrain(Art a, Canvas& c, const ArtStyle& s) {
    // The canvas is 16 x 16 for each kind of art. The Tile cases have to put their picture in the
    // top left 8 x 8 pixels, the Column cases in the top 8 rows.
    const int v = s.variant;
    switch (a) {
    case Art::Sky:
        c.fill(0);
        break;
    case Art::Solid1:
        c.fill(1);
        break;
    case Art::Solid2:
        c.fill(2);
        break;
    case Art::Solid3:
        c.fill(3);
        break;
    case Art::Dirt:
        dirt(c, 0, 0, 8, 8, v);
        break;
    case Art::Rock:
        dirt(c, 0, 0, 8, 8, v);
        c.ellipse(1, 2, 6, 5, 3);
        c.ellipse(2, 3, 3, 2, 1);
        break;
    case Art::GroundTop:
        groundTop(c, v);
        break;
    case Art::EdgeL:
    case Art::EdgeR: {
        groundTop(c, v);
        c.vline(0, 0, 16, 3);
        // Clears three pixels to round the corner. This has to follow the edge line, which would
        // fill two of them again.
        c.set(0, 0, 0);
        c.set(1, 0, 0);
        c.set(0, 1, 0);
        // The right edge is the finished left edge turned round, so the two match. A second canvas
        // is needed, because writing in place would overwrite columns that are still to be read.
        if (a == Art::EdgeR) { // mirror
            Canvas m(16, 16);
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 16; ++x)
                    m.set(15 - x, y, c.at(x, y));
            c = m;
        }
        break;
    }
    case Art::SideL:
    case Art::SideR: {
        dirt(c, 0, 0, 16, 8, v);
        // The dark outer column and the softer one beside it: 0 and 1 on the left side, 15 and 14
        // on the right.
        const int x0 = a == Art::SideL ? 0 : 15, x1 = a == Art::SideL ? 1 : 14;
        c.vline(x0, 0, 8, 3);
        c.vline(x1, 0, 8, 2);
        break;
    }
    case Art::Brick:
        // Variant 3 swaps the shades: dark bricks with lighter level joints.
        c.fill(v == 3 ? 3 : 2);
        c.hline(0, 3, 8, v == 3 ? 2 : 3);
        c.hline(0, 7, 8, v == 3 ? 2 : 3);
        // The upright joints of the two courses are four columns apart, and the period of 8 lets
        // the wall continue across tiles.
        c.vline(3, 0, 3, 3);
        c.vline(7, 4, 3, 3);
        c.hline(0, 0, 3, 1);
        c.hline(4, 4, 3, 1);
        break;
    case Art::Hard:
        hard(c);
        break;
    case Art::PipeTopL:
    case Art::PipeTopR: {
        // The full pipe is drawn for either half and 16 columns of it are copied, so the two
        // halves cannot drift apart.
        Canvas p(32, 16);
        pipeTop(p);
        c.blit(p, a == Art::PipeTopL ? 0 : 16, 0, 16, 16, 0, 0);
        break;
    }
    case Art::PipeBodyL:
    case Art::PipeBodyR: {
        Canvas p(32, 8);
        pipeBody(p);
        c.blit(p, a == Art::PipeBodyL ? 0 : 16, 0, 16, 8, 0, 0);
        break;
    }
    case Art::WaterTop:
        c.fill(1);
        c.stamp(0, 0, {"00110000", "01221100", "12112211"});
        break;
    case Art::Spike:
        c.fill(0);
        for (int k = 0; k < 2; ++k)
            for (int r = 0; r < 10; ++r) {
                // Two spikes stand side by side around columns 4 and 12, one pixel wider on each
                // side every two rows. Row 0 is a one-pixel tip; row 5 has half = 2 and covers
                // columns 2 to 6 of the first spike. The end pixels are set after the line to give
                // it a dark outline.
                const int half = r / 2;
                c.hline(8 * k + 4 - half, r, 2 * half + 1 - (r == 9), r == 0 ? 3 : 1);
                c.set(8 * k + 4 - half, r, 3);
                c.set(8 * k + 4 + half, r, 3);
            }
        c.rect(0, 10, 16, 6, 2);
        c.hline(0, 10, 16, 3);
        c.hline(0, 15, 16, 3);
        break;
    case Art::Bridge:
        c.fill(0);
        c.hline(0, 0, 8, 3);
        c.rect(0, 1, 8, 2, 1);
        c.hline(0, 3, 8, 3);
        c.vline(3, 1, 2, 3);
        c.vline(7, 1, 2, 3);
        c.stamp(0, 4, {"2000002", ".2000020", "..22220"});
        break;
    case Art::Ladder:
        c.fill(0);
        c.rect(2, 0, 2, 8, 3);
        c.rect(12, 0, 2, 8, 3);
        // Rungs at rows 1 and 5 repeat every 8 rows, so they stay four rows apart down a ladder of
        // any length.
        c.hline(4, 1, 8, 2);
        c.hline(4, 5, 8, 2);
        break;
    case Art::CloudL:
    case Art::CloudR: {
        Canvas p(32, 16);
        cloud(p);
        c.blit(p, a == Art::CloudL ? 0 : 16, 0, 16, 16, 0, 0);
        break;
    }
    case Art::CloudPlatform:
        c.fill(0);
        c.stamp(0, 0, {"02200220", "21122112", "11111111", "11111111", "21111112", "02222220"});
        break;
    default:
        break;
    }
}

// ---- objects --------------------------------------------------------------------

void box(Canvas& c, int fillColour) {
    c.fill(3);
    c.rect(1, 1, 14, 14, fillColour);
    // The highlight is colour 0 on a box of colour 1 and colour 1 on others, so it does not vanish
    // into the filling.
    c.hline(1, 1, 14, fillColour == 1 ? 0 : 1);
    for (int p : {2, 13}) {
        c.set(p, 2, 3);
        c.set(p, 13, 3);
    }
}

void drawObject(Art a, Canvas& c) {
    switch (a) {
    case Art::Question:
        box(c, 1);
        c.stamp(5, 3, {".333.", "3...3", "...3.", "..3..", "..3..", ".....", "..3.."});
        c.stamp(6, 3, {".2...", "....2", "...2.", "..2..", "..2..", ".....", "..2.."});
        break;
    case Art::Used:
        box(c, 2);
        break;
    case Art::Coin:
        c.fill(0);
        c.ellipse(3, 1, 10, 14, 3);
        // One pixel smaller on each side than the ellipse before it, which leaves that as the
        // outline. Most round shapes here are built this way and depend on the dark one coming
        // first.
        c.ellipse(4, 2, 8, 12, 1);
        c.rect(7, 4, 2, 8, 2);
        c.vline(5, 4, 5, 0);
        break;
    case Art::PoleTop:
        c.fill(0);
        c.ellipse(4, 3, 8, 8, 3);
        c.ellipse(5, 4, 5, 5, 1);
        // The stub uses columns 7 and 8, where Pole draws its shaft, so the ball sits on the pole.
        c.rect(7, 11, 2, 5, 3);
        break;
    case Art::Pole:
        c.fill(0);
        c.vline(7, 0, 8, 3);
        c.vline(8, 0, 8, 2);
        break;
    case Art::Flag:
        c.fill(0);
        for (int r = 0; r < 12; ++r) {
            // The pennant grows from 2 pixels in row 0 to 14 in row 6 and shrinks to 4 in row 11.
            // Its right end stays at column 14, beside the pole in column 15, so the point faces
            // left and reaches column 1.
            const int len = 14 - std::abs(6 - r) * 2;
            c.hline(15 - len, r + 2, len, r == 0 || r == 11 ? 3 : 2);
            c.set(15 - len, r + 2, 3);
        }
        c.ellipse(9, 6, 4, 4, 0);
        c.vline(15, 0, 16, 3);
        break;
    case Art::DoorTop:
    case Art::DoorBottom:
        c.fill(2);
        for (int y = 3; y < 16; y += 4)
            c.hline(0, y, 16, 3);
        // The opening runs from row 6 of the top half to its lower edge and goes on from row 0 of
        // the bottom half. The extra height falls outside the canvas.
        c.rect(3, a == Art::DoorTop ? 6 : 0, 10, 16, 3);
        // The arch is 10 pixels wide like the opening and its middle lies at row 6, where the
        // opening starts, so curve and straight sides meet.
        if (a == Art::DoorTop)
            c.ellipse(3, 1, 10, 10, 3);
        else
            c.set(10, 6, 1);
        break;
    case Art::Mushroom:
        c.fill(0);
        c.ellipse(1, 1, 14, 10, 3);
        c.ellipse(2, 2, 12, 8, 2);
        c.ellipse(4, 3, 4, 3, 0);
        c.ellipse(10, 4, 3, 3, 0);
        c.rect(5, 9, 6, 6, 3);
        c.rect(6, 9, 4, 5, 1);
        break;
    case Art::Spring:
        c.fill(0);
        c.rect(1, 1, 14, 3, 3);
        c.rect(1, 12, 14, 3, 3);
        // y & 2 is 0 for rows 4 and 8 and 2 for rows 6 and 10, so the coils start at columns 3 and
        // 5 in turn.
        for (int y = 4; y < 12; y += 2)
            c.hline(3 + (y & 2), y, 8, 2);
        break;
    case Art::Key:
        c.fill(0);
        c.ellipse(1, 4, 7, 7, 3);
        c.ellipse(3, 6, 3, 3, 0);
        c.rect(8, 6, 7, 2, 3);
        c.rect(11, 8, 2, 3, 3);
        c.rect(14, 8, 1, 2, 3);
        break;
    case Art::Heart:
        c.fill(0);
        c.stamp(1, 3,
                {".333...333.", "31123.32223", "31222322223", "32222222223", ".322222223.",
                 "..3222223..", "...32223...", "....323....", ".....3....."});
        break;
    default:
        break;
    }
}

// ---- scenery --------------------------------------------------------------------

void hill(Canvas& c32, int t) {
    // The callers cut this 32 x 32 picture into four blocks, so a shape may cross the middle
    // freely.
    c32.fill(0);
    switch (t) {
    case 1: // rock pile
        // Starts at row 10 and is 44 high, so its widest line falls on the lower edge at row 32
        // and the rest is cut off. The hedge (20 + 12) and the mound (6 + 26) are placed in the
        // same way.
        c32.ellipse(0, 10, 32, 44, 3);
        c32.ellipse(2, 12, 28, 40, 2);
        c32.ellipse(8, 18, 5, 4, 3);
        c32.ellipse(18, 24, 6, 4, 3);
        break;
    case 2: // distant tower
        c32.rect(8, 4, 16, 28, 3);
        c32.rect(9, 5, 14, 27, 1);
        // Battlements at columns 8, 12, 16 and 20, two pixels wide with gaps of two.
        for (int x = 8; x < 24; x += 4)
            c32.rect(x, 0, 2, 4, 3);
        c32.rect(14, 12, 4, 6, 3);
        break;
    case 3: // moon over a hedge
        c32.ellipse(10, 1, 14, 14, 3);
        c32.ellipse(11, 2, 12, 12, 1);
        // An ellipse in the background colour cuts the disc down to a crescent. The hedge comes
        // afterwards so that the cut cannot touch it.
        c32.ellipse(16, 2, 9, 10, 0);
        c32.ellipse(0, 20, 32, 24, 2);
        break;
    default: // grassy mound
        c32.ellipse(0, 6, 32, 52, 3);
        c32.ellipse(1, 7, 30, 50, 1);
        c32.ellipse(9, 14, 3, 5, 3);
        c32.ellipse(18, 12, 3, 5, 3);
        c32.ellipse(13, 22, 3, 5, 3);
        break;
    }
}

void treeCrown(Canvas& c16x32, int t) { // 16 x 32: crown over the top of the trunk
    c16x32.fill(0);
    if (t == 1) { // stalactite hanging from a cave roof
        for (int r = 0; r < 30; ++r) {
            // Shrinks by one every four rows, from 7 at the roof to 0 from row 28 on. There the
            // line has no length and the two edge pixels, columns 7 and 8, form the tip.
            const int half = 7 - r / 4;
            if (half < 0) break;
            c16x32.hline(8 - half, r, 2 * half, r % 5 == 0 ? 3 : 2);
            c16x32.set(8 - half, r, 3);
            c16x32.set(7 + half, r, 3);
        }
        // Leaves before the trunk and crown, which belong to the other variants.
        return;
    }
    // The trunk comes first so that the crown covers its upper end. Its columns, 5 to 10 with a
    // light line in 7, are those of Art::TreeTrunk, which carries it on below.
    c16x32.rect(5, 22, 6, 10, 3);
    c16x32.vline(7, 22, 10, 1);
    c16x32.ellipse(0, 2, 16, 24, 3);
    c16x32.ellipse(1, 3, 14, 22, t == 2 ? 1 : 2);
    c16x32.ellipse(3, 6, 4, 5, 1);
    c16x32.ellipse(9, 13, 3, 4, 1);
}

void mountain(Canvas& c32, int t) { // 32 x 16
    c32.fill(0);
    for (int r = 0; r < 16; ++r) {
        // One pixel wider on each side per row: row 0 is a peak of two pixels, row 15 spans
        // columns 1 to 30.
        const int half = r;
        c32.hline(16 - half, r, 2 * half, t == 1 ? 3 : 1);
        c32.set(16 - half, r, 3);
        c32.set(15 + half, r, 3);
    }
    // The cap is drawn over the finished slope; variant 1 is filled with colour 3 and goes
    // without.
    if (t != 1) c32.rect(13, 2, 6, 3, 0);
}

void ledge(Art a, Canvas& c, int t) {
    c.fill(0);
    // The variant draws the same body for the three pieces; the ends are trimmed afterwards. The
    // middle piece keeps its full width, so it can be repeated.
    const bool left = a == Art::LedgeL, right = a == Art::LedgeR;
    switch (t) {
    case 1: // rock shelf
        c.rect(0, 0, 16, 9, 2);
        c.hline(0, 0, 16, 3);
        c.hline(0, 8, 16, 3);
        c.checker(0, 9, 16, 3, 3);
        break;
    case 2: // stone bridge
        c.rect(0, 0, 16, 8, 1);
        c.frame(0, 0, 16, 8, 3);
        c.vline(8, 0, 8, 3);
        // The arch is cut from the middle piece alone; the end pieces stay solid.
        if (!left && !right) c.ellipse(2, 6, 12, 14, 0);
        break;
    case 3: // cloud shelf
        c.ellipse(0, 0, 16, 10, 2);
        c.ellipse(1, 1, 14, 8, 0);
        break;
    default: // mushroom cap
        c.rect(0, 0, 16, 8, 2);
        c.hline(0, 0, 16, 3);
        c.hline(0, 7, 16, 3);
        c.ellipse(5, 2, 6, 4, 0);
        break;
    }
    // Clears the two outer columns and draws the end line just inside them. This must follow the
    // body, whichever variant drew it; the right end mirrors it with columns 14, 15 and 13.
    if (left) {
        c.rect(0, 0, 2, 9, 0);
        c.vline(2, 0, 8, 3);
    }
    if (right) {
        c.rect(14, 0, 2, 9, 0);
        c.vline(13, 0, 8, 3);
    }
}

void sign(Canvas& c, int level) {
    c.fill(0);
    c.rect(7, 11, 2, 5, 3);
    c.rect(0, 1, 16, 10, 3);
    c.rect(1, 2, 14, 8, 0);
    // Up to two digits of the 3 x 5 kind: the level number.
    static const char* digits[10][5] = {
        {"333", "3.3", "3.3", "3.3", "333"}, {".3.", "33.", ".3.", ".3.", "333"},
        {"333", "..3", "333", "3..", "333"}, {"333", "..3", ".33", "..3", "333"},
        {"3.3", "3.3", "333", "..3", "..3"}, {"333", "3..", "333", "..3", "333"},
        {"333", "3..", "333", "3.3", "333"}, {"333", "..3", ".3.", ".3.", ".3."},
        {"333", "3.3", "333", "3.3", "333"}, {"333", "3.3", "333", "..3", "333"}};
    // Two digits at most: 112 shows as 12, and 100 as a single 0. The level must not be negative,
    // since the remainder keeps its sign and would index in front of the table.
    const int tens = (level / 10) % 10, ones = level % 10;
    auto put = [&](int d, int x) {
        for (int r = 0; r < 5; ++r)
            c.stamp(x, 3 + r, {digits[d][r]});
    };
    // Two digits go to columns 4 and 9; a single one is placed at 6, near the middle of the board.
    if (tens) {
        put(tens, 4);
        put(ones, 9);
    } else {
        put(ones, 6);
    }
}

void drawScenery(Art a, Canvas& c, const ArtStyle& s) {
    const int t = s.variant;
    switch (a) {
    case Art::DecoA:
    case Art::DecoB: { // a two-block bush, stalagmite pair, banner or crystal
        // Both halves come from one 32 x 16 picture, so a shape may cross the border between the
        // two blocks.
        Canvas p(32, 16);
        if (t == 1) {
            for (int k = 0; k < 2; ++k)
                for (int r = 0; r < 16; ++r) {
                    // One pixel wider on each side every three rows: a single pixel at the top, 11
                    // at row 15, around columns 8 and 24.
                    const int half = r / 3;
                    p.hline(8 + 16 * k - half, r, 2 * half + 1, r < 2 ? 3 : 2);
                }
        } else if (t == 2) {
            p.rect(4, 0, 24, 12, 3);
            p.rect(5, 0, 22, 11, 2);
            p.stamp(12, 2, {"11111111", ".111111.", "..1111..", "...11..."});
        } else {
            // As with the cloud, the three dark shapes come before the three fillings, so no
            // outline is left inside the bush. Variant 3 differs in its lighter filling.
            p.ellipse(0, 4, 14, 12, 3);
            p.ellipse(9, 0, 14, 16, 3);
            p.ellipse(18, 4, 14, 12, 3);
            p.ellipse(1, 5, 12, 10, t == 3 ? 1 : 2);
            p.ellipse(10, 1, 12, 14, t == 3 ? 1 : 2);
            p.ellipse(19, 5, 12, 10, t == 3 ? 1 : 2);
            p.rect(0, 15, 32, 1, 3);
        }
        c.blit(p, a == Art::DecoA ? 0 : 16, 0, 16, 16, 0, 0);
        break;
    }
    case Art::HillTL:
    case Art::HillTR:
    case Art::HillBL:
    case Art::HillBR: {
        Canvas p(32, 32);
        hill(p, t);
        // Counts from HillTL, so the four values must follow one another as top left, top right,
        // bottom left, bottom right. HillBL gives 2 and takes the part at (0, 16).
        const int q = int(a) - int(Art::HillTL);
        c.blit(p, 16 * (q % 2), 16 * (q / 2), 16, 16, 0, 0);
        break;
    }
    case Art::TreeTop:
    case Art::TreeMid: {
        Canvas p(16, 32);
        treeCrown(p, t);
        c.blit(p, 0, a == Art::TreeTop ? 0 : 16, 16, 16, 0, 0);
        break;
    }
    case Art::TreeTrunk:
        c.fill(0);
        // Same columns as the trunk in treeCrown; the two have to stay in line.
        c.rect(5, 0, 6, 8, t == 1 ? 2 : 3);
        c.vline(7, 0, 8, 1);
        break;
    case Art::Fence:
        c.fill(0);
        // Posts 8 columns apart and rails across the full width, so that a row of fence blocks
        // shows no seam.
        for (int x : {2, 10}) {
            c.rect(x, 3, 3, 13, 3);
            c.set(x + 1, 2, 3);
        }
        c.hline(0, 6, 16, 2);
        c.hline(0, 11, 16, 2);
        break;
    case Art::BgWall:
        c.fill(t == 2 ? 2 : 3);
        // Variant 2 is a brick wall with level joints at rows 3 and 7; the others are dark with
        // three lighter specks.
        if (t == 2) {
            c.hline(0, 3, 8, 3);
            c.hline(0, 7, 8, 3);
            c.vline(1, 0, 3, 3);
            c.vline(5, 4, 3, 3);
        } else {
            c.set(1, 1, 2);
            c.set(5, 3, 2);
            c.set(2, 6, 2);
        }
        break;
    case Art::BgWindow:
        c.fill(2);
        c.frame(2, 2, 12, 14, 3);
        c.rect(3, 5, 10, 11, 0);
        c.ellipse(3, 3, 10, 6, 0);
        c.vline(7, 3, 13, 3);
        c.hline(3, 9, 10, 3);
        break;
    case Art::LavaTop:
        c.fill(2);
        c.stamp(0, 0, {"00000000", "00033000", "03322330", "32222223"});
        break;
    case Art::Lava:
        c.fill(2);
        c.set(2, 1, 3);
        c.set(6, 4, 3);
        c.set(1, 6, 1);
        c.set(5, 2, 1);
        break;
    case Art::StarSky:
        c.fill(0);
        c.stamp(3, 2, {".3.", "333", ".3."});
        c.set(12, 4, 3);
        c.set(9, 11, 2);
        c.set(2, 13, 3);
        c.set(14, 14, 2);
        break;
    case Art::MountainL:
    case Art::MountainR: {
        Canvas p(32, 16);
        mountain(p, t);
        c.blit(p, a == Art::MountainL ? 0 : 16, 0, 16, 16, 0, 0);
        break;
    }
    case Art::Sign:
        sign(c, s.level);
        break;
    case Art::LedgeL:
    case Art::LedgeM:
    case Art::LedgeR:
        ledge(a, c, t);
        break;
    case Art::LedgeStem:
        c.fill(0);
        c.rect(4, 0, 8, 8, t == 2 ? 2 : 1);
        c.vline(4, 0, 8, 3);
        c.vline(11, 0, 8, 3);
        break;
    case Art::ThemeBlock:
        c.fill(0);
        if (t == 1) { // crystal
            c.stamp(2, 0,
                    {"....33....", "...3113...", "..311113..", ".31111113.", "3111111113",
                     "3111111123", "3111111223", "3111112223", "3111122223", "3111222223",
                     "3112222223", ".31222223.", "..322223..", "...3223...", "....33...."});
        } else {
            // Replaces the background set above; just the crystal keeps colour 0 around it.
            c.fill(t == 2 ? 1 : 2);
            c.frame(0, 0, 16, 16, 3);
            c.checker(2, 2, 12, 12, t == 3 ? 0 : 3);
        }
        break;
    case Art::Flower:
        c.fill(0);
        c.vline(7, 8, 8, 3);
        c.stamp(3, 9, {"3...", ".3.."});
        // Covers the top of the stem, which starts at row 8, and so comes after it.
        c.ellipse(3, 1, 10, 9, 3);
        c.ellipse(4, 2, 8, 7, t == 1 ? 2 : 1);
        c.ellipse(6, 4, 4, 3, 3);
        break;
    case Art::GrassTuft:
        c.fill(0);
        c.stamp(1, 9,
                {"...3......3...", "3..3...3..3..3", ".3.3..3.3.3.3.", ".33.3.3..33.3.",
                 "..3333...3333.", "33333333333333", "33333333333333"});
        break;
    case Art::Torch:
        c.fill(0);
        c.rect(7, 7, 2, 9, 3);
        c.rect(5, 6, 6, 2, 3);
        c.stamp(5, 0, {"..1...", ".121..", ".1221.", "12221.", ".1221.", "..11.."});
        break;
    case Art::Pattern0:
        c.fill(0);
        c.checker(0, 0, 8, 8, 1);
        break;
    case Art::Pattern1:
        c.fill(1);
        // A diagonal from corner to corner, which runs on unbroken when the tile is repeated.
        for (int i = 0; i < 8; ++i)
            c.set(i, i, 3);
        break;
    case Art::Pattern2:
        c.fill(0);
        c.hline(0, 2, 8, 2);
        c.hline(0, 6, 8, 2);
        break;
    case Art::Pattern3:
        c.fill(2);
        c.checker(0, 0, 8, 8, 3, 1);
        break;
    case Art::Pattern4:
        c.fill(1);
        c.frame(1, 1, 6, 6, 3);
        break;
    default:
        break;
    }
}

} // namespace

Canvas drawArt(Art a, const ArtStyle& style) {
    Canvas c(16, 16, 0);
    // Relies on the order of the Art values: terrain up to CloudPlatform, objects up to Heart,
    // scenery after that. A value added in the wrong stretch reaches a painter without a case for
    // it and keeps the canvas as created here. Objects get no style, so they look the same in all
    // variants.
    if (a <= Art::CloudPlatform)
        drawTerrain(a, c, style);
    else if (a <= Art::Heart)
        drawObject(a, c);
    else
        drawScenery(a, c, style);
    return c;
}

// ---- tile sets --------------------------------------------------------------------

namespace {
// The constructor and render both count with this, which keeps the slots of one art from running
// into the next.
int slotsOf(Art a) {
    switch (artKind(a)) {
    case ArtKind::Tile:
        return 1;
    case ArtKind::Column:
        return 2;
    default:
        return 4;
    }
}
} // namespace

TileSet::TileSet(int firstCode, int capacity, std::vector<Art> items)
    : firstCode_(firstCode), capacity_(capacity), items_(std::move(items)) {
    // -1 means that the art is not in this set. A layout that overflows goes back to this state as
    // a whole: quarters then returns zeros and render leaves its tiles blank.
    slot_.fill(-1);
    int next = 0;
    // Slots follow the order of the list, so inserting or moving an art changes the codes of those
    // after it. In tumboCommon six single tiles come first, so GroundTop gets slot 6 and codes 238
    // to 241. List an art once, as a second entry would replace its slot.
    for (Art a : items_) {
        slot_[size_t(a)] = next;
        next += slotsOf(a);
    }
    // The layouts below are fixed; a set that overflows is a programming error.
    if (next > capacity_) slot_.fill(-1);
}

std::array<uint8_t, 4> TileSet::quarters(Art a) const {
    const int s = slot_[size_t(a)];
    // An art missing from the set gives code 0 four times. Code 0 can also be a real tile, as for
    // Sky in vargoCommon, so the result alone does not show that the art is missing.
    if (s < 0) return {0, 0, 0, 0};
    // Codes are one byte and wrap past 255: CloudPlatform has slot 55 in tumboCommon, and 232 + 55
    // = 287 becomes 31.
    auto code = [&](int k) { return uint8_t((firstCode_ + s + k) & 0xFF); };
    switch (artKind(a)) {
    case ArtKind::Tile:
        // The order is top left, top right, bottom left, bottom right, the same in which render
        // cuts up the canvas.
        return {code(0), code(0), code(0), code(0)};
    case ArtKind::Column:
        return {code(0), code(1), code(0), code(1)};
    default:
        return {code(0), code(1), code(2), code(3)};
    }
}

Bytes TileSet::render(const ArtStyle& style) const {
    // Sized by the capacity, not by the arts in use, so the result has a fixed length and spare
    // tiles stay zero.
    Bytes out(size_t(capacity_) * 16, 0);
    for (Art a : items_) {
        const int s = slot_[size_t(a)];
        if (s < 0) continue;
        const Canvas c = drawArt(a, style);
        const int n = slotsOf(a);
        for (int k = 0; k < n; ++k) {
            // Tile k is cut from column 8 * (k % 2) and row 8 * (k / 2): 2 is the lower left one.
            // A Tile art stops after the first and a Column art after the top two.
            const auto t = encodeTile(c, 8 * (k % 2), 8 * (k / 2));
            std::copy(t.begin(), t.end(), out.begin() + (s + k) * 16);
        }
    }
    return out;
}

namespace tilesets {

// Built on the first call and shared from then on. Its arts need exactly 56 slots, so the set is
// full: one more entry would overflow it and clear the whole layout. The codes run from 232 to 255
// and on from 0 to 31.
const TileSet& tumboCommon() {
    static const TileSet set(
        232, 56, {Art::Sky,       Art::Solid1,    Art::Solid2,   Art::Solid3,       Art::Dirt,
                  Art::Rock,      Art::GroundTop, Art::EdgeL,    Art::EdgeR,        Art::SideL,
                  Art::SideR,     Art::Brick,     Art::Hard,     Art::PipeTopL,     Art::PipeTopR,
                  Art::PipeBodyL, Art::PipeBodyR, Art::WaterTop, Art::Spike,        Art::Bridge,
                  Art::Ladder,    Art::CloudL,    Art::CloudR,   Art::CloudPlatform});
    return set;
}

// Uses 46 of its 48 slots, which leaves two for a Column art or two Tile arts. Its codes, from 128
// to 175, lie apart from those of the other two tumbo sets.
const TileSet& tumboObjects() {
    static const TileSet set(128, 48,
                             {Art::Question, Art::Used, Art::Coin, Art::PoleTop, Art::Pole,
                              Art::Flag, Art::DoorTop, Art::DoorBottom, Art::Mushroom, Art::Spring,
                              Art::Key, Art::Heart});
    return set;
}

// Full, with 96 of 96 slots in use. Its codes, 32 to 127, start right after the wrapped end of
// tumboCommon.
const TileSet& tumboLevel() {
    static const TileSet set(
        32, 96, {Art::DecoA,     Art::DecoB,     Art::HillTL,     Art::HillTR,    Art::HillBL,
                 Art::HillBR,    Art::TreeTop,   Art::TreeMid,    Art::TreeTrunk, Art::Fence,
                 Art::BgWall,    Art::BgWindow,  Art::LavaTop,    Art::Lava,      Art::StarSky,
                 Art::MountainL, Art::MountainR, Art::Sign,       Art::LedgeL,    Art::LedgeM,
                 Art::LedgeR,    Art::LedgeStem, Art::ThemeBlock, Art::Flower,    Art::GrassTuft,
                 Art::Torch,     Art::Pattern0,  Art::Pattern1,   Art::Pattern2,  Art::Pattern3,
                 Art::Pattern4});
    return set;
}

// Full at 32 slots, with codes equal to slots as the first code is 0. It lacks the edges, sides,
// clouds and spikes of tumboCommon, which are in vargoLevel instead.
const TileSet& vargoCommon() {
    static const TileSet set(0, 32,
                             {Art::Sky, Art::Solid1, Art::Solid2, Art::Solid3, Art::Dirt, Art::Rock,
                              Art::GroundTop, Art::Brick, Art::Hard, Art::PipeTopL, Art::PipeTopR,
                              Art::PipeBodyL, Art::PipeBodyR, Art::WaterTop, Art::Bridge,
                              Art::Ladder, Art::CloudPlatform});
    return set;
}

// Also full: 96 slots with codes 32 to 127, following on from vargoCommon. It mixes terrain,
// objects and scenery; the order in a set is free, since drawArt goes by the art and not by its
// slot.
const TileSet& vargoLevel() {
    static const TileSet set(32, 96, {Art::Question,   Art::Used,    Art::Coin,      Art::EdgeL,
                                      Art::EdgeR,      Art::SideL,   Art::SideR,     Art::CloudL,
                                      Art::CloudR,     Art::Spike,   Art::DecoA,     Art::DecoB,
                                      Art::HillTL,     Art::HillTR,  Art::HillBL,    Art::HillBR,
                                      Art::TreeTop,    Art::TreeMid, Art::TreeTrunk, Art::Fence,
                                      Art::PoleTop,    Art::Pole,    Art::Flag,      Art::DoorTop,
                                      Art::DoorBottom, Art::Flower});
    return set;
}

} // namespace tilesets

} // namespace demo
