// The patch builder as the editor runs it: decompress, store the sprites,
// build into a copy of the image, write the files, then take the copy.
#include "core/editor.h"
#include "core/run_error.h"
#include "patch/bps_patch.h"
#include "patch/ips_patch.h"
#include "patch/output_file.h"
#include "patch/patch_builder.h"
#include "patch/patched_rom_place.h"
#include "rom/map_storage.h"
#include "rom/sprite_table.h"

#include <QDir>
#include <QFileInfo>

namespace {

constexpr qint64 MaxRomFile = 64 << 20;

// Room for the rebuilt sprite table: the table's length in the ROM file as
// loaded (the lists of every level with their end bytes) and the 0xFF bytes
// after it up to the end of its bank, which is how a build marks room it left
// unused; -1 when it cannot be read.
int64_t measureSpriteTable(const Game& game, PatchState& state) {
    if (!game.hasHeaders()) return -1;
    if (state.spriteTableMeasuredFor == game.romPath && state.spriteTableLength >= 0)
        return state.spriteTableLength;
    const int last = tableLevelCount(game) - 1;
    int64_t length = 0;
    try {
        if (last >= 0) {
            const int64_t a = Find_Sprite_List(game.Rom_Image, last);
            length = a + int64_t(Read_Sprite_List(game.Rom_Image, last).size()) + 1 - Sprite_Table;
        }
        const Bytes& rom = game.Rom_Image;
        const int64_t bankEnd =
            std::min<int64_t>((Sprite_Table / Bank_Size + 1) * Bank_Size, int64_t(rom.size()));
        while (Sprite_Table + length < bankEnd && rom[size_t(Sprite_Table + length)] == 0xFF)
            ++length;
    } catch (const RunError&) {
        return -1;
    }
    state.spriteTableMeasuredFor = game.romPath;
    state.spriteTableLength = length;
    return length;
}

// A list emptied to be read from the ROM again (a Sprites revert while the
// level's sprites are not drawn) is read now: it was not meant to be empty.
void readUnreadSprites(Editor& e) {
    if (!e.game.hasHeaders()) return;
    const int count = tableLevelCount(e.game);
    for (int n = 0; n < count; ++n) {
        Level_Info& l = e.game.Levels[size_t(n)];
        if (l.Sprite_Data.empty() && !e.sprites.storedEmpty.count(n))
            l.Sprite_Data = Read_Sprite_List(e.game.Rom_Image, n);
    }
}

// How the completion message names a written file: "..." and the name for a
// file in the program folder, where the patched ROM goes by default; any
// other place (the emulator test's temporary folder, a name the user chose)
// in full, or the user could not find the file.
// The whole path, so the user can find the file whatever folder it went to.
QString shownOutputName(const QString& path) {
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

// A build error is an error record of the patching log, so that the patching
// window shows it as well as the main view; otherwise as Error_Handler reports.
void reportBuildError(StatusLog& log, const RunError& e) {
    emit log.errorReported();
    log.Status(e.desc() + " [" + QString::number(e.number()) + "] Caught in: 'Patch_ROM'", 4, false,
               true);
}

} // namespace

// Beside the program, unless the program folder is not ours to write (an
// installed copy): then beside the opened ROM (see patchedRomFolder).
QString Editor::Patched_File_Name() const {
    const bool ours = config.writableDir() == config.configDir();
    return QDir(patchedRomFolder(game.romPath, programDir(), ours))
        .filePath(game.Game_Name + " Patched.gb");
}

int Editor::Find_Bank_Level(int bank, int sub) const {
    return findBankLevel(game, bank, sub);
}

void Editor::Load_All_Levels() {
    const int count = tableLevelCount(game);
    for (int n = 0; n < count; ++n) {
        const Level_Info& l = game.Levels[size_t(n)];
        if (l.Map_Data.empty())
            Parse_Map(game, Map_Address(game, l.Map_Bank, l.Sub_Bank), n);
        else if (l.Map_Backup.empty()) // imported before it was ever shown
            try {
                Read_Stored_Map(game, Map_Address(game, l.Map_Bank, l.Sub_Bank), n);
            } catch (const RunError&) {
                // The ROM's map is unreadable: the imported one is stored anew.
            }
    }
}

void Editor::Patch_Borders() {
    patchBorders(game, game.Rom_Image);
}

bool Editor::Patch_Rom(const PatchOutputs& outputs) {
    auto status = [this](const QString& text, int level) { log.Status(text, level, false, true); };
    status("Patching: Started", 6);
    try {
        if (!game.loaded()) throw RunError("No ROM is loaded", ErrNum::InvalidCall);
        status("Loading: all unloaded levels", 0);
        Load_All_Levels();
        Store_Sprites();
        readUnreadSprites(*this);
        Bytes creditsBlock;
        QString creditsProblem;
        if (game.isTumbo() && !Credits_Block(creditsBlock, &creditsProblem)) {
            status("Credits: " + creditsProblem + "; nothing was written", 4);
            return false;
        }
        PatchBuilder builder(game, log, config, measureSpriteTable(game, patchState));
        std::optional<Bytes> image = builder.build(creditsBlock);
        if (!image) return false;

        QList<QPair<QString, QByteArray>> files;
        if (outputs.writeRom)
            files.append(
                {outputs.rom.isEmpty() ? Patched_File_Name() : outputs.rom, toQByteArray(*image)});
        if (!outputs.ips.isEmpty() || !outputs.bps.isEmpty()) {
            const Bytes source = toBytes(readWholeFile(game.romPath, MaxRomFile));
            if (!outputs.ips.isEmpty())
                files.append({outputs.ips, toQByteArray(makeIpsPatch(source, *image))});
            if (!outputs.bps.isEmpty())
                files.append({outputs.bps, toQByteArray(makeBpsPatch(source, *image))});
        }
        writeOutputFiles(files, game.romPath);

        game.Rom_Image = std::move(*image);
        for (const auto& f : files)
            status("Completed: Created '" + shownOutputName(f.first) + "'", 6);
        return true;
    } catch (const RunError& e) {
        reportBuildError(log, e);
        return false;
    }
}
