/*
 * Drives an editor through random user gestures while a separate model tracks what the data should
 * become. Each editing gesture works out the expected parts, sends the same input a user would,
 * and hands both to expect, which checks the undo index and adopts the new model; checkState then
 * compares editor and model. history_ keeps one model for each undo index, so undo and redo only
 * look it up. buildAndCheck finally compares the built ROM, the patches, the journal and a command
 * line build with the model. The first failure is kept and ends the run.
 */
#include "journey/journey.h"

#include "workspace/editor.h"
#include "credits/credits_codec.h"
#include "patch/bps_patch.h"
#include "patch/ips_patch.h"
#include "patch/patch_builder.h"
#include "patchfile/tpf_format.h"
#include "recovery/journal.h"
#include "recovery/work_keeper.h"
#include "rom/sprite_record.h"
#include "support/cli_run.h"
#include "tilemap/tilemap_layout.h"

#include <QFile>
#include <algorithm>

namespace {

// Erasing through the iterator takes out one entry, where erasing by key would take all equal
// ones. A key that is not there leaves the set alone.
void eraseOne(SpriteSet& set, const SpriteKey& k) {
    auto it = set.find(k);
    if (it != set.end()) set.erase(it);
}

// Packs into a scratch block just for the verdict. The gestures ask before they touch the editor,
// so credits that are too long are dropped and not reported as a failure.
bool creditsFit(const Bytes& rows) {
    Bytes block;
    return packCreditsBlock(rows, block);
}

} // namespace

// Records of level 3 and up, at most the last eight. With fewer than eight lines the start would
// be negative, so it is held at 0.
QString Journey::errorsOf(const Editor& e) {
    QStringList lines;
    for (const LogRecord& r : e.log.records())
        if (r.level >= 3) lines << r.text;
    return lines.mid(std::max<qsizetype>(0, lines.size() - 8)).join("\n");
}

Journey::Journey(Editor& editor, std::mt19937& rng, const QString& romPath, const QString& workDir,
                 std::function<std::unique_ptr<Editor>()> freshEditor)
    : e_(editor), rng_(rng), romPath_(romPath), dir_(workDir), fresh_(std::move(freshEditor)) {
    e_.Open_ROM(romPath);
    trace_ << "open " + romPath;
    if (!e_.game.loaded()) {
        fail("the ROM did not open: " + errorsOf(e_));
        return;
    }
    // Made only once a ROM is loaded. After a failed open it stays null, and buildAndCheck returns
    // on failure_ before checkJournal could use it.
    keeper_ = std::make_unique<WorkKeeper>(e_);
    // Read through a second editor, so the reference does not depend on the state of the one under
    // test. input_ then stays as it is, while model_ follows the edits.
    input_ = readParts(*fresh_(), romPath);
    model_ = input_;
    // Entry k is the model at undo index k, paired with whether sprites had been touched by then.
    // Entry 0 is the ROM as opened.
    history_ = {{model_, false}};
    // history_ starts at index 0, so steps left over from another ROM would shift all later
    // lookups.
    if (e_.undo.index() != 0) fail("opening a ROM kept the previous ROM's undo steps");
}

Journey::~Journey() = default;

// Keeps the first reason only, as later ones tend to be its consequences.
bool Journey::fail(const QString& why) {
    if (failure_.isEmpty()) failure_ = why;
    return false;
}

int Journey::level() const {
    return e_.game.CL;
}

// Also stands for having credits: the credits gestures and checks ask this too.
bool Journey::hasSprites() const {
    return input_.game == "Tumbo 2";
}

// Map_Zoom is the size of a block in view pixels. At 16, cell (2, 1) gives (40, 24). The centre
// stays clear of the edges, where rounding could pick a neighbour.
QPointF Journey::cellCentre(int x, int y) const {
    const double z = e_.Map_Zoom();
    return {z * x + z / 2, z * y + z / 2};
}

void Journey::run(int steps) {
    struct Gesture {
        int weight;
        std::function<void()> run;
    };
    // The weights add up to 100, so each is the chance in percent. A gesture that cannot apply
    // returns early and still uses up its step.
    const std::vector<Gesture> gestures{
        {8, [this] { switchLevel(); }},     {12, [this] { penStroke(); }},
        {4, [this] { boxFill(); }},         {2, [this] { lineFill(); }},
        {3, [this] { historyBrush(); }},    {9, [this] { paintBlockTiles(); }},
        {10, [this] { spriteGesture(); }},  {3, [this] { retypeSprite(); }},
        {6, [this] { toggleBorder(); }},    {3, [this] { editCreditsText(false); }},
        {3, [this] { paintCredits(); }},    {4, [this] { paintTileMap(); }},
        {5, [this] { importPatchFile(); }}, {2, [this] { exportLevel(); }},
        {2, [this] { importExport(); }},    {2, [this] { tiledTrip(); }},
        {1, [this] { tiledRefused(); }},    {8, [this] { undoOrRedo(true); }},
        {4, [this] { undoOrRedo(false); }}, {2, [this] { copyCells(); }},
        {4, [this] { pasteCells(); }},      {3, [this] { floodFill(); }},
    };
    int total = 0;
    for (const Gesture& g : gestures)
        total += g.weight;
    for (int step = 0; step < steps && failure_.isEmpty(); ++step) {
        int pick = random(total);
        size_t k = 0;
        // Walks the table, taking off weights until the rest falls inside one. A pick of 21 loses
        // 8 and 12 and is left with 1, below 4, so it is the box fill. As pick is below total, k
        // stays in range.
        while (pick >= gestures[k].weight)
            pick -= gestures[k++].weight;
        // expect measures the undo index against this value, so it must be read before the gesture
        // runs.
        idx0_ = e_.undo.index();
        gestures[k].run();
        // Also the check for undo and redo, which do not go through expect. A gesture that did
        // nothing is reported under the last trace line.
        if (failure_.isEmpty()) checkState(trace_.isEmpty() ? QString() : trace_.last());
    }
    // Text typed into the credits box, then the pictures tab and back.
    if (failure_.isEmpty() && hasSprites() && random(3) == 0) {
        // This call is outside the loop, so it needs its own starting index.
        idx0_ = e_.undo.index();
        editCreditsText(true);
        if (failure_.isEmpty()) checkState(trace_.last());
    }
}

