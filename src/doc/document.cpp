#include "doc/document.h"

#include "core/rom_read.h"
#include "core/run_error.h"
#include "doc/credits_commands.h"
#include "doc/edit_commands.h"
#include "doc/import_command.h"
#include "doc/sprite_block_commands.h"
#include "doc/tilemap_paint_command.h"
#include "rom/shared_blocks.h"
#include "rom/sprite_record.h"

#include <algorithm>
#include <utility>

Document::Document(QObject* parent) : QObject(parent) {}

Document::~Document() = default;

// Returns nullptr for an index outside game.Levels, which the writers use as their check that the
// level exists. The pointer refers into the vector, so it must not be kept across a change of the
// vector's size.
Level_Info* Document::levelAt(int level) {
    return level >= 0 && level < int(game.Levels.size()) ? &game.Levels[size_t(level)] : nullptr;
}

const Level_Info* Document::levelAt(int level) const {
    return level >= 0 && level < int(game.Levels.size()) ? &game.Levels[size_t(level)] : nullptr;
}

namespace {
bool onMap(int x, int y) {
    return x >= 0 && x < Map_Width && y >= 0 && y < Map_Height;
}
} // namespace

int Document::mapCell(int level, int x, int y) const {
    const Level_Info* lv = levelAt(level);
    if (!lv || !onMap(x, y)) return 0;
    const size_t off = size_t(y * Map_Width + x);
    return off < lv->Map_Data.size() ? lv->Map_Data[off] : 0;
}

bool Document::setMapCell(int level, int x, int y, int block) {
    Level_Info* lv = levelAt(level);
    if (!lv || lv->Map_Data.empty() || !onMap(x, y)) return false;
    const int off = y * Map_Width + x;
    if (off >= int(lv->Map_Data.size())) return false;
    // The position is checked first, so a bad block number outside the map returns false instead
    // of throwing.
    if (block < 0 || block > 255)
        throw RunError(QStringLiteral("Overflow: block %1").arg(block), ErrNum::Overflow);
    const uint8_t old = lv->Map_Data[size_t(off)];
    // Must run before the cell is overwritten. Storing the value already there leaves no note,
    // though the signal still goes out.
    if (old != block) recorder.note(level, off, old);
    lv->Map_Data[size_t(off)] = uint8_t(block);
    mapChangedAt(level, QRect(x, y, 1, 1));
    return true;
}

uint8_t Document::setBlockTile(int level, int byteIndex, uint8_t code) {
    Level_Info* lv = levelAt(level);
    if (!lv || byteIndex < 0 || size_t(byteIndex) >= lv->Block_Data.size()) return code;
    const uint8_t old = lv->Block_Data[size_t(byteIndex)];
    lv->Block_Data[size_t(byteIndex)] = code;
    // The call gets a position and a length but no value, so the new byte has to be in Block_Data
    // already.
    shareBlockBytes(game, level, byteIndex, 1);
    blocksChangedAt(level, byteIndex, 1);
    return old;
}

// ---- writers of undo and redo -----------------------------------------------------

void Document::setMapCells(int level, const std::vector<CellValue>& cells) {
    Level_Info* lv = levelAt(level);
    if (!lv) return;
    Bytes& map = lv->Map_Data;
    std::vector<uint16_t> written;
    written.reserve(cells.size());
    QRect bounds;
    for (const CellValue& c : cells) {
        // Offsets beyond the current map are skipped and also left out of the signal.
        if (c.offset >= map.size()) continue;
        map[c.offset] = c.value;
        written.push_back(c.offset);
        // Turns the offset back into a cell: with a width of 256, offset 515 is x 3, y 2. The
        // first union starts from a null rectangle, which adds nothing to the bounds.
        bounds |= QRect(c.offset % Map_Width, c.offset / Map_Width, 1, 1);
    }
    emit mapCellsRestored(level, written, bounds);
}

namespace {
void addLevels(std::vector<int>& to, const std::vector<int>& levels) {
    for (int l : levels)
        if (std::find(to.begin(), to.end(), l) == to.end()) to.push_back(l);
}
} // namespace

