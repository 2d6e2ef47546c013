/*
 * Builds demo levels from a recipe by painting block codes into a 256 x 48 grid and collecting the
 * sprites, borders, warps and start position that go with it. generateLevel makes a one-use Stage,
 * whose build() runs the stage method for the theme. Ground is mostly laid early, because later
 * pieces read its height from surface_; they then keep apart by claiming columns in busy_ or
 * testing cells for sky. One generator, seeded by the recipe, supplies the random choices, so
 * adding or reordering a draw can change whatever is drawn after it. encodeSprites is a separate
 * step that packs a sprite list into 3-byte records.
 */
#include "demo/demo_maps.h"

#include "demo/demo_blocks.h"
#include "demo/demo_random.h"

#include <algorithm>

namespace demo {

namespace {

// 16 screens across by 3 down, each 16 x 16 blocks; the 48-entry border and warp lists follow the
// same grid, with screen (column c, row r) at index 16 * r + c.
constexpr int MapW = 256, MapH = 48;
// Rows count downwards, so this value is greater than any real row. Comparisons such as "neighbour
// is lower" therefore treat a pit as the deepest neighbour without a special case.
constexpr int NoGround = MapH; // the surface of a pit: below the map

// Sprite types by family: row 0 walkers, 1 shells, 2 flyers, 3 plants,
// 4 fish, 5 knights, 6 hoppers, 7 treasure.
constexpr int WalkerTypes[] = {1, 2, 3, 9};
constexpr int CaveWalkerTypes[] = {4, 5, 10};
constexpr int FlyerTypes[] = {16, 17, 18};
// Each base is 8 x its row, so small offsets such as PlantType + 1 stay within the family.
// encodeSprites splits a type into row and column the same way.
constexpr int PlantType = 24, FishType = 32, KnightType = 40, HopperType = 48, TreasureType = 56;

// Holds the working state of a single level. The grid, surface and lists start out blank and are
// only added to, so one object serves for one build().
class Stage {
public:
    explicit Stage(const LevelRecipe& r)
        : rng_(r.seed), recipe_(r), map_(size_t(MapW * MapH), Block::Sky), surface_(MapW, NoGround),
          busy_(MapW, false) {
        // Columns from cols_ onwards keep NoGround as their surface unless a stage sets it, even
        // though the map itself is always 256 wide.
        cols_ = std::clamp(r.screens, 1, 16) * 16;
        out_.borders.assign(48, 0);
        out_.warps.assign(48, 0);
    }

    GeneratedLevel build();

private:
    // ---- cells -------------------------------------------------------------
    int get(int x, int y) const {
        // Cells outside the map read as -1, which is no block code, so sky tests fail there and
        // pieces that need free space are turned down at the map's edges.
        return x >= 0 && y >= 0 && x < MapW && y < MapH ? map_[size_t(y * MapW + x)] : -1;
    }
    // Writes outside the map are dropped, which lets pieces overhang an edge without checks of
    // their own.
    void put(int x, int y, int b) {
        if (x >= 0 && y >= 0 && x < MapW && y < MapH) map_[size_t(y * MapW + x)] = uint8_t(b);
    }
    void fill(int x, int y, int w, int h, int b) {
        for (int j = y; j < y + h; ++j)
            for (int i = x; i < x + w; ++i)
                put(i, j, b);
    }
    bool isSky(int x, int y) const { return get(x, y) == Block::Sky; }
    bool skyRect(int x, int y, int w, int h) const {
        for (int j = y; j < y + h; ++j)
            for (int i = x; i < x + w; ++i)
                if (!isSky(i, j)) return false;
        return true;
    }
    // Columns x..x+w-1 stand on one level of ground and hold nothing yet.
    bool flat(int x, int w) const {
        // Only the surface and the busy marks are checked, not the cells. Callers that must not
        // paint over bricks or other blocks also ask skyRect.
        if (x < 0 || x + w > cols_) return false;
        for (int i = x; i < x + w; ++i)
            if (surface_[size_t(i)] == NoGround || surface_[size_t(i)] != surface_[size_t(x)] ||
                busy_[size_t(i)])
                return false;
        return true;
    }
    // Columns off the map count as pits, so callers may ask for the neighbour of the first or last
    // column.
    int surf(int x) const { return x >= 0 && x < MapW ? surface_[size_t(x)] : NoGround; }
    void setSurf(int x, int row) {
        if (x >= 0 && x < MapW) surface_[size_t(x)] = row;
    }
    void markBusy(int x, int w) {
        for (int i = std::max(0, x); i < std::min(MapW, x + w); ++i)
            busy_[size_t(i)] = true;
    }
    bool plain() const { return recipe_.plainTiles; }