// Three outcomes: with the index unchanged, the expected data must equal the model; one step more
// makes it the new model; anything else fails, since one gesture must be one undo step.
void Journey::expect(const QString& what, const RomParts& expected, bool spritesTouched) {
    const int idx = e_.undo.index();
    if (idx == idx0_) {
        if (!(expected == model_)) fail(what + ": the data changed without an undo step");
        return;
    }
    if (idx != idx0_ + 1) {
        fail(what + QString(": %1 undo steps for one gesture").arg(idx - idx0_));
        return;
    }
    model_ = expected;
    // Stays set once a sprite step was made, even if that step is undone later; compareBuild is
    // given it with the final model.
    spritesTouched_ = spritesTouched_ || spritesTouched;
    // An edit after undo discards the steps that could be redone, and their models go too. After
    // undoing from 5 to 3, entries 0 to 3 are kept and the new one becomes entry 4.
    history_.resize(size_t(idx0_) + 1);
    history_.push_back({model_, spritesTouched_});
}

// What the editor holds now must be what the model says, for every level it
// has loaded: a disagreement is caught at the gesture that caused it.
void Journey::checkState(const QString& what) {
    const Game& g = e_.game;
    for (int n = 0; n < model_.levels(); ++n) {
        const Level_Info& l = g.Levels[size_t(n)];
        const size_t i = size_t(n);
        // Empty map or block data means the level has not been loaded, so there is nothing to
        // compare. Borders are compared for all levels.
        if (!l.Map_Data.empty() && l.Map_Data != model_.maps[i])
            return void(
                fail(QString("%1: level %2's map differs from the edits").arg(what).arg(n)));
        if (!l.Block_Data.empty() && l.Block_Data != model_.blocks(n))
            return void(fail(QString("%1: level %2's block data differs from the edits (%3)")
                                 .arg(what)
                                 .arg(n)
                                 .arg(blockDifference(l.Block_Data, model_.blocks(n)))));
        if (l.Border_Data != model_.borders[i])
            return void(fail(QString("%1: level %2's borders differ").arg(what).arg(n)));
        // The working list of the level on show holds its sprites while they are edited, so that
        // level is left to checkWorkingSprites.
        if (!hasSprites() || (n == level() && e_.sprites.sprites_Loaded)) continue;
        SpriteSet stored;
        // Records have three bytes and the end byte must not be read as one. A list of 7 bytes
        // gives k = 0 and 3, and stops at 6.
        for (size_t k = 0; k + 2 < l.Sprite_Data.size(); k += 3)
            stored.insert(
                keyOf(decodeSprite(l.Sprite_Data[k], l.Sprite_Data[k + 1], l.Sprite_Data[k + 2])));
        if (stored != model_.sprites[i])
            return void(fail(QString("%1: level %2's stored sprites differ").arg(what).arg(n)));
    }
    if (hasSprites() && e_.sprites.sprites_Loaded) checkWorkingSprites(what);
    if (hasSprites() && creditsContentRows(e_.Current_Credits_Rows()) != model_.credits)
        fail(what + ": the credits rows differ from the edits");
}

// Names the first byte that differs. If the shorter one matches the start of the longer, only the
// sizes are given.
QString Journey::blockDifference(const Bytes& held, const Bytes& want) {
    for (size_t k = 0; k < std::min(held.size(), want.size()); ++k)
        if (held[k] != want[k])
            return QString("byte %1 is %2, edited %3").arg(k).arg(held[k]).arg(want[k]);
    return QString("%1 bytes, edited %2").arg(held.size()).arg(want.size());
}

// Slot 0 is not a sprite, and deleted sprites stay in the list with a marker X, so both are left
// out. The order in the list does not matter, as sets are compared.
void Journey::checkWorkingSprites(const QString& what) {
    SpriteSet live;
    const auto& list = e_.sprites.Sprite_List;
    for (size_t k = 1; k < list.size(); ++k)
        if (list[k].X != Deleted_Sprite_X) live.insert(keyOf(list[k]));
    if (level() >= 0 && level() < model_.levels() && live != model_.sprites[size_t(level())])
        fail(QString("%1: the sprites shown on level %2 are not the edited ones (%3 shown, %4 "
                     "edited)")
                 .arg(what)
                 .arg(level())
                 .arg(live.size())
                 .arg(model_.sprites[size_t(level())].size()));
}

