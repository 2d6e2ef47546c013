// The journey's select, copy, paste and flood-fill gestures.
#include "edit/canvas_tools.h"
#include "edit/map_clip.h"
#include "journey/journey.h"
#include "workspace/editor.h"

#include <QMimeData>
#include <memory>

// A refused edit says so in the log; the model then stays as it was.
bool Journey::refusedForItsBank(int logLines) const {
    const auto& records = e_.log.records();
    // Scanning starts at the record count taken before the gesture, so a refusal logged by an
    // earlier gesture is not mistaken for one of this gesture.
    for (qsizetype k = logLines; k < records.size(); ++k)
        if (records[k].text.contains("nothing was changed")) return true;
    return false;
}

// Drags out a rectangle and keeps two views of it in clip_: what the editor put in the mime data,
// and what the model holds there. pasteCells() feeds the first to the editor and expects the
// second, so a bad copy shows up at the paste.
void Journey::copyCells() {
    const int L = level();
    int x0 = random(256), y0 = random(48);
    const bool withSprites = hasSprites() && e_.sprites.sprites_Loaded &&
                             !e_.sprites.Sprite_List.empty() && random(2) == 0;
    const SpriteSet& sprites = model_.sprites[size_t(L)];
    if (withSprites && !sprites.empty()) { // around a sprite, so that one comes along
        const SpriteKey& k = *std::next(sprites.begin(), random(int(sprites.size())));
        // Keys hold half blocks offset by 2, so X = 25 lies in cell (25 - 2) / 2 = 11, and x0
        // lands on 8 to 11. The clamp keeps the corner on the 256 x 48 map.
        x0 = std::clamp((std::get<1>(k) - 2) / 2 - random(4), 0, 255);
        y0 = std::clamp((std::get<2>(k) - 2) / 2 - random(3), 0, 47);
    }
    const int x1 = std::min(255, x0 + random(16)), y1 = std::min(47, y0 + random(8));
    trace_ << QString("copy (%1, %2)-(%3, %4) of level %5%6")
                  .arg(x0)
                  .arg(y0)
                  .arg(x1)
                  .arg(y1)
                  .arg(L)
                  .arg(withSprites ? " with sprites" : "");
    e_.levelEditor.setClipWithSprites(withSprites);
    e_.Select_Tool(SelectPair);
    e_.TileMap1_MouseDown(Qt::LeftButton, {}, cellCentre(x1, y1)); // from either corner
    e_.TileMap1_MouseMove(Qt::LeftButton, {}, cellCentre(x0, y0));
    e_.TileMap1_MouseUp(Qt::LeftButton, {}, cellCentre(x0, y0));
    // The unique_ptr takes over the returned object. On null the gesture fails before clip_ is
    // replaced.
    std::unique_ptr<QMimeData> data(e_.levelEditor.copySelection());
    if (!data) return void(fail("copy: nothing was copied"));
    // Both corners belong to the selection, hence the + 1: columns 10 to 12 make a width of 3.
    clip_ = {x1 - x0 + 1, y1 - y0 + 1, {}, data->data(MapClipMime), data->text(), {}};
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            clip_.cells.push_back(model_.maps[size_t(L)][size_t(256 * y + x)]);
    // The sprites the model has placed on those cells (at half block X - 2, Y - 2).
    if (withSprites)
        for (const SpriteKey& k : model_.sprites[size_t(L)]) {
            // Offsets count from the clip's corner. With x0 = 10, X = 25 gives 25 - 2 - 20 = 3,
            // the right half of the clip's second column.
            const int hx = std::get<1>(k) - 2 - 2 * x0, hy = std::get<2>(k) - 2 - 2 * y0;
            if (hx >= 0 && hx < 2 * clip_.width && hy >= 0 && hy < 2 * clip_.height)
                clip_.sprites.push_back({std::get<0>(k), hx, hy});
        }
    if (!clip_.sprites.empty()) trace_.last() += QString(", %1 sprites").arg(clip_.sprites.size());
    expect("copy", model_);
}