void Document::setBlockTiles(int level, const std::vector<CellValue>& tiles) {
    Level_Info* lv = levelAt(level);
    if (!lv) return;
    std::vector<uint16_t> written;
    std::vector<int> shared;
    for (const CellValue& t : tiles) {
        if (t.offset >= lv->Block_Data.size()) continue;
        lv->Block_Data[t.offset] = t.value;
        // Several bytes may be shared with the same level; addLevels names it once in the signal.
        addLevels(shared, shareBlockBytes(game, level, t.offset, 1));
        written.push_back(t.offset);
    }
    emit blockTilesRestored(level, written, shared);
}

void Document::setLevelPart(int level, Bytes Level_Info::*part, int64_t offset, size_t out,
                            const Bytes& in) {
    Level_Info* lv = levelAt(level);
    if (!lv) return;
    Bytes& bytes = lv->*part;
    // A span that does not fit the field is dropped without a write or a signal.
    if (offset < 0 || offset + int64_t(out) > int64_t(bytes.size())) return;
    const auto at = bytes.begin() + offset;
    if (out == in.size()) {
        std::copy(in.begin(), in.end(), at);
    } else {
        // Erasing invalidates `at`, so the insertion uses the iterator erase returns. The bytes
        // behind the span move when the lengths differ.
        const auto end = bytes.erase(at, at + int64_t(out));
        bytes.insert(end, in.begin(), in.end());
    }
    if (part == &Level_Info::Block_Data)
        emit blockDataReplaced(level, shareBlockBytes(game, level));
    else if (part == &Level_Info::Border_Data)
        emit bordersChanged(level);
    else if (part == &Level_Info::Map_Data)
        emit mapDataChanged(level);
    else if (part == &Level_Info::Sprite_Data)
        emit spritesChanged(level);
}

void Document::writeRom(int64_t offset, const Bytes& in) {
    Bytes& rom = game.Rom_Image;
    if (offset < 0 || offset + int64_t(in.size()) > int64_t(rom.size())) return;
    std::copy(in.begin(), in.end(), rom.begin() + offset);
    romChangedAt(offset, int64_t(in.size()));
}

void Document::writeRomBytes(const std::vector<std::pair<int64_t, uint8_t>>& bytes) {
    Bytes& rom = game.Rom_Image;
    int64_t from = -1, to = -1;
    for (const auto& [offset, byte] : bytes) {
        // Finds the smallest range covering the offsets, with -1 meaning none yet. Offsets 10 and
        // 14 give from 10 and to 15, announced as offset 10, length 5.
        from = from < 0 ? offset : std::min(from, offset);
        to = std::max(to, offset + 1);
        if (inRom(rom, offset)) rom[size_t(offset)] = byte;
    }
    // An empty list leaves both ends at -1, which the clamps turn into offset 0, length 0.
    romChangedAt(std::max<int64_t>(from, 0), std::max<int64_t>(to - from, 0));
}

void Document::setSprites(int level, const SpriteSnapshot& s) {
    Level_Info* lv = levelAt(level);
    if (!lv) return;
    auto markEmpty = [&](bool empty) {
        if (empty)
            sprites.storedEmpty.insert(level);
        else
            sprites.storedEmpty.erase(level);
    };
    // The current level also has a working sprite list, so the list, selection and loaded flag go
    // back together with the bytes. For another level, only Sprite_Data and the empty mark are
    // restored.
    if (level == game.CL) {
        sprites.Sprite_List = s.list;
        sprites.Selected_Sprite = int16_t(s.selected);
        sprites.sprites_Loaded = s.loaded;
        lv->Sprite_Data = s.data;
        markEmpty(s.storedEmpty);
    } else if (s.loaded) {
        // The level was left since: its list went into Sprite_Data then.
        std::vector<Sprite_Entry> list = s.list;
        lv->Sprite_Data = storeSpriteList(s.data, list);
        markEmpty(lv->Sprite_Data.empty());
    } else {
        // The snapshot's list was not loaded, so its stored bytes are put back unchanged.
        lv->Sprite_Data = s.data;
        markEmpty(s.storedEmpty);
    }
    emit spritesChanged(level);
}