// ---- gestures ------------------------------------------------------------------

void Journey::switchLevel() {
    const int zones = int(e_.zones.zoneNames.size());
    if (zones == 0) return;
    // The zone comes first because the level entries are those of the chosen zone; their count is
    // read only afterwards.
    e_.chooseZone(random(zones));
    const int entries = int(e_.zones.levelEntries.size());
    if (entries > 1) e_.chooseLevelEntry(random(entries));
    trace_ << QString("level %1").arg(level());
    expect("choosing a level", model_);
}

// The picker shows 16 blocks a row at 16 pixels. Block 37 is column 5, row 2, so its centre is
// (88, 40).
void Journey::pickBlock(int block) {
    const double x = 16 * (block % 16) + 8, y = 16 * (block / 16) + 8;
    e_.Block_Picker_Mouse(x, y, 1, 1);
    e_.Block_Picker_Mouse(x, y, 1, 3);
}

void Journey::penStroke() {
    const int L = level(), b = random(128);
    e_.Select_Tool(0);
    pickBlock(b);
    int x = random(256), y = random(48);
    const int length = random(6);
    trace_ << QString("pen %1 at (%2, %3) +%4 on level %5").arg(b).arg(x).arg(y).arg(length).arg(L);
    RomParts want = model_;
    want.maps[size_t(L)][size_t(256 * y + x)] = uint8_t(b);
    e_.TileMap1_MouseDown(Qt::LeftButton, {}, cellCentre(x, y));
    for (int k = 0; k < length; ++k) {
        // Each move goes one column right and at most one row up or down, so the stroke has no
        // gaps and the model needs only the visited cells. At the right edge x stays at 255.
        x = std::min(x + 1, 255);
        y = std::clamp(y + random(3) - 1, 0, 47);
        want.maps[size_t(L)][size_t(256 * y + x)] = uint8_t(b);
        e_.TileMap1_MouseMove(Qt::LeftButton, {}, cellCentre(x, y));
    }
    e_.TileMap1_MouseUp(Qt::LeftButton, {}, cellCentre(x, y));
    expect("pen", want);
}

void Journey::boxFill() {
    const int L = level(), b = random(128);
    e_.Select_Tool(4);
    pickBlock(b);
    const int x0 = random(256), y0 = random(48);
    const int x1 = std::min(255, x0 + random(12)), y1 = std::min(47, y0 + random(6));
    trace_ << QString("box %1 (%2, %3)-(%4, %5) on level %6")
                  .arg(b)
                  .arg(x0)
                  .arg(y0)
                  .arg(x1)
                  .arg(y1)
                  .arg(L);
    RomParts want = model_;
    // Both corners belong to the box. The editor gets only the far corner as a move and has to
    // fill what lies between.
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            want.maps[size_t(L)][size_t(256 * y + x)] = uint8_t(b);
    e_.TileMap1_MouseDown(Qt::LeftButton, {}, cellCentre(x0, y0));
    e_.TileMap1_MouseMove(Qt::LeftButton, {}, cellCentre(x1, y1));
    e_.TileMap1_MouseUp(Qt::LeftButton, {}, cellCentre(x1, y1));
    expect("box fill", want);
}

void Journey::lineFill() {
    const int L = level(), b = random(128), y = random(48);
    e_.Select_Tool(6);
    pickBlock(b);
    trace_ << QString("line %1 row %2 on level %3").arg(b).arg(y).arg(L);
    RomParts want = model_;
    // The tool fills the whole row, so press and release may be in any column of it.
    std::fill_n(want.maps[size_t(L)].begin() + 256 * y, 256, uint8_t(b));
    e_.TileMap1_MouseDown(Qt::LeftButton, {}, cellCentre(random(256), y));
    e_.TileMap1_MouseUp(Qt::LeftButton, {}, cellCentre(random(256), y));
    expect("line fill", want);
}

void Journey::historyBrush() {
    const int L = level();
    e_.Select_Tool(8);
    int x = random(256);
    const int y = random(48);
    trace_ << QString("history brush at (%1, %2) on level %3").arg(x).arg(y).arg(L);
    RomParts want = model_;
    auto restore = [&](int cx) {
        const size_t at = size_t(256 * y + cx);
        // The brush brings back the ROM as it was opened, not the state before the last step, so
        // the value comes from input_.
        want.maps[size_t(L)][at] = input_.maps[size_t(L)][at];
    };
    restore(x);
    e_.TileMap1_MouseDown(Qt::LeftButton, {}, cellCentre(x, y));
    for (int k = random(4); k > 0; --k) {
        x = std::min(255, x + 1);
        restore(x);
        e_.TileMap1_MouseMove(Qt::LeftButton, {}, cellCentre(x, y));
    }
    e_.TileMap1_MouseUp(Qt::LeftButton, {}, cellCentre(x, y));
    expect("history brush", want);
}