// Does nothing until a copy has filled clip_. The target is the current level, whichever level the
// cells came from.
void Journey::pasteCells() {
    if (clip_.cells.empty()) return;
    const int L = level(), x = random(256), y = random(48);
    const bool asText = random(2) == 0; // as Tiled hands it over
    trace_ << QString("paste %1 x %2%3 at (%4, %5) on level %6")
                  .arg(clip_.width)
                  .arg(clip_.height)
                  .arg(asText ? " as text" : "")
                  .arg(x)
                  .arg(y)
                  .arg(L);
    // Only one format is offered, so the editor can't fall back on the other.
    QMimeData data;
    if (asText)
        data.setText(clip_.text);
    else
        data.setData(MapClipMime, clip_.mime);
    // A user who read that the sprite table is full pastes no more sprites.
    const bool withSprites =
        !clip_.sprites.empty() && hasSprites() && e_.sprites.sprites_Loaded &&
        !e_.sprites.Sprite_List.empty() &&
        model_.spriteTableBytes() + 3 * int64_t(clip_.sprites.size()) <= model_.spriteRoom;
    e_.levelEditor.setClipWithSprites(withSprites);
    if (withSprites) trace_.last() += " with sprites";
    // Counted before startPaste(), so that a refusal at any point of the paste is seen.
    const int lines = int(e_.log.records().size());
    if (!e_.levelEditor.startPaste(data)) return void(fail("paste: refused: " + errorsOf(e_)));
    e_.TileMap1_MouseMove(Qt::NoButton, {}, cellCentre(random(256), random(48)));
    e_.TileMap1_MouseDown(Qt::LeftButton, {}, cellCentre(x, y));
    e_.TileMap1_MouseUp(Qt::LeftButton, {}, cellCentre(x, y));
    // Cells beyond the right or bottom edge are dropped, not wrapped: a clip 16 wide at x = 250
    // fills only columns 250 to 255.
    RomParts want = model_;
    for (int cy = 0; cy < clip_.height && y + cy < 48; ++cy)
        for (int cx = 0; cx < clip_.width && x + cx < 256; ++cx)
            want.maps[size_t(L)][size_t(256 * (y + cy) + x + cx)] =
                clip_.cells[size_t(cy * clip_.width + cx)];
    // A paste from text is expected to bring cells only, even when the clip holds sprites.
    if (withSprites && !asText)
        for (const SpriteKey& k : clip_.sprites) {
            const int hx = 2 * x + std::get<1>(k), hy = 2 * y + std::get<2>(k);
            // At x = 255 an offset of 0 gives 510 and is kept, while an offset of 1 gives 511 and
            // is skipped.
            if (hx > 510 || hy > 95) continue; // past the places a record holds
            Sprite_Entry placed = entryOf(k);
            // The 2 taken off at the copy goes back on: hx = 203 is stored as X = 205.
            placed.X = int16_t(hx + 2);
            placed.Y = int16_t(hy + 2);
            if (storable(placed)) want.sprites[size_t(L)].insert(keyOf(placed));
        }
    expect("paste", refusedForItsBank(lines) ? model_ : want, withSprites && !asText);
}

void Journey::floodFill() {
    const int L = level(), b = random(128), x = random(256), y = random(48);
    const bool everywhere = random(3) == 0;
    trace_ << QString("flood fill %1 at (%2, %3)%4 on level %5")
                  .arg(b)
                  .arg(x)
                  .arg(y)
                  .arg(everywhere ? " everywhere" : "")
                  .arg(L);
    e_.Select_Tool(FloodFillPair);
    pickBlock(b);
    RomParts want = model_;
    Bytes& map = want.maps[size_t(L)];
    // Taken by value, because the start cell is overwritten before the fill compares its
    // neighbours with it.
    const uint8_t from = map[size_t(256 * y + x)];
    // If the block is already there, nothing should change. Without this test painted cells would
    // still equal `from` and be queued forever.
    if (from != b) {
        // The model's own fill: a cell joins when a side neighbour has joined.
        std::vector<QPoint> todo{{x, y}};
        // Cells are painted when queued, not when popped, so none enters the list twice.
        map[size_t(256 * y + x)] = uint8_t(b);
        while (!everywhere && !todo.empty()) {
            const QPoint p = todo.back();
            todo.pop_back();
            for (QPoint n :
                 {p + QPoint(1, 0), p - QPoint(1, 0), p + QPoint(0, 1), p - QPoint(0, 1)})
                if (n.x() >= 0 && n.x() < 256 && n.y() >= 0 && n.y() < 48 &&
                    map[size_t(256 * n.y() + n.x())] == from) {
                    map[size_t(256 * n.y() + n.x())] = uint8_t(b);
                    todo.push_back(n);
                }
        }
        // Replaces every matching cell of the level, connected or not; the loop above is skipped
        // in this case.
        if (everywhere) std::replace(map.begin(), map.end(), from, uint8_t(b));
    }
    const int lines = int(e_.log.records().size());
    // Shift held during the click is what asks the editor for the fill everywhere.
    const Qt::KeyboardModifiers mods = everywhere ? Qt::ShiftModifier : Qt::NoModifier;
    e_.TileMap1_MouseDown(Qt::LeftButton, mods, cellCentre(x, y));
    e_.TileMap1_MouseUp(Qt::LeftButton, mods, cellCentre(x, y));
    expect("flood fill", refusedForItsBank(lines) ? model_ : want);
}
