/*
 * Undo steps that keep just what changed, in a level's map cells or in a byte string of a level or
 * the ROM, and write the old or the new side back. Undo and redo share one apply, told which side
 * to write. Levels are looked up by index at each apply, and a step whose level is not found does
 * nothing. Byte steps are built after the edit, by comparing a copy taken before it with the data
 * as it stands.
 */
#include "edit/edit_commands.h"

#include "core/editor.h"

#include <algorithm>

EditCommand::EditCommand(Editor& editor, const QString& text) : editor_(editor) {
    setText(text);
}

void EditCommand::undo() { apply(false); }

void EditCommand::redo() {
    // QUndoStack::push calls redo at once; while pending_ is set that call is used up here, so an
    // edit already made is not applied twice.
    if (pending_) {
        pending_ = false;
        return;
    }
    apply(true);
}

// ---- map cells -----------------------------------------------------------------

MapCellsCommand::MapCellsCommand(Editor& editor, int level, std::vector<Cell> cells, int stroke,
                                 const QString& text)
    : EditCommand(editor, text), level_(level), stroke_(stroke), cells_(std::move(cells)) {}

bool MapCellsCommand::mergeWith(const QUndoCommand* other) {
    const auto* next = dynamic_cast<const MapCellsCommand*>(other);
    // Steps of another stroke or level stay separate, so one undo takes back one drag at most.
    if (!next || next->stroke_ != stroke_ || next->level_ != level_) return false;
    // A cell painted again keeps its value from before the stroke.
    std::vector<Cell> merged = mergeChanges(cells_, next->cells_);
    cells_ = std::move(merged);
    return true;
}

void MapCellsCommand::apply(bool after) {
    Level_Info* lv = editor_.levelAt(level_);
    if (!lv) return;
    Bytes& map = lv->Map_Data;
    const bool shown = level_ == editor_.game.CL;
    QRect changed;
    for (const Cell& c : cells_) {
        if (c.offset >= map.size()) continue;
        const uint8_t v = after ? c.after : c.before;
        map[c.offset] = v;
        if (shown) {
            // Cells are stored row by row: offset Map_Width + 3 is x 3, y 1.
            const int x = c.offset % Map_Width, y = c.offset / Map_Width;
            editor_.Draw_Map_Block(x, y);
            changed |= QRect(x, y, 1, 1);
        }
    }
    if (shown) editor_.redrawAfterMapEdit(changed);
}

// ---- byte strings ----------------------------------------------------------------

namespace {
// The differing middle of two byte strings: common head and tail dropped.
struct Span {
    int64_t offset;
    Bytes removed, inserted;
};

// Before 1 2 3 4 and after 1 9 4 give offset 1, removed 2 3, inserted 9. Equal strings give two
// empty parts.
Span diffSpan(const Bytes& before, const Bytes& after) {
    size_t head = 0;
    const size_t shorter = std::min(before.size(), after.size());
    while (head < shorter && before[head] == after[head]) ++head;
    size_t tail = 0;
    // The tail may not reach into the head: for 5 5 and 5 5 5 the head takes 2, which leaves the
    // tail 0 and one inserted 5. Counted twice, those bytes would turn the range around.
    while (tail < shorter - head &&
           before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
        ++tail;
    return {int64_t(head), Bytes(before.begin() + head, before.end() - tail),
            Bytes(after.begin() + head, after.end() - tail)};
}
} // namespace

BytesEditCommand::BytesEditCommand(Editor& editor, int level, Bytes Level_Info::*member,
                                   int64_t offset, Bytes removed, Bytes inserted,
                                   const QString& text, Redraw redraw)
    : EditCommand(editor, text), level_(level), member_(member), offset_(offset),
      removed_(std::move(removed)), inserted_(std::move(inserted)), redraw_(std::move(redraw)) {}

BytesEditCommand* BytesEditCommand::field(Editor& editor, int level, Bytes Level_Info::*member,
                                          const Bytes& before, const QString& text,
                                          Redraw redraw) {
    const Level_Info* lv = editor.levelAt(level);
    // Without the level the copy is compared with itself, which makes a step that changes no
    // bytes.
    const Bytes& after = lv ? lv->*member : before;
    Span s = diffSpan(before, after);
    return new BytesEditCommand(editor, level, member, s.offset, std::move(s.removed),
                                std::move(s.inserted), text, std::move(redraw));
}

BytesEditCommand* BytesEditCommand::romRange(Editor& editor, int64_t offset, const Bytes& before,
                                             const QString& text, Redraw redraw) {
    const Bytes& rom = editor.game.Rom_Image;
    Bytes after = before;
    if (offset >= 0 && offset + int64_t(before.size()) <= int64_t(rom.size()))
        after.assign(rom.begin() + offset, rom.begin() + offset + int64_t(before.size()));
    Span s = diffSpan(before, after);
    // Level -1 makes target() pick the ROM image. The span counts from the start of the range, so
    // the range's own offset is added.
    return new BytesEditCommand(editor, -1, nullptr, offset + s.offset, std::move(s.removed),
                                std::move(s.inserted), text, std::move(redraw));
}

Bytes* BytesEditCommand::target() const {
    if (level_ < 0) return &editor_.game.Rom_Image;
    Level_Info* lv = editor_.levelAt(level_);
    return lv ? &(lv->*member_) : nullptr;
}

void BytesEditCommand::apply(bool after) {
    Bytes* bytes = target();
    if (!bytes) return;
    const Bytes& out = after ? removed_ : inserted_; // what is there now
    const Bytes& in = after ? inserted_ : removed_;  // what goes back
    // Checked before anything is written, so a span that no longer fits leaves the bytes whole.
    if (offset_ < 0 || offset_ + int64_t(out.size()) > int64_t(bytes->size())) return;
    const auto at = bytes->begin() + offset_;
    if (out.size() == in.size()) {
        std::copy(in.begin(), in.end(), at);
    } else {
        // Erasing invalidates `at`; the insertion goes by the iterator erase returns.
        const auto end = bytes->erase(at, at + int64_t(out.size()));
        bytes->insert(end, in.begin(), in.end());
    }
    if (redraw_) redraw_();
}