void Journey::paintBlockTiles() {
    const int L = level();
    const int c = random(16), r = random(16);
    // The picker begins with tile 128 and wraps half way down: row 0, column 0 is 128, and row 8,
    // column 0 is (128 + 128) % 256 = 0.
    const uint8_t code = uint8_t((16 * r + c + 128) % 256);
    e_.Tile_Picker_Mouse(8 * c + 1, 8 * r + 1, 1);
    e_.Tile_Picker_Mouse(8 * c + 1, 8 * r + 1, 3);
    int tx = random(32), ty = random(16); // 8-pixel quarters of the 256 x 128 picker
    trace_ << QString("block tile %1 at quarter (%2, %3) on level %4")
                  .arg(code)
                  .arg(tx)
                  .arg(ty)
                  .arg(L);
    RomParts want = model_;
    auto paint = [&] {
        // A block is four tile codes: top left, top right, bottom left, bottom right. Quarter (5,
        // 3) lies in block 16 * 1 + 2 = 18, bottom right, so its byte is 72 + 2 + 1 = 75.
        const int byteIndex = 4 * (16 * (ty / 2) + tx / 2) + 2 * (ty % 2) + tx % 2;
        // Block data is modelled in the ROM image and not per level, so levels with the same
        // blockAt change together.
        want.image[size_t(want.blockAt[size_t(L)] + byteIndex)] = code;
    };
    paint();
    e_.Block_Picker_Mouse(8 * tx + 3, 8 * ty + 3, 2, 1);
    if (random(2)) {
        tx = std::min(31, tx + 1);
        paint();
        e_.Block_Picker_Mouse(8 * tx + 3, 8 * ty + 3, 2, 2);
    }
    e_.Block_Picker_Mouse(8 * tx + 3, 8 * ty + 3, 2, 3);
    expect("block tiles", want);
}

void Journey::spriteGesture() {
    if (!hasSprites() || e_.sprites.Sprite_List.empty()) return;
    const int L = level();
    const auto& list = e_.sprites.Sprite_List;
    std::vector<size_t> live;
    for (size_t k = 1; k < list.size(); ++k)
        if (list[k].X != Deleted_Sprite_X) live.push_back(k);
    // One more sprite takes a three byte record. Moving or deleting needs no room, so a full table
    // still allows those.
    const bool room = model_.spriteTableBytes() + 3 <= model_.spriteRoom;
    const bool remove = random(4) == 0;
    if (!room && live.empty()) return; // a user who read the refusal adds nothing here
    QPointF press = cellCentre(random(256), random(48));
    if (!live.empty() && (remove || !room || random(3) != 0)) {
        const Sprite_Entry& s = list[live[size_t(random(int(live.size())))]];
        // Turns the half block position back into the cell to press: X 20, Y 12 gives cell (10,
        // 5). The clamps keep sprites at the rim reachable.
        press = cellCentre(std::min(255, s.X / 2), std::clamp((s.Y - 1) / 2, 0, 47));
    }
    const Qt::MouseButton button = remove ? Qt::RightButton : Qt::LeftButton;
    e_.Select_Tool(10);
    e_.TileMap1_MouseDown(button, {}, press);
    // Read after the press, which decides the gesture: 1 and up is the picked list entry, -1 adds
    // a new sprite, and 0 changes nothing.
    const int sel = e_.sprites.Selected_Sprite;
    if (sel >= 1 && list[size_t(sel)].X == Deleted_Sprite_X)
        return void(fail("the sprite tool picked a sprite that was deleted"));
    // A copy, since list refers to the editor's own entries and the move below can change this
    // one. The old key is needed to take it out of the model.
    const Sprite_Entry before = sel >= 1 ? list[size_t(sel)] : Sprite_Entry{};
    const double z = e_.Map_Zoom();
    QPointF release = press;
    if (!remove) {
        // One release in eight falls 40 pixels right of the map to try the clamping; the others
        // hit the middle of a half block.
        release = random(8) == 0 ? QPointF(256 * z + 40, press.y())
                                 : QPointF(random(512) * z / 2 + z / 4, random(96) * z / 2 + z / 4);
        e_.TileMap1_MouseMove(button, {}, release);
    }
    e_.TileMap1_MouseUp(button, {}, release);
    RomParts want = model_;
    SpriteSet& set = want.sprites[size_t(L)];
    QString text = "sprite ";
    if (remove) {
        text += "delete";
        // A level keeps at least one sprite: the tool refuses to delete the last.
        if (sel >= 1 && set.size() > 1) eraseOne(set, keyOf(before));
    } else if (sel != 0) {
        Sprite_Entry placed = before;
        if (sel == -1) {
            placed.Type_Row = uint8_t(e_.sprites.Selected_Sprite_Type / 8);
            placed.Type_Column = uint8_t(e_.sprites.Selected_Sprite_Type % 8);
        }
        // Pixels to half blocks, plus 2. At zoom 16 a release at x 84 is half block 10, so X is
        // 12; one at 4136 would be 517 and is clamped to 510, so X is 512.
        placed.X = int16_t(std::clamp(int(std::floor(2 * release.x() / z)), 0, 510) + 2);
        placed.Y = int16_t(std::clamp(int(std::floor(2 * release.y() / z)), 0, 95) + 2);
        text += sel == -1 ? "add" : "move";
        // A record that cannot be stored is refused. A moved sprite then keeps its old place and
        // an added one does not appear, so the model stays as it was.
        if (storable(placed)) {
            if (sel >= 1) eraseOne(set, keyOf(before));
            set.insert(keyOf(placed));
        }
    }
    trace_ << QString("%1 (picked %2) on level %3").arg(text).arg(sel).arg(L);
    expect(text, want, true);
}

