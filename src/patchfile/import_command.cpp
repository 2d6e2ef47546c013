/*
 * Makes an import undoable by keeping the touched state from before and after it. The recorder's
 * romBytes(), level() and credits() copy the editor's current state, so each must be called before
 * the import changes that part. finish() reads the same parts again and pushes a command holding
 * both snapshots, and apply() puts either one back.
 */
#include "patchfile/import_command.h"

#include "core/editor.h"
#include "core/rom_read.h"

#include <QFileInfo>

namespace {

ImportSnapshot::LevelParts partsOf(const Editor& e, int n) {
    const Level_Info& l = e.game.Levels[size_t(n)];
    return {l.Map_Data, l.Sprite_Data, l.Block_Data, l.Border_Data,
            e.sprites.storedEmpty.count(n) > 0};
}

// Only the offsets of shape matter, not its byte values; offsets outside the image are left out,
// just as the recorder skips them.
RomBytes romBytesOf(const Editor& e, const RomBytes& shape) {
    RomBytes out;
    for (const auto& [offset, byte] : shape)
        if (inRom(e.game.Rom_Image, offset)) out[offset] = e.game.Rom_Image[size_t(offset)];
    return out;
}

} // namespace

void ImportRecorder::romBytes(const RomBytes& offsets) {
    for (const auto& [offset, byte] : offsets)
        if (!before_.romBytes.count(offset) && inRom(editor_.game.Rom_Image, offset))
            before_.romBytes[offset] = editor_.game.Rom_Image[size_t(offset)];
}

void ImportRecorder::level(int n) {
    // The first call for a level wins, so a repeated call cannot replace the original state with a
    // half-imported one.
    if (!before_.levels.count(n)) before_.levels[n] = partsOf(editor_, n);
}

void ImportRecorder::credits() {
    if (before_.hasCredits) return;
    before_.hasCredits = true;
    before_.creditsRows = editor_.credits.Credits_Rows;
    before_.creditsText = editor_.credits.credits_Text1;
}

ImportSnapshot ImportRecorder::take(const ImportSnapshot& shape) const {
    ImportSnapshot s;
    for (const auto& [n, parts] : shape.levels)
        s.levels[n] = partsOf(editor_, n);
    if (shape.hasCredits) {
        s.hasCredits = true;
        s.creditsRows = editor_.credits.Credits_Rows;
        s.creditsText = editor_.credits.credits_Text1;
    }
    s.romBytes = romBytesOf(editor_, shape.romBytes);
    return s;
}

bool ImportRecorder::finish(const QString& fileName) {
    // Taken in the shape of before_, so both snapshots hold the same parts and an import that
    // changed nothing adds no undo step.
    ImportSnapshot after = take(before_);
    if (after == before_) return false;
    editor_.pushEdit(new ImportCommand(editor_, std::move(before_), std::move(after),
                                       "Import " + QFileInfo(fileName).fileName()));
    // The snapshot was moved into the command; resetting it lets the recorder start afresh.
    before_ = {};
    return true;
}

ImportCommand::ImportCommand(Editor& editor, ImportSnapshot before, ImportSnapshot after,
                             const QString& text)
    : EditCommand(editor, text), before_(std::move(before)), after_(std::move(after)) {}

void ImportCommand::apply(bool after) {
    const ImportSnapshot& s = after ? after_ : before_;
    Editor& e = editor_;
    for (const auto& [n, parts] : s.levels) {
        if (n >= int(e.game.Levels.size())) continue;
        Level_Info& l = e.game.Levels[size_t(n)];
        // The working list of the current level is built again from the restored bytes.
        if (n == e.game.CL && l.Sprite_Data != parts.sprites) e.sprites.sprites_Loaded = false;
        l.Map_Data = parts.map;
        l.Sprite_Data = parts.sprites;
        l.Block_Data = parts.blocks;
        l.Border_Data = parts.borders;
        // An empty sprite list can mean stored as empty or still to be read from the ROM, so the
        // mark must return with the bytes; without it readUnreadSprites() would fill the list
        // again at the next build.
        if (parts.spritesStoredEmpty)
            e.sprites.storedEmpty.insert(n);
        else
            e.sprites.forgetStoredEmpty(n);
    }
    if (s.hasCredits) {
        e.credits.Credits_Rows = s.creditsRows;
        e.credits.credits_Text1 = s.creditsText;
        emit e.creditsChanged();
    }
    for (const auto& [offset, byte] : s.romBytes)
        if (inRom(e.game.Rom_Image, offset)) e.game.Rom_Image[size_t(offset)] = byte;
    // Redrawing waits until levels, credits and ROM bytes are all back, so nothing is drawn from a
    // half-restored state.
    if (!s.romBytes.empty() && e.tilemap.current > 0) e.Draw_Tile_Map(e.tilemap.current);
    if (!s.levels.empty() && e.game.validLevel(e.game.CL)) e.Load_Level(e.game.CL, 1);
}
