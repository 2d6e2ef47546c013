/*
 * Turns an import into a single undo step by comparing the touched data before and after. The
 * recorder copies each level, the credits and each image byte ahead of its first change; finishing
 * reads the same places again and pushes a command only if something differs. That command holds
 * both states, and undo or redo writes one of them back through the document inside a batch.
 */
#include "doc/import_command.h"

#include "core/rom_read.h"
#include "doc/document.h"

#include <QFileInfo>

namespace {

ImportSnapshot::LevelParts partsOf(const Document& d, int n) {
    const Level_Info& l = d.game.Levels[size_t(n)];
    return {l.Map_Data, l.Sprite_Data, l.Block_Data, l.Border_Data,
            d.sprites.storedEmpty.count(n) > 0};
}

RomBytes romBytesOf(const Document& d, const RomBytes& shape) {
    RomBytes out;
    // Only the offsets of shape matter, its values are ignored; offsets outside the image are left
    // out.
    for (const auto& [offset, byte] : shape)
        if (inRom(d.game.Rom_Image, offset)) out[offset] = d.game.Rom_Image[size_t(offset)];
    return out;
}

} // namespace

void ImportRecorder::romBytes(const RomBytes& offsets) {
    // The first value noted for an offset stays, so noting it again after a change cannot replace
    // the original.
    for (const auto& [offset, byte] : offsets)
        if (!before_.romBytes.count(offset) && inRom(doc_.game.Rom_Image, offset))
            before_.romBytes[offset] = doc_.game.Rom_Image[size_t(offset)];
}

// Must run before the level's first change, with a valid index, since partsOf does not check it.
void ImportRecorder::level(int n) {
    if (!before_.levels.count(n)) before_.levels[n] = partsOf(doc_, n);
}

void ImportRecorder::credits() {
    if (before_.hasCredits) return;
    before_.hasCredits = true;
    before_.creditsRows = doc_.credits.Credits_Rows;
    before_.creditsText = doc_.credits.credits_Text1;
}

ImportSnapshot ImportRecorder::take(const ImportSnapshot& shape) const {
    ImportSnapshot s;
    // Reads just what before_ holds, so the two snapshots have matching keys and differ only where
    // data changed.
    for (const auto& [n, parts] : shape.levels)
        s.levels[n] = partsOf(doc_, n);
    if (shape.hasCredits) {
        s.hasCredits = true;
        s.creditsRows = doc_.credits.Credits_Rows;
        s.creditsText = doc_.credits.credits_Text1;
    }
    s.romBytes = romBytesOf(doc_, shape.romBytes);
    return s;
}

bool ImportRecorder::finish(const QString& fileName) {
    return finishAs("Import " + QFileInfo(fileName).fileName());
}

bool ImportRecorder::finishAs(const QString& text) {
    ImportSnapshot after = take(before_);
    if (after == before_) return false;
    doc_.pushEdit(new ImportCommand(doc_, std::move(before_), std::move(after), text));
    // Moved from above, so it is emptied explicitly to let the recorder start afresh.
    before_ = {};
    return true;
}

ImportCommand::ImportCommand(Document& doc, ImportSnapshot before, ImportSnapshot after,
                             const QString& text)
    : EditCommand(doc, text), before_(std::move(before)), after_(std::move(after)) {
    // offsets() reads after_, which the initializer list has already filled.
    doc_.recordRomWrites(offsets(), +1);
}

ImportCommand::~ImportCommand() {
    // Takes back exactly what the constructor counted, as after_ does not change in between.
    doc_.recordRomWrites(offsets(), -1);
}

std::vector<int64_t> ImportCommand::offsets() const {
    std::vector<int64_t> out;
    out.reserve(after_.romBytes.size());
    for (const auto& [offset, byte] : after_.romBytes)
        out.push_back(offset);
    return out;
}

void ImportCommand::apply(bool after) {
    const ImportSnapshot& s = after ? after_ : before_;
    // One delivery at the end: the credits, the image bytes, then the levels.
    Document::Batch batch(doc_);
    for (const auto& [n, parts] : s.levels)
        doc_.setLevelParts(n, parts);
    if (s.hasCredits) doc_.setCreditsRows(s.creditsRows, s.creditsText);
    if (!s.romBytes.empty())
        doc_.writeRomBytes(
            std::vector<std::pair<int64_t, uint8_t>>(s.romBytes.begin(), s.romBytes.end()));
}