void Journey::retypeSprite() {
    if (!hasSprites() || e_.sprites.Sprite_List.empty()) return;
    const int L = level(), sel = e_.sprites.Selected_Sprite;
    const auto& list = e_.sprites.Sprite_List;
    int type = random(128);
    RomParts want = model_;
    // Without a live selection the picker changes no sprite, so the expected data stays the same.
    // The new record is worked out before the click, which may change the selected entry.
    if (sel >= 1 && size_t(sel) < list.size() && list[size_t(sel)].X != Deleted_Sprite_X) {
        Sprite_Entry retyped = list[size_t(sel)];
        retyped.Type_Row = uint8_t(type / 8);
        retyped.Type_Column = uint8_t(type % 8);
        if (storable(retyped)) { // else refused: its record would end the list
            eraseOne(want.sprites[size_t(L)], keyOf(list[size_t(sel)]));
            want.sprites[size_t(L)].insert(keyOf(retyped));
        }
    }
    trace_ << QString("retype sprite %1 to %2 on level %3").arg(sel).arg(type).arg(L);
    // Eight types a row, 32 pixels each: type 37 is row 4, column 5, pressed at (165, 133).
    e_.Sprite_Picker_Mouse(32 * (type % 8) + 5, 32 * (type / 8) + 5);
    expect("retype", want, true);
}

void Journey::toggleBorder() {
    const int L = level();
    // 48 is one byte for each screen, 16 columns by 3 rows.
    if (model_.borders[size_t(L)].size() != 48) return; // a game without border tables
    // Places inside a screen of 16 x 16 blocks and the border bits they flip. A corner flips two
    // sides at once: (1, 1) gives 2 + 4 = 6 and (14, 14) gives 1 + 8 = 9.
    static const struct {
        int dx, dy, mask;
    } presses[] = {{1, 8, 2}, {14, 8, 1}, {8, 1, 4}, {8, 14, 8}, {1, 1, 6}, {14, 14, 9}};
    const auto& p = presses[random(6)];
    const int column = random(16), row = random(3);
    trace_
        << QString("border %1 of screen %2 on level %3").arg(p.mask).arg(16 * row + column).arg(L);
    RomParts want = model_;
    // XOR, because a press toggles: the same press again brings the old value back.
    want.borders[size_t(L)][size_t(16 * row + column)] ^= uint8_t(p.mask);
    e_.Select_Tool(14);
    const QPointF at = cellCentre(16 * column + p.dx, 16 * row + p.dy);
    e_.TileMap1_MouseDown(Qt::LeftButton, {}, at);
    e_.TileMap1_MouseUp(Qt::LeftButton, {}, at);
    expect("border", want);
}

void Journey::editCreditsText(bool last) {
    if (!hasSprites()) return;
    e_.Show_Credits_Text_Tab();
    // Showing the tab alone must not change data, and checking here keeps such a change from being
    // blamed on the typing.
    checkState("showing the credits text");
    if (!failure_.isEmpty()) return;
    QString text = e_.credits.credits_Text1;
    std::vector<qsizetype> letters;
    for (qsizetype k = 0; k < text.size(); ++k)
        if (text[k].isUpper()) letters.push_back(k);
    if (letters.empty()) return;
    const qsizetype at = letters[size_t(random(int(letters.size())))];
    text[at] = QChar('A' + (text[at].unicode() - 'A' + 1 + random(25)) % 26); // another letter
    if (random(4) == 0) text += "\nNEW LINE " + QString::number(random(100));
    const Bytes rows = Encode_Credits_Text(text);
    // Leaves before the editor sees the text, so model and editor both keep the old credits.
    if (!creditsFit(rows)) return;
    RomParts want = model_;
    want.credits = creditsContentRows(rows);
    trace_ << "credits text typed";
    // Typing can merge into the step on top of the stack. That needs a command whose id is not -1,
    // the value with which Qt rules out merging, and it has to be a typing step. This must be read
    // before the text is set.
    const bool joins =
        idx0_ > 0 && e_.undo.command(idx0_ - 1)->id() != -1 && e_.undo.undoText() == "Type Credits";
    e_.Set_Credits_Text_Box(text);
    if (joins && e_.undo.index() == idx0_) { // typing on: the same step grows
        model_ = want;
        // The index has not moved but its step now holds more, so the stored model for that index
        // is replaced; undo followed by redo must give the grown text.
        history_[size_t(idx0_)].first = want;
        return;
    }
    expect("typing credits", want);
    if (last) {
        // Away to the pictures and back: the typed text stays the source.
        e_.Show_Credits_Graphics_Tab();
        e_.Show_Credits_Text_Tab();
        return;
    }
    if (random(3) == 0) return; // neither refreshed nor saved
    // Typing has taken its own step, so counting starts anew. Saving or refreshing is expected to
    // leave the rows just as typed.
    idx0_ = e_.undo.index();
    const bool save = random(2) == 0;
    trace_ << (save ? "credits text saved" : "credits text refreshed");
    if (save)
        e_.Save_Credits();
    else
        e_.Refresh_Credits();
    expect(save ? "saving credits" : "refreshing credits", want);
}

