// The selection, the clipboard's map cells and flood fill of the level editor.
#include "core/prompts.h"
#include "core/run_error.h"
#include "doc/document.h"
#include "doc/sprite_block_commands.h"
#include "edit/level_editor.h"
#include "level/level_view.h"
#include "rom/bank_meter.h"

#include <QMimeData>
#include <algorithm>

namespace {
const QRect MapCells(0, 0, Map_Width, Map_Height);
}

// Keeps the selection on the map: a rectangle partly outside is trimmed, one wholly outside
// becomes empty, which means no selection. Setting the same cells again signals nothing.
void LevelEditor::selectCells(const QRect& cells) {
    const QRect kept = cells & MapCells;
    if (kept == state.clip.selection) return;
    state.clip.selection = kept;
    emit state.notify.clipChanged();
}

// Gives up one thing per call, a waiting paste before the selection; false means there was
// neither.
bool LevelEditor::escapeClip() {
    if (state.clip.pasting) {
        cancelPaste();
        return true;
    }
    if (state.clip.selection.isEmpty()) return false;
    selectCells(QRect());
    return true;
}

MapClip LevelEditor::selectedClip() const {
    MapClip clip;
    const QRect r = state.clip.selection;
    const Level_Info* lv = doc_.levelAt(doc_.game.CL);
    // An empty clip is the answer for no selection, no level or no map data, and copySelection
    // tests for it.
    if (r.isEmpty() || !lv || lv->Map_Data.empty()) return clip;
    clip.game = doc_.game.Game_Name;
    clip.width = r.width();
    clip.height = r.height();
    clip.cells.reserve(size_t(r.width() * r.height()));
    // Rows run from the top, left to right in each; right() and bottom() of a QRect are the last
    // cells inside it, hence the <=.
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            clip.cells.push_back(uint8_t(Get_Map_Block(x, y)));
    clip.sprites = spritesOn(r);
    return clip;
}

QMimeData* LevelEditor::copySelection() {
    const MapClip clip = selectedClip();
    if (clip.empty()) {
        doc_.log.Status(QStringLiteral("Copy: select cells with the select tool first"), 3);
        return nullptr;
    }
    return clipMimeData(clip);
}

// Runs a map edit that no canvas gesture holds as one undo step of its own.
template <class F> void LevelEditor::keyEdit(const QString& name, F&& edit) {
    // The same bracket as in runCanvasPhase, but opened and closed in one call. After a RunError
    // the cells already written are still committed.
    doc_.beginEditGesture();
    doc_.recorder.active = true;
    try {
        edit();
    } catch (const RunError& err) {
        doc_.log.Error_Handler(name, err.desc(), err.number());
    }
    doc_.recorder.active = false;
    doc_.commitMapEdits(name);
    doc_.endEditGesture();
}

QMimeData* LevelEditor::cutSelection() {
    // Copied first, as the cells are overwritten below. If the edit is then refused, the data is
    // still returned and the cut has acted as a copy.
    QMimeData* data = copySelection();
    if (!data) return nullptr;
    std::vector<CellWrite> cells;
    const QRect r = state.clip.selection;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            cells.push_back({x, y, uint8_t(state.Selected_Block)});
    const QString name = QStringLiteral("Cut");
    keyEdit(name, [&] {
        // Taken before deleteSpritesOn, since commitCellsAndSprites is given the sprites as they
        // were.
        const SpriteSnapshot before = SpriteSnapshot::take(doc_, doc_.game.CL);
        if (!writeCellsThatFit(cells, name)) return;
        deleteSpritesOn(r);
        commitCellsAndSprites(before, name);
    });
    return data;
}

bool LevelEditor::startPaste(const QMimeData& data) {
    QString why;
    std::optional<MapClip> clip = readClipMime(data, &why);
    // A clip that names no game is accepted; one from another game gets a reason and is refused
    // below although it could be read.
    if (clip && !clip->game.isEmpty() && clip->game != doc_.game.Game_Name)
        why = QStringLiteral("the cells were copied from %1 and cannot go into %2")
                  .arg(clip->game, doc_.game.Game_Name);
    if (!clip || !why.isEmpty()) {
        doc_.log.Status(QStringLiteral("Paste: ") + why, 3);
        prompts().tell(QStringLiteral("Paste"), QStringLiteral("Nothing was pasted: ") + why + '.');
        return false;
    }
    state.clip.ghost = std::move(*clip);
    state.clip.ghostAt = state.clip.hover;
    state.clip.pasting = true;
    emit state.notify.clipChanged();
    return true;
}

void LevelEditor::movePaste(int x, int y) {
    if (!state.clip.pasting || state.clip.ghostAt == QPoint(x, y)) return;
    state.clip.ghostAt = QPoint(x, y);
    emit state.notify.clipChanged();
}