void Document::setLevelParts(int level, const ImportedParts& parts) {
    if (Level_Info* l = levelAt(level)) {
        // The working list of the current level is built again from the restored bytes.
        if (level == game.CL && l->Sprite_Data != parts.sprites) sprites.sprites_Loaded = false;
        // The comparison above needs the old sprite bytes, so it has to come before these
        // assignments.
        l->Map_Data = parts.map;
        l->Sprite_Data = parts.sprites;
        l->Block_Data = parts.blocks;
        l->Border_Data = parts.borders;
        if (parts.spritesStoredEmpty)
            sprites.storedEmpty.insert(level);
        else
            sprites.forgetStoredEmpty(level);
    }
    if (batchDepth_ == 0) {
        emit levelPartsReplaced({level});
        return;
    }
    // The level is listed once, however often the batch stores it.
    addLevels(pendingParts_, {level});
}

void Document::setCredits(const CreditsSnapshot& s) {
    Credits_Text = s.Credits_Text;
    credits.Credits_Rows = s.Credits_Rows;
    credits.credits_Text1 = s.text;
    emit creditsChanged();
}

void Document::setCreditsRows(const Bytes& rows, const QString& text) {
    credits.Credits_Rows = rows;
    credits.credits_Text1 = text;
    if (batchDepth_ == 0) {
        emit creditsRowsChanged();
        return;
    }
    pendingCreditsRows_ = true;
}

void Document::setCreditsBlock(Bytes block) {
    Credits_Text = std::move(block);
    emit creditsBlockChanged();
}

// ---- the credits editor's rows and text box ---------------------------------------

void Document::editCredits(Bytes rows, QString text) {
    if (rows == credits.Credits_Rows && text == credits.credits_Text1) return;
    credits.Credits_Rows = std::move(rows);
    credits.credits_Text1 = std::move(text);
    emit creditsEdited();
}

bool Document::paintCreditsCell(size_t at, uint8_t code) {
    Bytes& rows = credits.Credits_Rows;
    if (at >= rows.size() || rows[at] == code) return false;
    rows[at] = code;
    emit creditsCellPainted(int(at));
    return true;
}

// ---- a paint drag ------------------------------------------------------------------

void Document::beginRomPaint() {
    romPaint_.clear();
}

bool Document::paintRomByte(int64_t offset, uint8_t code) {
    Bytes& rom = game.Rom_Image;
    if (!inRom(rom, offset)) return false;
    uint8_t& cell = rom[size_t(offset)];
    if (cell == code) return true;
    romPaint_.push_back({offset, cell, code});
    cell = code;
    emit romBytePainted(offset);
    return true;
}

void Document::commitRomPaint(const QString& text) {
    if (!romPaint_.empty()) pushEdit(new TileMapPaintCommand(*this, std::move(romPaint_), text));
    romPaint_.clear();
}

// ---- undo steps --------------------------------------------------------------------

void Document::pushEdit(QUndoCommand* command) {
    // Takes ownership: the command is either deleted here or handed to the undo stack, so callers
    // must not use the pointer afterwards. Only byte steps are tested for emptiness here;
    // commitMapEdits makes that test itself.
    if (!command) return;
    if (auto* bytes = dynamic_cast<BytesEditCommand*>(command); bytes && bytes->empty()) {
        delete command; // nothing changed: no step
        return;
    }
    undo.push(command);
}

void Document::beginEditGesture() {
    // Ids start at 1, leaving 0 for "no gesture"; steps with stroke 0 do not merge.
    strokeId_ = nextStrokeId_++;
}

void Document::endEditGesture() {
    strokeId_ = 0;
}