void Journey::paintCredits() {
    if (!hasSprites() || model_.credits.empty()) return;
    // Painting needs the pictures tab in front. The expected rows are only worked out afterwards,
    // from the model and not from the editor.
    e_.Show_Credits_Graphics_Tab();
    const int c = random(16), r = random(16), code = 16 * r + c;
    e_.Credits_Tile_Picker_Mouse(0, 8 * c + 1, 8 * r + 1);
    e_.Credits_Tile_Picker_Mouse(2, 8 * c + 1, 8 * r + 1);
    const int pos = random(int(model_.credits.size()));
    RomParts want = model_;
    // Picking the Blank_Row code is expected to paint nothing, so the rows stay as they are.
    if (code != Credits::Blank_Row) want.credits[size_t(pos)] = uint8_t(code);
    want.credits = creditsContentRows(want.credits);
    if (!creditsFit(want.credits)) return;
    trace_ << QString("credits tile %1 at %2").arg(code).arg(pos);
    // Position to column and row of 8 pixel tiles; the extra pixel puts the press inside the tile
    // and off its edge.
    const double x = 8 * (pos % Credits::Row_Length) + 1, y = 8 * (pos / Credits::Row_Length) + 1;
    e_.Credits_Picture_Mouse(0, x, y);
    e_.Credits_Picture_Mouse(2, x, y);
    expect("credits painting", want);
}

void Journey::paintTileMap() {
    if (!e_.game.globalTabEnabled) return;
    if (!tileMapsShown_) e_.Fill_Tile_Map_List();
    tileMapsShown_ = true;
    if (e_.tilemap.names.isEmpty()) return;
    e_.Select_Tile_Map(random(int(e_.tilemap.names.size())));
    const int c = random(16), r = random(16);
    e_.Tile_Brush_Mouse(8 * c + 1, 8 * r + 1, 0);
    e_.Tile_Brush_Mouse(8 * c + 1, 8 * r + 1, 2);
    const int X = random(20), Y = random(18);
    const int64_t at = e_.Tile_Map_Cell_Offset(X, Y);
    // Some maps do not cover all 20 x 18 cells, or a cell has no place in the image. The click is
    // sent all the same and must then change nothing.
    RomParts want = model_;
    if (inTileMapGrid(e_.tilemap.Tile_Map_Mode, X, Y) && at >= 0 && at < int64_t(want.image.size()))
        want.image[size_t(at)] = uint8_t(sheetCellCode(c, r));
    trace_
        << QString("tile map %1 cell (%2, %3) at %4").arg(e_.tilemap.current).arg(X).arg(Y).arg(at);
    e_.Tile_Map_Mouse(0, 1, 8 * X + 1, 8 * Y + 1);
    e_.Tile_Map_Mouse(2, 1, 8 * X + 1, 8 * Y + 1);
    expect("tile map painting", want);
}

void Journey::importPatchFile() {
    // Any level, not just the one on show. The chosen parts go into one file, which must import as
    // a single undo step.
    const int L = random(model_.levels());
    RomParts want = model_;
    QByteArray file;
    QStringList parts;
    if (random(2)) {
        // Now and then the level's own map: it must keep the bytes it is stored in.
        Bytes& map = want.maps[size_t(L)];
        const int x = random(250), y = random(44), b = random(128);
        if (random(4) != 0)
            for (int dy = 0; dy < 4; ++dy)
                std::fill_n(map.begin() + 256 * (y + dy) + x, 6, uint8_t(b));
        // Section levels count from 1, so level 0 is written as 1; a 0, as for the credits, names
        // no level.
        file += tpfSection("Map", toQByteArray(map), L + 1);
        parts << "map";
    }
    if (random(2)) {
        Bytes blocks = want.blocks(L);
        for (int k = random(8) + 1; k > 0; --k)
            blocks[size_t(random(512))] = uint8_t(rng_());
        std::copy(blocks.begin(), blocks.end(), want.image.begin() + want.blockAt[size_t(L)]);
        file += tpfSection("Block", toQByteArray(blocks), L + 1);
        parts << "block";
    }
    if (want.borders[size_t(L)].size() == 48 && random(2)) {
        Bytes& b = want.borders[size_t(L)];
        // The mask is 1 to 15, so at least one of the four border bits flips.
        b[size_t(random(48))] ^= uint8_t(1 + random(15));
        file += tpfSection("Borders", toQByteArray(b), L + 1);
        parts << "borders";
    }
    bool sprites = false;
    if (hasSprites() && random(2)) {
        SpriteSet& set = want.sprites[size_t(L)];
        // An import that would leave the level without sprites is refused: none is made.
        if (set.size() > 1 && random(2)) set.erase(std::next(set.begin(), random(int(set.size()))));
        // Tested after the possible removal, so a freed record makes room for the new one.
        if (want.spriteTableBytes() + 3 <= want.spriteRoom)
            set.insert({random(120), 1 + random(512), 2 + random(96)});
        // In the order the editor stores a list: by X.
        std::vector<Sprite_Entry> list(1);
        for (const SpriteKey& k : set)
            list.push_back(entryOf(k));
        // The list begins with an empty entry because slot 0 is not a sprite, as in the editor's
        // own list.
        const QByteArray data = toQByteArray(encodeSpriteList(list));
        file += tpfSection("Sprites", data, L + 1);
        parts << "sprites";
        sprites = true;
    }
    if (hasSprites() && !want.credits.empty() && random(3) == 0) {
        Bytes rows = want.credits;
        rows[size_t(random(int(rows.size())))] = uint8_t(creditsCode(QChar('A' + random(26))));
        rows = creditsContentRows(rows);
        if (creditsFit(rows)) {
            want.credits = rows;
            file += tpfSection("Credits", toQByteArray(rows), 0);
            parts << "credits";
        }
    }
    if (file.isEmpty()) return;
    // One counter serves all files a journey writes, so a new file cannot overwrite an export that
    // importExport may still read.
    const QString path = dir_ + QString("/import%1.tpf").arg(++fileCount_);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(file) != file.size())
        return void(fail("cannot write " + path));
    f.close();
    trace_ << QString("import %1 of level %2").arg(parts.join(", ")).arg(L);
    // The file holds only parts that should be accepted, so a refusal is a failure of the editor.
    if (!e_.Import_File(path)) return void(fail("the import was refused: " + errorsOf(e_)));
    expect("import", want, sprites);
}

