/*
 * Holds the undo commands for map cells and byte strings. Both store old and new values and write
 * them back through Document, which sends the signals. The first redo() is skipped, and from then
 * on undo() and redo() differ only in the flag given to apply().
 */
#include "doc/edit_commands.h"

#include "doc/document.h"

#include <algorithm>

EditCommand::EditCommand(Document& doc, const QString& text) : doc_(doc) {
    setText(text);
}

void EditCommand::undo() {
    apply(false);
}

void EditCommand::redo() {
    if (pending_) {
        pending_ = false;
        return;
    }
    apply(true);
}

// ---- map cells -----------------------------------------------------------------

MapCellsCommand::MapCellsCommand(Document& doc, int level, std::vector<Cell> cells, int stroke,
                                 const QString& text)
    : EditCommand(doc, text), level_(level), stroke_(stroke), cells_(std::move(cells)) {}

bool MapCellsCommand::mergeWith(const QUndoCommand* other) {
    const auto* next = dynamic_cast<const MapCellsCommand*>(other);
    // Painting the same level in another stroke must stay a separate step, so both numbers have to
    // match.
    if (!next || next->stroke_ != stroke_ || next->level_ != level_) return false;
    // A cell painted again keeps its value from before the stroke.
    std::vector<Cell> merged = mergeChanges(cells_, next->cells_);
    cells_ = std::move(merged);
    return true;
}

void MapCellsCommand::apply(bool after) {
    doc_.setMapCells(level_, valuesOf(cells_, after));
}

// ---- byte strings ----------------------------------------------------------------

namespace {
// The differing middle of two byte strings: common head and tail dropped.
struct Span {
    int64_t offset;
    Bytes removed, inserted;
};

// Example: before {1,2,3,4} and after {1,9,4} share one byte at each end, giving offset 1, removed
// {2,3} and inserted {9}. Equal inputs give two empty strings.
Span diffSpan(const Bytes& before, const Bytes& after) {
    size_t head = 0;
    const size_t shorter = std::min(before.size(), after.size());
    while (head < shorter && before[head] == after[head])
        ++head;
    size_t tail = 0;
    // Limiting the tail to what the head left keeps the two from overlapping. For {5,5} and
    // {5,5,5} the head takes 2, the tail 0, and one 5 is inserted.
    while (tail < shorter - head &&
           before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
        ++tail;
    return {int64_t(head), Bytes(before.begin() + head, before.end() - tail),
            Bytes(after.begin() + head, after.end() - tail)};
}
} // namespace

BytesEditCommand::BytesEditCommand(Document& doc, int level, Bytes Level_Info::*member,
                                   int64_t offset, Bytes removed, Bytes inserted,
                                   const QString& text)
    : EditCommand(doc, text), level_(level), member_(member), offset_(offset),
      removed_(std::move(removed)), inserted_(std::move(inserted)) {}

BytesEditCommand* BytesEditCommand::field(Document& doc, int level, Bytes Level_Info::*member,
                                          const Bytes& before, const QString& text) {
    const Level_Info* lv = doc.levelAt(level);
    // Without such a level the bytes are compared with themselves, and pushEdit drops the
    // resulting empty step.
    const Bytes& after = lv ? lv->*member : before;
    Span s = diffSpan(before, after);
    return new BytesEditCommand(doc, level, member, s.offset, std::move(s.removed),
                                std::move(s.inserted), text);
}

BytesEditCommand* BytesEditCommand::romRange(Document& doc, int64_t offset, const Bytes& before,
                                             const QString& text) {
    const Bytes& rom = doc.game.Rom_Image;
    // A range outside the ROM stays equal to `before` and also gives an empty step. Otherwise both
    // strings have the same length, so the removed and inserted spans do too, as writeRom needs.
    Bytes after = before;
    if (offset >= 0 && offset + int64_t(before.size()) <= int64_t(rom.size()))
        after.assign(rom.begin() + offset, rom.begin() + offset + int64_t(before.size()));
    Span s = diffSpan(before, after);
    return new BytesEditCommand(doc, -1, nullptr, offset + s.offset, std::move(s.removed),
                                std::move(s.inserted), text);
}

void BytesEditCommand::apply(bool after) {
    // For a level field, the length of `out` tells setLevelPart how many bytes to replace. Undoing
    // the step {2,3} to {9} replaces one byte with two.
    const Bytes& out = after ? removed_ : inserted_; // what is there now
    const Bytes& in = after ? inserted_ : removed_;  // what goes back
    if (level_ < 0)
        doc_.writeRom(offset_, in);
    else
        doc_.setLevelPart(level_, member_, offset_, out.size(), in);
}