// The clip's top-left cell goes to x, y, and cells that fall off the map are dropped: four columns
// landed at Map_Width - 2 write two. The recorder is not switched on here, as keyEdit does for a
// cut, so the caller must have it on or the cell changes go unnoted.
void LevelEditor::landPaste(int x, int y) {
    if (!state.clip.pasting) return;
    const MapClip& clip = state.clip.ghost;
    std::vector<CellWrite> cells;
    cells.reserve(clip.cells.size());
    for (int cy = 0; cy < clip.height; ++cy)
        for (int cx = 0; cx < clip.width; ++cx)
            if (MapCells.contains(x + cx, y + cy))
                cells.push_back({x + cx, y + cy, clip.at(cx, cy)});
    const QString name = QStringLiteral("Paste");
    const SpriteSnapshot before = SpriteSnapshot::take(doc_, doc_.game.CL);
    if (writeCellsThatFit(cells, name)) {
        placeClipSprites(clip, x, y);
        commitCellsAndSprites(before, name);
        selectCells(QRect(x, y, clip.width, clip.height));
    }
    // Runs for a refused paste too, so that the ghost does not stay waiting.
    cancelPaste();
}

void LevelEditor::cancelPaste() {
    if (!state.clip.pasting) return;
    state.clip.pasting = false;
    emit state.notify.clipChanged();
}

void LevelEditor::floodFill(int x, int y, bool everywhere) {
    const Level_Info* lv = doc_.levelAt(doc_.game.CL);
    if (!lv || lv->Map_Data.size() < size_t(Map_Size) || !MapCells.contains(x, y)) return;
    const Bytes& map = lv->Map_Data;
    const uint8_t from = map[size_t(y * Map_Width + x)];
    const uint8_t to = uint8_t(state.Selected_Block);
    if (from == to) return;
    // Cells are collected first and written at the end, because map refers to the live data and
    // the search compares against the old blocks.
    std::vector<CellWrite> cells;
    if (everywhere) {
        for (int off = 0; off < Map_Size; ++off)
            if (map[size_t(off)] == from) cells.push_back({off % Map_Width, off / Map_Width, to});
    } else {
        std::vector<bool> seen(size_t(Map_Size), false);
        std::vector<int> todo{y * Map_Width + x};
        seen[size_t(todo.back())] = true;
        while (!todo.empty()) {
            const int off = todo.back();
            todo.pop_back();
            const int cx = off % Map_Width, cy = off / Map_Width;
            cells.push_back({cx, cy, to});
            const int next[4][2] = {{cx - 1, cy}, {cx + 1, cy}, {cx, cy - 1}, {cx, cy + 1}};
            for (const auto& n : next) {
                // Tested on x and y, not on the offset: one step right of the last column, the
                // offset would be the first cell of the next row.
                if (!MapCells.contains(n[0], n[1])) continue;
                const int o = n[1] * Map_Width + n[0];
                if (seen[size_t(o)] || map[size_t(o)] != from) continue;
                // Marked when queued, not when taken out, so a cell reached from two sides is
                // listed once.
                seen[size_t(o)] = true;
                todo.push_back(o);
            }
        }
    }
    writeCellsThatFit(cells, QStringLiteral("Flood Fill"));
}

// The cells are really written, so that the bank is measured with them in place, and put back when
// it is too full. An empty list counts as fitting.
bool LevelEditor::writeCellsThatFit(const std::vector<CellWrite>& cells, const QString& tool) {
    if (cells.empty()) return true;
    const int level = doc_.game.CL;
    std::vector<CellWrite> before;
    before.reserve(cells.size());
    QRect touched;
    BankMeter m;
    bool fits = true;
    {
        // Drawn once, as they stand after the measuring.
        CellBatch batch(*this);
        for (const CellWrite& c : cells) {
            // Read just before each write; for a cell listed twice, the reverse loop below ends on
            // its first value.
            before.push_back({c.x, c.y, uint8_t(Get_Map_Block(c.x, c.y))});
            Set_Map_Block(c.x, c.y, c.block, false);
            touched |= QRect(c.x, c.y, 1, 1);
        }
        // A bank that cannot be measured is left to the build, which says why.
        m = measureBank(doc_.game, view_.config(), level);
        fits = !m.valid || m.state() != BankMeter::OverBank;
        if (!fits)
            for (auto it = before.rbegin(); it != before.rend(); ++it)
                Set_Map_Block(it->x, it->y, it->block, false);
    }
    if (!fits) {
        const QString text =
            QStringLiteral("The maps of bank %1 would need %2 bytes, but it has room for %3; "
                           "nothing was changed.")
                .arg(m.bank)
                .arg(m.used)
                .arg(m.room);
        doc_.log.Status(tool + QStringLiteral(": ") + text, 3);
        prompts().tell(tool, text);
    }
    // The batch brought the minimap up to date from the cells' colours.
    view_.Compose_Map_View();
    // Sent after a refusal too, when the cells hold their old blocks again.
    emit mapChanged(touched);
    return fits;
}