void Journey::exportLevel() {
    const QString path = dir_ + QString("/export%1.tpf").arg(++fileCount_);
    trace_ << QString("export level %1").arg(level());
    if (!e_.Export_Patch_File(PatchFileKind::Level, path))
        return void(fail("the export was refused: " + errorsOf(e_)));
    // Keeps the model as of now with the path: importExport may bring the file back much later and
    // must then get this state of the level.
    exports_.push_back({path, level(), model_});
    expect("export", model_);
}

void Journey::importExport() {
    if (exports_.empty()) return;
    const Export& x = exports_[size_t(random(int(exports_.size())))];
    const size_t L = size_t(x.level);
    // Only the parts of the exported level go back to their old state; other levels, credits and
    // tile maps keep the edits made since.
    RomParts want = model_;
    want.maps[L] = x.parts.maps[L];
    want.borders[L] = x.parts.borders[L];
    want.sprites[L] = x.parts.sprites[L];
    const Bytes blocks = x.parts.blocks(x.level);
    std::copy(blocks.begin(), blocks.end(), want.image.begin() + want.blockAt[L]);
    // Other levels may have gained sprites since the export, so the old list can be too long for
    // the table now.
    if (hasSprites() && want.spriteTableBytes() > want.spriteRoom) return;
    trace_ << QString("import the export of level %1").arg(x.level);
    if (!e_.Import_File(x.path)) return void(fail("the import was refused: " + errorsOf(e_)));
    expect("import of an export", want, true);
}

void Journey::undoOrRedo(bool undo) {
    if (undo ? !e_.undo.canUndo() : !e_.undo.canRedo()) return;
    // The text is taken before the step, as afterwards the stack would name a different command.
    trace_ << (undo ? "undo " : "redo ") + (undo ? e_.undo.undoText() : e_.undo.redoText());
    if (undo)
        e_.undo.undo();
    else
        e_.undo.redo();
    const size_t idx = size_t(e_.undo.index());
    if (idx >= history_.size()) return void(fail("the undo stack went past the edits made"));
    // The model is not worked out backwards but looked up, so undo must restore exactly what was
    // there at that index.
    model_ = history_[idx].first;
    spritesTouched_ = spritesTouched_ || history_[idx].second;
}

void Journey::buildAndCheck(const QString& out) {
    if (!failure_.isEmpty()) return;
    // Has to come before Patch_Rom, while the edits are still unbuilt.
    if (random(2)) checkJournal(out + ".journal.gb");
    if (!failure_.isEmpty()) return;
    PatchOutputs o;
    o.rom = out;
    if (random(2)) {
        o.ips = out + ".ips";
        o.bps = out + ".bps";
    }
    trace_ << "build " + out + (o.ips.isEmpty() ? "" : " with IPS and BPS");
    if (!e_.Patch_Rom(o)) return void(fail("the build stopped: " + errorsOf(e_)));
    const RomParts built = readParts(*fresh_(), out);
    // The editor goes on working with this image after the build, so it must match the file byte
    // for byte.
    if (built.image != e_.game.Rom_Image) fail("the loaded image is not the file built");
    const QString why = compareBuild(input_, model_, built, spritesTouched_);
    if (!why.isEmpty()) fail("the build is not what was edited: " + why);
    if (!o.ips.isEmpty()) checkPatches(out, o.ips, o.bps);
    if (failure_.isEmpty() && random(3) == 0) checkLevelThroughCli(out + ".cli.gb");
}

