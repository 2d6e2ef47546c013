// The patch builder as the editor runs it: decompress, store the sprites,
// build into a copy of the image, write the files, then take the copy.
#include "codec/map_codec.h"
#include "core/editor.h"
#include "core/run_error.h"
#include "objects/sprite_table.h"
#include "patch/bps_patch.h"
#include "patch/ips_patch.h"
#include "patch/output_file.h"
#include "patch/patch_builder.h"

#include <QDir>
#include <QFileInfo>

namespace {

constexpr qint64 MaxRomFile = 64 << 20;

// Room for the rebuilt sprite table: the table's length in the ROM file as
// loaded (the lists of every level with their end bytes); -1 when it cannot be read.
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
    } catch (const RunError&) {
        return -1;
    }
    state.spriteTableMeasuredFor = game.romPath;
    state.spriteTableLength = length;
    return length;
}

} // namespace

// Beside the program, unless the program folder is not ours to write (an
// installed copy): then in the folder where the rest of our state goes.
QString Editor::Patched_File_Name() const {
    const QString writable = config.writableDir();
    const QString dir = writable == config.configDir() ? programDir() : writable;
    return QDir(dir).filePath(game.Game_Name + " Patched.gb");
}

int Editor::Find_Bank_Level(int bank, int sub) const {
    return findBankLevel(game, bank, sub);
}

void Editor::Load_All_Levels() {
    const int count = tableLevelCount(game);
    for (int n = 0; n < count; ++n) {
        const Level_Info& l = game.Levels[size_t(n)];
        if (l.Map_Data.empty()) Parse_Map(game, Map_Address(game, l.Map_Bank, l.Sub_Bank), n);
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
        for (const auto& f : files) // before any write: no file when one would hit the ROM
            if (namesOpenedRom(f.first, game.romPath)) writeOutputFile(f.first, {}, game.romPath);
        for (const auto& f : files)
            writeOutputFile(f.first, f.second, game.romPath);

        game.Rom_Image = std::move(*image);
        for (const auto& f : files)
            status("Completed: Created '..." + QFileInfo(f.first).fileName() + "'", 6);
        return true;
    } catch (const RunError& e) {
        log.Error_Handler("Patch_ROM", e.desc(), e.number());
        return false;
    }
}