    // ---- pieces ------------------------------------------------------------
    void profile(int lo, int hi, int gapChance, int flatEnd);
    void paintGround();
    void pipe(int x, int height, bool warp);
    void brickRows(int from, int to, int percentQuestion);
    void coinArcsOverPits();
    void scenery(int from, int to, int theme);
    void clouds(int rowLo, int rowHi, int perScreen);
    void stars(int rowLo, int rowHi, int perScreen);
    void flagAndCastle();
    void walkers(int from, int to, const int* types, int nTypes, int stepLo, int stepHi);
    void addSprite(int h, int v, int type) { out_.sprites.push_back({h, v, type}); }
    void horizontalBorders(int screenRow);
    // The start is in pixels, 16 to a block, and two blocks above the ground: a surface at row 44
    // gives startY 672. Over a pit the bottom row stands in for the ground.
    void startAt(int x) {
        out_.startX = 16 * x;
        out_.startY = 16 * std::min(surf(x), MapH - 1) - 32;
    }

    // ---- stages ------------------------------------------------------------
    void meadow(bool cloudWalk);
    void cave();
    void castle();
    void tower();
    void nightGarden();
    void coinRoom();

    Rng rng_;
    LevelRecipe recipe_;
    Bytes map_;
    // Row of the topmost ground block in each column, or NoGround. It has to agree with what is
    // painted, since pipes, enemies and the start position are placed from it.
    std::vector<int> surface_;
    // Columns claimed by a piece. Only flat() reads these marks; brick rows and walkers go by the
    // cells instead.
    std::vector<bool> busy_;
    std::vector<std::pair<int, int>> pits_; // first column and width of each pit
    std::vector<int> pipes_;                // left column of each pipe
    int cols_ = 0;
    GeneratedLevel out_;
};

// Fills surface_ from left to right in runs of level ground, with pits between some of them;
// nothing is painted yet. The starting row lies a little below the middle of the range: lo 40 and
// hi 45 give (86 / 2) + 1 = 44. Runs that begin in the first 12 or the last flatEnd columns keep
// the current height, so the start and the end stay level.
void Stage::profile(int lo, int hi, int gapChance, int flatEnd) {
    int s = std::clamp((lo + hi + 1) / 2 + 1, lo, hi);
    int x = 0;
    const int flatStart = 12;
    while (x < cols_) {
        const bool middle = x >= flatStart && x < cols_ - flatEnd;
        // A new pit must begin more than 10 columns after the start of the last one. The skipped
        // columns keep NoGround, and the run laid right after them guarantees ground between two
        // pits.
        if (middle && x - (pits_.empty() ? 0 : pits_.back().first) > 10 && rng_.chance(gapChance)) {
            const int w = rng_.range(2, 4);
            pits_.push_back({x, w});
            x += w;
        }
        // A step of at most two rows up or down, held within lo..hi.
        if (middle) s = std::clamp(s + rng_.range(-2, 2), lo, hi);
        const int len = rng_.range(5, 13);
        for (int i = 0; i < len && x < cols_; ++i)
            surface_[size_t(x++)] = s;
    }
}

// Picks each ground block by comparing the column with its neighbours. A greater row means a lower
// neighbour, so that side is exposed and gets an edge on top and side blocks below. With this
// surface at 42 and the left one at 44, row 42 is EdgeL, row 43 is SideL, and from row 44 down the
// left side is covered. Where both sides drop, the left one wins.
void Stage::paintGround() {
    for (int x = 0; x < cols_; ++x) {
        const int s = surface_[size_t(x)];
        if (s == NoGround) continue;
        const int sl = x == 0 ? s : surface_[size_t(x - 1)];
        // The last used column gets an exposed right side, while column 0 above is compared with
        // itself and gets no left edge.
        const int sr = x == cols_ - 1 ? NoGround : surface_[size_t(x + 1)];
        put(x, s, sl > s ? Block::EdgeL : sr > s ? Block::EdgeR : Block::GroundTop);
        for (int y = s + 1; y < MapH; ++y)
            put(x, y, sl > y ? Block::SideL : sr > y ? Block::SideR : Block::Ground);
    }
}

// Draws a pipe two columns wide with its rim height rows above the ground at x. Ground is read
// only at x, so callers check with flat() or know the floor is level.
void Stage::pipe(int x, int height, bool warp) {
    const int s = surf(x);
    put(x, s - height, Block::PipeTopL);
    put(x + 1, s - height, Block::PipeTopR);
    fill(x, s - height + 1, 1, height - 1, Block::PipeL);
    fill(x + 1, s - height + 1, 1, height - 1, Block::PipeR);
    // Claims one spare column on each side as well, so neither another pipe nor scenery stands
    // right against it.
    markBusy(x - 1, 4);
    pipes_.push_back(x);
    // The code belongs to the screen the pipe stands in: 32 is the start of the bottom row of
    // screens, so a pipe at column 40 sets entry 34.
    if (warp) out_.warps[size_t(32 + x / 16)] = uint8_t(rng_.range(1, 15));
}

void Stage::brickRows(int from, int to, int percentQuestion) {
    int x = from + rng_.range(0, 6);
    while (x < to) {
        const int len = rng_.range(3, 7);
        int s = MapH;
        // Takes the highest ground under the row, so that bricks over uneven ground clear its
        // tallest part. If the whole row hangs over a pit, the column to its left decides.
        for (int i = 0; i < len; ++i)
            s = std::min(s, surf(x + i) == NoGround ? MapH : surf(x + i));
        if (s == MapH) s = surf(x - 1);
        const int row = s - 4;
        // The tested area is two columns wider than the row, to take in the hidden block and the
        // gap before it. Requiring s > 8 keeps the upper coins on the map: s = 9 puts the bricks
        // at row 5 and those coins at row 0.
        if (s > 8 && s < MapH && skyRect(x, row - 1, len + 2, 3)) {
            for (int i = 0; i < len; ++i)
                put(x + i, row, rng_.chance(percentQuestion) ? Block::Question : Block::Brick);
            // A hidden block one gap beyond the row: found by jumping where
            // nothing seems to be.
            if (rng_.chance(45) && isSky(x + len + 1, row))
                put(x + len + 1, row, Block::HiddenCoin);
            // The second row lies four rows above the first and one column shorter at each end, so
            // it needs a length of at least 4 to hold two blocks.
            if (len >= 4 && rng_.chance(40) && skyRect(x + 1, row - 5, len - 2, 2)) {
                fill(x + 1, row - 4, len - 2, 1, Block::Brick);
                put(x + len / 2, row - 4, Block::Question);
                fill(x + 1, row - 5, len - 2, 1, Block::Coin);
            } else if (rng_.chance(50)) {
                fill(x, row - 2, len, 1, Block::Coin);
            }
        }
        x += len + rng_.range(10, 22);
    }
}

// Lays w + 2 coins per pit, one over each bank and the rest a row higher. For a pit at columns
// 50..52 with banks at rows 43 and 44, the coins go at row 39 in columns 49 and 53 and at row 38
// between them. Cells already in use are left alone.
void Stage::coinArcsOverPits() {
    for (auto [px, w] : pits_) {
        const int s = std::min(surf(px - 1), surf(px + w));
        if (s <= 8 || s >= MapH) continue;
        for (int i = -1; i <= w; ++i) {
            const int row = s - 4 - (i >= 0 && i < w ? 1 : 0);
            if (isSky(px + i, row)) put(px + i, row, Block::Coin);
        }
    }
}

// Walks along the ground and tries one random piece at each stop. A failed hill falls through to
// the bush test, as its pick also satisfies the second condition; other failures leave the spot
// bare. Theme 1, passed by the cave, gets no trees, and plain recipes get no tufts or peaks.
void Stage::scenery(int from, int to, int theme) {
    for (int x = from; x < to;) {
        const int s = surf(x);
        const int pick = rng_.range(0, 9);
        int used = 1;
        if (pick <= 1 && flat(x, 2) && skyRect(x, s - 2, 2, 2)) { // hill
            put(x, s - 2, Block::HillTL);
            put(x + 1, s - 2, Block::HillTR);
            put(x, s - 1, Block::HillBL);
            put(x + 1, s - 1, Block::HillBR);
            used = 2;
        } else if (pick <= 3 && flat(x, 2) && skyRect(x, s - 1, 2, 1)) { // bush
            put(x, s - 1, Block::DecoA);
            put(x + 1, s - 1, Block::DecoB);
            used = 2;
        } else if (pick == 4 && theme != 1 && flat(x, 1) && skyRect(x, s - 4, 1, 4)) { // tree
            put(x, s - 4, Block::TreeTop);
            put(x, s - 3, Block::TreeMid);
            fill(x, s - 2, 1, 2, Block::TreeTrunk);
        } else if (pick == 5 && flat(x, 3) && skyRect(x, s - 1, 3, 1)) {
            fill(x, s - 1, 3, 1, Block::Fence);
            used = 3;
        } else if (pick == 6 && flat(x, 1) && isSky(x, s - 1)) {
            put(x, s - 1, Block::Flower);
        } else if (pick == 7 && !plain() && flat(x, 1) && isSky(x, s - 1)) {
            put(x, s - 1, Block::GrassTuft);
        } else if (pick == 8 && !plain() && flat(x, 2) && skyRect(x, s - 1, 2, 1)) {
            // a far peak behind the ground line
            put(x, s - 1, Block::MountainL);
            put(x + 1, s - 1, Block::MountainR);
            used = 2;
        }
        // Single-column pieces are not claimed, so a pipe placed later by flat() alone may replace
        // a flower.
        if (used > 1) markBusy(x, used);
        x += used + rng_.range(1, 4);
    }
}

// Tries perScreen clouds in each screen and drops any without a clear cell all round, so the
// number is an upper limit. The margin also keeps clouds out of column 0, where it would reach off
// the map.
void Stage::clouds(int rowLo, int rowHi, int perScreen) {
    for (int sc = 0; sc < cols_ / 16; ++sc)
        for (int k = 0; k < perScreen; ++k) {
            const int x = sc * 16 + rng_.range(0, 13), y = rng_.range(rowLo, rowHi);
            if (skyRect(x - 1, y - 1, 4, 3)) {
                put(x, y, Block::CloudL);
                put(x + 1, y, Block::CloudR);
            }
        }
}

void Stage::stars(int rowLo, int rowHi, int perScreen) {
    for (int sc = 0; sc < cols_ / 16; ++sc)
        for (int k = 0; k < perScreen; ++k) {
            const int x = sc * 16 + rng_.range(0, 15), y = rng_.range(rowLo, rowHi);
            if (skyRect(x - 1, y - 1, 3, 3)) put(x, y, Block::StarSky);
        }
}

void Stage::flagAndCastle() {
    // Stairs up to the pole, the pole on a stone, a small castle behind.
    const int k = rng_.range(4, 6);
    // A meadow's ground last changes height at or before cols_ - 29, since the last run that may
    // change it starts there at the latest. The stairs and the castle can thus all use the one
    // surface row read here.
    const int sx = cols_ - 26;
    const int s = surf(sx);
    for (int i = 0; i < k; ++i)
        fill(sx + i, s - 1 - i, 1, i + 1, Block::Hard);
    // Repeats the tallest step, making the top two columns wide. With k = 4 the heights are 1, 2,
    // 3, 4, 4, followed by three open columns and the pole.
    fill(sx + k, s - k, 1, k, Block::Hard);
    const int fx = sx + k + 4;
    put(fx, s - 1, Block::Hard);
    fill(fx, s - 10, 1, 9, Block::Pole);
    put(fx, s - 11, Block::PoleTop);
    put(fx - 1, s - 10, Block::Flag);
    const int cx = cols_ - 10;
    fill(cx, s - 5, 5, 5, Block::Brick);
    for (int i = 0; i < 5; i += 2)
        put(cx + i, s - 6, Block::Brick);
    put(cx + 2, s - 2, Block::DoorTop);
    put(cx + 2, s - 1, Block::DoorBottom);
    // Claims everything to the end of the stage, which is why this runs before pipes and scenery
    // are placed.
    markBusy(sx, cols_ - sx);
}

// Places enemies at random intervals, skipping pits and spots where either of the two cells above
// the ground is taken. Positions are in half blocks, hence the doubling; v is the row of the
// ground itself.
void Stage::walkers(int from, int to, const int* types, int nTypes, int stepLo, int stepHi) {
    for (int x = from + rng_.range(0, stepLo); x < to; x += rng_.range(stepLo, stepHi)) {
        const int s = surf(x);
        if (s == NoGround || !isSky(x, s - 1) || !isSky(x, s - 2)) continue;
        addSprite(2 * x, 2 * s, types[rng_.range(0, nTypes - 1)]);
    }
}

// Closes a strip of screens all round: 0x04 is the top, 0x08 the bottom, 0x02 the left and 0x01
// the right. Twelve screens give 0x0E, ten times 0x0C, then 0x0D; a single screen gets 0x0F.
// Entries beyond the stage stay 0.
void Stage::horizontalBorders(int screenRow) {
    const int n = cols_ / 16;
    for (int c = 0; c < n; ++c) {
        uint8_t b = 0x08 | 0x04;
        if (c == 0) b |= 0x02;
        if (c == n - 1) b |= 0x01;
        out_.borders[size_t(16 * screenRow + c)] = b;
    }
}

// ---- the stages ------------------------------------------------------------------

void Stage::meadow(bool cloudWalk) {
    profile(40, 45, 20, 32);
    paintGround();
    flagAndCastle();
    // The first pipe that finds a flat spot gets the warp code, because pipes_ is still empty when
    // the argument is worked out.
    for (int x = 22; x < cols_ - 34; x += rng_.range(20, 34))
        if (flat(x, 2)) pipe(x, rng_.range(2, 4), pipes_.empty());
    brickRows(12, cols_ - 34, 30);
    coinArcsOverPits();
    // One extra life hides high above the middle of the stage.
    const int lx = cols_ / 2 + rng_.range(-8, 8);
    if (surf(lx) < MapH && isSky(lx, surf(lx) - 9)) put(lx, surf(lx) - 9, Block::HiddenLife);
    scenery(4, cols_ - 28, 0);
    if (!plain()) {
        put(1, surf(1) - 1, Block::Sign);
        markBusy(1, 1);
    }
    horizontalBorders(2);
    if (cloudWalk) {
        // A vine from a block over the ground climbs to a cloud walk in the
        // screens above; the walk has its own borders and no floor border
        // between the two rows of screens.
        const int vx = 24 + rng_.range(0, 6), s = surf(vx) == NoGround ? 42 : surf(vx);
        const int walkRow = 24, x1 = vx - 2, x2 = std::min(cols_ - 40, vx + 70);
        put(vx, s - 4, Block::Question);
        fill(vx, walkRow + 1, 1, s - 5 - walkRow, Block::Ladder);
        for (int x = x1; x <= x2; ++x) {
            // Leaves out one column in 19. The first gap is 17 columns in, well clear of the vine,
            // which is at offset 2.
            if ((x - x1) % 19 == 17) continue; // small gaps to jump
            put(x, walkRow, Block::CloudPlatform);
            if ((x - x1) % 3 != 0) put(x, walkRow - 1, Block::Coin);
        }
        put(x2 - 3, walkRow - 4, Block::HiddenLife);
        for (int c = x1 / 16; c <= x2 / 16; ++c) {
            // No bottom bit here, and the top bit is cleared in the screen below, which opens the
            // way between the two rows. This has to follow horizontalBorders, which would set that
            // bit again.
            uint8_t b = 0x04;
            if (c == x1 / 16) b |= 0x02;
            if (c == x2 / 16) b |= 0x01;
            out_.borders[size_t(16 + c)] = b;
            out_.borders[size_t(32 + c)] &= uint8_t(~0x04);
        }
        addSprite(2 * (x1 + 20), 2 * walkRow, FlyerTypes[0]);
        addSprite(2 * (x1 + 40), 2 * walkRow, WalkerTypes[1]);
        clouds(2, 20, 2);
    } else {
        clouds(2, 29, 2);
    }
    clouds(30, 34, 1);
    walkers(14, cols_ - 30, WalkerTypes, 4, 10, 22);
    for (size_t i = 0; i < pipes_.size(); i += 2) {
        const int x = pipes_[i];
        int top = surf(x);
        // Climbs from the ground to the rim to find the pipe's height, which pipes_ does not
        // store. It relies on the four pipe blocks having adjacent codes from PipeTopL to PipeR.
        while (get(x, top - 1) >= Block::PipeTopL && get(x, top - 1) <= Block::PipeR)
            --top;
        addSprite(2 * x + 1, 2 * top, PlantType);
    }
    for (auto [px, w] : pits_)
        if (rng_.chance(50)) addSprite(2 * px + w, 2 * (surf(px - 1) - 6), FlyerTypes[1]);
    startAt(3);
}

void Stage::cave() {
    // The upper two rows of screens are solid rock across the full map; the cave itself uses only
    // rows 32 and below.
    fill(0, 0, MapW, 32, Block::Ground);
    profile(41, 45, 24, 20);
    // The roof: 2 to 4 rows of rock under the solid mass, with darker blocks
    // hidden in it and stalactites below.
    std::vector<int> roof(size_t(cols_), 33);
    for (int x = 0; x < cols_;) {
        const int t = rng_.range(33, 35), len = rng_.range(4, 10);
        for (int i = 0; i < len && x < cols_; ++i)
            roof[size_t(x++)] = t;
    }
    for (int x = 0; x < cols_; ++x) {
        // roof holds the last row of rock, so 33 means two rows, 32 and 33. Hanging pieces start
        // one row below it.
        fill(x, 32, 1, roof[size_t(x)] - 32 + 1, Block::Ground);
        if (x % 11 == 5 && rng_.chance(60)) put(x, roof[size_t(x)], Block::HiddenDark);
    }
    paintGround();
    // Pits: the first is a pool, the rest glow with lava.
    for (size_t i = 0; i < pits_.size(); ++i) {
        const auto [px, w] = pits_[i];
        if (i == 0) {
            const int s = std::min(surf(px - 1), surf(px + w));
            fill(px, s + 1, w, 1, Block::WaterTop);
            fill(px, s + 2, w, MapH - s - 2, Block::Water);
            addSprite(2 * px + w, 2 * (MapH - 1), FishType);
        } else {
            fill(px, MapH - 2, w, 1, Block::LavaTop);
            fill(px, MapH - 1, w, 1, Block::Lava);
            addSprite(2 * px + w, 2 * (MapH - 2), HopperType);
        }
    }
    for (int x = 3; x < cols_ - 3; x += rng_.range(5, 9)) {
        const int y = roof[size_t(x)] + 1;
        // The ground must be at least six rows below y, which leaves four free rows under the
        // two-block stalactite. Pits count as deep enough.
        if (skyRect(x, y, 1, 2) && surf(x) > y + 5) {
            put(x, y, Block::TreeTop);
            put(x, y + 1, Block::TreeMid);
        }
    }
    // Rough walls behind, with torches.
    for (int x = 8; x < cols_ - 12; x += rng_.range(18, 30)) {
        const int w = rng_.range(4, 9);
        for (int i = x; i < x + w; ++i)
            for (int y = roof[size_t(std::min(i, cols_ - 1))] + 1; y < std::min(surf(i), MapH); ++y)
                if (isSky(i, y)) put(i, y, Block::BgWall);
        const int tx = x + w / 2;
        if (surf(tx) < MapH && get(tx, surf(tx) - 3) == Block::BgWall)
            put(tx, surf(tx) - 3, Block::Torch);
    }
    // Ledges over the floor, on stems where there is floor below.
    for (int x = 16; x < cols_ - 24; x += rng_.range(16, 28)) {
        const int len = rng_.range(3, 6);
        int s = MapH;
        for (int i = 0; i < len; ++i)
            s = std::min(s, surf(x + i));
        // Five rows above the highest ground below the ledge; the test that follows also wants the
        // two rows over it free, for the coins.
        const int row = s - 5;
        if (s >= MapH || !skyRect(x, row - 2, len, 3)) continue;
        put(x, row, Block::LedgeL);
        fill(x + 1, row, len - 2, 1, Block::LedgeM);
        put(x + len - 1, row, Block::LedgeR);
        fill(x + 1, row - 1, len - 2, 1, Block::Coin);
        const int mid = x + len / 2;
        for (int y = row + 1; y < surf(mid) && isSky(mid, y); ++y)
            put(mid, y, Block::LedgeStem);
        markBusy(x, len);
    }
    brickRows(14, cols_ - 24, 40);
    scenery(6, cols_ - 12, 1);
    const int ex = cols_ - 8;
    if (surf(ex) < MapH) {
        put(ex, surf(ex) - 2, Block::DoorTop);
        put(ex, surf(ex) - 1, Block::DoorBottom);
    }
    // Takes the first level, unclaimed pair of columns near the end and stops. If there is none,
    // the cave gets no such pipe and no plant on it.
    for (int x = cols_ - 20; x < cols_ - 12; ++x)
        if (flat(x, 2)) {
            pipe(x, 2, true);
            addSprite(2 * x + 1, 2 * (surf(x) - 2), PlantType + 1);
            break;
        }
    horizontalBorders(2);
    walkers(14, cols_ - 10, CaveWalkerTypes, 3, 9, 20);
    for (int x = 20; x < cols_ - 10; x += rng_.range(24, 40))
        addSprite(2 * x, 2 * (roof[size_t(x)] + 3), FlyerTypes[1 + rng_.range(0, 1)]);
    startAt(3);
}

void Stage::castle() {
    // Sky with stars and far peaks above; halls over a lava moat below.
    stars(1, 26, 3);
    clouds(2, 26, 1);
    for (int x = 2; x < cols_; x += rng_.range(6, 14)) {
        put(x, 31, Block::MountainL);
        put(x + 1, 31, Block::MountainR);
    }
    fill(0, MapH - 2, cols_, 1, Block::LavaTop);
    fill(0, MapH - 1, cols_, 1, Block::Lava);
    const int floorRow = 42;
    // Lays a floor from its top row down to row 45, leaving the two lava rows visible beneath, and
    // records the surface. A width of zero or less does nothing.
    auto floorAt = [&](int x, int w, int row) {
        fill(x, row, w, 1, Block::ThemeBlock);
        fill(x, row + 1, w, MapH - 2 - row - 1, Block::Hard);
        for (int i = x; i < x + w; ++i)
            setSurf(i, row);
    };
    floorAt(0, 12, floorRow);
    int x = 12;
    int kind = 0;
    // The four kinds of piece take turns, and each must move x on or the loop would not end.
    // Bridges leave the surface at NoGround.
    while (x < cols_ - 16) {
        switch (kind++ % 4) {
        case 0: { // a plank bridge over the lava
            const int w = rng_.range(6, 10);
            fill(x, floorRow, w, 1, Block::Bridge);
            addSprite(2 * x + w, 2 * (MapH - 2), HopperType);
            x += w;
            break;
        }
        case 1: { // stepping pillars
            for (int k = 0; k < 3; ++k) {
                const int top = floorRow - rng_.range(0, 3);
                // Each pillar takes two columns of a four-column step, so two columns of lava lie
                // between neighbours. Tops vary from row 39 to 42.
                fill(x + 1, top, 2, MapH - 2 - top, Block::Hard);
                for (int i = x + 1; i < x + 3; ++i)
                    setSurf(i, top);
                x += 4;
            }
            break;
        }
        case 2: { // a hall with a low brick roof, windows, torches and spikes
            const int w = rng_.range(12, 18);
            floorAt(x, w, floorRow);
            fill(x, 32, w, 2, Block::Brick);
            // The back wall goes in first because it overwrites every cell between roof and floor;
            // windows, torches, spikes and blocks are then put over it.
            for (int i = x; i < x + w; ++i)
                for (int y = 34; y < floorRow; ++y)
                    put(i, y, Block::BgWall);
            for (int i = x + 2; i < x + w - 2; i += 5) {
                put(i, 36, Block::BgWindow);
                put(i + 2, floorRow - 3, Block::Torch);
            }
            const int sp = x + w / 2;
            fill(sp, floorRow - 1, 2, 1, Block::Spikes);
            put(x + 3, floorRow - 4, Block::Question);
            put(x + 4, floorRow - 4, Block::HiddenSwitch);
            addSprite(2 * (x + 2), 2 * floorRow, KnightType);
            addSprite(2 * (x + w - 3), 2 * floorRow, KnightType + 1);
            x += w;
            break;
        }
        default: { // stone ledges at changing heights
            for (int k = 0; k < 2; ++k) {
                const int row = floorRow - rng_.range(1, 5), len = rng_.range(3, 5);
                put(x + 1, row, Block::LedgeL);
                fill(x + 2, row, len - 2, 1, Block::LedgeM);
                put(x + len, row, Block::LedgeR);
                fill(x + 2, row - 2, len - 2, 1, Block::Coin);
                for (int i = x + 1; i <= x + len; ++i)
                    setSurf(i, row);
                x += len + 2;
            }
            addSprite(2 * x, 2 * (floorRow - 7), FlyerTypes[2]);
            break;
        }
        }
    }
    // Fills what is left with floor for the exit. A long hall may already have reached the end, in
    // which case nothing is drawn here.
    floorAt(x, cols_ - x, floorRow);
    put(cols_ - 5, floorRow - 2, Block::DoorTop);
    put(cols_ - 5, floorRow - 1, Block::DoorBottom);
    put(cols_ - 9, floorRow - 5, Block::HiddenLife);
    fill(cols_ - 13, floorRow - 4, 3, 1, Block::Brick);
    put(cols_ - 12, floorRow - 4, Block::Question);
    horizontalBorders(2);
    out_.warps[size_t(32 + (cols_ - 5) / 16)] = uint8_t(rng_.range(1, 15));
    addSprite(2 * (cols_ - 8), 2 * floorRow, KnightType + 2);
    startAt(3);
}

void Stage::tower() {
    // The tower fills the two left screens from top to bottom; the sky
    // beyond it is never reached.
    stars(1, 44, 3);
    clouds(2, 40, 2);
    fill(0, 0, 32, MapH, Block::BgWall);
    fill(0, 0, 2, MapH, Block::Hard);
    fill(30, 0, 2, MapH, Block::Hard);
    fill(2, MapH - 2, 28, 1, Block::GroundTop);
    fill(2, MapH - 1, 28, 1, Block::Ground);
    for (int i = 2; i < 30; ++i)
        setSurf(i, MapH - 2);
    int k = 0, x0 = 2, top = MapH - 2;
    // Ten ledges, at rows 42, 38 and so on up to 6, alternately joined to the left and the right
    // wall. Of the 28 inner columns each covers 12 to 15, so an opening of at least 13 remains on
    // the other side for climbing. x0 and top outlive the loop because the door is placed on the
    // last ledge.
    for (int row = MapH - 6; row >= 6; row -= 4, ++k) {
        const int len = rng_.range(12, 15);
        x0 = k % 2 == 0 ? 2 : 30 - len;
        top = row;
        put(x0, row, Block::LedgeL);
        fill(x0 + 1, row, len - 2, 1, Block::LedgeM);
        put(x0 + len - 1, row, Block::LedgeR);
        if (k % 3 == 1) fill(x0 + 3, row - 2, len - 6, 1, Block::Coin);
        if (k % 2 == 0) addSprite(2 * (x0 + len - 3), 2 * row, KnightType + 2);
        // Three rungs fill the rows between this ledge and the level of the next one down, four
        // rows below.
        if (k % 3 == 2) fill(15, row + 1, 1, 3, Block::Ladder);
        if (k % 2 == 1) {
            put(8, row - 2, Block::BgWindow);
            put(23, row - 2, Block::BgWindow);
        }
    }
    // The way out stands on the highest ledge.
    put(x0 + 2, top - 2, Block::DoorTop);
    put(x0 + 2, top - 1, Block::DoorBottom);
    put(26, 3, Block::HiddenLife);
    put(6, 2, Block::HiddenSwitch);
    for (int r = 0; r < 3; ++r) {
        // Only the outer sides are closed, so the view can pass between the three rows of screens:
        // left and right hold 0x06 and 0x05 at the top, 0x02 and 0x01 in the middle, 0x0A and 0x09
        // at the bottom.
        out_.borders[size_t(16 * r)] = uint8_t(0x02 | (r == 0 ? 0x04 : 0) | (r == 2 ? 0x08 : 0));
        out_.borders[size_t(16 * r + 1)] =
            uint8_t(0x01 | (r == 0 ? 0x04 : 0) | (r == 2 ? 0x08 : 0));
    }
    out_.warps[0] = 9;
    addSprite(2 * 20, 2 * (MapH - 2), WalkerTypes[2]);
    // Type 20, which is still in the flyer row, 16 to 23.
    addSprite(2 * 24, 2 * 20, FlyerTypes[0] + 4);
    out_.startX = 16 * 4;
    out_.startY = 16 * (MapH - 2) - 32;
}

void Stage::nightGarden() {
    stars(1, 38, 4);
    // A gap chance of 0 asks for no pits, and the code below counts on that when it uses surf()
    // unchecked.
    profile(42, 44, 0, 16);
    paintGround();
    // Scenery comes before the bricks here, so a brick row is dropped where a tree already reaches
    // its height.
    scenery(3, cols_ - 6, 3);
    brickRows(8, cols_ - 14, 60);
    put(20, surf(20) - 8, Block::HiddenCoin);
    put(21, surf(21) - 8, Block::HiddenCoin);
    for (int x = 10; x < cols_ - 10; x += 7)
        if (isSky(x, surf(x) - 6)) put(x, surf(x) - 6, Block::Coin);
    for (int x = cols_ - 6; x < cols_ - 2; ++x)
        if (flat(x, 2)) {
            pipe(x, 2, true);
            break;
        }
    horizontalBorders(2);
    walkers(8, cols_ - 8, WalkerTypes, 4, 8, 14);
    addSprite(2 * (cols_ / 2), 2 * (surf(cols_ / 2) - 8), FlyerTypes[2]);
    addSprite(2 * (cols_ - 12), 2 * surf(cols_ - 12), TreasureType + 1);
    startAt(2);
}

void Stage::coinRoom() {
    // One closed screen: walls, a floor, rows of coins and the pipe out.
    const int top = 32;
    fill(0, top, 16, 1, Block::Hard);
    fill(0, top, 1, 16, Block::Hard);
    fill(15, top, 1, 16, Block::Hard);
    fill(1, 45, 14, 1, Block::GroundTop);
    fill(1, 46, 14, 2, Block::Ground);
    // The surface must be set before pipe() is called, which reads it to find where to stand.
    for (int i = 1; i < 15; ++i)
        setSurf(i, 45);
    for (int y = 35; y <= 41; y += 2)
        for (int x = 3; x <= 12; ++x)
            if ((x + y) % 2 == 1) put(x, y, Block::Coin);
    fill(3, 42, 4, 1, Block::Brick);
    put(5, 42, Block::Question);
    put(8, 36, Block::HiddenLife);
    pipe(12, 2, true);
    out_.borders[32] = 0x0F;
    addSprite(2 * 4, 2 * 45, TreasureType);
    addSprite(2 * 7, 2 * 45, TreasureType + 2);
    addSprite(2 * 10, 2 * 45, TreasureType);
    out_.startX = 16 * 2;
    out_.startY = 16 * 45 - 32;
}

GeneratedLevel Stage::build() {
    switch (recipe_.theme) {
    case Theme::Meadow:
        meadow(false);
        break;
    case Theme::CloudMeadow:
        meadow(true);
        break;
    case Theme::Cave:
        cave();
        break;
    case Theme::Castle:
        castle();
        break;
    case Theme::Tower:
        tower();
        break;
    case Theme::NightGarden:
        nightGarden();
        break;
    case Theme::CoinRoom:
        coinRoom();
        break;
    }
    // The editor keeps each list ordered across; stored the same way, an
    // untouched list comes back byte for byte.
    // Every list holds a record: the table's readers take a list's first
    // record for granted.
    if (out_.sprites.empty()) {
        const int x = cols_ / 2;
        addSprite(2 * x, 2 * std::min(surf(x), MapH - 1), WalkerTypes[0]);
    }
    // Limits positions to the 9 bits and 7 bits that encodeSprites stores. Doing this before the
    // sort keeps the order true for the stored values.
    for (SpriteSpot& s : out_.sprites) {
        s.h = std::clamp(s.h, 0, 511);
        s.v = std::clamp(s.v, 0, 127);
    }
    // A stable sort, so sprites in the same column keep the order in which they were added and a
    // recipe gives the same list each time.
    std::stable_sort(out_.sprites.begin(), out_.sprites.end(),
                     [](const SpriteSpot& a, const SpriteSpot& b) { return a.h < b.h; });
    out_.map = map_;
    return out_;
}

} // namespace

GeneratedLevel generateLevel(const LevelRecipe& recipe) {
    return Stage(recipe).build();
}

// Packs each sprite into three bytes: type row and the top four bits of h, type column and the low
// five bits of h, then v. Type 41 at h 300, v 84 has row 5 and column 1, and 300 = 9 x 32 + 12,
// giving 0x59 0x2C 0x54. Bits beyond these widths are cut off, and no end marker is added; an
// empty list gives no bytes.
Bytes encodeSprites(const std::vector<SpriteSpot>& sprites) {
    Bytes out;
    out.reserve(sprites.size() * 3);
    for (const SpriteSpot& s : sprites) {
        const int row = (s.type >> 3) & 0x0F, col = s.type & 7;
        out.push_back(uint8_t((row << 4) | ((s.h >> 5) & 0x0F)));
        out.push_back(uint8_t((col << 5) | (s.h & 0x1F)));
        out.push_back(uint8_t(s.v & 0x7F));
    }
    return out;
}

} // namespace demo