// Both patches turn the ROM file as it was opened into the file built.
void Journey::checkPatches(const QString& out, const QString& ips, const QString& bps) {
    // A file that cannot be opened reads as empty bytes, which then shows as a mismatch or a patch
    // that does not apply.
    auto read = [](const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? toBytes(f.readAll()) : Bytes();
    };
    const Bytes source = read(romPath_), built = read(out);
    // Compares the file on disk with the bytes read at the start: neither editing nor building may
    // write to the opened ROM.
    if (source != input_.image) return void(fail("the opened ROM file changed"));
    try {
        if (applyIpsPatch(source, read(ips)) != built)
            fail("the IPS patch does not make the build");
        if (applyBpsPatch(source, read(bps)) != built)
            fail("the BPS patch does not make the build");
    } catch (const std::exception& x) {
        fail(QString("a patch does not apply: ") + x.what());
    }
}

// The journal written now, restored into a fresh editor on the same ROM (as
// a restart after a crash does), must build what this editor would.
void Journey::checkJournal(const QString& out) {
    // Brings the journal up to date at once. From here on a journal file must exist exactly when
    // there are unbuilt edits, and both directions are checked.
    keeper_->update();
    const QString journal = keeper_->journalPath();
    if (!keeper_->hasUnbuiltEdits()) {
        if (QFile::exists(journal)) fail("a journal is kept without unbuilt edits");
        return;
    }
    trace_ << "restore the journal into a fresh editor and build " + out;
    if (!QFile::exists(journal)) return void(fail("unbuilt edits without a journal"));
    if (random(2)) { // the command line's way back
        const CliResult r = runCli({"recover", journal, "-o", out});
        if (r.code != 0) return void(fail("recover refused the journal: " + QString(r.err)));
        const QString why =
            compareBuild(input_, model_, readParts(*fresh_(), out), spritesTouched_);
        if (!why.isEmpty()) fail("recover does not build the work: " + why);
        return;
    }
    auto restarted = fresh_();
    // The journal is restored on top of an open ROM, so the same one is opened first.
    restarted->Open_ROM(romPath_);
    if (!restoreJournal(*restarted, journal))
        return void(fail("the journal was refused: " + errorsOf(*restarted)));
    PatchOutputs o;
    o.rom = out;
    if (!restarted->Patch_Rom(o))
        return void(fail("the journal's build stopped: " + errorsOf(*restarted)));
    const QString why = compareBuild(input_, model_, readParts(*fresh_(), out), spritesTouched_);
    if (!why.isEmpty()) fail("the journal does not hold the work: " + why);
}

// One level's work as a patch file whose sections name no level (or only the
// first names it, the others carrying it over), built by the command line
// into the ROM as opened: with --level it lands there, without it the file is
// refused and nothing is written.
void Journey::checkLevelThroughCli(const QString& out) {
    const int L = random(model_.levels());
    const size_t l = size_t(L);
    // Starts from the ROM as opened and not from the model, because the command line sees only
    // this one level's edits.
    RomParts want = input_;
    want.maps[l] = model_.maps[l];
    want.borders[l] = model_.borders[l];
    want.sprites[l] = model_.sprites[l];
    const Bytes blocks = model_.blocks(L);
    std::copy(blocks.begin(), blocks.end(), want.image.begin() + want.blockAt[l]);
    // The level's list alone may not fit beside the other levels' lists as loaded.
    if (hasSprites() && want.spriteTableBytes() > want.spriteRoom) return;
    std::vector<Sprite_Entry> list(1);
    for (const SpriteKey& k : want.sprites[l])
        list.push_back(entryOf(k));
    // Only the map section can carry the level; the others have 0 and must follow it. Unnamed,
    // they all depend on the option.
    const bool named = random(2);
    QByteArray file = tpfSection("Map", toQByteArray(want.maps[l]), named ? L + 1 : 0);
    file += tpfSection("Block", toQByteArray(blocks), 0);
    if (!want.borders[l].empty()) file += tpfSection("Borders", toQByteArray(want.borders[l]), 0);
    if (hasSprites()) file += tpfSection("Sprites", toQByteArray(encodeSpriteList(list)), 0);
    const QString path = dir_ + QString("/level-%1-%2.tpf").arg(L).arg(++fileCount_);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(file) != file.size())
        return void(fail("cannot write " + path));
    f.close();
    trace_ << QString("command line: build level %1's parts%2").arg(L).arg(named ? " (named)" : "");
    if (!named) {
        // A leftover file would look like output, so it is removed before the run that must write
        // nothing.
        QFile::remove(out);
        const CliResult r = runCli({"build", romPath_, "--import", path, "-o", out});
        if (r.code != 1 || QFile::exists(out))
            return void(fail("a file naming no level built without --level"));
    }
    // For a named file the option points to the next level, so parts that follow the option and
    // not the name end up in the wrong place and show in the comparison.
    const int other = named ? (L + 1) % model_.levels() : L; // a named level wins over --level
    const CliResult r =
        runCli({"build", romPath_, "--import", path, "--level", QString::number(other), "-o", out});
    if (r.code != 0)
        return void(fail("the command line refused the level's parts: " + QString(r.err)));
    // The section is this list in the model's order, so the table is written anew.
    const QString why = compareBuild(input_, want, readParts(*fresh_(), out), hasSprites());
    if (!why.isEmpty()) fail("the command line's build of one level: " + why);
}
