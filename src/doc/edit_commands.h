#pragma once
// Undo commands. Every change of game data the user makes goes onto
// Document::undo as one command that holds only what the change touched. A
// command is pushed AFTER its change has been made: its first redo() does
// nothing, later undo()/redo() write the stored values back through the
// document's writers, whose signals tell the views what to draw. The stack is
// cleared whenever a ROM is loaded or unloaded.
//
// Recording an edit from another part of the program:
//
//   * A byte string the document owns (a Level_Info field such as Block_Data,
//     Border_Data, Map_Data, or a range of Rom_Image): copy the bytes before
//     the change, make the change, then push a BytesEditCommand:
//
//         Bytes before = lv.Block_Data;
//         ... change lv.Block_Data ...
//         doc.pushEdit(BytesEditCommand::field(doc, level, &Level_Info::Block_Data,
//                                              before, "Import Block Data"));
//
//         Bytes before = romSlice(rom, offset, n, "tile map");
//         ... write n bytes at offset ...
//         doc.pushEdit(BytesEditCommand::romRange(doc, offset, before, "Paint Tile Map"));
//
//     Only the bytes that differ are kept.
//
//   * The sprites of a level (an import of a sprites section): take
//     SpriteSnapshot::take(doc, level) before the change and call
//     pushSpriteStep(doc, level, before, text) after it (doc/sprite_block_commands.h).
//
//   * A user action that changes several things (importing a patch file) is
//     one step: wrap its pushes in doc.undo.beginMacro(text) ... endMacro().
//
//   * Anything else: derive from EditCommand and implement apply(bool after).
#include "core/bytes.h"
#include "doc/document.h"
#include "rom/level_info.h"

#include <QUndoCommand>
#include <vector>

// Base of the document's commands: skips the redo() that QUndoStack::push
// runs, because the change is already made when the command is pushed.
class EditCommand : public QUndoCommand {
public:
    EditCommand(Document& doc, const QString& text);
    void undo() final;
    void redo() final;

protected:
    // Writes the state before (after = false) or after the change.
    virtual void apply(bool after) = 0;
    Document& doc_;

private:
    bool pending_ = true; // the change is already in place
};

// Joins two lists of changed cells sorted by offset; a cell in both keeps its
// value from before the first change and its value after the second.
template <class Cell>
std::vector<Cell> mergeChanges(const std::vector<Cell>& first, const std::vector<Cell>& second) {
    std::vector<Cell> merged;
    merged.reserve(first.size() + second.size());
    auto a = first.cbegin();
    auto b = second.cbegin();
    while (a != first.cend() || b != second.cend()) {
        if (b == second.cend() || (a != first.cend() && a->offset < b->offset)) {
            merged.push_back(*a++);
        } else if (a == first.cend() || b->offset < a->offset) {
            merged.push_back(*b++);
        } else {
            Cell c = *a++;
            c.after = (b++)->after;
            merged.push_back(c);
        }
    }
    return merged;
}

// The values a list of changes writes: each offset's value after the change,
// or before it.
template <class Change>
std::vector<Document::CellValue> valuesOf(const std::vector<Change>& changes, bool after) {
    std::vector<Document::CellValue> values;
    values.reserve(changes.size());
    for (const Change& c : changes)
        values.push_back({c.offset, after ? c.after : c.before});
    return values;
}

// Map cells of one level: pen and brush strokes (one command per stroke,
// merged while the button is held), fills, pattern and history paints.
class MapCellsCommand : public EditCommand {
public:
    struct Cell {
        uint16_t offset; // byte y * 256 + x of Map_Data
        uint8_t before;
        uint8_t after;
    };
    static constexpr int Id = 0x6d61; // merge id of map strokes

    // cells sorted by offset; stroke != 0 merges with the stroke's earlier steps.
    MapCellsCommand(Document& doc, int level, std::vector<Cell> cells, int stroke,
                    const QString& text);
    int id() const override { return stroke_ ? Id : -1; }
    bool mergeWith(const QUndoCommand* other) override;

    int level() const { return level_; }
    const std::vector<Cell>& cells() const { return cells_; }

protected:
    void apply(bool after) override;

private:
    int level_;
    int stroke_;
    std::vector<Cell> cells_;
};

// A change of a byte string: the span at offset that held `removed` now holds
// `inserted` (equal lengths for a range of Rom_Image; a field may change length).
class BytesEditCommand : public EditCommand {
public:
    // A field of level `level`; before is the whole field before the change.
    static BytesEditCommand* field(Document& doc, int level, Bytes Level_Info::*member,
                                   const Bytes& before, const QString& text);
    // before.size() bytes of Rom_Image at offset, as they were before the change.
    static BytesEditCommand* romRange(Document& doc, int64_t offset, const Bytes& before,
                                      const QString& text);

    // True when the change left the bytes as they were (nothing worth a step).
    bool empty() const { return removed_ == inserted_; }

protected:
    void apply(bool after) override;

private:
    BytesEditCommand(Document& doc, int level, Bytes Level_Info::*member, int64_t offset,
                     Bytes removed, Bytes inserted, const QString& text);

    int level_;                 // -1: Rom_Image
    Bytes Level_Info::*member_; // the field, for a level
    int64_t offset_;
    Bytes removed_, inserted_;
};