void Document::commitMapEdits(const QString& text) {
    if (recorder.empty()) return;
    const int level = recorder.level();
    const Level_Info* lv = levelAt(level);
    std::vector<MapCellsCommand::Cell> cells;
    recorder.take([&](uint16_t off, uint8_t before) {
        // The recorder supplies only old values, so the new one is read from the map now. A cell
        // changed from 5 to 9 and back to 5 adds nothing. An offset outside the map counts as
        // unchanged.
        const uint8_t after = lv && off < lv->Map_Data.size() ? lv->Map_Data[off] : before;
        if (after != before) cells.push_back({off, before, after});
    });
    if (cells.empty()) return;
    pushEdit(new MapCellsCommand(*this, level, std::move(cells), strokeId_, text));
}

void Document::clearHistory() {
    undo.clear();
    recorder.clear();
    romPaint_.clear();
    strokeId_ = 0;
}

void Document::recordRomWrites(const std::vector<int64_t>& offsets, int delta) {
    for (int64_t offset : offsets) {
        // Counts the steps per offset. If two steps each add 1 and one later subtracts 1, the
        // count is 1 and the offset stays listed; at 0 it is removed.
        int& n = romWrites_[offset];
        n += delta;
        if (n <= 0) romWrites_.erase(offset);
    }
}

std::vector<int64_t> Document::romOffsetsWritten() const {
    std::vector<int64_t> out;
    out.reserve(romWrites_.size());
    for (const auto& [offset, n] : romWrites_)
        out.push_back(offset);
    return out;
}

// ---- signals, now or at the end of a batch --------------------------------------

Document::Pending& Document::pendingFor(int level) {
    // Entries keep the order in which levels were first touched, which is also the order of the
    // signals. The returned reference is good only until another call adds an entry.
    for (auto& [l, p] : pending_)
        if (l == level) return p;
    pending_.emplace_back(level, Pending{});
    return pending_.back().second;
}

void Document::mapChangedAt(int level, const QRect& cells) {
    if (batchDepth_ == 0) {
        emit mapCellsChanged(level, cells);
        return;
    }
    Pending& p = pendingFor(level);
    p.cells |= cells;
}

void Document::romChangedAt(int64_t offset, int64_t length) {
    if (batchDepth_ == 0) {
        emit romBytesChanged(offset, length);
        return;
    }
    // Widens one range over all ROM writes of the batch, including gaps: 100..103 and then 200
    // become offset 100, length 101.
    const int64_t to =
        pendingRomTo_ < 0 ? offset + length : std::max(pendingRomTo_, offset + length);
    pendingRomFrom_ = pendingRomFrom_ < 0 ? offset : std::min(pendingRomFrom_, offset);
    pendingRomTo_ = to;
}

void Document::blocksChangedAt(int level, int from, int count) {
    if (batchDepth_ == 0) {
        emit blockDataChanged(level, from, count);
        return;
    }
    Pending& p = pendingFor(level);
    // The end is exclusive, so its initial -1 loses to the first from + count.
    p.blockFrom = p.blockFrom < 0 ? from : std::min(p.blockFrom, from);
    p.blockTo = std::max(p.blockTo, from + count);
}

Document::Batch::Batch(Document& doc) : doc_(doc) {
    ++doc_.batchDepth_;
}

Document::Batch::~Batch() {
    // Batches may nest; only the outermost one delivers.
    if (--doc_.batchDepth_ > 0) return;
    // The list is taken out before emitting, so a slot that writes to the document cannot alter
    // the list being walked. The fields below are likewise reset before their signals.
    auto pending = std::move(doc_.pending_);
    doc_.pending_.clear();
    for (const auto& [level, p] : pending) {
        if (!p.cells.isEmpty()) emit doc_.mapCellsChanged(level, p.cells);
        if (p.blockFrom >= 0)
            emit doc_.blockDataChanged(level, p.blockFrom, p.blockTo - p.blockFrom);
    }
    if (std::exchange(doc_.pendingCreditsRows_, false)) emit doc_.creditsRowsChanged();
    if (doc_.pendingRomFrom_ >= 0) {
        const int64_t from = std::exchange(doc_.pendingRomFrom_, -1);
        emit doc_.romBytesChanged(from, std::exchange(doc_.pendingRomTo_, -1) - from);
    }
    if (!doc_.pendingParts_.empty())
        emit doc_.levelPartsReplaced(std::exchange(doc_.pendingParts_, {}));
}
